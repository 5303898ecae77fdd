// OEM type 197: the maker's additional data on one processor structure.
#ifndef QDT_DMI_QKZ_CPU_INFO_H
#define QDT_DMI_QKZ_CPU_INFO_H

#include "DmiElement.h"

// Fields stay zero until decode reads a structure of at least 10 bytes.
class DmiQKZCPUInfo : public DmiElement {
public:
    static constexpr unsigned char Type = 197;

    explicit DmiQKZCPUInfo(const DmiElement& header);
    void print() override;
    void decode() override;

    // Handle of the processor structure this record adds to.
    uint16_t type4Handle = 0;
    uint8_t apicId = 0;
    uint8_t oemStatus = 0;
    uint8_t physSlotDesignator = 0;
    uint8_t physSocketDesignator = 0;
    // Read only from structures of 12 bytes or more.
    uint16_t processorMaxWattage = 0;
};

#endif
