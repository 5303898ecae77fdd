// The card as a product. Its keys hold the serial number, maker and firmware
// version, so a firmware update moves the product to a new path.
#ifndef QDT_FCHBA_QDT_FCHBAPRODUCT_H
#define QDT_FCHBA_QDT_FCHBAPRODUCT_H

#include <string>

#include "FCHBACardElement.h"

namespace QDT {

class QDT_FCHBAProduct : public FCHBACardElement {
public:
    // The card's adapter must outlive the object.
    QDT_FCHBAProduct(Logger& logger, const std::string& nameSpace, const int& cardNumber, FcHbaAdapter* adapter);

    CmpiCpp::CmpiInstance getInstance() override;

private:
    CmpiCpp::CmpiObjectPath _path(const FcHbaAdapterData& data) const override;
};

}  // namespace QDT

#endif
