/*
 * Decodes and prints an OEM power supply record. The record holds two strings, a FRU access method
 * shown as number and text, and the I2C bus and address used to reach the FRU.
 */
#include "DmiQKZPowerSupplyInfo.h"

DmiQKZPowerSupplyInfo::DmiQKZPowerSupplyInfo(const DmiElement& header) : DmiElement(header)
{
    name = "Oem Power Supply Info";
}

// Maps each enum value to its label; any other byte cast into the enum reaches the final return
// and gives "Unknown".
const char* DmiQKZPowerSupplyInfo::getFruAccessMethodStr(FruAccessMethodEnum method)
{
    switch (method) {
    case FruNotPresent:
        return "FRU Not Present";
    case IPMII2C:
        return "IPMII2C";
    case PYM:
        return "PYM";
    }
    return "Unknown";
}

void DmiQKZPowerSupplyInfo::decode()
{
    // Shorter than 10 bytes leaves every field as constructed.
    if (length < 10)
        return;
    _takeString(6, manufacturer);
    _takeString(7, revisionLevel);
    // The raw byte is cast to the enum unchecked, so a value outside it is kept as a number and
    // labelled "Unknown".
    fruAccessMethod = static_cast<FruAccessMethodEnum>(_u8(8));
    fruAccessMethodText = getFruAccessMethodStr(fruAccessMethod);
    _take8(9, fruI2CBusNumber);
    _take8(10, fruI2CAddress);
}

void DmiQKZPowerSupplyInfo::print()
{
    _printHeader();
    _printText("Manufacturer", manufacturer);
    _printText("Revision Level", revisionLevel);
    _printCoded("FRU Access Method", fruAccessMethodText, fruAccessMethod);
    _printNumber("FRU I2C Bus Number", fruI2CBusNumber);
    _printHex("FRU I2C Address", fruI2CAddress);
}
