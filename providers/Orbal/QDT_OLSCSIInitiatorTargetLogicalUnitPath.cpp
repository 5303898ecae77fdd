/*
 * Builds the three-way association between a controller's initiator endpoint, a target endpoint
 * and a storage extent, and works out its State on each request. getPath and getInstance ask each
 * end for its current path. _state looks the disk up in the controller's last snapshot and reads
 * the status of the path through the target's port, first from the disk and then from the extent's
 * own path list. _fail logs and throws OrbalElementGone when no answer is found.
 */
#include "QDT_OLSCSIInitiatorTargetLogicalUnitPath.h"

#include "QDTUtil.h"

namespace QDT {

namespace {

// A Not Configured path reads as failed while the disk is in one of these.
bool diskHasFailed(OrbalPhysicalDiskStatusEnum status)
{
    // Only these three statuses count as failed; with any other disk status a Not Configured path
    // maps to active.
    return status == diskStatusError || status == diskStatusErrorWithPath || status == diskStatusPathInError;
}

// The status of the first path through port, or false.
bool pathStatusOf(const std::string& port, const std::vector<OrbalPhysicalPath>& paths,
                  OrbalPhysicalPathStatusEnum& status)
{
    // A negative index means the port is absent; status is then left untouched, so the caller's
    // default stays.
    const int index = findPortInPathsList(port, paths);
    if (index < 0)
        return false;
    status = paths[static_cast<size_t>(index)].getStatus();
    return true;
}

}  // namespace

QDT_OLSCSIInitiatorTargetLogicalUnitPath::QDT_OLSCSIInitiatorTargetLogicalUnitPath(
    Logger& logger, const std::string& nameSpace, QDT_OLISASSCSIProtocolEndpoint* initiator,
    QDT_OLTSASSCSIProtocolEndpoint* target, QDT_OLStorageExtent* logicalUnit, OrbalController* controller)
    : _nameSpace(nameSpace), _logger(logger), _initiator(initiator), _target(target), _logicalUnit(logicalUnit),
      _controller(controller)
{
    // Marks this object's log lines with ":" and the class name after the creator's source.
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_OLSCSIInitiatorTargetLogicalUnitPath::~QDT_OLSCSIInitiatorTargetLogicalUnitPath()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_OLSCSIInitiatorTargetLogicalUnitPath::getClassName()
{
    return ClassName;
}

CmpiCpp::CmpiObjectPath QDT_OLSCSIInitiatorTargetLogicalUnitPath::_pathWith(
    const CmpiCpp::CmpiObjectPath& initiator, const CmpiCpp::CmpiObjectPath& target,
    const CmpiCpp::CmpiObjectPath& logicalUnit) const
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                               _nameSpace, ClassName, QDTUtil::getHostName());
    path.addKey("Initiator", initiator);
    path.addKey("Target", target);
    path.addKey("LogicalUnit", logicalUnit);
    return path;
}

CmpiCpp::CmpiObjectPath QDT_OLSCSIInitiatorTargetLogicalUnitPath::getPath()
{
    return _pathWith(_initiator->getPath(), _target->getPath(), _logicalUnit->getPath());
}

CmpiCpp::CmpiInstance QDT_OLSCSIInitiatorTargetLogicalUnitPath::getInstance()
{
    // Each end's path is fetched once and used both in the key and as the reference property, so
    // the two cannot differ within one instance.
    const CmpiCpp::CmpiObjectPath initiator = _initiator->getPath();
    const CmpiCpp::CmpiObjectPath target = _target->getPath();
    const CmpiCpp::CmpiObjectPath logicalUnit = _logicalUnit->getPath();
    // _state may throw, and it runs before any instance is built.
    const uint32_t state = _state();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                               _pathWith(initiator, target, logicalUnit));
    instance.addProperty("Initiator", initiator);
    instance.addProperty("Target", target);
    instance.addProperty("LogicalUnit", logicalUnit);
    instance.addProperty("State", state);
    return instance;
}

void QDT_OLSCSIInitiatorTargetLogicalUnitPath::_fail(const char* logText, const char* statusText)
{
    _logger.error("%s", logText);
    throw OrbalElementGone(statusText);
}

// The disk is looked up alone (no copy of the controller's disk list), once.
uint32_t QDT_OLSCSIInitiatorTargetLogicalUnitPath::_state()
{
    const std::string port = _target->getPort();
    OrbalPhysicalDisk disk;
    // Finds the disk by the extent's naming serial, enclosure box and bay; diskFound is false when
    // the disk has left the last snapshot.
    const bool diskFound = _controller->getLastPhysicalDisk(
        _logicalUnit->getNamingSerial(), _logicalUnit->getEnclosureBoxNumber(), _logicalUnit->getBay(), disk);

    OrbalPhysicalPathStatusEnum pathStatus = pathStatusUnknown;
    // Tries the disk's current paths first, and falls back to the extent's stored paths only when
    // the disk is missing or no longer lists the port. If both fail, the instance fails.
    if (!(diskFound && pathStatusOf(port, disk.getPaths(), pathStatus)) &&
        !pathStatusOf(port, _logicalUnit->getPaths(), pathStatus))
        _fail(PortMissingLogText, PortMissingText);

    // Any status other than Not Configured is returned as its own value.
    if (pathStatus != pathStatusNotConfigured)
        return static_cast<uint32_t>(pathStatus);
    // A Not Configured status can come from the extent's list after the disk is gone; with no disk
    // status left to follow, the instance fails.
    if (!diskFound)
        _fail(Orbal::DiskGoneText, Orbal::DiskGoneText);
    // Example: a Not Configured path on a disk in diskStatusPathInError reads pathStatusError; on
    // a disk in any other status it reads pathStatusActive.
    return diskHasFailed(disk.getStatus()) ? pathStatusError : pathStatusActive;
}

std::vector<CmpiCpp::CmpiObjectPath> QDT_OLSCSIInitiatorTargetLogicalUnitPath::getAssociatedPaths(
    const CmpiCpp::CmpiObjectPath& end)
{
    // Compares the target first, then the initiator, then the logical unit, fetching each path
    // only when needed and reusing earlier ones in the result.
    const CmpiCpp::CmpiObjectPath target = _target->getPath();
    if (end == target)
        return {_initiator->getPath(), _logicalUnit->getPath()};
    const CmpiCpp::CmpiObjectPath initiator = _initiator->getPath();
    if (end == initiator)
        return {target, _logicalUnit->getPath()};
    if (end == _logicalUnit->getPath())
        return {initiator, target};
    // An end that matches none of the three yields an empty list.
    return {};
}

bool QDT_OLSCSIInitiatorTargetLogicalUnitPath::getEndPaths(std::vector<CmpiCpp::CmpiObjectPath>& ends)
{
    // Always succeeds, and the order is initiator, target, logical unit.
    ends = {_initiator->getPath(), _target->getPath(), _logicalUnit->getPath()};
    return true;
}

}  // namespace QDT
