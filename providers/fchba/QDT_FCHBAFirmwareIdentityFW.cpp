/*
 * Builds a card's firmware identity instance from one copy of the card adapter's data. It is built
 * the same way as the option-ROM identity, but with the firmware classification, the model in
 * Description and "Storage Device" for the shared identity fields.
 */
#include "QDT_FCHBAFirmwareIdentityFW.h"

#include "FCHBAConstants.h"

namespace QDT {

namespace {

const char* const Caption = "FC HBA Firmware";
constexpr uint16_t ClassificationFirmware = 10;

}  // namespace

QDT_FCHBAFirmwareIdentityFW::QDT_FCHBAFirmwareIdentityFW(Logger& logger, const std::string& nameSpace,
                                                         const int& cardNumber, FcHbaAdapter* adapter)
    : FCHBAIdentity(logger, nameSpace, FCHBA::FirmwareIdentityFWClassName, cardNumber, adapter)
{
}

CmpiCpp::CmpiInstance QDT_FCHBAFirmwareIdentityFW::getInstance()
{
    // One copy of the data serves every property, so the name, serial and version all come from
    // the same reading.
    const FcHbaAdapterData data = _adapter->getData();
    CmpiCpp::CmpiInstance instance = _newInstance(_path(data));
    instance.addProperty("Caption", Caption);
    // The model, not the model description the other identities show.
    instance.addProperty("Description", "FC HBA Firmware details for " + data.model);
    instance.addProperty("ElementName", Caption);
    instance.addProperty("Name", data.nodeWWN);
    instance.addProperty("ClassificationDescriptions", FCHBA::stringArray({Caption}));
    instance.addProperty("Classifications", FCHBA::uint16Array({ClassificationFirmware}));
    instance.addProperty("InstanceID", _instanceID(data));
    instance.addProperty("Manufacturer", data.manufacturer);
    instance.addProperty("SerialNumber", data.serialNumber);
    // Unlike the option-ROM identity, VersionString is set even when the firmware version is
    // empty.
    instance.addProperty("VersionString", data.firmwareVersion);
    _addIdentityInfo(instance, data, "Storage Device");
    return instance;
}

}  // namespace QDT
