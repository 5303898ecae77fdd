// One management profile the system advertises, built from its row of the
// registered-profile table: "QKZ:<id>" in the namespace it is built with.
#ifndef QDT_PROFILEREGISTRATION_QDT_REGISTEREDPROFILE_H
#define QDT_PROFILEREGISTRATION_QDT_REGISTEREDPROFILE_H

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PRPDBRec.h"

namespace QDT {

class QDT_RegisteredProfile : public CmpiManagedInstance {
public:
    static constexpr const char* ClassName = "QDT_RegisteredProfile";

    QDT_RegisteredProfile(Logger& logger, const std::string& nameSpace, const PRPDBRec& record);
    ~QDT_RegisteredProfile() override;

    // The single key "InstanceID" = "QKZ:<id>", on the local host.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Captions carry "DMTF " or "SNIA " before the name; only the data-collection
    // profile lists its central classes, namespaces and profiles.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    int profileId() const { return _record.id; }

private:
    std::string _instanceID() const;
    std::string _caption() const;

    std::string _nameSpace;
    Logger _logger;
    const PRPDBRec _record;
};

}  // namespace QDT

#endif
