/*
 * Gives the enclosure classes their shared base: the enclosure's serial, box numbers and last
 * paths are copied once at construction, each get finds the enclosure again by box index in the
 * controller's stored list, and a failed lookup goes to an optional meter before being rethrown.
 */
#include "OrbalEnclosureInstance.h"

#include "OrbalPaths.h"

namespace QDT {

Orbal::PortPlace Orbal::portPlaceOf(const std::string& portText)
{
    if (portText.find('I') != std::string::npos)
        return PortPlace::Internal;
    if (portText.find_first_of("EX") != std::string::npos)
        return PortPlace::External;
    return PortPlace::Unknown;
}

OrbalEnclosureInstance::OrbalEnclosureInstance(Logger& logger, const std::string& nameSpace, const char* className,
                                               int controllerIndex, const OrbalEnclosure& enclosure,
                                               OrbalController* controller, const OrbalSerialNames& serials)
    : OrbalInstance(logger, nameSpace, className, controllerIndex, controller),
      _serialNumber(enclosure.getSerialNumber()), _namingSerial(serials.of(_serialNumber)),
      _boxNumber(enclosure.getBoxNumber()),
      _enclosureBoxNumber(enclosure.getEnclosureBoxNumber()), _paths(enclosure.getLastAllPhysicalPaths()),
      _portString(pathsToPortStr(_paths))
{
}

OrbalEnclosure OrbalEnclosureInstance::_lastEnclosure()
{
    try {
        return OrbalInstance::_lastEnclosure(_enclosureBoxNumber, Orbal::EnclosureGoneText);
    } catch (const OrbalElementGone& gone) {
        if (_meter)
            _meter->record(gone);
        // Rethrown so a get still fails with the same status; the meter keeps only the first
        // failure of a request.
        throw;
    }
}

std::string OrbalEnclosureInstance::_identity() const
{
    return Orbal::enclosureIdentity(_controllerIndex, _enclosureBoxNumber);
}

}  // namespace QDT
