// OEM type 212: where the firmware's ROM service routine lies in physical memory.
#ifndef QDT_DMI_QKZ_CRU64_INFO_H
#define QDT_DMI_QKZ_CRU64_INFO_H

#include "DmiElement.h"

class DmiQKZCRU64Info : public DmiElement {
public:
    static constexpr unsigned char Type = 212;
    // The bytes "$ZOZ" read little-endian.
    static constexpr uint32_t Signature = 0x55524324;

    explicit DmiQKZCRU64Info(const DmiElement& header);
    void print() override;
    void decode() override;

    bool isQKZCRU() const { return signature == Signature; }

    uint32_t signature = 0;
    uint64_t physAddr = 0;
    uint32_t physLength = 0;
    uint32_t physOffset = 0;
};

#endif
