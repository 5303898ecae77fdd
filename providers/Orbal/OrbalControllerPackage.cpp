/*
 * Builds the path and the instance of a controller board's physical package, keyed by
 * CreationClassName and Tag. getPath and getInstance each read the controller's last data on every
 * call, so nothing is stored between calls. getInstance builds its path through getPath, so the
 * instance's keys always match the path's. Properties are added in a fixed order, and only
 * ElementName's position changes, as chosen by the constructor.
 */
#include "OrbalControllerPackage.h"

#include "OrbalConstants.h"

namespace QDT {

OrbalControllerPackage::OrbalControllerPackage(Logger& logger, const std::string& nameSpace, const char* className,
                                               ElementNamePlace elementNamePlace, int controllerIndex,
                                               OrbalController* controller)
    : OrbalInstance(logger, nameSpace, className, controllerIndex, controller), _packageClassName(className),
      _elementNamePlace(elementNamePlace)
{
}

CmpiCpp::CmpiObjectPath OrbalControllerPackage::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", _packageClassName);
    // Tag comes from _systemName of the data read just now, so the key follows the controller's
    // current data rather than a value kept from construction.
    path.addKey("Tag", _systemName(_lastData()));
    return path;
}

CmpiCpp::CmpiInstance OrbalControllerPackage::getInstance()
{
    const OrbalControllerData data = _lastData();
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    const std::string elementName = getControllerDisplayName(data, OrbalDisplayPrefixes::WithoutExternal);
    instance.addProperty("CreationClassName", _packageClassName);
    instance.addProperty("Tag", _systemName(data));
    if (_elementNamePlace == ElementNamePlace::AfterTag)
        instance.addProperty("ElementName", elementName);
    std::string serial;
    // Name is added whenever a serial number is read, while SerialNumber also needs
    // hasControllerSerialNumber to accept it; after a failed read neither property is added.
    if (data.getControllerSerialNumber(serial) == 0) {
        if (hasControllerSerialNumber(data))
            instance.addProperty("SerialNumber", serial);
        instance.addProperty("Name", serial);
    }
    if (_elementNamePlace == ElementNamePlace::AfterName)
        instance.addProperty("ElementName", elementName);
    std::string text;
    if (data.getManufacturer(text) == 0)
        instance.addProperty("Manufacturer", text);
    if (data.getModel(text) == 0)
        instance.addProperty("Model", text);
    // PartNumber and Version always carry the not-applicable text, so the instance has them even
    // when the adapter gives nothing.
    instance.addProperty("PartNumber", Orbal::NotApplicableText);
    instance.addProperty("Version", Orbal::NotApplicableText);
    instance.addProperty("Description", "Host Based RAID Controller");
    instance.addProperty("RemovalConditions", uint16_t(2));
    return instance;
}

}  // namespace QDT
