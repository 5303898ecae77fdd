// The exported physical drive of a controller: a value the adapter fills from
// its drive record and hands to the provider in vectors. The provider matches
// the drives of two snapshots with compare() and the find functions, and keeps
// two values of its own in the object: the identifier of the last failure
// indication it sent for the drive and the drive's last known paths.
#ifndef ORBAL_PHYSICAL_DISK_H
#define ORBAL_PHYSICAL_DISK_H

#include "Logger.h"
#include "OrbalLockedMembers.h"
#include "OrbalPhysicalPath.h"

#include <cstdint>
#include <string>
#include <vector>

enum OrbalPhysicalDiskStatusEnum : int {
    diskStatusUnknown = 0,
    diskStatusOK = 1,
    diskStatusPredictiveFailure = 2,
    diskStatusError = 3,
    diskStatusErrorWithPath = 4,  // failed with a path still reported
    diskStatusEraseInProgress = 0x8001,
    diskStatusEraseCompleted = 0x8002,
    diskStatusPathInError = 0x8003,
    diskStatusRebuilding = 0x8005,
};

enum OrbalPhysicalDiskConfigEnum : int {
    diskConfigUnknown,
    diskConfigUnconfigured,
    diskConfigData,
    diskConfigSpare,
    diskConfigNonRAID,
};

enum OrbalPhysicalDiskInterfaceEnum : int {
    diskInterfaceUnknown,
    diskInterfaceParallel,
    diskInterfaceSATA,
    diskInterfaceSAS,
    diskInterfaceSATALogical,
    diskInterfaceSASLogical,
};

enum OrbalPhysicalDiskPlacementEnum : int {
    diskPlacementUnknown,
    diskPlacementInternal,
    diskPlacementExternal,
};

enum OrbalPhysicalDiskNegotiatedDataWidthEnum : int {
    diskWidthUnknown = 0,
    diskWidthSerial = 1,
    diskWidth8Bits = 8,
    diskWidth16Bits = 16,
};

// The controller's failure reason codes 0x00 to 0x42 and 0x80 to 0x83 (their
// texts name them all), and 255 when the reason is not known.
enum OrbalPhysicalDiskLastFailureReasonEnum : int {
    lastFailureReasonNone = 0x00,
    lastFailureReasonOfflineErase = 0x80,
    lastFailureReasonOfflineTooSmall = 0x81,
    lastFailureReasonOfflineDriveTypeMix = 0x82,
    lastFailureReasonOfflineEraseComplete = 0x83,
    lastFailureReasonUnknown = 0xFF,
};

// The drive's monitor and performance counters; all ones means not available.
struct OrbalDiskStats {
    static constexpr uint64_t NotAvailable = ~uint64_t{0};

    uint64_t AbortedCommands = NotAvailable;
    uint64_t BadTargetErrors = NotAvailable;
    uint64_t ECCRecoveredReadErrors = NotAvailable;
    uint64_t FormatErrors = NotAvailable;
    uint64_t HardReadErrors = NotAvailable;
    uint64_t HardWriteErrors = NotAvailable;
    uint64_t HardwareErrors = NotAvailable;
    uint64_t HotPlugCount = NotAvailable;
    uint64_t MediaFailures = NotAvailable;
    uint64_t NotReadyErrors = NotAvailable;
    uint64_t OtherTimeOuts = NotAvailable;
    uint64_t SCSIBusFaults = NotAvailable;
    uint64_t SectorsRead = NotAvailable;
    uint64_t SectorsWritten = NotAvailable;
    uint64_t SeekCount = NotAvailable;
    uint64_t SeekErrors = NotAvailable;
    uint64_t SpinUpErrors = NotAvailable;
    uint64_t DRQTimeOuts = NotAvailable;
    uint64_t RetryRecoveredReadErrors = NotAvailable;
    uint64_t RetryRecoveredWriteErrors = NotAvailable;
    uint64_t FailedReadRecovers = NotAvailable;
    uint64_t FailedWriteRecovers = NotAvailable;
    uint64_t ServiceHours = NotAvailable;
};

class OrbalPhysicalDisk {
public:
    // Bits of the change mask compare() returns.
    enum ChangeBit : unsigned int {
        NotFound = 0x1,
        BoxChanged = 0x2,  // box and bay only when matched by serial number
        BayChanged = 0x4,
        PathsChanged = 0x8,  // always with PathListChanged
        StatusChanged = 0x10,
        ConfigurationChanged = 0x20,
        MNPDataChanged = 0x40,
        ActiveSpareChanged = 0x100,
        PathListChanged = 0x200,
    };

