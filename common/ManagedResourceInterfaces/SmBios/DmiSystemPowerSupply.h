// SMBIOS type 39: one power supply of the server.
#ifndef QDT_DMI_SYSTEM_POWER_SUPPLY_H
#define QDT_DMI_SYSTEM_POWER_SUPPLY_H

#include "DmiElement.h"

class DmiSystemPowerSupply : public DmiElement {
public:
    static constexpr unsigned char Type = 39;

    explicit DmiSystemPowerSupply(const DmiElement& header);
    void print() override;
    void decode() override;

    // Every field starts at 0 or empty, and that is what print shows for a structure that decode
    // skipped as too short.
    uint8_t powerUnitGroup = 0;
    std::string location;
    std::string deviceName;
    std::string manufacturer;
    std::string serialNumber;
    std::string assetTagNumber;
    std::string modelPartNumber;
    std::string revisionLevel;
    uint16_t maxPowerCapacity = 0; // milliwatts
    // A raw 16-bit characteristics word followed by three 16-bit handles, read at the even offsets
    // 14 to 20.
    uint16_t powerSupplyCharacteristics = 0;
    uint16_t inputVoltageProbeHandle = 0;
    uint16_t coolingDeviceHandle = 0;
    uint16_t inputCurrentProbeHandle = 0;
};

#endif
