// SMBIOS type 2: the system board.
#ifndef QDT_DMI_BASE_BOARD_H
#define QDT_DMI_BASE_BOARD_H

#include "DmiElement.h"

class DmiBaseBoard : public DmiElement {
public:
    static constexpr unsigned char Type = 2;

    explicit DmiBaseBoard(const DmiElement& header);
    void print() override;
    void decode() override;

    // Each stays empty when its number byte is outside the structure, and reads "Undefined" when
    // the number is 0 or names no string.
    std::string manufacturer;
    std::string productName;
    std::string version;
    std::string serialNumber;
    std::string assetTag;
};

#endif
