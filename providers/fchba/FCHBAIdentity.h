// What a card's driver, firmware and option-ROM identities share: one key,
// InstanceID "QKZ:<node WWN>:<card number>" (the same for the three; their
// class names tell them apart), and the closing pair of identity arrays
// naming the software family and the class's category.
#ifndef QDT_FCHBA_FCHBAIDENTITY_H
#define QDT_FCHBA_FCHBAIDENTITY_H

#include <string>

#include "FCHBACardElement.h"

namespace QDT {

class FCHBAIdentity : public FCHBACardElement {
protected:
    FCHBAIdentity(Logger& logger, const std::string& nameSpace, const char* className, int cardNumber,
                  FcHbaAdapter* adapter);

    CmpiCpp::CmpiObjectPath _path(const FcHbaAdapterData& data) const override;
    std::string _instanceID(const FcHbaAdapterData& data) const;
    // IdentityInfoValue {"QKZ:<model description>", category}, then IdentityInfoType.
    static void _addIdentityInfo(CmpiCpp::CmpiInstance& instance, const FcHbaAdapterData& data,
                                 const char* category);
};

}  // namespace QDT

#endif
