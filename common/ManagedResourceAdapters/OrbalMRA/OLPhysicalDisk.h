// The record a data page keeps for one physical drive: the drive's
// identify-physical-device reply and its monitor-and-performance statistics,
// with the flags the page sets. The getters decode the replies into the
// values of the exported OrbalPhysicalDisk; the page copies them over.
#ifndef OL_PHYSICAL_DISK_H
#define OL_PHYSICAL_DISK_H

#include "OrbalPathBuilder.h"
#include "OrbalPhysicalDisk.h"
#include "bmic_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OrbalControllerPrivateData;

class OL_physical_disk {
public:
    static constexpr unsigned short NoDriveNumber = 0xFFFF;

    OL_physical_disk();
    explicit OL_physical_disk(const OrbalControllerPrivateData* page);
    // offset is ORed into the drive number the identify command carries:
    // 0x80 on a controller that is not a SAS controller, 0 on one that is.
    OL_physical_disk(const OrbalControllerPrivateData* page, unsigned short drive_number, unsigned short offset);
    // Copies everything but the host: whoever holds the copy sets it.
    OL_physical_disk(const OL_physical_disk& other);
    OL_physical_disk& operator=(const OL_physical_disk& other);
    virtual ~OL_physical_disk();

    // Identifies the drive and, on a rescan, reads its statistics; without a
    // rescan they are carried over from previous, whose drive number, offset,
    // active-spare and hot-swap flags the record takes first. 0, or -1 when
    // the drive could not be identified (the page then leaves it out). A
    // failed statistics read keeps the drive, without statistics.
    int update_all(int fd, const uint8_t* lunAddress, bool rescan, const OL_physical_disk* previous);
    // The command's result; its completion status is left in error.
    int identify_physical_device(int fd, const uint8_t* lunAddress, orbal_error_info_t* error);

    unsigned short GetBMICDriveNumber() const { return _drive_number; }
    void set_host_ctlrptr(const OrbalControllerPrivateData* page) { _host_ctlrptr = page; }
    void setIsActiveSpare(bool activeSpare) { _active_spare = activeSpare; }
    bool getIsActiveSpare() const { return _active_spare; }
    void setRebuilding(bool rebuilding) { _is_rebuilding = rebuilding; }
    bool getRebuilding() const { return _is_rebuilding; }
    void setIsHotSwappable(bool hotSwappable) { _hot_swappable = hotSwappable; }
    bool getIsHotSwappable() const { return _hot_swappable; }
    // Whether the statistics were read from this drive.
    bool hasMNPData() const { return _has_mnp_data != 0; }

    // Decoded values. The page holds only identified drives; a record without
    // an identify reply reads as one of zeros.
    int getBox() const;
    int getBay() const;
    int getEnclosureBoxNumber() const;
    std::string getPort() const;
    std::string getSerialNumber() const;
    std::string getModel() const;
    std::string getManufacturer() const;
    std::string getFirmWareRevision() const;
    unsigned int getBlockSize() const;
    uint64_t getTotalBlocks() const;
    uint64_t getRemainingBlocks() const;
    OrbalPhysicalDiskStatusEnum getStatus() const;
    OrbalPhysicalDiskConfigEnum getConfiguration() const;
    OrbalPhysicalDiskInterfaceEnum getInterface() const;
    OrbalPhysicalDiskPlacementEnum getPlacement() const;
    OrbalPhysicalDiskNegotiatedDataWidthEnum getNegotiatedWidth() const;
    OrbalPhysicalDiskLastFailureReasonEnum getLastFailureReason() const;
    unsigned int getDriveRotationalSpeed() const;
    uint64_t getNegotiatedSpeed() const;
    std::vector<OrbalPhysicalPath> getPaths() const;
    OrbalPathCounts getPathCounts() const;
    OrbalDiskStats getDiskStatistics() const { return _disk_stats; }
    uint64_t getTotalPowerOnHours() const { return 0; }
    bool getHasMNPData() const { return false; }  // the page's converter reads hasMNPData()

    // Where the redundant-path fields sit in the identify reply.
    static constexpr OrbalPathFields PathFields = {1736, 1737, 1738, 1739, 1755, 112, 114};

private:
    const uint8_t* identifyBytes() const;
    void decodeStatistics();

    unsigned short _drive_number = NoDriveNumber;
    unsigned short _drive_number_offset = 0;
    std::unique_ptr<bmic_identify_physical_device_t> _id_phy_device;
    bmic_monitor_and_performance_statistics_t _mnp_reply = {};
    uint32_t _has_mnp_data = 0;
    bool _active_spare = false;
    const OrbalControllerPrivateData* _host_ctlrptr = nullptr;
    OrbalDiskStats _disk_stats;  // zero until decoded
    bool _is_rebuilding = false;
    bool _hot_swappable = true;
};

#endif
