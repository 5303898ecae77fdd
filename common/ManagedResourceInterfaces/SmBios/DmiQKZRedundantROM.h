// OEM type 193: the backup copy of the system firmware.
#ifndef QDT_DMI_QKZ_REDUNDANT_ROM_H
#define QDT_DMI_QKZ_REDUNDANT_ROM_H

#include "DmiElement.h"

class DmiQKZRedundantROM : public DmiElement {
public:
    static constexpr unsigned char Type = 193;

    explicit DmiQKZRedundantROM(const DmiElement& header);
    void print() override;
    void decode() override;

    bool available = false;
    std::string releaseDate;
    std::string bootBlockDate;
};

#endif
