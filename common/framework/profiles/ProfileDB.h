// The registered-profile table: the DMTF, SNIA and maker profiles the system
// advertises in "root/interop", and the paths a user needs to scope them.
#ifndef QDT_PROFILES_PROFILEDB_H
#define QDT_PROFILES_PROFILEDB_H

#include <string>

#include "CmpiObjectPath.h"
#include "PRPDBRec.h"
#include "ProfileLists.h"
#include "RecordTable.h"

namespace QDT {

class ProfileDB : public RecordTable<PRPDBRec> {
public:
    explicit ProfileDB(Logger& logger);

    // Appends the fixed rows in table order; each call appends the whole set
    // again. Returns 0 (non-zero is kept for a table that could not be built).
    int initialize();

    // The registered-profile path (InstanceID "QKZ:<id>") of the first row
    // with this organisation, other organisation and name, and this version
    // unless registeredVersion is empty; a path made from the broker alone
    // (empty()) when no row matches.
    CmpiCpp::CmpiObjectPath getECTPpath(int registeredOrganization, const std::string& otherRegisteredOrganization,
                                        const std::string& registeredName,
                                        const std::string& registeredVersion) const;

    // The computer system the profiles are scoped to, keyed by
    // CreationClassName then Name.
    CmpiCpp::CmpiObjectPath getScopedPathToComputerSystem() const;
};

}  // namespace QDT

#endif
