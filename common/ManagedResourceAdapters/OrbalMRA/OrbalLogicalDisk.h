// The exported logical drive of a controller: size and geometry, RAID level,
// status and progress, names, the physical disks it is built from (data disks,
// spares and the disk each spare stands in for) and, for RAID 50 and 60, its
// parity groups. The serial number is the key by which a drive is found again
// between snapshots.
#ifndef ORBAL_LOGICAL_DISK_H
#define ORBAL_LOGICAL_DISK_H

#include "Logger.h"
#include "OrbalLockedMembers.h"
#include "OrbalPhysicalDisk.h"
#include "bmic_types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum OrbalLogicalToleranceEnum : int {
    toleranceUnknown,
    toleranceRAID0,
    toleranceRAID1,
    toleranceRAID10,
    toleranceRAID4,
    toleranceRAID5,
    toleranceRAID51,
    toleranceRAID6,
    toleranceRAID50,
    toleranceRAID60,
    toleranceRAIDRAM,
    toleranceNoRAID,
};

enum OrbalLogicalDiskStatusEnum : int {
    logicalStatusUnknown = 0,
    logicalStatusOther = 1,
    logicalStatusOk = 2,
    logicalStatusFailed = 3,
    logicalStatusFailedAllPaths = 4,  // failed with every path to its disks in error
    logicalStatusBadDriveConnection = 0x8000,
    logicalStatusCurrentlyExpanding = 0x8001,
    logicalStatusOverheating = 0x8002,
    logicalStatusWasOverheating = 0x8003,
    logicalStatusInterimRecovery = 0x8004,
    logicalStatusNotConfigured = 0x8005,
    logicalStatusNotYetAvailable = 0x8006,
    logicalStatusQueuedForExpansion = 0x8007,
    logicalStatusReadyForRecovery = 0x8008,
    logicalStatusCurrentlyRecovering = 0x8009,
    logicalStatusWrongDeviceReplaced = 0x800A,
    logicalStatusEraseInProgress = 0x800B,
    logicalStatusEraseCompleted = 0x800C,
    logicalStatusPathInError = 0x800D,
    logicalStatusSCSIIDConflict = 0x800E,
    logicalStatusEjected = 0x800F,
};

enum OrbalAcceleratorStatusEnum : int {
    acceleratorStatusUnknown,
    acceleratorStatusEnabled,
    acceleratorStatusDisabled,
};

enum OrbalLogicalDriveMultiPathAccess : int {
    multiPathAccessUnknown,
    multiPathAccessNotSupported,
    multiPathAccessNotConfigured,
    multiPathAccessRedundant,
    multiPathAccessNonRedundant,
};

class OrbalLogicalDisk {
public:
    // Bits of the change mask compare() returns.
    enum ChangeBit : unsigned int {
        NotFound = 0x1,
        TotalBlocksChanged = 0x2,
        DriveLabelChanged = 0x4,
        ToleranceChanged = 0x8,
        StatusChanged = 0x10,
    };

    // What getReplacedDiskID and getSpareDiskID answer when there is none.
    static constexpr unsigned int NoDiskID = 0xFFFFFFFF;

    OrbalLogicalDisk();
    explicit OrbalLogicalDisk(Logger& logger);
    OrbalLogicalDisk(const OrbalLogicalDisk& other) = default;
    OrbalLogicalDisk& operator=(const OrbalLogicalDisk& other) = default;
    virtual ~OrbalLogicalDisk();

    unsigned int getBlockSize() const { return _blockSize; }
    uint64_t getTotalBlocks() const { return _totalBlocks; }
    std::string getDriveLabel() const { return _driveLabel; }
    std::string getSerialNumber() const { return _serialNumber; }
    std::string getOSName() const { return _OSName; }
    int getPercentComplete() const { return _percentComplete; }
    unsigned int getLogicalVolumeNumber() const { return _logicalVolumeNumber; }
    uint64_t getStripeSize() const { return _stripeSize; }
    OrbalLogicalToleranceEnum getTolerance() const { return _tolerance; }
    OrbalLogicalDiskStatusEnum getStatus() const { return _status; }
    uint64_t getConsumedPhysicalBytes() const { return _consumedPhysicalBytes; }
    bool getDeleteable() const { return _deleteable; }
    bool getAtLeastOneSpareAvailable() const { return _atLeastOneSpareAvailable; }
    OrbalAcceleratorStatusEnum getAcceleratorStatus() const { return _acceleratorStatus; }
    OrbalLogicalDriveMultiPathAccess getMultiPathAccess() const { return _multiPathAccess; }

    void setBlockSize(unsigned int bytes) { _blockSize = bytes; }
    void setTotalBlocks(uint64_t blocks) { _totalBlocks = blocks; }
    void setDriveLabel(const std::string& label) { _driveLabel = label; }
    void setSerialNumber(const std::string& serialNumber) { _serialNumber = serialNumber; }
    void setOSName(const std::string& name) { _OSName = name; }
    void setPercentComplete(int percent) { _percentComplete = percent; }
    void setLogicalVolumeNumber(unsigned int number) { _logicalVolumeNumber = number; }
    void setStripeSize(uint64_t size) { _stripeSize = size; }
    void setTolerance(OrbalLogicalToleranceEnum tolerance) { _tolerance = tolerance; }
    void setStatus(OrbalLogicalDiskStatusEnum status) { _status = status; }
    void setAcceleratorStatus(OrbalAcceleratorStatusEnum status) { _acceleratorStatus = status; }
    void setMultiPathAccess(OrbalLogicalDriveMultiPathAccess access) { _multiPathAccess = access; }
    void setConsumedPhysicalBytes(uint64_t bytes) { _consumedPhysicalBytes = bytes; }
    void setDeleteable(bool deleteable) { _deleteable = deleteable; }
    void setAtLeastOneSpareAvailable(bool available) { _atLeastOneSpareAvailable = available; }

