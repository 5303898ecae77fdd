/*
 * Finds the first registered-profile row that matches an organisation, name and version, and turns
 * it into an object path keyed by InstanceID; the computer-system path comes straight from the
 * shared utility.
 */
#include "ProfileDB.h"

#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

// Exact, case-sensitive equality on every field. An empty registeredVersion matches any version,
// but "1.0.0" does not match "1.0.0a".
bool matches(const PRPDBRec& row, int registeredOrganization, const std::string& otherRegisteredOrganization,
             const std::string& registeredName, const std::string& registeredVersion)
{
    return row.registeredOrganization == registeredOrganization &&
           row.otherRegisteredOrganization == otherRegisteredOrganization &&
           row.registeredName == registeredName &&
           (registeredVersion.empty() || row.registeredVersion == registeredVersion);
}

}  // namespace

ProfileDB::ProfileDB(Logger& logger) : RecordTable(logger, "ProfileDB") {}

CmpiCpp::CmpiObjectPath ProfileDB::getECTPpath(int registeredOrganization,
                                               const std::string& otherRegisteredOrganization,
                                               const std::string& registeredName,
                                               const std::string& registeredVersion) const
{
    const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
    // Rows are scanned in insertion order and the first match returns, so a row added before
    // initialize(), or the first of two appended sets, answers.
    for (const PRPDBRec& row : records) {
        if (!matches(row, registeredOrganization, otherRegisteredOrganization, registeredName, registeredVersion))
            continue;
        CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker, PRPNameSpace, RegisteredProfileClassName);
        path.setHost(QDTUtil::getHostName());
        path.addKey("InstanceID", "QKZ:" + std::to_string(row.id));
        return path;
    }
    // Callers detect the no-match result with empty().
    return CmpiCpp::makeCmpiObjectPath(broker);
}

CmpiCpp::CmpiObjectPath ProfileDB::getScopedPathToComputerSystem() const
{
    // The profiles are scoped to the system's own computer-system instance.
    return QDTUtil::getComputerSystemPath();
}

}  // namespace QDT
