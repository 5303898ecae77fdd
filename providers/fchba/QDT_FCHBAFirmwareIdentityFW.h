// A card's firmware, with the firmware version the HBA API reports.
#ifndef QDT_FCHBA_QDT_FCHBAFIRMWAREIDENTITYFW_H
#define QDT_FCHBA_QDT_FCHBAFIRMWAREIDENTITYFW_H

#include <string>

#include "FCHBAIdentity.h"

namespace QDT {

class QDT_FCHBAFirmwareIdentityFW : public FCHBAIdentity {
public:
    // The card's adapter must outlive the object.
    QDT_FCHBAFirmwareIdentityFW(Logger& logger, const std::string& nameSpace, const int& cardNumber, FcHbaAdapter* adapter);

    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace QDT

#endif
