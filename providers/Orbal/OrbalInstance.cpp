/*
 * Implements the shared base of the array instance classes. The constructor only stores the
 * controller number and the adapter's controller pointer. _lastData copies the controller's last
 * data. Each _last* lookup copies one element of the last snapshot or, when it is absent, hands
 * the class's text to _elementGone, which logs it as an error and throws OrbalElementGone.
 */
#include "OrbalInstance.h"

namespace QDT {

OrbalInstance::OrbalInstance(Logger& logger, const std::string& nameSpace, const char* className,
                             int controllerIndex, OrbalController* controller)
    : CmpiManagedElement(logger, nameSpace, className), _controllerIndex(controllerIndex), _controller(controller)
{
}

void OrbalInstance::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext&)
{
    _logManageDynamic(indicationsEnabled);
}

void OrbalInstance::_logManageDynamic(bool indicationsEnabled)
{
    _logger.info("manageDynamic()");
    if (indicationsEnabled)
        _logger.info("indications enabled");
}

OrbalControllerData OrbalInstance::_lastData() const
{
    OrbalControllerData data;
    _controller->getLastOLData(data);
    return data;
}

void OrbalInstance::_elementGone(const char* goneText)
{
    // Passed through "%s" so that a percent sign in goneText is printed rather than read as a
    // format directive.
    _logger.error("%s", goneText);
    throw OrbalElementGone(goneText);
}

OrbalLogicalDisk OrbalInstance::_lastLogicalDisk(const std::string& serialNumber, const char* goneText)
{
    OrbalLogicalDisk drive;
    // The copy is returned only when the lookup succeeds; otherwise _elementGone throws and never
    // returns.
    if (!_controller->getLastLogicalDisk(serialNumber, drive))
        _elementGone(goneText);
    return drive;
}

OrbalPhysicalDisk OrbalInstance::_lastPhysicalDisk(const std::string& serialNumber, int enclosureBoxNumber, int bay,
                                                   const char* goneText)
{
    OrbalPhysicalDisk disk;
    if (!_controller->getLastPhysicalDisk(serialNumber, enclosureBoxNumber, bay, disk))
        _elementGone(goneText);
    return disk;
}

OrbalEnclosure OrbalInstance::_lastEnclosure(unsigned int enclosureBoxNumber, const char* goneText)
{
    OrbalEnclosure enclosure;
    if (!_controller->getLastEnclosure(enclosureBoxNumber, enclosure))
        _elementGone(goneText);
    return enclosure;
}

}  // namespace QDT
