// A card's Fibre Channel port controller, the logical device that owns its ports,
// scoped by the HBA system class and the host name.
#ifndef QDT_FCHBA_QDT_FCHBAPORTCONTROLLER_H
#define QDT_FCHBA_QDT_FCHBAPORTCONTROLLER_H

#include <string>

#include "FCHBACardElement.h"

namespace QDT {

class QDT_FCHBAPortController : public FCHBACardElement {
public:
    // The card's adapter must outlive the object.
    QDT_FCHBAPortController(Logger& logger, const std::string& nameSpace, const int& cardNumber, FcHbaAdapter* adapter);

    CmpiCpp::CmpiInstance getInstance() override;

private:
    CmpiCpp::CmpiObjectPath _path(const FcHbaAdapterData& data) const override;
};

}  // namespace QDT

#endif
