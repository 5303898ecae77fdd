// OEM type 204: the rack and enclosure bay the server sits in.
#ifndef QDT_DMI_QKZ_RACK_LOCATION_H
#define QDT_DMI_QKZ_RACK_LOCATION_H

#include "DmiElement.h"

class DmiQKZRackLocation : public DmiElement {
public:
    static constexpr unsigned char Type = 204;

    explicit DmiQKZRackLocation(const DmiElement& header);
    void print() override;
    void decode() override;

    // Two counts that decode reads as bytes at offsets 8 and 9; they stay 0 until then.
    uint8_t enclosureSystemBayQuantity = 0;
    uint8_t enclosureSystemBaysConsumed = 0;
    // The six strings come from offsets 4 to 7, 10 and 11, and stay empty when decode returns
    // early.
    std::string rackName;
    std::string enclosureName;
    std::string enclosureModel;
    std::string enclosureSystemBay;
    std::string enclosureSerialNumber;
    std::string pymBMCIPaddress;
};

#endif
