// One data page of one array controller: the replies the controller-level
// commands answered and the decoded records of its physical drives, logical
// drives and enclosures, each map keyed as the controller numbers them.
//
// A controller keeps two pages: an update refills the background page from
// the controller, taking from the previous (foreground) page what changes
// rarely, and the read side turns the foreground page into exported records,
// blinks locate LEDs and groups logical drives into configured arrays.
//
// Every record points back to the page that holds it (its host) and reads
// what it needs of its neighbours here, in place: the physical-drive records
// of a logical drive, the erase states, the highest block in use on a drive.
// The page keeps that true through every store, copy and assignment.
//
// The page has no lock and logs nothing: its controller serialises updates,
// reads the foreground page under its page lock and logs failures.
#ifndef ORBAL_CONTROLLER_PRIVATE_DATA_H
#define ORBAL_CONTROLLER_PRIVATE_DATA_H

#include "OLEnclosure.h"
#include "OLLogicalDisk.h"
#include "OLPhysicalDisk.h"
#include "OrbalEnclosure.h"
#include "OrbalLogicalDisk.h"
#include "OrbalPZTArray.h"
#include "OrbalPhysicalDisk.h"
#include "bmic_types.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class OrbalControllerPrivateData {
public:
    static constexpr int InquirySize = 64;

    OrbalControllerPrivateData();
    // Copies make the destination equal to the source, each record hosted by
    // the destination. Throw std::bad_alloc when memory runs out; an
    // assignment that throws leaves the destination as it was.
    OrbalControllerPrivateData(const OrbalControllerPrivateData& other);
    OrbalControllerPrivateData& operator=(const OrbalControllerPrivateData& other);
    virtual ~OrbalControllerPrivateData();

    // The controller's 8-byte LUN address, sent with every command.
    void set_controller_lunaddrbytes(const uint8_t* lun);

    // ---- Update ---------------------------------------------------------
    // Refills the page from the controller: 0 when the whole page was
    // filled, -1 at the first failing step (the page then holds what the
    // steps before it wrote). A rescan, or an update without a previous page,
    // sends every command; any other update takes the controller-level
    // replies, the logical drives' identify data, parity groups and device
    // names and the drives' statistics from previous, asks only for what
    // previous knows, and sends per controller one erase-progress command,
    // per logical drive a status and a configuration command, per drive one
    // identify command and per enclosure one sense-bus-parameters command.
    // deviceNode is the controller's node (to name the logical drives' device
    // nodes); fd the open controller device, which the caller closes.
    int update_controller(const char* deviceNode, int fd, bool rescan, const OrbalControllerPrivateData* previous);

    // The steps, in the order the update runs them. The do_ steps return the
    // command interface's result (0 when the request went through) and leave
    // the completion status in error; -1 when a buffer cannot be had or the
    // command does not apply. A reply taken from previous reads as a command
    // that went through with status 0.
    int do_get_pci_info(int fd);
    int do_identify_controller(int fd, orbal_error_info_t* error, bool rescan,
                               const OrbalControllerPrivateData* previous);
    int do_posted_write_status(int fd, orbal_error_info_t* error, bool rescan,
                               const OrbalControllerPrivateData* previous);
    int do_inquiry(int fd, orbal_error_info_t* error, bool rescan, const OrbalControllerPrivateData* previous);
    int do_sense_subsystem_info(int fd, orbal_error_info_t* error, bool rescan,
                                const OrbalControllerPrivateData* previous);
    int do_sense_controller_parameters(int fd, orbal_error_info_t* error, bool rescan,
                                       const OrbalControllerPrivateData* previous);
    // Only on a controller that reports erase progress; otherwise the page
    // keeps no erase reply and every erase status reads 0.
    int do_sense_erase_progress(int fd, orbal_error_info_t* error);
    // 0, or -1 when the page has no identify-controller reply. A drive whose
    // own commands fail is left out.
    int update_logical_disks(const char* deviceNode, int fd, bool rescan, const OrbalControllerPrivateData* previous);
    int update_physical_disks(int fd, bool rescan, const OrbalControllerPrivateData* previous);
    void update_physical_disk_rebuild_status();
    int update_enclosures(int fd, bool rescan, const OrbalControllerPrivateData* previous);

    // ---- Controller-level data, copied out -------------------------------
    // 0, or -1 when the page holds no such reply or out is null.
    int get_identify_controller_data(bmic_identify_controller_t* out) const;
    int get_posted_write_status_data(bmic_posted_write_status_t* out) const;
    int get_sense_subsystem_info_data(bmic_sense_subsystem_info_t* out) const;
    int get_sense_controller_parameters_data(bmic_controller_parameters_t* out) const;
    // Copies min(length, 64) bytes of the standard inquiry data.
    void get_inquiry_bytes(uint8_t* out, int length) const;
    // 0, or -1 (out zeroed) before the information was read.
    int getPCIInfo(OrbalControllerPCIInfo& out) const;

    // ---- Derived values --------------------------------------------------
    // Byte 0 of the identify-controller reply, or the 16-bit count at 154
    // when that byte is 255; -1 without the reply.
    int number_of_configured_logical_drives() const;
    // Bit 17 of the identify-controller word at 184; false without the reply.
    bool multiPathSupported() const;
    // Whether the controller caches the logical drive; Unknown without the
    // posted-write-status reply or when the reply cannot tell.
    OrbalAcceleratorStatusEnum getAcceleratorStatus(int logicalDrive) const;
    // The drive's entry of the erase-progress reply; 0 without the reply or
    // for a drive outside it.
    uint16_t get_physical_drive_erase_status(int drive) const;
    uint16_t get_logical_drive_erase_status(int logicalDrive) const;

    // ---- Records ---------------------------------------------------------
    // 0 and a copy of the record, hosted by this page; -1 and out untouched
    // when the page has none under the key.
    int get_OL_physical_disk(unsigned short drive, OL_physical_disk* out) const;
    int get_OL_logical_disk(int logicalDrive, OL_logical_disk* out) const;
    int get_OL_enclosure(int boxIndex, OL_enclosure* out) const;
    // The record of a drive, read in place; null when the page has none.
    const OL_physical_disk* find_OL_physical_disk(unsigned short drive) const;
    // Stores a copy of a record under its key, replacing any, and returns the
    // stored record, hosted by this page.
    OL_physical_disk& put_OL_physical_disk(unsigned short drive, const OL_physical_disk& record);
    OL_logical_disk& put_OL_logical_disk(int logicalDrive, const OL_logical_disk& record);
    OL_enclosure& put_OL_enclosure(int boxIndex, const OL_enclosure& record);
    size_t physical_disk_count() const { return _physical_disks.size(); }
    size_t logical_disk_count() const { return _logical_disks.size(); }
    size_t enclosure_count() const { return _enclosures.size(); }

    // ---- Queries (the controller calls them on its foreground page) ------
    // One exported record per page record, in key order; the disks carry
    // their drive index as id. get_enclosures empties out first, the others
    // append.
    void get_physical_disks(std::vector<OrbalPhysicalDisk>& out) const;
    void get_logical_disks(std::vector<OrbalLogicalDisk>& out) const;
    void get_enclosures(std::vector<OrbalEnclosure>& out) const;

    // Locate LEDs. duration is in tenths of a second; 0 when the blink
    // request was accepted, else -1. Only drives 0 to 255 can blink. A list
    // that is not empty but names no drive that can blink sends nothing and
    // gives -1; a logical drive is found by its serial number.
    int blink_all_physical_disks(int fd, unsigned int duration) const;
    int blink_physical_disks(int fd, const std::vector<OrbalPhysicalDisk>& disks, unsigned int duration) const;
    int blink_physical_disks(int fd, const std::vector<OrbalLogicalDisk>& disks, unsigned int duration) const;

    // Configured arrays: the logical drives that share data and spare drives
    // form one array, whose deletable drive is the one placed highest on the
    // drives (the last carved out). One entry per array in each vector, in
    // the order the arrays' first logical drives are numbered.
    void get_bmic_arrays(std::vector<bmic_drive_bitmap_t>& dataBitmaps, std::vector<bmic_drive_bitmap_t>& spareBitmaps,
                         std::vector<int>& deletableDrives) const;
    // Empties out, then one exported array per configured array, its disks
    // those of its drives the page has records for.
    void get_pzt_arrays(std::vector<OrbalPZTArray>& out) const;
    bool getDeleteable(int logicalDrive) const;
    // The highest block in use on a physical drive over all logical drives of
    // the page; 0 when none uses it.
    uint64_t find_highest_block_used(int drive) const;

private:
    void rehostRecords();
    void swap(OrbalControllerPrivateData& other) noexcept;
    // Stops every blink, then blinks the set (one byte per drive 0 to 255).
    int send_blink(int fd, const uint8_t* set, unsigned int duration) const;
    // The deletable drive of each configured array, in increasing order.
    std::vector<int> sortedDeletableDrives() const;

    uint8_t _controller_lunaddrbytes[8] = {};
    std::unique_ptr<bmic_identify_controller_t> _identify_controller;
    std::unique_ptr<bmic_posted_write_status_t> _posted_write_status;
    std::unique_ptr<bmic_sense_subsystem_info_t> _sense_subsystem_info;
    std::unique_ptr<bmic_controller_parameters_t> _controller_parameters;
    std::map<unsigned short, OL_physical_disk> _physical_disks;
    std::map<int, OL_logical_disk> _logical_disks;
    std::map<int, OL_enclosure> _enclosures;
    uint8_t _inquiry_bytes[InquirySize] = {};
    std::unique_ptr<OrbalControllerPCIInfo> _pci_info;
    std::unique_ptr<bmic_sense_erase_progress_t> _erase_progress;
};

#endif
