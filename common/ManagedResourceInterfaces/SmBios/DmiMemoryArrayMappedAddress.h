// SMBIOS type 19: the physical address range a memory array answers.
#ifndef QDT_DMI_MEMORY_ARRAY_MAPPED_ADDRESS_H
#define QDT_DMI_MEMORY_ARRAY_MAPPED_ADDRESS_H

#include "DmiElement.h"

class DmiMemoryArrayMappedAddress : public DmiElement {
public:
    static constexpr unsigned char Type = 19;

    explicit DmiMemoryArrayMappedAddress(const DmiElement& header);
    void print() override;
    void decode() override;

    uint32_t startingAddress = 0; // KiB
    uint32_t endingAddress = 0;   // KiB
    uint16_t memPhysicalArrayHandle = 0;
    uint8_t partitionWidth = 0;
    uint64_t extendedStartingAddress = 0; // bytes
    uint64_t extendedEndingAddress = 0;   // bytes
};

#endif
