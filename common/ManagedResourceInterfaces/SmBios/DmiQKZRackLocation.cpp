/*
 * Decodes the OEM type 204 rack location structure into two counts and six strings, and prints
 * them under the name the constructor sets. decode has to run before print, because print shows
 * whatever the fields hold: their defaults of 0 and empty strings if decode returned early on a
 * short structure.
 */
#include "DmiQKZRackLocation.h"

DmiQKZRackLocation::DmiQKZRackLocation(const DmiElement& header) : DmiElement(header)
{
    name = "QKZ System/Rack Location";
}

void DmiQKZRackLocation::decode()
{
    if (length < 11)
        return;
    _take8(8, enclosureSystemBayQuantity);
    _take8(9, enclosureSystemBaysConsumed);
    _takeString(4, rackName);
    _takeString(5, enclosureName);
    _takeString(6, enclosureModel);
    _takeString(7, enclosureSystemBay);
    _takeString(10, enclosureSerialNumber);
    _takeString(11, pymBMCIPaddress);
}

void DmiQKZRackLocation::print()
{
    _printHeader();
    _printNumber("Enclosure Bay Quantity", enclosureSystemBayQuantity);
    _printNumber("Enclosure Bays Consumed", enclosureSystemBaysConsumed);
    _printText("Rack Name", rackName);
    _printText("Enclosure Name", enclosureName);
    _printText("Enclosure Model", enclosureModel);
    _printText("Enclosure Bay", enclosureSystemBay);
    _printText("Enclosure Serial Number", enclosureSerialNumber);
    _printText("Management Processor IP", pymBMCIPaddress);
}
