/*
 * Builds the path and instance that place one array controller. Both read the controller's last
 * data and take its location code. Both key on the location identifier and on the code's text
 * form. getInstance also splits that text into the location library's matched info and description
 * arrays and derives a hardware location string. It then picks a display name, using fixed wording
 * when the data held no location.
 */
#include "QDT_OLArrayControllerLocation.h"

#include <vector>

#include "QDTPhysloc.h"

namespace QDT {

namespace {

// Reported as ElementLocationTagDesc on every instance, typed uint16 by the constant.
constexpr uint16_t LocationTagDescription = 23;

// The code the controller data holds, located or not.
physloc_t heldCode(const OrbalControllerData& data, bool* located = nullptr)
{
    // Starts as the null code, so a failed getPhysloc still leaves a defined value to format; only
    // a 0 return counts as located.
    physloc_t code = BMC_physloc_NULL;
    const bool found = data.getPhysloc(code) == 0;
    if (located)
        *located = found;
    return code;
}

// The code's eight bytes as "85-FF-03-FF-FF-FF-FF-FF".
std::string textForm(const physloc_t& code)
{
    // The buffer starts as an empty, terminated string that BMC_physloc_to_str writes into.
    char text[32] = "";
    BMC_physloc_to_str(&code, text);
    return text;
}

}  // namespace

QDT_OLArrayControllerLocation::QDT_OLArrayControllerLocation(Logger& logger, const std::string& nameSpace,
                                                             int controllerIndex, OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller)
{
}

CmpiCpp::CmpiObjectPath QDT_OLArrayControllerLocation::_pathOf(const OrbalControllerData& data,
                                                               const std::string& position) const
{
    // getPath and getInstance both build the path here, so for the same data their keys match.
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("Name", getControllerLocationID(data, _controllerIndex));
    path.addKey("PhysicalPosition", position);
    return path;
}

CmpiCpp::CmpiObjectPath QDT_OLArrayControllerLocation::getPath()
{
    // The located flag is ignored here: a controller without a location is keyed by the null
    // code's text.
    const OrbalControllerData data = _lastData();
    return _pathOf(data, textForm(heldCode(data)));
}

CmpiCpp::CmpiInstance QDT_OLArrayControllerLocation::getInstance()
{
    const OrbalControllerData data = _lastData();
    bool located = false;
    const physloc_t code = heldCode(data, &located);
    const std::string position = textForm(code);

    std::vector<std::string> texts;
    std::vector<unsigned short> types;
    // A non-zero return means the text and type arrays differ in length; the instance is refused
    // with status 100 rather than built from unmatched arrays.
    if (QDTPhysloc::createLocationInfoVectors(position, &texts, &types) != 0) {
        _logger.error("lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.");
        throw CmpiCpp::CmpiStatus(100, "lengths do not match for index arrays LocationInfo and LocationInfoDesc.");
    }

    // This class has its own wording for a controller without a location.
    const std::string hardwareLocation = QDTPhysloc::physlocToHWLocation(code);
    // Unlocated example: the fixed text is followed directly by the hardware location string, with
    // no separator between them.
    const std::string displayName =
        located ? getControllerDisplayName(data) : "Orbal in Slot Unknown" + hardwareLocation;

    CmpiCpp::CmpiInstance instance = _newInstance(_pathOf(data, position));
    instance.addProperty("Name", getControllerLocationID(data, _controllerIndex));
    instance.addProperty("PhysicalPosition", position);
    instance.addProperty("Caption", displayName);
    instance.addProperty("Description", displayName);
    instance.addProperty("ElementName", displayName);
    instance.addProperty("ElementLocationTag", hardwareLocation);
    instance.addProperty("ElementLocationTagDesc", LocationTagDescription);
    instance.addProperty("LocationInformation", Orbal::stringArray(texts));
    // The types are copied from unsigned short into uint16_t because uint16Array takes that
    // element type.
    instance.addProperty("LocationInfoDesc", Orbal::uint16Array(std::vector<uint16_t>(types.begin(), types.end())));
    return instance;
}

}  // namespace QDT
