// SMBIOS type 17: one memory socket and the module in it.
#ifndef QDT_DMI_MEMORY_DEVICE_H
#define QDT_DMI_MEMORY_DEVICE_H

#include "DmiElement.h"

class DmiMemoryDevice : public DmiElement {
public:
    static constexpr unsigned char Type = 17;

    explicit DmiMemoryDevice(const DmiElement& header);
    void print() override;
    void decode() override;

    uint16_t physMemoryArrayHandle = 0;
    uint16_t memoryErrorInfoHandle = 0;
    uint16_t totalWidth = 0;
    uint16_t dataWidth = 0;
    // As stored: bit 15 set means KiB, clear MiB; 0x7FFF means extendedSize holds it.
    uint16_t size = 0;
    int formFactor = 0;
    std::string formFactorText = "Undefined";
    uint8_t deviceSet = 0;
    std::string deviceLocator;
    std::string bankLocator;
    int memoryType = 0;
    std::string memoryTypeText = "Undefined";
    uint16_t memoryTypeDetails = 0;
    uint16_t speed = 0;
    std::string manufacturer;
    std::string serialNumber;
    std::string assetTag;
    std::string partNumber;
    uint8_t rank = 0;
    uint32_t extendedSize = 0;
    uint16_t configuredMemoryClockSpeed = 0;
};

#endif
