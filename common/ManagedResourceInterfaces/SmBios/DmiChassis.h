// SMBIOS type 3: an enclosure of the server, with its states.
#ifndef QDT_DMI_CHASSIS_H
#define QDT_DMI_CHASSIS_H

#include "DmiElement.h"

class DmiChassis : public DmiElement {
public:
    static constexpr unsigned char Type = 3;

    explicit DmiChassis(const DmiElement& header);
    void print() override;
    void decode() override;

    // The type byte without its lock bit, so 0 to 127.
    int chassisType = 0;
    std::string chassisTypeText;
    std::string manufacturer;
    std::string version;
    std::string serialNumber;
    std::string assetTagNumber;
    int bootUpState = 0;
    std::string bootUpStateText;
    int powerSupplyState = 0;
    std::string powerSupplyStateText;
    int thermalState = 0;
    std::string thermalStateText;
    int securityStatus = 0;
    std::string securityStatusText;
    uint32_t oemDefined = 0;
    // Multiplied by the record length to place the SKU string number.
    int containedElementCount = 0;
    int containedElementRecordLength = 0;
    // Only the byte at offset 21, not a whole record.
    uint32_t firstContainedElement = 0;
    std::string skuNumber;
};

#endif
