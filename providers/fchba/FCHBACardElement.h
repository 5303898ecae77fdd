// What the classes of one card share (port controller, package, product,
// location and the three identities): the card's adapter, which the provider
// owns, the card number the instance tree gives, and the texts their keys
// are made of. Each path and instance is built from one copy of the
// adapter's data, so its keys and properties agree.
#ifndef QDT_FCHBA_FCHBACARDELEMENT_H
#define QDT_FCHBA_FCHBACARDELEMENT_H

#include <string>

#include "FCHBAElement.h"
#include "FcHbaAdapter.h"

namespace QDT {

class FCHBACardElement : public FCHBAElement {
public:
    CmpiCpp::CmpiObjectPath getPath() override { return _path(_adapter->getData()); }

protected:
    // The adapter must outlive the object.
    FCHBACardElement(Logger& logger, const std::string& nameSpace, const char* className, int cardNumber,
                     FcHbaAdapter* adapter);

    // The path with the class's keys, from this copy of the adapter's data.
    virtual CmpiCpp::CmpiObjectPath _path(const FcHbaAdapterData& data) const = 0;

    // "<node WWN>:<serial number>:<card number>"
    std::string _deviceKey(const FcHbaAdapterData& data) const;
    // "<node WWN>:<card number>"
    std::string _wwnKey(const FcHbaAdapterData& data) const;
    // "PCI " and the location text of the card's code.
    static std::string _slotText(const physloc_t& code);

    const int _cardNumber;
    FcHbaAdapter* const _adapter;
};

}  // namespace QDT

#endif
