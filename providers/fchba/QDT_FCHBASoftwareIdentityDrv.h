// A card's kernel driver, with the driver version the HBA API reports.
#ifndef QDT_FCHBA_QDT_FCHBASOFTWAREIDENTITYDRV_H
#define QDT_FCHBA_QDT_FCHBASOFTWAREIDENTITYDRV_H

#include <string>

#include "FCHBAIdentity.h"

namespace QDT {

class QDT_FCHBASoftwareIdentityDrv : public FCHBAIdentity {
public:
    // The card's adapter must outlive the object.
    QDT_FCHBASoftwareIdentityDrv(Logger& logger, const std::string& nameSpace, const int& cardNumber, FcHbaAdapter* adapter);

    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace QDT

#endif
