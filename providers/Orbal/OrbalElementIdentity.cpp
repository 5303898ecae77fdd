#include "OrbalElementIdentity.h"

#include <algorithm>
#include <cctype>
#include <utility>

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

// A serial number of blanks only is none (the key texts drop the blanks).
bool isBlank(const std::string& serialNumber)
{
    return std::all_of(serialNumber.begin(), serialNumber.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// Serials are compared as the keys hold them, without blanks: "DUP" and
// "DUP  " would name one path.
template <class Element>
std::unordered_set<std::string> repeatedSerials(const std::vector<Element>& snapshot)
{
    std::unordered_set<std::string> seen, repeated;
    for (const Element& element : snapshot) {
        std::string keyed = removeWhitespace(element.getSerialNumber());
        if (!seen.insert(keyed).second)
            repeated.insert(std::move(keyed));
    }
    return repeated;
}

}  // namespace

OrbalSerialNames::OrbalSerialNames(const std::vector<OrbalPhysicalDisk>& snapshot)
    : _repeated(repeatedSerials(snapshot))
{
}

OrbalSerialNames::OrbalSerialNames(const std::vector<OrbalEnclosure>& snapshot) : _repeated(repeatedSerials(snapshot))
{
}

std::string OrbalSerialNames::of(const std::string& serialNumber) const
{
    return _repeated.count(removeWhitespace(serialNumber)) ? std::string() : serialNumber;
}

std::string orbalDiskIdentity(int controllerIndex, const std::string& serialNumber, int enclosureBoxNumber, int bay)
{
    if (isBlank(serialNumber))
        return controllerPart(controllerIndex) + Separator + std::to_string(enclosureBoxNumber) + ":" +
               std::to_string(bay);
    return controllerPart(controllerIndex) + serialNumber;
}

std::string orbalDiskIdentity(int controllerIndex, const OrbalPhysicalDisk& disk, const OrbalSerialNames& serials)
{
    return orbalDiskIdentity(controllerIndex, serials.of(disk.getSerialNumber()), disk.getEnclosureBoxNumber(),
                             disk.getBay());
}

std::string orbalEnclosureIdentity(int controllerIndex, const std::string& serialNumber,
                                   unsigned int enclosureBoxNumber)
{
    if (isBlank(serialNumber))
        return controllerPart(controllerIndex) + Separator + std::to_string(enclosureBoxNumber);
    return controllerPart(controllerIndex) + serialNumber;
}

std::string orbalEnclosureIdentity(int controllerIndex, const OrbalEnclosure& enclosure,
                                   const OrbalSerialNames& serials)
{
    return orbalEnclosureIdentity(controllerIndex, serials.of(enclosure.getSerialNumber()),
                                  enclosure.getEnclosureBoxNumber());
}

}  // namespace QDT
