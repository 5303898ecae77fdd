// The physical card, tagged by its node WWN and card number.
#ifndef QDT_FCHBA_QDT_FCHBAPHYSICALPACKAGE_H
#define QDT_FCHBA_QDT_FCHBAPHYSICALPACKAGE_H

#include <string>

#include "FCHBACardElement.h"

namespace QDT {

class QDT_FCHBAPhysicalPackage : public FCHBACardElement {
public:
    // The card's adapter must outlive the object.
    QDT_FCHBAPhysicalPackage(Logger& logger, const std::string& nameSpace, const int& cardNumber, FcHbaAdapter* adapter);

    CmpiCpp::CmpiInstance getInstance() override;

private:
    CmpiCpp::CmpiObjectPath _path(const FcHbaAdapterData& data) const override;
};

}  // namespace QDT

#endif
