/*
 * Decodes SMBIOS type 3 once the structure holds at least 13 bytes. Strings and coded states are
 * resolved to text, with "Undefined" when DmiTexts has none. It then reads the guarded fields from
 * offset 13 on, and the SKU string number that sits after the variable-size contained-element
 * records.
 */
#include "DmiChassis.h"

#include "DmiTexts.h"

DmiChassis::DmiChassis(const DmiElement& header) : DmiElement(header)
{
    name = "Chassis";
}

void DmiChassis::decode()
{
    // Below 13 bytes every field keeps its default.
    if (length < 13)
        return;
    _takeString(4, manufacturer);
    // Bit 7 of the type byte is the chassis lock flag.
    chassisType = _u8(5) & 0x7F;
    _setText(chassisTypeText, DmiTexts::chassisType(chassisType), Undefined);
    _takeString(6, version);
    _takeString(7, serialNumber);
    _takeString(8, assetTagNumber);

    struct StateField {
        size_t offset;
        int& value;
        std::string& text;
    };
    // The references in StateField let one loop write each state code and its text.
    for (const StateField& field : {StateField{9, bootUpState, bootUpStateText},
                                    StateField{10, powerSupplyState, powerSupplyStateText},
                                    StateField{11, thermalState, thermalStateText}}) {
        // Offsets 9 to 12 lie inside the 13 bytes checked above, so no _has test is needed here.
        field.value = _u8(field.offset);
        _setText(field.text, DmiTexts::chassisState(field.value), Undefined);
    }
    securityStatus = _u8(12);
    _setText(securityStatusText, DmiTexts::chassisSecurityStatus(securityStatus), Undefined);

    _take32(13, oemDefined);
    _take8(19, containedElementCount);
    _take8(20, containedElementRecordLength);
    _take8(21, firstContainedElement);
    // The SKU string number follows the contained-element records.
    const size_t skuOffset = 21 + static_cast<size_t>(containedElementCount) *
                                      static_cast<size_t>(containedElementRecordLength);
    _takeString(skuOffset, skuNumber);
}

void DmiChassis::print()
{
    _printHeader();
    _printCoded("Chassis Type", chassisTypeText, chassisType);
    _printText("Manufacturer", manufacturer);
    _printText("Version", version);
    _printText("Serial Number", serialNumber);
    _printText("Asset Tag Number", assetTagNumber);
    _printCoded("Boot-up State", bootUpStateText, bootUpState);
    _printCoded("Power Supply State", powerSupplyStateText, powerSupplyState);
    _printCoded("Thermal State", thermalStateText, thermalState);
    _printCoded("Security Status", securityStatusText, securityStatus);
    _printHex("OEM Defined", oemDefined);
    _printNumber("Contained Element Count", containedElementCount);
    _printNumber("Contained Element Length", containedElementRecordLength);
    _printHex("First Contained Element", firstContainedElement);
    _printText("SKU Number", skuNumber);
}
