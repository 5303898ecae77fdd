/*
 * Serves a logical drive's redundancy set. Its path and instance come only from the kept serial
 * number and the last computed status. manageDynamic recomputes that status from the controller's
 * last logical-drive snapshot and logs each change.
 */
#include "QDT_OLStorageRedundancySet.h"

namespace QDT {

namespace {
constexpr uint16_t NoLoadBalancing = 2;
constexpr uint16_t LimitedSparing = 5;
}  // namespace

QDT_OLStorageRedundancySet::QDT_OLStorageRedundancySet(Logger& logger, const std::string& nameSpace,
                                                       int controllerIndex, const OrbalLogicalDisk& logicalDisk,
                                                       OrbalController* controller)
    : OrbalInstance(logger, nameSpace, ClassName, controllerIndex, controller),
      _serialNumber(logicalDisk.getSerialNumber())
{
}

std::string QDT_OLStorageRedundancySet::_instanceID() const
{
    return std::string(ClassName) + "-" + _serialNumber;
}

CmpiCpp::CmpiObjectPath QDT_OLStorageRedundancySet::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLStorageRedundancySet::getInstance()
{
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    instance.addProperty("InstanceID", _instanceID());
    instance.addProperty("ElementName", "Storage Redundancy Set");
    // Until manageDynamic first runs, this is FullyRedundant, even when the drive already has no
    // spare available.
    instance.addProperty("RedundancyStatus", static_cast<uint16_t>(_redundancyStatus));
    instance.addProperty("LoadBalanceAlgorithm", NoLoadBalancing);
    instance.addProperty("MinNumberNeeded", uint32_t(0));
    instance.addProperty("MaxNumberSupported", uint32_t(0));
    instance.addProperty("TypeOfSet", Orbal::uint16Array({LimitedSparing}));
    return instance;
}

void QDT_OLStorageRedundancySet::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext&)
{
    _logManageDynamic(indicationsEnabled);

    // A drive gone from the snapshot counts as one without a spare available.
    OrbalLogicalDisk drive;
    const bool spareAvailable =
        _controller->getLastLogicalDisk(_serialNumber, drive) && drive.getAtLeastOneSpareAvailable();
    // For example, a drive found with a spare gives 2, while a drive without one, or one not
    // found, gives 4.
    const int status = spareAvailable ? FullyRedundant : RedundancyLost;
    // An unchanged status returns here, so repeated refreshes log a change only once.
    if (status == _redundancyStatus)
        return;

    _logger.info("Redundancy State change, Old: %d New: %d", _redundancyStatus, status);
    // The send line appears only with indications enabled; the new status is stored either way.
    if (indicationsEnabled)
        _logger.info("Send Redundancy State change, Old: %d New: %d", _redundancyStatus, status);
    _redundancyStatus = status;
}

}  // namespace QDT
