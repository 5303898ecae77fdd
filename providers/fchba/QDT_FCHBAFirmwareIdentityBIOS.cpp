/*
 * Builds a card's option-ROM identity instance from one copy of the card adapter's data, so every
 * property comes from a single reading. The path and InstanceID come from the FCHBAIdentity
 * helpers. The shared identity fields come from _addIdentityInfo with the "System ROM" text. The
 * major, minor and revision numbers are fixed at zero.
 */
#include "QDT_FCHBAFirmwareIdentityBIOS.h"

#include "FCHBAConstants.h"

namespace QDT {

namespace {

const char* const Caption = "FC HBA Option ROM";
constexpr uint16_t ClassificationBIOS = 11;

}  // namespace

QDT_FCHBAFirmwareIdentityBIOS::QDT_FCHBAFirmwareIdentityBIOS(Logger& logger, const std::string& nameSpace,
                                                             const int& cardNumber, FcHbaAdapter* adapter)
    : FCHBAIdentity(logger, nameSpace, FCHBA::FirmwareIdentityBIOSClassName, cardNumber, adapter)
{
}

CmpiCpp::CmpiInstance QDT_FCHBAFirmwareIdentityBIOS::getInstance()
{
    // The data is held by value, so later changes to the adapter during this call cannot alter
    // what is shown.
    const FcHbaAdapterData data = _adapter->getData();
    CmpiCpp::CmpiInstance instance = _newInstance(_path(data));
    instance.addProperty("Caption", Caption);
    instance.addProperty("ElementName", Caption);
    instance.addProperty("Name", data.nodeWWN);
    instance.addProperty("ClassificationDescriptions", FCHBA::stringArray({Caption}));
    instance.addProperty("Description", std::string(Caption) + " detail for " + data.modelDescription);
    instance.addProperty("Classifications", FCHBA::uint16Array({ClassificationBIOS}));
    instance.addProperty("InstanceID", _instanceID(data));
    instance.addProperty("Manufacturer", data.manufacturer);
    instance.addProperty("SerialNumber", data.serialNumber);
    // An empty option-ROM version leaves VersionString unset rather than empty.
    if (!data.optionROMVersion.empty())
        instance.addProperty("VersionString", data.optionROMVersion);
    // The target type is fixed text and does not depend on the adapter's data.
    instance.addProperty("TargetTypes", FCHBA::stringArray({"HBA BIOS UNKNOWN"}));
    // The version text is not parsed.
    instance.addProperty("MajorVersion", uint16_t(0));
    instance.addProperty("MinorVersion", uint16_t(0));
    instance.addProperty("RevisionNumber", uint16_t(0));
    // Added last, after every class-specific property.
    _addIdentityInfo(instance, data, "System ROM");
    return instance;
}

}  // namespace QDT
