// Where a card sits: its PCI location text and the numbered items of its
// physical location (none without the maker's BMC).
#ifndef QDT_FCHBA_QDT_FCHBALOCATION_H
#define QDT_FCHBA_QDT_FCHBALOCATION_H

#include <string>

#include "FCHBACardElement.h"

namespace QDT {

class QDT_FCHBALocation : public FCHBACardElement {
public:
    // The card's adapter must outlive the object.
    QDT_FCHBALocation(Logger& logger, const std::string& nameSpace, const int& cardNumber, FcHbaAdapter* adapter);

    // CMPI status 100 when the location items and their kinds do not pair up.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    CmpiCpp::CmpiObjectPath _path(const FcHbaAdapterData& data) const override;
};

}  // namespace QDT

#endif
