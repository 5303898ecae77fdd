/*
 * Publishes a drive cage's location. The key pairs the fixed class name with the enclosure
 * identity. getInstance reads a copy of the enclosure's last stored state for the duplex position,
 * but takes the port names from the paths this object kept.
 */
#include "QDT_OLDriveCageLocation.h"

namespace QDT {

QDT_OLDriveCageLocation::QDT_OLDriveCageLocation(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                                 const OrbalEnclosure& enclosure, OrbalController* controller,
                                                 const OrbalSerialNames& serials)
    : OrbalEnclosureInstance(logger, nameSpace, ClassName, controllerIndex, enclosure, controller, serials)
{
}

CmpiCpp::CmpiObjectPath QDT_OLDriveCageLocation::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("Name", ClassName);
    path.addKey("PhysicalPosition", _identity());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLDriveCageLocation::getInstance()
{
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    const OrbalEnclosure enclosure = _lastEnclosure();

    instance.addProperty("Name", ClassName);
    instance.addProperty("PhysicalPosition", _identity());
    instance.addProperty("Caption", "Drive Cage");
    instance.addProperty("Description", "Drive Cage");
    instance.addProperty("ElementName", "Drive Cage");
    static constexpr const char* DuplexTags[] = {"Non Duplex", "Duplex Top", "Duplex Bottom"};
    const int duplex = enclosure.getDuplexLocation();
    // Only duplex values 0 to 2 index DuplexTags; any other value, such as -1 or 3, leaves
    // ElementLocationTag out.
    if (duplex >= 0 && duplex < 3)
        instance.addProperty("ElementLocationTag", DuplexTags[duplex]);
    instance.addProperty("ElementLocationTagDesc", uint16_t(22));
    // The ports the cage was reached through when it was found, not the current ones.
    std::vector<std::string> ports;
    for (const OrbalPhysicalPath& path : _paths)
        ports.push_back(path.getPort());
    instance.addProperty("LocationInformation", Orbal::stringArray(ports));
    // One description entry per port keeps the two arrays the same length: ports 1I and 2I give
    // {13, 13}, and no ports give two empty arrays.
    instance.addProperty("LocationInfoDesc", Orbal::uint16Array(std::vector<uint16_t>(ports.size(), 13)));
    return instance;
}

}  // namespace QDT
