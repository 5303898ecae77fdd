// SMBIOS type 4: one processor socket and the processor in it.
#ifndef QDT_DMI_PROCESSOR_H
#define QDT_DMI_PROCESSOR_H

#include "DmiElement.h"

// Holds one decoded processor structure; fields keep their initializers until decode reads them.
class DmiProcessor : public DmiElement {
public:
    static constexpr unsigned char Type = 4;

    explicit DmiProcessor(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string socketDesignation;
    int processorType = 0;
    std::string processorTypeText;
    int processorFamily = 0;
    std::string processorFamilyText;
    std::string processorManufacturer;
    // The eight raw processor ID bytes, in stored order.
    unsigned char processorId[8] = {};
    std::string processorVersion;
    uint8_t voltage = 0;
    uint16_t externalClock = 0;
    uint16_t maxSpeed = 0;
    uint16_t currentSpeed = 0;
    // Set from bit 6 of the status byte at offset 24.
    bool socketPopulated = false;
    int cpuStatus = 0;
    std::string cpuStatusText;
    int processorUpgrade = 0;
    std::string processorUpgradeText;
    uint16_t l1CacheHandle = 0;
    uint16_t l2CacheHandle = 0;
    uint16_t l3CacheHandle = 0;
    std::string serialNumber;
    std::string assetTag;
    std::string partNumber;
    // 0xFFFFFFFF marks a count that was not read. Each count is read from one byte, so a read
    // count is at most 255.
    uint32_t coreCount = 0xFFFFFFFF;
    uint32_t coreEnabled = 0xFFFFFFFF;
    uint32_t threadCount = 0xFFFFFFFF;
    uint16_t processorCharacteristics = 0;
};

#endif
