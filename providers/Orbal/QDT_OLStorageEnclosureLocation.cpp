/*
 * Publishes where one SAS enclosure sits. getPath needs only the stored identity. getInstance
 * reads the enclosure again and uses the user string of its paths for caption, description and
 * element name. The internal or external tag comes from the port string of the same paths instead.
 */
#include "QDT_OLStorageEnclosureLocation.h"

namespace QDT {

QDT_OLStorageEnclosureLocation::QDT_OLStorageEnclosureLocation(Logger& logger, const std::string& nameSpace,
                                                               int controllerIndex, const OrbalEnclosure& enclosure,
                                                               OrbalController* controller,
                                                               const OrbalSerialNames& serials)
    : OrbalEnclosureInstance(logger, nameSpace, ClassName, controllerIndex, enclosure, controller, serials)
{
}

CmpiCpp::CmpiObjectPath QDT_OLStorageEnclosureLocation::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    // Name is the class name, the same for every enclosure, so PhysicalPosition alone tells
    // enclosures apart.
    path.addKey("Name", ClassName);
    path.addKey("PhysicalPosition", _identity());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLStorageEnclosureLocation::getInstance()
{
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    const OrbalEnclosure enclosure = _lastEnclosure();
    const std::string place = pathsToUserStr(enclosure.getPaths(), -1);
    static constexpr const char* PlaceTags[] = {"Unknown", "Internal", "External"};

    instance.addProperty("Name", ClassName);
    instance.addProperty("PhysicalPosition", _identity());
    instance.addProperty("Caption", place);
    instance.addProperty("Description", place);
    instance.addProperty("ElementName", place);
    // The tags follow portPlaceOf's order of unknown, internal, external, the same order as the
    // enclosure's Location table.
    instance.addProperty("ElementLocationTag",
                         PlaceTags[static_cast<int>(Orbal::portPlaceOf(pathsToPortStr(enclosure.getPaths())))]);
    instance.addProperty("ElementLocationTagDesc", uint16_t(19));
    return instance;
}

}  // namespace QDT
