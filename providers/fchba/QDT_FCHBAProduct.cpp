/*
 * Builds the card's product instance. Each key of the path is also set as a property, read from
 * the same copy of the adapter's data so the two agree.
 */
#include "QDT_FCHBAProduct.h"

#include "FCHBAConstants.h"

namespace QDT {

QDT_FCHBAProduct::QDT_FCHBAProduct(Logger& logger, const std::string& nameSpace, const int& cardNumber,
                                   FcHbaAdapter* adapter)
    : FCHBACardElement(logger, nameSpace, FCHBA::ProductClassName, cardNumber, adapter)
{
}

CmpiCpp::CmpiObjectPath QDT_FCHBAProduct::_path(const FcHbaAdapterData& data) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    // Name uses the base class's WWN key, as the physical package's Tag does.
    path.addKey("Name", _wwnKey(data));
    path.addKey("IdentifyingNumber", data.serialNumber);
    path.addKey("Vendor", data.manufacturer);
    path.addKey("Version", data.firmwareVersion);
    return path;
}

CmpiCpp::CmpiInstance QDT_FCHBAProduct::getInstance()
{
    const FcHbaAdapterData data = _adapter->getData();
    CmpiCpp::CmpiInstance instance = _newInstance(_path(data));
    instance.addProperty("ElementName", data.modelDescription);
    instance.addProperty("IdentifyingNumber", data.serialNumber);
    instance.addProperty("Name", _wwnKey(data));
    instance.addProperty("Vendor", data.manufacturer);
    instance.addProperty("Version", data.firmwareVersion);
    return instance;
}

}  // namespace QDT
