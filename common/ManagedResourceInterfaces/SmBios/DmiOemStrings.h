// SMBIOS type 11: the maker's free-form strings; one of them names the product.
#ifndef QDT_DMI_OEM_STRINGS_H
#define QDT_DMI_OEM_STRINGS_H

#include "DmiElement.h"

class DmiOemStrings : public DmiElement {
public:
    static constexpr unsigned char Type = 11;

    explicit DmiOemStrings(const DmiElement& header);
    void print() override;
    void decode() override;

    std::string productId;
};

#endif