    OrbalPhysicalDisk();
    explicit OrbalPhysicalDisk(Logger& logger);
    // The page builds each drive with its index on the controller; the id has
    // no setter.
    explicit OrbalPhysicalDisk(unsigned int id);
    OrbalPhysicalDisk(Logger& logger, unsigned int id);
    OrbalPhysicalDisk(const OrbalPhysicalDisk& other) = default;
    OrbalPhysicalDisk& operator=(const OrbalPhysicalDisk& other) = default;
    virtual ~OrbalPhysicalDisk();

    unsigned int getId() const { return _id; }
    int getBox() const { return _box; }
    int getBay() const { return _bay; }
    int getEnclosureBoxNumber() const { return _enclosureBoxNumber; }
    std::string getPort() const { return _port; }
    std::string getSerialNumber() const { return _serialNumber; }
    std::string getModel() const { return _model; }
    std::string getFirmWareRevision() const { return _firmWareRevision; }
    std::string getManufacturer() const { return _manufacturer; }
    std::vector<OrbalPhysicalPath> getPaths() const { return _paths; }
    uint64_t getTotalPowerOnHours() const { return _totalPowerOnHours; }
    OrbalPhysicalDiskStatusEnum getStatus() const { return _status; }
    OrbalPhysicalDiskConfigEnum getConfiguration() const { return _configuration; }
    bool hasMNPData() const { return _mnpDataPresent; }
    bool getIsHotSwappable() const { return _isHotSwappable; }
    OrbalPhysicalDiskInterfaceEnum getInterface() const { return _interface; }
    OrbalPhysicalDiskPlacementEnum getPlacement() const { return _placement; }
    unsigned int getDriveRotationalSpeed() const { return _driveRotationalSpeed; }
    OrbalPhysicalDiskNegotiatedDataWidthEnum getNegotiatedWidth() const { return _negotiatedWidth; }
    uint64_t getNegotiatedSpeed() const { return _negotiatedSpeed; }
    unsigned int getBlockSize() const { return _blockSize; }
    uint64_t getTotalBlocks() const { return _totalBlocks; }
    uint64_t getRemainingBlocks() const { return _remainingBlocks; }
    OrbalDiskStats getDiskStatistics() const { return _statistics; }
    bool getIsActiveSpare() const { return _isActiveSpare; }
    OrbalPhysicalDiskLastFailureReasonEnum getLastFailureReason() const { return _lastFailureReason; }
    uint64_t getLastFailureIndicationIdentifier() const { return _lastFailureIndicationIdentifier; }

    void setEnclosureBoxNumber(int number) { _enclosureBoxNumber = number; }
    void setBox(int box) { _box = box; }
    void setBay(int bay) { _bay = bay; }
    void setPort(const std::string& port) { _port = port; }
    void setPaths(const std::vector<OrbalPhysicalPath>& paths) { _paths = paths; }
    void setSerialNumber(const std::string& serialNumber) { _serialNumber = serialNumber; }
    void setTotalPowerOnHours(uint64_t hours) { _totalPowerOnHours = hours; }
    void setStatus(OrbalPhysicalDiskStatusEnum status) { _status = status; }
    void setLastFailureReason(OrbalPhysicalDiskLastFailureReasonEnum reason) { _lastFailureReason = reason; }
    void setLastFailureIndicationIdentifier(uint64_t identifier) { _lastFailureIndicationIdentifier = identifier; }
    void setConfiguration(OrbalPhysicalDiskConfigEnum configuration) { _configuration = configuration; }
    void setHasMNPData(bool present) { _mnpDataPresent = present; }
    void setIsHotSwappable(bool hotSwappable) { _isHotSwappable = hotSwappable; }
    void setInterface(OrbalPhysicalDiskInterfaceEnum interface) { _interface = interface; }
    void setPlacement(OrbalPhysicalDiskPlacementEnum placement) { _placement = placement; }
    void setDriveRotationalSpeed(unsigned int rpm) { _driveRotationalSpeed = rpm; }
    void setNegotiatedWidth(OrbalPhysicalDiskNegotiatedDataWidthEnum width) { _negotiatedWidth = width; }
    void setNegotiatedSpeed(uint64_t bitsPerSecond) { _negotiatedSpeed = bitsPerSecond; }
    void setBlockSize(unsigned int bytes) { _blockSize = bytes; }
    void setTotalBlocks(uint64_t blocks) { _totalBlocks = blocks; }
    void setRemainingBlocks(uint64_t blocks) { _remainingBlocks = blocks; }
    void setModel(const std::string& model) { _model = model; }
    void setFirmWareRevision(const std::string& revision) { _firmWareRevision = revision; }
    void setManufacturer(const std::string& manufacturer) { _manufacturer = manufacturer; }
    void setDiskStatistics(const OrbalDiskStats& statistics) { _statistics = statistics; }
    void setIsActiveSpare(bool activeSpare) { _isActiveSpare = activeSpare; }

