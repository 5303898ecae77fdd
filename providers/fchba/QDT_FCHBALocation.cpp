/*
 * Builds the location instance of one card from a single copy of its adapter's data. The base
 * class's device key and slot text give the path. The location library turns the physical location
 * into paired lists of item texts and item kinds.
 */
#include "QDT_FCHBALocation.h"

#include <cstdint>
#include <vector>

#include "FCHBAConstants.h"
#include "QDTPhysloc.h"

namespace QDT {

namespace {

const char* const UnpairedItems = "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.";
constexpr uint16_t ElementLocationTagDesc = 1;

}  // namespace

QDT_FCHBALocation::QDT_FCHBALocation(Logger& logger, const std::string& nameSpace, const int& cardNumber,
                                     FcHbaAdapter* adapter)
    : FCHBACardElement(logger, nameSpace, FCHBA::LocationClassName, cardNumber, adapter)
{
}

CmpiCpp::CmpiObjectPath QDT_FCHBALocation::_path(const FcHbaAdapterData& data) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("Name", _deviceKey(data));
    path.addKey("PhysicalPosition", _slotText(data.physloc));
    return path;
}

CmpiCpp::CmpiInstance QDT_FCHBALocation::getInstance()
{
    const FcHbaAdapterData data = _adapter->getData();
    const std::string slot = _slotText(data.physloc);
    CmpiCpp::CmpiInstance instance = _newInstance(_path(data));
    instance.addProperty("Name", _deviceKey(data));
    instance.addProperty("PhysicalPosition", slot);
    // The tag repeats the slot text computed once above, so it always equals PhysicalPosition.
    instance.addProperty("ElementLocationTag", slot);
    instance.addProperty("ElementLocationTagDesc", ElementLocationTagDesc);

    // Without the maker's BMC the location library answers 0 with no items.
    std::vector<std::string> texts;
    std::vector<unsigned short> kinds;
    // A non-zero answer is logged and thrown as a system error with the same text, so no
    // half-filled instance is returned.
    if (QDTPhysloc::createLocationInfoVectors(data.physloc, &texts, &kinds) != 0) {
        _logger.error("%s", UnpairedItems);
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, UnpairedItems);
    }
    instance.addProperty("LocationInformation", FCHBA::stringArray(texts));
    // The kinds are copied element by element into a uint16 vector for the array helper.
    instance.addProperty("LocationInfoDesc", FCHBA::uint16Array(std::vector<uint16_t>(kinds.begin(), kinds.end())));
    return instance;
}

}  // namespace QDT
