// OEM type 230: how the FRU data of one power supply can be reached.
#ifndef QDT_DMI_QKZ_POWER_SUPPLY_INFO_H
#define QDT_DMI_QKZ_POWER_SUPPLY_INFO_H

#include "DmiElement.h"

class DmiQKZPowerSupplyInfo : public DmiElement {
public:
    static constexpr unsigned char Type = 230;

    // Declared with int32_t as the underlying type, so the enumerators keep the fixed values 0, 1
    // and 2 that getFruAccessMethodStr receives.
    enum FruAccessMethodEnum : int32_t { FruNotPresent = 0, IPMII2C = 1, PYM = 2 };

    explicit DmiQKZPowerSupplyInfo(const DmiElement& header);
    void print() override;
    void decode() override;

    static const char* getFruAccessMethodStr(FruAccessMethodEnum method);

    std::string manufacturer;
    std::string revisionLevel;
    FruAccessMethodEnum fruAccessMethod = FruNotPresent;
    std::string fruAccessMethodText;
    // Bus number and address both start at 0, alongside FruNotPresent.
    uint8_t fruI2CBusNumber = 0;
    uint8_t fruI2CAddress = 0;
};

#endif
