/*
 * Serves one controller's array system location from the controller's last data. getPath and
 * getInstance both take their keys from _pathOf, so an instance always matches its path. The
 * location library turns the physloc code into parallel text and type arrays and a location tag,
 * and only the first array item is changed here. When the physloc read fails, the null code is
 * used throughout.
 */
#include "QDT_OLArraySystemLocation.h"

#include <vector>

#include "PhyslocCode.h"
#include "QDTPhysloc.h"

namespace QDT {

namespace {

// These are the values the tests see: LocationInfoDesc's first item becomes 3, and
// ElementLocationTagDesc is 3 for the null code and 23 otherwise.
constexpr int SlotSubKind = 5;
constexpr uint16_t SlotLocationType = 3;
constexpr uint16_t OtherTagDescription = 3;
constexpr uint16_t LocationTagDescription = 23;

bool inSlot(const physloc_t& code)
{
    return PhyslocCode(code).subKind() == SlotSubKind;
}

}  // namespace

QDT_OLArraySystemLocation::QDT_OLArraySystemLocation(Logger& logger, const std::string& nameSpace,
                                                     int controllerIndex, OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller)
{
}

std::string QDT_OLArraySystemLocation::_physicalPosition(const OrbalControllerData& data) const
{
    physloc_t code = BMC_physloc_NULL;
    // A failed read or a code outside a slot falls back to the controller index: the tests' slot-4
    // code gives "4", and an embedded one gives the controller number "2".
    if (data.getPhysloc(code) == 0 && inSlot(code))
        return std::to_string(code.byte[2]);
    return std::to_string(_controllerIndex);
}

CmpiCpp::CmpiObjectPath QDT_OLArraySystemLocation::_pathOf(const OrbalControllerData& data) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("Name", getControllerLocationID(data, _controllerIndex));
    path.addKey("PhysicalPosition", _physicalPosition(data));
    return path;
}

CmpiCpp::CmpiObjectPath QDT_OLArraySystemLocation::getPath()
{
    return _pathOf(_lastData());
}

CmpiCpp::CmpiInstance QDT_OLArraySystemLocation::getInstance()
{
    const OrbalControllerData data = _lastData();
    physloc_t code = BMC_physloc_NULL;
    const bool located = data.getPhysloc(code) == 0;

    std::vector<std::string> texts;
    std::vector<unsigned short> types;
    // A non-zero return is treated as mismatched array lengths and fails the whole request with
    // status 100, so no partial instance is sent.
    if (QDTPhysloc::createLocationInfoVectors(code, &texts, &types) != 0) {
        _logger.error("lengths do not match for indexed arrays locationInfo and LocationInfoDesc.");
        throw CmpiCpp::CmpiStatus(100, "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.");
    }
    // The first item is the controller's slot: a slot number as it stands,
    // any other place as "0".
    if (!texts.empty()) {
        // Type 3 is forced even when the slot text is kept, while an empty result, as for the null
        // code, stays empty.
        types[0] = SlotLocationType;
        if (!(located && inSlot(code)))
            texts[0] = "0";
    }

    CmpiCpp::CmpiInstance instance = _newInstance(_pathOf(data));
    const std::string displayName = getControllerDisplayName(data);
    instance.addProperty("Name", getControllerLocationID(data, _controllerIndex));
    instance.addProperty("PhysicalPosition", _physicalPosition(data));
    instance.addProperty("Caption", displayName);
    instance.addProperty("Description", displayName);
    instance.addProperty("ElementName", displayName);
    instance.addProperty("ElementLocationTag", QDTPhysloc::physlocToHWLocation(code));
    instance.addProperty("ElementLocationTagDesc",
                         isNullLocation(code) ? OtherTagDescription : LocationTagDescription);
    instance.addProperty("LocationInfoDesc", Orbal::uint16Array(std::vector<uint16_t>(types.begin(), types.end())));
    instance.addProperty("LocationInformation", Orbal::stringArray(texts));
    return instance;
}

}  // namespace QDT
