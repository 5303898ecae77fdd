/*
 * Publishes one controller as a product. _keys builds IdentifyingNumber from the class name and
 * controller number, and fills Name and Version from the last controller data. _pathOf turns those
 * keys plus the fixed Vendor into an object path. getPath and getInstance both go through these
 * two, so the path and the instance's key properties always agree.
 */
#include "QDT_OLProduct.h"

#include "OrbalConstants.h"

namespace QDT {

namespace {

const char* const Vendor = "QK";

}  // namespace

QDT_OLProduct::QDT_OLProduct(Logger& logger, const std::string& nameSpace, int controllerIndex,
                             OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller)
{
}

QDT_OLProduct::Keys QDT_OLProduct::_keys(const OrbalControllerData& data) const
{
    Keys keys{std::string(ClassName) + "-" + std::to_string(_controllerIndex), Orbal::UnknownText,
              Orbal::UnknownText};
    std::string text;
    // getModel and getFWVersion return 0 on success; on any other result the field keeps
    // UnknownText. Example: controller 1 whose model was not read gives IdentifyingNumber
    // "QDT_OLProduct-1" and Name UnknownText.
    if (data.getModel(text) == 0)
        keys.name = text;
    if (data.getFWVersion(text) == 0)
        keys.version = text;
    return keys;
}

CmpiCpp::CmpiObjectPath QDT_OLProduct::_pathOf(const Keys& keys) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("IdentifyingNumber", keys.identifyingNumber);
    path.addKey("Name", keys.name);
    path.addKey("Vendor", Vendor);
    path.addKey("Version", keys.version);
    return path;
}

CmpiCpp::CmpiObjectPath QDT_OLProduct::getPath()
{
    return _pathOf(_keys(_lastData()));
}

CmpiCpp::CmpiInstance QDT_OLProduct::getInstance()
{
    // Reads the data once, so the keys and ElementName come from the same snapshot.
    const OrbalControllerData data = _lastData();
    const Keys keys = _keys(data);
    CmpiCpp::CmpiInstance instance = _newInstance(_pathOf(keys));
    instance.addProperty("ElementName", getControllerDisplayName(data, OrbalDisplayPrefixes::WithoutExternal));
    instance.addProperty("IdentifyingNumber", keys.identifyingNumber);
    instance.addProperty("Name", keys.name);
    instance.addProperty("Vendor", Vendor);
    instance.addProperty("Version", keys.version);
    return instance;
}

}  // namespace QDT