    // The provider's last known paths of the drive, under the drive's lock.
    std::vector<OrbalPhysicalPath> getLastAllPhysicalPaths() const;
    void setLastAllPhysicalPaths(const std::vector<OrbalPhysicalPath>& paths);

    static const char* diskStatusToStr(const OrbalPhysicalDiskStatusEnum& status);
    static const char* diskConfigToStr(const OrbalPhysicalDiskConfigEnum& configuration);
    static const char* diskInterfaceToStr(const OrbalPhysicalDiskInterfaceEnum& interface);
    static const char* diskPlacementToStr(const OrbalPhysicalDiskPlacementEnum& placement);
    // "Timeout(0x07)"; a code outside the controller's table gives "Unrecognized(0x90)".
    static std::string diskLastFailureReasonToStr(const OrbalPhysicalDiskLastFailureReasonEnum& reason);

    // Finds this drive in other: by serial number, or by enclosure box number
    // and bay when either serial number is empty. Not found: NotFound, index
    // unchanged. Found: index is its position, the drive takes over its last
    // failure indication identifier, and the mask has a ChangeBit per change.
    unsigned int compare(const std::vector<OrbalPhysicalDisk>& other, unsigned int& index);

private:
    unsigned int _id = 0;
    struct LastValues {
        std::vector<OrbalPhysicalPath> lastAllPhysicalPaths;
    };
    OrbalLockedMembers<LastValues> _last;
    Logger _logger;
    int _box = 0;
    int _enclosureBoxNumber = -1;
    int _bay = 0;
    std::string _port;
    std::vector<OrbalPhysicalPath> _paths;
    std::string _serialNumber = "Undefined";
    uint64_t _totalPowerOnHours = 0;
    OrbalPhysicalDiskStatusEnum _status = diskStatusUnknown;
    OrbalPhysicalDiskConfigEnum _configuration = diskConfigUnknown;
    bool _mnpDataPresent = false;
    OrbalPhysicalDiskInterfaceEnum _interface = diskInterfaceUnknown;
    OrbalPhysicalDiskPlacementEnum _placement = diskPlacementUnknown;
    unsigned int _driveRotationalSpeed = 0;
    OrbalPhysicalDiskNegotiatedDataWidthEnum _negotiatedWidth = diskWidthUnknown;
    uint64_t _negotiatedSpeed = 0;
    unsigned int _blockSize = 0;
    uint64_t _totalBlocks = 0;
    uint64_t _remainingBlocks = 0;
    std::string _model = "Undefined";
    std::string _firmWareRevision = "Undefined";
    std::string _manufacturer = "Undefined";
    bool _isHotSwappable = true;
    OrbalDiskStats _statistics;
    bool _isActiveSpare = false;
    OrbalPhysicalDiskLastFailureReasonEnum _lastFailureReason = lastFailureReasonUnknown;
    uint64_t _lastFailureIndicationIdentifier = 0;
};

// Index of the first drive that matches, or -1: by serial number when serial
// is not empty, else by enclosure box number and bay.
int findPhysicalDiskInVector(const std::string& serial, int enclosureBoxNumber, int bay,
                             const std::vector<OrbalPhysicalDisk>& disks);
bool physicalOLdiskInVector(const OrbalPhysicalDisk& disk, const std::vector<OrbalPhysicalDisk>& disks);
// Empty out, then append the drives of current not found in last (new) or of
// last not found in current (removed), in that vector's order.
void findNewOLPhysicalDisks(const std::vector<OrbalPhysicalDisk>& last, const std::vector<OrbalPhysicalDisk>& current,
                            std::vector<OrbalPhysicalDisk>& out);
void findRemovedOLPhysicalDisks(const std::vector<OrbalPhysicalDisk>& last,
                                const std::vector<OrbalPhysicalDisk>& current, std::vector<OrbalPhysicalDisk>& out);

#endif
