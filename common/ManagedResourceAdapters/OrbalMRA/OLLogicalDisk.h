// The record a data page keeps for one logical drive: the replies of identify
// logical drive status, sense configuration, identify logical drive and, for
// RAID 50 and RAID 60, the mirror-pair and parity-group data, with the
// drive's operating-system name. The getters decode them into the values of
// the exported OrbalLogicalDisk; several read the physical-drive records of
// the same page, in place, through the host pointer.
#ifndef OL_LOGICAL_DISK_H
#define OL_LOGICAL_DISK_H

#include "OrbalHeapReply.h"
#include "OrbalLogicalDisk.h"
#include "bmic_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OrbalControllerPrivateData;

class OL_logical_disk {
public:
    OL_logical_disk();
    explicit OL_logical_disk(const OrbalControllerPrivateData* page);
    OL_logical_disk(const OrbalControllerPrivateData* page, int logicalDrive);
    // Copies every reply into fresh buffers, and everything else but the
    // host: whoever holds the copy sets it.
    OL_logical_disk(const OL_logical_disk& other);
    OL_logical_disk& operator=(const OL_logical_disk& other);
    virtual ~OL_logical_disk();

    // Reads the status and the configuration on every update; the identify
    // reply, the parity data and the operating-system name only on a rescan
    // (otherwise they are taken from previous). 0, or -1 when a command fails
    // or the drive is not configured: the page then leaves it out.
    int update_all(const char* deviceNode, int fd, const uint8_t* lunAddress, bool rescan,
                   const OL_logical_disk* previous);
    // The steps: each returns the command's result (-1 when it cannot be
    // sent) and leaves its completion status in error.
    int do_identify_logical_drive_status(int fd, const uint8_t* lunAddress, orbal_error_info_t* error);
    int do_sense_configuration(int fd, const uint8_t* lunAddress, orbal_error_info_t* error);
    int do_identify_logical_drive(int fd, const uint8_t* lunAddress, orbal_error_info_t* error, bool rescan,
                                  const OL_logical_disk* previous);
    // Only RAID 50 and RAID 60 drives with mirror information keep parity data.
    int do_get_parity_group_data(int fd, const uint8_t* lunAddress, orbal_error_info_t* error, bool rescan,
                                 const OL_logical_disk* previous);

    void set_host_ctlrptr(const OrbalControllerPrivateData* page) { _host_ctlrptr = page; }
    void setAcceleratorStatus(OrbalAcceleratorStatusEnum status) { _accelerator_status = status; }
    OrbalAcceleratorStatusEnum getAcceleratorStatus() const { return _accelerator_status; }
    // The block size of the drive's physical drives, for the consumed bytes.
    void setPhysicalDiskBlockSize(int bytes) { _phys_block_size = bytes; }

    // Raw data for the page.
    // 0 and the configuration reply; -1 without one.
    int getConfiguration(bmic_sense_configuration_t* out) const;
    // The status reply into the caller's heap block (grown, or freed when the
    // record has none), which the caller frees. 0, or -1 when memory runs out.
    int getLogicalDriveStatus(void** out, uint64_t* size) const;
    // The drive being rebuilt, when the drive is recovering.
    void get_rebuilding_drive_bitmap(bmic_drive_bitmap_t* out) const;
    // The drive's active spares.
    void get_active_spare_bitmap(bmic_drive_bitmap_t* out) const;
    void get_data_disk_bitmap(bmic_drive_bitmap_t* out) const;
    void get_spare_disk_bitmap(bmic_drive_bitmap_t* out) const;
    // The next data (spare) drive index above after (start with -1), or -1.
    int next_data_disk_index(int after) const;
    int next_spare_disk_index(int after) const;
    // The data drive the spare stands in for, or -1.
    int getReplacedDriveID(int spare) const;
    // The first block the drive uses on each of its physical drives: where
    // it was carved out of its array.
    uint64_t getStartingBlock() const { return firstBlock(); }
    // The last block this drive uses on the physical drive; 0 when it uses
    // none of it.
    uint64_t find_highest_block_used(int drive) const;

    // Decoded values.
    int getLogicalVolumeNumber() const { return _volume_number; }
    std::string getOSName() const { return _os_name; }
    unsigned int getBlockSize() const;
    uint64_t getTotalBlocks() const;
    std::string getDriveLabel() const;
    // The 16-byte unique identifier as 32 lower-case hexadecimal digits: the
    // key that matches a logical drive between snapshots.
    std::string getSerialNumber() const;
    uint64_t getStripeSize() const;
    OrbalLogicalToleranceEnum getTolerance() const;
    OrbalLogicalDiskStatusEnum getStatus() const;
    // Progress of a rebuild, expansion or erase, 0 to 100; -1 when none runs
    // or it cannot be told.
    int getPercentComplete() const;
    OrbalLogicalDriveMultiPathAccess getMultiPathAccess() const;
    uint64_t getConsumedPhysicalBytes() const;
    // The same with the given block size of the physical drives.
    uint64_t getConsumedPhysicalBytes(int physicalBlockSize) const;
    // Whether the drive is its array's deletable one (the page decides).
    bool getDeleteable() const;
    bool getAtLeastOneSpareAvailable() const;
    std::vector<BMIC_drive_to_parity_group_tuple> getBMICDriveToParityGroupTuples() const;
    // Over the data and spare drives the page holds records for.
    int physPathsInErrorCount() const;
    bool allPhysPathsFailed() const;

private:
    const uint8_t* configurationBytes() const;
    const uint8_t* identifyBytes() const;
    uint8_t statusByte(size_t offset) const;
    uint32_t statusWord(size_t offset) const;
    uint64_t blocksPerDrive() const;
    uint64_t firstBlock() const;
    unsigned int memberDriveCount() const;
    // Calls visit(record) for each data and then each spare drive that has a
    // physical-drive record in the host page.
    template <typename Visit>
    void forEachMemberRecord(Visit visit) const;

    int _volume_number = -1;
    std::unique_ptr<bmic_sense_configuration_t> _configuration;
    std::unique_ptr<bmic_identify_logical_drive_t> _identify_logical_drive;
    OrbalHeapReply _identify_logical_drive_status;
    std::string _os_name = "Unknown";
    OrbalAcceleratorStatusEnum _accelerator_status = acceleratorStatusUnknown;
    int _phys_block_size = 0;
    OrbalHeapReply _parity_data;
    const OrbalControllerPrivateData* _host_ctlrptr = nullptr;
};

#endif
