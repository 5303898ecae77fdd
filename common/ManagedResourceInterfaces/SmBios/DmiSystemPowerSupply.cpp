/*
 * Decodes one SMBIOS type 39 power supply structure into a group byte, seven strings and five
 * 16-bit fields, then prints them. The group and the capacity are printed as numbers; the
 * characteristics and the handles are printed in hex. A structure shorter than 20 bytes leaves
 * every field at its default.
 */
#include "DmiSystemPowerSupply.h"

DmiSystemPowerSupply::DmiSystemPowerSupply(const DmiElement& header) : DmiElement(header)
{
    name = "System Power Supply";
}

void DmiSystemPowerSupply::decode()
{
    if (length < 20)
        return;
    _take8(4, powerUnitGroup);
    _takeString(5, location);
    _takeString(6, deviceName);
    _takeString(7, manufacturer);
    _takeString(8, serialNumber);
    _takeString(9, assetTagNumber);
    _takeString(10, modelPartNumber);
    _takeString(11, revisionLevel);
    _take16(12, maxPowerCapacity);
    // The characteristics are kept as one raw 16-bit word; print shows it in hex without splitting
    // out its bits.
    _take16(14, powerSupplyCharacteristics);
    _take16(16, inputVoltageProbeHandle);
    _take16(18, coolingDeviceHandle);
    _take16(20, inputCurrentProbeHandle);
}

void DmiSystemPowerSupply::print()
{
    _printHeader();
    _printNumber("Power Unit Group", powerUnitGroup);
    _printText("Location", location);
    _printText("Device Name", deviceName);
    _printText("Manufacturer", manufacturer);
    _printText("Serial Number", serialNumber);
    _printText("Asset Tag Number", assetTagNumber);
    _printText("Model Part Number", modelPartNumber);
    _printText("Revision Level", revisionLevel);
    // The label carries the unit from the field's own comment, and the value is printed as stored,
    // unscaled.
    _printNumber("Max Power Capacity (mW)", maxPowerCapacity);
    _printHex("Characteristics", powerSupplyCharacteristics);
    _printHex("Input Voltage Probe Handle", inputVoltageProbeHandle);
    _printHex("Cooling Device Handle", coolingDeviceHandle);
    _printHex("Input Current Probe Handle", inputCurrentProbeHandle);
}
