/*
 * Publishes one SAS enclosure as a drive-cage instance. getPath builds the keys from the class
 * name and the enclosure identity alone. getInstance calls getPath, then takes a copy of the
 * enclosure's last stored state through _lastEnclosure and fills the properties from that copy.
 * Each key is written again as a property with the same text, so the path and the instance agree.
 */
#include "QDT_OLDriveCage.h"

#include "OrbalConstants.h"

namespace QDT {

QDT_OLDriveCage::QDT_OLDriveCage(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                 const OrbalEnclosure& enclosure, OrbalController* controller,
                                 const OrbalSerialNames& serials)
    : OrbalEnclosureInstance(logger, nameSpace, ClassName, controllerIndex, enclosure, controller, serials)
{
}

CmpiCpp::CmpiObjectPath QDT_OLDriveCage::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", ClassName);
    // Tag joins the class name and the identity, for example "QDT_OLDriveCage-1-0"; the Tag
    // property in getInstance builds the same text, so the two must change together.
    path.addKey("Tag", std::string(ClassName) + "-" + _identity());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLDriveCage::getInstance()
{
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    const OrbalEnclosure enclosure = _lastEnclosure();
    // An empty serial number becomes NotApplicableText, and that one value fills both SerialNumber
    // and Name.
    const std::string serialNumber =
        enclosure.getSerialNumber().empty() ? std::string(Orbal::NotApplicableText) : enclosure.getSerialNumber();
    // Texts the enclosure does not report are left out.
    const auto addText = [&instance](const char* name, const std::string& value) {
        if (!value.empty())
            instance.addProperty(name, value);
    };

    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("Tag", std::string(ClassName) + "-" + _identity());
    instance.addProperty("SerialNumber", serialNumber);
    instance.addProperty("Name", serialNumber);
    // Names the ports of the stored enclosure's paths, whereas the location class uses the paths
    // this object kept when it was built.
    instance.addProperty("ElementName", "Port: " + pathsToPortStr(enclosure.getPaths()));
    addText("Manufacturer", enclosure.getManufacturer());
    addText("Model", enclosure.getModel());
    instance.addProperty("PartNumber", Orbal::NotApplicableText);
    instance.addProperty("Version", Orbal::NotApplicableText);
    instance.addProperty("Description", "Orbal Drive Cage");
    instance.addProperty("RemovalConditions", uint16_t(2));
    instance.addProperty("BackplaneSpeed", static_cast<uint16_t>(enclosure.getBackplaneSpeed()));
    instance.addProperty("DriveBays", static_cast<uint32_t>(enclosure.getDriveBays()));
    instance.addProperty("DuplexLocation", static_cast<uint16_t>(enclosure.getDuplexLocation()));
    return instance;
}

}  // namespace QDT
