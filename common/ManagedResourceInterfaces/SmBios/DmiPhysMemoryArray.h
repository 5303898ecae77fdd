// SMBIOS type 16: a set of memory sockets that work together.
#ifndef QDT_DMI_PHYS_MEMORY_ARRAY_H
#define QDT_DMI_PHYS_MEMORY_ARRAY_H

#include "DmiElement.h"

class DmiPhysMemoryArray : public DmiElement {
public:
    static constexpr unsigned char Type = 16;

    explicit DmiPhysMemoryArray(const DmiElement& header);
    void print() override;
    void decode() override;

    int location = 0;
    std::string locationText = "Undefined";
    int use = 0;
    std::string useText = "Undefined";
    int memoryErrorCorrection = 0;
    std::string memoryErrorCorrectionText = "Undefined";
    // KiB; 0x80000000 means extendedMaxCapacity holds the capacity.
    uint32_t maxCapacity = 0;
    uint16_t memoryErrorInfoHandle = 0;
    uint16_t numberOfMemoryDevices = 0;
    // Bytes.
    uint64_t extendedMaxCapacity = 0;
};

#endif
