// SMBIOS type 20: the physical address range one memory device answers.
#ifndef QDT_DMI_MEMORY_DEVICE_MAPPED_ADDRESS_H
#define QDT_DMI_MEMORY_DEVICE_MAPPED_ADDRESS_H

#include "DmiElement.h"

// Holds one decoded type 20 structure; fields stay zero until decode runs on a structure of at
// least 19 bytes.
class DmiMemoryDeviceMappedAddress : public DmiElement {
public:
    static constexpr unsigned char Type = 20;

    explicit DmiMemoryDeviceMappedAddress(const DmiElement& header);
    void print() override;
    void decode() override;

    // Both ends are kept in KiB as stored and are not converted to bytes.
    uint32_t startingAddress = 0; // KiB
    uint32_t endingAddress = 0;   // KiB
    // Handles refer to other structures in the same table.
    uint16_t memDeviceHandle = 0;
    uint16_t memArrayMappedAddressHandle = 0;
    uint8_t partitionRowPosition = 0;
    uint8_t interleavePosition = 0;
    uint8_t interleavedDataDepth = 0;
};

#endif
