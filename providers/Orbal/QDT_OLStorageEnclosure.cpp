/*
 * Publishes one SAS enclosure as a physical package. getPath uses only the stored identity, so it
 * answers without reading the enclosure. getInstance fetches the enclosure again through
 * _lastEnclosure and takes maker, model and serial number from it, with part number and version
 * always the not-applicable text. The user string of the enclosure's paths serves as Name and
 * ElementName, and it also decides the Location code.
 */
#include "QDT_OLStorageEnclosure.h"

#include "OrbalConstants.h"

namespace QDT {

QDT_OLStorageEnclosure::QDT_OLStorageEnclosure(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                               const OrbalEnclosure& enclosure, OrbalController* controller,
                                               const OrbalSerialNames& serials)
    : OrbalEnclosureInstance(logger, nameSpace, ClassName, controllerIndex, enclosure, controller, serials)
{
}

CmpiCpp::CmpiObjectPath QDT_OLStorageEnclosure::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", ClassName);
    path.addKey("Tag", _identity());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLStorageEnclosure::getInstance()
{
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    const OrbalEnclosure enclosure = _lastEnclosure();
    const std::string place = pathsToUserStr(enclosure.getPaths(), -1);
    // Returns the text unchanged unless it is empty, in which case it returns
    // Orbal::NotApplicableText.
    const auto orNotApplicable = [](const std::string& text) {
        return text.empty() ? std::string(Orbal::NotApplicableText) : text;
    };

    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("Tag", _identity());
    instance.addProperty("SerialNumber", orNotApplicable(enclosure.getSerialNumber()));
    instance.addProperty("ElementName", place);
    instance.addProperty("Name", place);
    instance.addProperty("Manufacturer", orNotApplicable(enclosure.getManufacturer()));
    instance.addProperty("Model", orNotApplicable(enclosure.getModel()));
    instance.addProperty("PartNumber", Orbal::NotApplicableText);
    instance.addProperty("Version", Orbal::NotApplicableText);
    instance.addProperty("Description", "Orbal Enclosure Physical Package");
    instance.addProperty("RemovalConditions", uint16_t(2));  // removable when the server is off
    // 1 internal, 2 external, 0 unknown; the fixed words of the text hold none of the letters.
    static constexpr uint16_t LocationOf[] = {0, 1, 2};
    // The table must stay in the order of portPlaceOf's result, the same order as the location's
    // tags, so its values 0 to 2 index it directly.
    instance.addProperty("Location", LocationOf[static_cast<int>(Orbal::portPlaceOf(place))]);
    return instance;
}

}  // namespace QDT
