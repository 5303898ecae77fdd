// A card's option ROM (the HBA's BIOS); its VersionString only when the HBA
#ifndef QDT_FCHBA_QDT_FCHBAFIRMWAREIDENTITYBIOS_H
#define QDT_FCHBA_QDT_FCHBAFIRMWAREIDENTITYBIOS_H

#include <string>

#include "FCHBAIdentity.h"

namespace QDT {

class QDT_FCHBAFirmwareIdentityBIOS : public FCHBAIdentity {
public:
    // The card's adapter must outlive the object.
    QDT_FCHBAFirmwareIdentityBIOS(Logger& logger, const std::string& nameSpace, const int& cardNumber, FcHbaAdapter* adapter);

    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace QDT

#endif
