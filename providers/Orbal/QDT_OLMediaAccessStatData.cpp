/*
 * Publishes a disk's media-access counters. getPath builds InstanceID from the disk data kept at
 * construction, so it still works after the disk is gone. getInstance first finds the disk in the
 * controller's last snapshot through _lastDisk, which fails with GoneText before any instance is
 * built. It then copies the reported counters in table order.
 */
#include "QDT_OLMediaAccessStatData.h"

#include <cstdint>

#include "QDTUtil.h"

namespace QDT {

namespace {

// The counters in the order the instance carries them; a counter the drive
// does not report is left out.
struct Counter {
    const char* property;
    // Pointer to the counter's member, read from a copy of the statistics.
    uint64_t OrbalDiskStats::*field;
};

// Row order sets property order, so a new counter needs only a new row here. A value equal to
// OrbalDiskStats::NotAvailable marks a counter as unreported, so a real zero is still added.
constexpr Counter Counters[] = {
    {"AbortedCommands", &OrbalDiskStats::AbortedCommands},
    {"BadTargetErrors", &OrbalDiskStats::BadTargetErrors},
    {"ECCRecoveredReadErrors", &OrbalDiskStats::ECCRecoveredReadErrors},
    {"FormatErrors", &OrbalDiskStats::FormatErrors},
    {"HardReadErrors", &OrbalDiskStats::HardReadErrors},
    {"HardWriteErrors", &OrbalDiskStats::HardWriteErrors},
    {"HardwareErrors", &OrbalDiskStats::HardwareErrors},
    {"HotPlugCount", &OrbalDiskStats::HotPlugCount},
    {"MediaFailures", &OrbalDiskStats::MediaFailures},
    {"NotReadyErrors", &OrbalDiskStats::NotReadyErrors},
    {"OtherTimeOuts", &OrbalDiskStats::OtherTimeOuts},
    {"SCSIBusFaults", &OrbalDiskStats::SCSIBusFaults},
    {"SectorsRead", &OrbalDiskStats::SectorsRead},
    {"SectorsWritten", &OrbalDiskStats::SectorsWritten},
    {"SeekCount", &OrbalDiskStats::SeekCount},
    {"SeekErrors", &OrbalDiskStats::SeekErrors},
    {"SpinUpErrors", &OrbalDiskStats::SpinUpErrors},
    {"DRQTimeOuts", &OrbalDiskStats::DRQTimeOuts},
    {"RetryRecoveredReadErrors", &OrbalDiskStats::RetryRecoveredReadErrors},
    {"RetryRecoveredWriteErrors", &OrbalDiskStats::RetryRecoveredWriteErrors},
    {"FailedReadRecovers", &OrbalDiskStats::FailedReadRecovers},
    {"FailedWriteRecovers", &OrbalDiskStats::FailedWriteRecovers},
    {"ServiceHours", &OrbalDiskStats::ServiceHours},
};

}  // namespace

QDT_OLMediaAccessStatData::QDT_OLMediaAccessStatData(Logger& logger, const std::string& nameSpace,
                                                     int controllerIndex, const OrbalPhysicalDisk& disk,
                                                     OrbalController* controller, const OrbalSerialNames& serials)
    : OrbalDiskInstance(logger, nameSpace, ClassName, controllerIndex, disk, controller, serials)
{
}

// A serial number of blanks would give every such disk "MODEL-", and box and
// bay alone repeat on a second controller, so a disk without a usable serial
// number is named by controller, box and bay.
std::string QDT_OLMediaAccessStatData::_instanceID() const
{
    // Model "MODEL X" with serial "ABC 123" gives "QDT_OLMediaAccessStatData-MODELX-ABC123"; an
    // empty or blank serial on controller 1, box 2, bay 5 gives "QDT_OLMediaAccessStatData-1-2:5".
    return std::string(ClassName) + "-" + (_hasSerialNumber() ? _modelSerialKey() : _controllerBoxBayKey());
}

CmpiCpp::CmpiObjectPath QDT_OLMediaAccessStatData::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_OLMediaAccessStatData::getInstance()
{
    const OrbalPhysicalDisk disk = _lastDisk(GoneText);

    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    instance.addProperty("InstanceID", _instanceID());
    instance.addProperty("SampleInterval",
                         CmpiCpp::makeCmpiDateTime(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), uint64_t(0), true));
    // Uses the snapshot's paths and bay, so a disk that moved from bay 5 to bay 6 reports bay 6.
    instance.addProperty("ElementName", pathsToUserStr(disk.getPaths(), disk.getBay()));
    const OrbalDiskStats statistics = disk.getDiskStatistics();
    for (const Counter& counter : Counters) {
        // Each counter is copied as a full 64-bit value, so 4294967296 sectors read stays intact.
        const uint64_t value = statistics.*counter.field;
        if (value != OrbalDiskStats::NotAvailable)
            instance.addProperty(counter.property, value);
    }
    return instance;
}

}  // namespace QDT
