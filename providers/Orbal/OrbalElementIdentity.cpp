#include "OrbalElementIdentity.h"

#include "OrbalIdentity.h"

namespace QDT {

namespace {

// A serial number never holds a control character, so the parts of a key
// never run into each other and a serial never reads as a place.
constexpr char Separator = '\x1f';

std::string controllerPart(int controllerIndex)
{
    return std::to_string(controllerIndex) + Separator;
}

}  // namespace

std::string orbalDiskIdentity(int controllerIndex, const std::string& serialNumber, int enclosureBoxNumber, int bay)
{
    if (removeWhitespace(serialNumber).empty())
        return controllerPart(controllerIndex) + Separator + std::to_string(enclosureBoxNumber) + ":" +
               std::to_string(bay);
    return controllerPart(controllerIndex) + serialNumber;
}

std::string orbalDiskIdentity(int controllerIndex, const OrbalPhysicalDisk& disk)
{
    return orbalDiskIdentity(controllerIndex, disk.getSerialNumber(), disk.getEnclosureBoxNumber(), disk.getBay());
}

std::string orbalEnclosureIdentity(int controllerIndex, const std::string& serialNumber,
                                   unsigned int enclosureBoxNumber)
{
    if (removeWhitespace(serialNumber).empty())
        return controllerPart(controllerIndex) + Separator + std::to_string(enclosureBoxNumber);
    return controllerPart(controllerIndex) + serialNumber;
}

std::string orbalEnclosureIdentity(int controllerIndex, const OrbalEnclosure& enclosure)
{
    return orbalEnclosureIdentity(controllerIndex, enclosure.getSerialNumber(), enclosure.getEnclosureBoxNumber());
}

}  // namespace QDT
