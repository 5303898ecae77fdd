/*
 * Builds the card's physical package instance from one copy of the adapter's data. The Tag key
 * comes from the base class's WWN key, and the class name comes from the element's own name.
 */
#include "QDT_FCHBAPhysicalPackage.h"

#include "FCHBAConstants.h"
#include "OperationalStatus.h"

namespace QDT {

namespace {

constexpr uint16_t RemovalConditionsNotApplicable = 2;

}  // namespace

QDT_FCHBAPhysicalPackage::QDT_FCHBAPhysicalPackage(Logger& logger, const std::string& nameSpace,
                                                   const int& cardNumber, FcHbaAdapter* adapter)
    : FCHBACardElement(logger, nameSpace, FCHBA::PhysicalPackageClassName, cardNumber, adapter)
{
}

CmpiCpp::CmpiObjectPath QDT_FCHBAPhysicalPackage::_path(const FcHbaAdapterData& data) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("Tag", _wwnKey(data));
    path.addKey("CreationClassName", _className);
    return path;
}

CmpiCpp::CmpiInstance QDT_FCHBAPhysicalPackage::getInstance()
{
    const FcHbaAdapterData data = _adapter->getData();
    CmpiCpp::CmpiInstance instance = _newInstance(_path(data));
    instance.addProperty("ElementName", data.modelDescription);
    instance.addProperty("Name", data.nodeWWN);
    // The status is fixed at OK; no adapter state is consulted.
    instance.addProperty("OperationalStatus", FCHBA::uint16Array({OpStatusOK}));
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("Manufacturer", data.manufacturer);
    instance.addProperty("Model", data.model);
    instance.addProperty("Caption", data.name);
    // One text, not an array.
    instance.addProperty("OtherIdentifyingInfo", _slotText(data.physloc));
    instance.addProperty("SerialNumber", data.serialNumber);
    // Tag and CreationClassName repeat the key values of _path, so the instance matches its path.
    instance.addProperty("Tag", _wwnKey(data));
    instance.addProperty("Version", data.hardwareVersion);
    // Set to the value named not applicable (2) for every card.
    instance.addProperty("RemovalConditions", RemovalConditionsNotApplicable);
    return instance;
}

}  // namespace QDT
