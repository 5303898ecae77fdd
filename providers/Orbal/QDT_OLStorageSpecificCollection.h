// All array systems of the server as one collection carrying their
// consolidated status ("Storage Array Consolidated Status"). The provider
// core makes one, once there is an array system; after each refresh it
// rolls the array systems' status up with manageDynamic, and posts the
// instance's status once its lock is released. Not tied to a controller.
#ifndef QDT_ORBAL_QDT_OLSTORAGESPECIFICCOLLECTION_H
#define QDT_ORBAL_QDT_OLSTORAGESPECIFICCOLLECTION_H

#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "QDT_OLArraySystem.h"

namespace QDT {

class QDT_OLStorageSpecificCollection : public CmpiManagedInstance {
public:
    static constexpr const char* ClassName = "QDT_OLStorageSpecificCollection";

    QDT_OLStorageSpecificCollection(Logger& logger, const std::string& nameSpace);
    ~QDT_OLStorageSpecificCollection() override;

    // Key InstanceID "QDT_OLStorageSpecificCollection-1", on every server.
    CmpiCpp::CmpiObjectPath getPath() override;
    // GroupOperationalStatus and GroupStatusDescriptions of the consolidated status.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The worst status of the array systems (Unknown counts as failed):
    // 2 OK, 3 Degraded, 6 Error; an empty vector is OK. A change is logged
    // ("Send" lines too with indications enabled); nothing is sent from here.
    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                       std::vector<QDT_OLArraySystem*> arraySystems);

    int getConsolidatedStatus() const { return _consolidatedStatus; }

private:
    Logger _logger;
    const std::string _nameSpace;
    bool _firstChange = true;  // selects the log text of the next change
    int _consolidatedStatus = 2;
};

}  // namespace QDT

#endif
