// OEM type 202: where the memory socket of one type-17 structure sits.
#ifndef QDT_DMI_QKZ_DIMM_LOCATION_H
#define QDT_DMI_QKZ_DIMM_LOCATION_H

#include "DmiElement.h"

class DmiQKZDIMMLocation : public DmiElement {
public:
    static constexpr unsigned char Type = 202;

    explicit DmiQKZDIMMLocation(const DmiElement& header);
    void print() override;
    void decode() override;

    uint16_t type17Handle = 0;
    // 255 together with a processor number: sockets are numbered per processor.
    uint8_t boardNumber = 0;
    uint8_t dimmNumber = 0;
    uint8_t processorNumber = 0;
};

#endif
