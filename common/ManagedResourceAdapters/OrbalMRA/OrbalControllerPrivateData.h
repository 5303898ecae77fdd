// One data page of one array controller: the replies the controller-level
// commands answered and the decoded records of its physical drives, logical
// drives and enclosures, each map keyed as the controller numbers them.
//
// Every record points back to the page that holds it (its host) and reads
// what it needs of its neighbours here, in place: the physical-drive records
// of a logical drive, the erase states, the highest block in use on a drive.
#ifndef ORBAL_CONTROLLER_PRIVATE_DATA_H
#define ORBAL_CONTROLLER_PRIVATE_DATA_H

#include "OLEnclosure.h"
#include "OLLogicalDisk.h"
#include "OLPhysicalDisk.h"
#include "bmic_types.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>

class OrbalControllerPrivateData {
public:
    OrbalControllerPrivateData();
    virtual ~OrbalControllerPrivateData();

    // Store a copy of a record under its key; the stored record's host is
    // this page.
    void put_OL_physical_disk(unsigned short drive, const OL_physical_disk& record);
    void put_OL_logical_disk(int logicalDrive, const OL_logical_disk& record);
    void put_OL_enclosure(int boxIndex, const OL_enclosure& record);

    // The record of a drive, read in place; null when the page has none.
    const OL_physical_disk* find_OL_physical_disk(unsigned short drive) const;

    // Bit 17 of the identify-controller word at 184; false without the reply.
    bool multiPathSupported() const;
    // The drive's entry of the erase-progress reply; 0 without the reply or
    // for a drive outside it.
    uint16_t get_physical_drive_erase_status(int drive) const;
    uint16_t get_logical_drive_erase_status(int logicalDrive) const;
    // The highest block in use on a physical drive over all logical drives of
    // the page; 0 when none uses it.
    uint64_t find_highest_block_used(int drive) const;

    struct FreeDeleter {
        void operator()(void* block) const { std::free(block); }
    };

    // Filled by the page's update.
    std::unique_ptr<bmic_identify_controller_t> identify_controller;
    std::map<unsigned short, OL_physical_disk> physical_disks;
    std::map<int, OL_logical_disk> logical_disks;
    std::map<int, OL_enclosure> enclosures;
    // From the command interface's allocator, hence freed with free().
    std::unique_ptr<bmic_sense_erase_progress_t, FreeDeleter> erase_progress;
};

#endif