    // The member disks, by physical disk id, as the page builds the drive: a
    // spare is added with the data disk it replaces, so the two lists stay
    // parallel.
    void addDataDiskId(unsigned int dataId) { _dataDiskIds.push_back(dataId); }
    void addSpareDiskId(unsigned int spareId, unsigned int replacedId);
    const std::vector<unsigned int>& getDataDiskIds() const { return _dataDiskIds; }
    const std::vector<unsigned int>& getSpareDiskIds() const { return _spareDiskIds; }
    const std::vector<unsigned int>& getReplacedDiskIds() const { return _replacedDiskIds; }

    // For each data (spare) id in order, every disk of disks with that id.
    std::vector<OrbalPhysicalDisk> logicalToDatas(const std::vector<OrbalPhysicalDisk>& disks) const;
    std::vector<OrbalPhysicalDisk> logicalToSpares(const std::vector<OrbalPhysicalDisk>& disks) const;
    // The data disks followed by the spares.
    std::vector<OrbalPhysicalDisk> logicalToAllPhysicals(const std::vector<OrbalPhysicalDisk>& disks) const;
    // The data disk the spare stands in for, or NoDiskID.
    unsigned int getReplacedDiskID(unsigned int spareId) const;
    // The spare standing in for the data disk, or NoDiskID.
    unsigned int getSpareDiskID(unsigned int dataId) const;

    // The provider's last disks of this drive, under the drive's lock.
    std::vector<OrbalPhysicalDisk> getLastAllPhysicalDisks() const;
    // How many they are, without copying them.
    size_t getLastAllPhysicalDiskCount() const;
    void setLastAllPhysicalDisks(const std::vector<OrbalPhysicalDisk>& disks);

    // Parity groups of a RAID 50 or RAID 60 drive, under the drive's lock.
    void setBMICDriveToParityGroupTuples(const std::vector<BMIC_drive_to_parity_group_tuple>& tuples);
    // The distinct group ids, in the order they first appear.
    std::vector<unsigned short> getParityGroupIDs() const;
    // For each tuple of the group in order, the first data disk with its id.
    std::vector<OrbalPhysicalDisk> getPhysicalDisksInParityGroup(unsigned short group,
                                                                 const std::vector<OrbalPhysicalDisk>& disks) const;

    static const char* toleranceToStr(const OrbalLogicalToleranceEnum& tolerance);
    static const char* statusToStr(const OrbalLogicalDiskStatusEnum& status);
    static std::string acceleratorStatusToStr(const OrbalAcceleratorStatusEnum& status);
    static const char* multiPathAccessToStr(const OrbalLogicalDriveMultiPathAccess& access);

    // Finds this drive in others by serial number. Not found: NotFound, index
    // unchanged. Found: index is its position and the mask has a ChangeBit per
    // change; other members are not compared.
    unsigned int compare(const std::vector<OrbalLogicalDisk>& others, unsigned int& index) const;
    bool _logicalOLdiskInVector(const std::vector<OrbalLogicalDisk>& disks) const;

private:
    std::vector<unsigned int> _dataDiskIds;
    std::vector<unsigned int> _spareDiskIds;
    std::vector<unsigned int> _replacedDiskIds;  // parallel to _spareDiskIds
    struct LastValues {
        std::vector<OrbalPhysicalDisk> lastAllPhysicalDisks;
        std::vector<BMIC_drive_to_parity_group_tuple> driveToParityGroupTuples;
    };
    OrbalLockedMembers<LastValues> _last;
    Logger _logger;
    unsigned int _blockSize = 0;
    uint64_t _totalBlocks = 0;
    std::string _driveLabel = "Undefined";
    std::string _serialNumber;
    std::string _OSName;
    bool _atLeastOneSpareAvailable = false;
    unsigned int _logicalVolumeNumber = 0;
    uint64_t _stripeSize = 0;
    int _percentComplete = -1;
    bool _deleteable = false;
    OrbalLogicalToleranceEnum _tolerance = toleranceUnknown;
    OrbalLogicalDiskStatusEnum _status = logicalStatusUnknown;
    uint64_t _consumedPhysicalBytes = 0;
    OrbalAcceleratorStatusEnum _acceleratorStatus = acceleratorStatusUnknown;
    OrbalLogicalDriveMultiPathAccess _multiPathAccess = multiPathAccessUnknown;
};

// The drives of current whose serial number no drive of last has (new), or of
// last whose serial number no drive of current has (removed), in order.
std::vector<OrbalLogicalDisk> findNewOLLogicalDisks(const std::vector<OrbalLogicalDisk>& last,
                                                    const std::vector<OrbalLogicalDisk>& current);
std::vector<OrbalLogicalDisk> findRemovedOLLogicalDisks(const std::vector<OrbalLogicalDisk>& last,
                                                        const std::vector<OrbalLogicalDisk>& current);
// Index of the first drive with that serial number, or -1.
int findLogicalDiskInVector(const std::string& serialNumber, const std::vector<OrbalLogicalDisk>& disks);

#endif
