// One path from a controller port to a disk: the initiator endpoint on the
// controller's port, the target endpoint on the disk's side of that path and
// the disk's storage extent, with the path's State (2 active, 3 passive, 5
// failed). Its keys are the three ends' current paths; State is read on each
// request.
//
// State comes from the disk as the controller's last snapshot has it, so a
// path that fails later reads failed: the status of the disk's current path
// through the target's port, or, when the disk no longer lists that port,
// of the path the extent kept when it was made. A path that is Not
// Configured (a controller that reports no per-path state) follows the
// disk's own status. Neither list holding the port, or a Not Configured path
// of a disk that has left the snapshot, fails the instance with status 100.
#ifndef QDT_ORBAL_QDT_OLSCSIINITIATORTARGETLOGICALUNITPATH_H
#define QDT_ORBAL_QDT_OLSCSIINITIATORTARGETLOGICALUNITPATH_H

#include <cstdint>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "OrbalController.h"
#include "QDT_OLISASSCSIProtocolEndpoint.h"
#include "QDT_OLStorageExtent.h"
#include "QDT_OLTSASSCSIProtocolEndpoint.h"

namespace QDT {

class QDT_OLSCSIInitiatorTargetLogicalUnitPath : public CmpiManagedInstanceMultiAssociation {
public:
    static constexpr const char* ClassName = "QDT_OLSCSIInitiatorTargetLogicalUnitPath";
    static constexpr const char* PortMissingLogText =
        "getInstance,findPortInPathsList could not find path based on port";
    static constexpr const char* PortMissingText = "getInstance,findPathInPathsList could not find path based on port";

    // The ends are objects of the same collection, not owned; they must
    // outlive the association. The controller is the adapter's.
    QDT_OLSCSIInitiatorTargetLogicalUnitPath(Logger& logger, const std::string& nameSpace,
                                             QDT_OLISASSCSIProtocolEndpoint* initiator,
                                             QDT_OLTSASSCSIProtocolEndpoint* target,
                                             QDT_OLStorageExtent* logicalUnit, OrbalController* controller);
    ~QDT_OLSCSIInitiatorTargetLogicalUnitPath() override;

    // Keys Initiator, Target and LogicalUnit.
    CmpiCpp::CmpiObjectPath getPath() override;
    // The three references and State; throws CMPI status 100 as above.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;
    CmpiCpp::CmpiName getNameSpace() override { return _nameSpace; }
    // For the Target: the Initiator and the LogicalUnit; for the Initiator:
    // the Target and the LogicalUnit; for the LogicalUnit: the Initiator and
    // the Target; for any other path none.
    std::vector<CmpiCpp::CmpiObjectPath> getAssociatedPaths(const CmpiCpp::CmpiObjectPath& end) override;
    bool getEndPaths(std::vector<CmpiCpp::CmpiObjectPath>& ends) override;
    std::vector<const CmpiManagedInstance*> getEndInstances() const override
    {
        return {_initiator, _target, _logicalUnit};
    }

private:
    CmpiCpp::CmpiObjectPath _pathWith(const CmpiCpp::CmpiObjectPath& initiator, const CmpiCpp::CmpiObjectPath& target,
                                      const CmpiCpp::CmpiObjectPath& logicalUnit) const;
    uint32_t _state();
    [[noreturn]] void _fail(const char* logText, const char* statusText);

    const std::string _nameSpace;
    Logger _logger;  // the creator's, its source ending in ":" and the class name
    QDT_OLISASSCSIProtocolEndpoint* const _initiator;
    QDT_OLTSASSCSIProtocolEndpoint* const _target;
    QDT_OLStorageExtent* const _logicalUnit;
    OrbalController* const _controller;
};

}  // namespace QDT

#endif
