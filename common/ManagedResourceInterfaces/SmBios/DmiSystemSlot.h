// SMBIOS type 9: an expansion slot and the PCI address behind it.
#ifndef QDT_DMI_SYSTEM_SLOT_H
#define QDT_DMI_SYSTEM_SLOT_H

#include "DmiElement.h"

class DmiSystemSlot : public DmiElement {
public:
    static constexpr unsigned char Type = 9;

    explicit DmiSystemSlot(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string designation;
    // These defaults stay in place for any field that decode does not assign.
    uint8_t slotType = 1;
    uint8_t busDataWidth = 1;
    uint8_t currentUsage = 1;
    uint8_t slotLength = 1;
    uint16_t slotId = 255;
    uint8_t characteristics1 = 0;
    uint8_t characteristics2 = 0;
    // The last three fields keep 255 unless decode fills them, and decode does that only for
    // structures of 14 bytes or more.
    uint16_t segmentGroupNum = 255;
    uint8_t busNum = 255;
    uint8_t devFuncNum = 255;
};

#endif
