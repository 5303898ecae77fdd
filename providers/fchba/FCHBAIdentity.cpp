/*
 * Builds the key path and the identity-info arrays shared by a card's identity classes, which pass
 * in their own class name, card number and adapter.
 */
#include "FCHBAIdentity.h"

namespace QDT {

FCHBAIdentity::FCHBAIdentity(Logger& logger, const std::string& nameSpace, const char* className, int cardNumber,
                             FcHbaAdapter* adapter)
    : FCHBACardElement(logger, nameSpace, className, cardNumber, adapter)
{
}

std::string FCHBAIdentity::_instanceID(const FcHbaAdapterData& data) const
{
    // For node WWN W on card 2 this gives "QKZ:W:2".
    return "QKZ:" + data.nodeWWN + ":" + std::to_string(_cardNumber);
}

CmpiCpp::CmpiObjectPath FCHBAIdentity::_path(const FcHbaAdapterData& data) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", _instanceID(data));
    return path;
}

void FCHBAIdentity::_addIdentityInfo(CmpiCpp::CmpiInstance& instance, const FcHbaAdapterData& data,
                                     const char* category)
{
    // The two arrays pair up by position: the model value goes with CIM:SoftwareFamily and the
    // category with QKZ:SoftwareCategory, so their order must stay matched.
    instance.addProperty("IdentityInfoValue", FCHBA::stringArray({"QKZ:" + data.modelDescription, category}));
    instance.addProperty("IdentityInfoType", FCHBA::stringArray({"CIM:SoftwareFamily", "QKZ:SoftwareCategory"}));
}

}  // namespace QDT
