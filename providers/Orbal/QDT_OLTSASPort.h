// The target SAS port: a disk's port on one path by which the controller
// reaches it, a port of the controller's array system. It keeps the disk's
// identity and the path's port from construction and never looks the disk
// up; its status is fixed, whatever the disk's.
#ifndef QDT_ORBAL_QDT_OLTSASPORT_H
#define QDT_ORBAL_QDT_OLTSASPORT_H

#include <string>

#include "OrbalSASInstance.h"

namespace QDT {

class QDT_OLTSASPort : public OrbalTargetInstance {
public:
    static constexpr const char* ClassName = "QDT_OLTSASPort";

    // pathIndex: the path's place in the disk's path list when the
    // controller's objects are built, 1 for a path a known disk gains later.
    QDT_OLTSASPort(Logger& logger, const std::string& nameSpace, int controllerIndex, const OrbalPhysicalDisk& disk,
                   const OrbalPhysicalPath& path, int pathIndex, OrbalController* controller,
                   const OrbalSerialNames& serials = OrbalSerialNames());

private:
    void _addProperties(CmpiCpp::CmpiInstance& instance) const override;
};

}  // namespace QDT

#endif
