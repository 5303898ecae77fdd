// SMBIOS type 0: the system firmware's identity.
#ifndef QDT_DMI_BIOS_H
#define QDT_DMI_BIOS_H

#include "DmiElement.h"

class DmiBios : public DmiElement {
public:
    static constexpr unsigned char Type = 0;

    explicit DmiBios(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string vendor;
    std::string version;
    std::string releaseDate;
    // A 16-bit field held in 32 bits; 0 when not decoded.
    uint32_t startingSegment = 0;
    uint16_t romSizeKB = 0;
    // The eight bytes at offset 10, left zero when they are not all inside the structure.
    unsigned char characteristics[8] = {};
    uint8_t extensionCharacteristics1 = 0;
    uint8_t extensionCharacteristics2 = 0;
};

#endif
