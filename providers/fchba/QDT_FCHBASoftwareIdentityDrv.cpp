/*
 * Builds the driver's software identity for one card from a single copy of the adapter's data,
 * using the path and InstanceID of the FCHBAIdentity base.
 */
#include "QDT_FCHBASoftwareIdentityDrv.h"

#include "FCHBAConstants.h"

namespace QDT {

namespace {

const char* const Caption = "FC HBA Driver";
constexpr uint16_t ClassificationDriver = 2;

}  // namespace

QDT_FCHBASoftwareIdentityDrv::QDT_FCHBASoftwareIdentityDrv(Logger& logger, const std::string& nameSpace,
                                                           const int& cardNumber, FcHbaAdapter* adapter)
    : FCHBAIdentity(logger, nameSpace, FCHBA::SoftwareIdentityDrvClassName, cardNumber, adapter)
{
}

CmpiCpp::CmpiInstance QDT_FCHBASoftwareIdentityDrv::getInstance()
{
    const FcHbaAdapterData data = _adapter->getData();
    CmpiCpp::CmpiInstance instance = _newInstance(_path(data));
    instance.addProperty("Caption", Caption);
    // For a model description X the text is X Device Driver.
    instance.addProperty("Description", data.modelDescription + " Device Driver");
    instance.addProperty("ElementName", Caption);
    instance.addProperty("Name", data.nodeWWN);
    instance.addProperty("ClassificationDescriptions", FCHBA::stringArray({Caption}));
    // Classification 2 is the constant named driver; its one description is the caption.
    instance.addProperty("Classifications", FCHBA::uint16Array({ClassificationDriver}));
    instance.addProperty("InstanceID", _instanceID(data));
    instance.addProperty("Manufacturer", data.manufacturer);
    instance.addProperty("VersionString", data.driverVersion);
    // The base adds its shared identity properties, given the text Storage Fiber Channel.
    _addIdentityInfo(instance, data, "Storage Fiber Channel");
    return instance;
}

}  // namespace QDT
