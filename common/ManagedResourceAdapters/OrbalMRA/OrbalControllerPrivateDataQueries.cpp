// The read side of a page: its records converted to exported ones, locate-LED
// requests, and the logical drives grouped into configured arrays. Records
// are read in place; nothing here copies a record.
#include "OrbalControllerPrivateData.h"

#include "OrbalReplyFields.h"
#include "bmic_commands.h"
#include "bmic_replies.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

// ---------------------------------------------------------------------------
// Converters

void convertPhysicalDisk(const OL_physical_disk& record, OrbalPhysicalDisk& out)
{
    // Field-by-field copy of the record's decoded values. The exported disk's id is not among
    // them; exportedDisk sets it through the constructor.
    out.setEnclosureBoxNumber(record.getEnclosureBoxNumber());
    out.setBox(record.getBox());
    out.setBay(record.getBay());
    out.setPort(record.getPort());
    out.setSerialNumber(record.getSerialNumber());
    out.setTotalPowerOnHours(record.getTotalPowerOnHours());
    out.setStatus(record.getStatus());
    out.setConfiguration(record.getConfiguration());
    out.setInterface(record.getInterface());
    out.setPlacement(record.getPlacement());
    out.setDriveRotationalSpeed(record.getDriveRotationalSpeed());
    out.setNegotiatedWidth(record.getNegotiatedWidth());
    out.setNegotiatedSpeed(record.getNegotiatedSpeed());
    out.setBlockSize(record.getBlockSize());
    out.setTotalBlocks(record.getTotalBlocks());
    out.setModel(record.getModel());
    out.setManufacturer(record.getManufacturer());
    out.setFirmWareRevision(record.getFirmWareRevision());
    out.setRemainingBlocks(record.getRemainingBlocks());
    out.setDiskStatistics(record.getDiskStatistics());
    out.setIsActiveSpare(record.getIsActiveSpare());
    out.setPaths(record.getPaths());
    out.setLastFailureReason(record.getLastFailureReason());
    out.setIsHotSwappable(record.getIsHotSwappable());
    out.setHasMNPData(record.hasMNPData());
}

OrbalPhysicalDisk exportedDisk(unsigned short drive, const OL_physical_disk& record)
{
    // The id is the page's map key, not the drive number the record itself reports.
    OrbalPhysicalDisk disk(drive);
    convertPhysicalDisk(record, disk);
    return disk;
}

void convertLogicalDisk(const OrbalControllerPrivateData& page, const OL_logical_disk& record, bool deletable,
                        OrbalLogicalDisk& out)
{
    // The consumed bytes count in the block size of the member drives; the
    // last data drive the page knows gives it.
    int physicalBlockSize = 0;
    // next_data_disk_index(-1) yields the first member, and -1 ends the walk. Example: members 2,
    // 5 and 7 with records only for 2 and 5 give the block size of drive 5. With no member record
    // at all, the consumed bytes are computed with block size 0.
    for (int drive = record.next_data_disk_index(-1); drive >= 0; drive = record.next_data_disk_index(drive)) {
        out.addDataDiskId(static_cast<unsigned int>(drive));
        if (const OL_physical_disk* member = page.find_OL_physical_disk(static_cast<unsigned short>(drive)))
            physicalBlockSize = static_cast<int>(member->getBlockSize());
    }
    // A spare that stands in for no drive is listed with NoDiskID.
    for (int spare = record.next_spare_disk_index(-1); spare >= 0; spare = record.next_spare_disk_index(spare)) {
        const int replaced = record.getReplacedDriveID(spare);
        out.addSpareDiskId(static_cast<unsigned int>(spare),
                           replaced >= 0 ? static_cast<unsigned int>(replaced) : OrbalLogicalDisk::NoDiskID);
    }

    out.setBlockSize(record.getBlockSize());
    out.setTotalBlocks(record.getTotalBlocks());
    out.setDriveLabel(record.getDriveLabel());
    out.setTolerance(record.getTolerance());
    out.setStatus(record.getStatus());
    out.setSerialNumber(record.getSerialNumber());
    out.setOSName(record.getOSName());
    out.setLogicalVolumeNumber(static_cast<unsigned int>(record.getLogicalVolumeNumber()));
    out.setStripeSize(record.getStripeSize());
    out.setPercentComplete(record.getPercentComplete());
    out.setAcceleratorStatus(record.getAcceleratorStatus());
    // This must follow the member loop, which is what sets physicalBlockSize.
    out.setConsumedPhysicalBytes(record.getConsumedPhysicalBytes(physicalBlockSize));
    // The flag comes from the caller, which groups the arrays once for all records instead of once
    // per record.
    out.setDeleteable(deletable);
    out.setAtLeastOneSpareAvailable(record.getAtLeastOneSpareAvailable());
    out.setMultiPathAccess(record.getMultiPathAccess());
    out.setBMICDriveToParityGroupTuples(record.getBMICDriveToParityGroupTuples());
}

void convertEnclosure(const OL_enclosure& record, OrbalEnclosure& out)
{
    out.setFWVersion(record.getFWVersion());
    out.setManufacturer(record.getManufacturer());
    out.setModel(record.getModel());
    out.setSerialNumber(record.getSerialNumber());
    out.setBoxNumber(record.getBoxNumber());
    out.setEnclosureBoxNumber(record.getEnclosureBoxNumber());
    out.setDriveBays(record.getDriveBays());
    out.setOLPorts(record.getOLPorts());
    out.setFanStatus(record.getFanStatus());
    out.setPowerSupplyStatus(record.getPowerSupplyStatus());
    out.setTempSensorStatus(record.getTempSensorStatus());
    out.setPaths(record.getPaths());
}

// ---------------------------------------------------------------------------
// Locate LEDs

// The drive set of one blink request: a byte per drive 0 to 255.
struct BlinkSet {
    uint8_t flags[BMIC_BLINK_MAX_DRIVES] = {};
    bool marked = false;

    void mark(long drive)
    {
        // Ids outside the blink range are dropped silently, and only an accepted id sets marked.
        // That lets callers tell a list that named nothing from one that named only unreachable
        // drives. A repeated id just sets the same byte again.
        if (drive < 0 || drive >= BMIC_BLINK_MAX_DRIVES)
            return;  // no locate LED can be addressed
        flags[drive] = 1;
        marked = true;
    }
    void markAll(const bmic_drive_bitmap_t& drives)
    {
        // Walks the bitmap from -1 until bmic_next_disk returns a negative index.
        for (int drive = bmic_next_disk(&drives, -1); drive >= 0; drive = bmic_next_disk(&drives, drive))
            mark(drive);
    }
};

// ---------------------------------------------------------------------------
// Configured arrays

// The data and spare drives of a logical drive, as one key.
using ArrayDrives = std::array<uint8_t, 2 * sizeof(bmic_drive_bitmap_t)>;

ArrayDrives arrayDrives(const bmic_drive_bitmap_t& data, const bmic_drive_bitmap_t& spares)
{
    ArrayDrives key;
    // The two bitmaps' bytes are laid end to end, so std::map compares them as one byte string.
    // Logical drives with the same data and spare drives get equal keys and fall into one array; a
    // single differing spare makes a separate array.
    std::memcpy(key.data(), data.bits, sizeof(data.bits));
    std::memcpy(key.data() + sizeof(data.bits), spares.bits, sizeof(spares.bits));
    return key;
}

// "d" and the data drives, " s" and the spares, each drive as " %4d".
std::string arrayIdentifier(const bmic_drive_bitmap_t& data, const bmic_drive_bitmap_t& spares)
{
    std::string identifier = "d";
    const auto append = [&identifier](const bmic_drive_bitmap_t& drives) {
        // The text returned is released here with std::free. A null result adds nothing, leaving
        // only "d" or " s" for that half.
        if (char* text = bmic_drive_bitmap_to_str(&drives)) {
            identifier += text;
            std::free(text);
        }
    };
    append(data);
    identifier += " s";
    append(spares);
    return identifier;
}

}  // namespace

// ---------------------------------------------------------------------------
// Exported records

void OrbalControllerPrivateData::get_physical_disks(std::vector<OrbalPhysicalDisk>& out) const
{
    // Appends to out; the reserve keeps out from growing more than once.
    out.reserve(out.size() + _physical_disks.size());
    for (const auto& entry : _physical_disks)
        out.push_back(exportedDisk(entry.first, entry.second));
}

void OrbalControllerPrivateData::get_logical_disks(std::vector<OrbalLogicalDisk>& out) const
{
    // Arrays are grouped once for the whole call and sorted, so each record's deletable flag is a
    // binary search.
    const std::vector<int> deletable = sortedDeletableDrives();
    out.reserve(out.size() + _logical_disks.size());
    for (const auto& entry : _logical_disks) {
        // The default record is built in place, then filled by convertLogicalDisk.
        out.emplace_back();
        convertLogicalDisk(*this, entry.second, std::binary_search(deletable.begin(), deletable.end(), entry.first),
                           out.back());
    }
}

void OrbalControllerPrivateData::get_enclosures(std::vector<OrbalEnclosure>& out) const
{
    out.clear();
    out.reserve(_enclosures.size());
    for (const auto& entry : _enclosures) {
        out.emplace_back();
        convertEnclosure(entry.second, out.back());
    }
}

// ---------------------------------------------------------------------------
// Locate LEDs

int OrbalControllerPrivateData::send_blink(int fd, const uint8_t* set, unsigned int duration) const
{
    // The LUN is built from the bytes stored by set_controller_lunaddrbytes, so the request goes
    // to the address this page holds.
    const bmic_lun_address_t lun = orbalLunAddress(_controller_lunaddrbytes);
    bmic_stop_blinking_drives(fd, &lun);  // a stop that fails does not keep the new set from blinking
    // Any non-zero result of the blink command becomes -1.
    return bmic_blink_physical_drive_set(fd, &lun, set, BMIC_BLINK_MAX_DRIVES, duration) == 0 ? 0 : -1;
}

int OrbalControllerPrivateData::blink_all_physical_disks(int fd, unsigned int duration) const
{
    BlinkSet set;
    // Marks by the drive number each record reports, not by the map key. An empty page still sends
    // the stop and an empty set, and that result decides the return.
    for (const auto& entry : _physical_disks)
        set.mark(entry.second.GetBMICDriveNumber());
    return send_blink(fd, set.flags, duration);
}

int OrbalControllerPrivateData::blink_physical_disks(int fd, const std::vector<OrbalPhysicalDisk>& disks,
                                                     unsigned int duration) const
{
    BlinkSet set;
    for (const OrbalPhysicalDisk& disk : disks)
        set.mark(static_cast<long>(disk.getId()));
    // An empty list is not an error: it stops every blink and then sends an empty set.
    if (!disks.empty() && !set.marked)
        return -1;  // asked to blink, but nothing here can
    return send_blink(fd, set.flags, duration);
}

int OrbalControllerPrivateData::blink_physical_disks(int fd, const std::vector<OrbalLogicalDisk>& disks,
                                                     unsigned int duration) const
{
    // The first record, in key order, of each serial number.
    std::map<std::string, const OL_logical_disk*> bySerial;
    // The index is built only when there is something to look up. emplace keeps the first record
    // it sees, so when two logical drives share a serial number, the lower-numbered one is
    // blinked.
    if (!disks.empty())
        for (const auto& entry : _logical_disks)
            bySerial.emplace(entry.second.getSerialNumber(), &entry.second);

    BlinkSet set;
    for (const OrbalLogicalDisk& disk : disks) {
        const auto found = bySerial.find(disk.getSerialNumber());
        // A serial number the page does not hold is skipped; the call fails only when no listed
        // disk marks any drive.
        if (found == bySerial.end())
            continue;
        // drives is reused: it is filled with the data drives and marked, then overwritten with
        // the spares and marked again.
        bmic_drive_bitmap_t drives;
        found->second->get_data_disk_bitmap(&drives);
        set.markAll(drives);
        found->second->get_spare_disk_bitmap(&drives);
        set.markAll(drives);
    }
    if (!disks.empty() && !set.marked)
        return -1;
    return send_blink(fd, set.flags, duration);
}

// ---------------------------------------------------------------------------
// Configured arrays

void OrbalControllerPrivateData::get_bmic_arrays(std::vector<bmic_drive_bitmap_t>& dataBitmaps,
                                                 std::vector<bmic_drive_bitmap_t>& spareBitmaps,
                                                 std::vector<int>& deletableDrives) const
{
    dataBitmaps.clear();
    spareBitmaps.clear();
    deletableDrives.clear();
    // arrayOf maps a drive-set key to its index in the three output vectors, and highestStart runs
    // parallel to them.
    std::map<ArrayDrives, size_t> arrayOf;
    std::vector<uint64_t> highestStart;  // of each array's deletable drive

    for (const auto& entry : _logical_disks) {
        bmic_drive_bitmap_t data, spares;
        entry.second.get_data_disk_bitmap(&data);
        entry.second.get_spare_disk_bitmap(&spares);
        const uint64_t start = entry.second.getStartingBlock();
        // For a new key, the index stored is dataBitmaps.size() before the pushes below, which is
        // the array's position. Example: logical drives 0 (start 0) and 2 (start 1000) share their
        // drives while 1 uses others. That gives two arrays whose deletable drives are 2 and 1.
        const auto joined = arrayOf.emplace(arrayDrives(data, spares), dataBitmaps.size());
        if (joined.second) {
            dataBitmaps.push_back(data);
            spareBitmaps.push_back(spares);
            deletableDrives.push_back(entry.first);
            highestStart.push_back(start);
            continue;
        }
        // A drive carved out later sits higher on the array's drives; it is
        // compared with its own array, whatever was numbered in between.
        const size_t array = joined.first->second;
        // The comparison is strictly greater, so on equal starting blocks the lower-numbered
        // logical drive stays deletable.
        if (start > highestStart[array]) {
            highestStart[array] = start;
            deletableDrives[array] = entry.first;
        }
    }
}

std::vector<int> OrbalControllerPrivateData::sortedDeletableDrives() const
{
    std::vector<bmic_drive_bitmap_t> data, spares;
    std::vector<int> deletable;
    get_bmic_arrays(data, spares, deletable);
    // get_bmic_arrays lists deletable drives by array, not by number (in the example above [2,
    // 1]), and callers search the result with binary_search, so it is sorted here into [1, 2].
    std::sort(deletable.begin(), deletable.end());
    return deletable;
}

void OrbalControllerPrivateData::get_pzt_arrays(std::vector<OrbalPZTArray>& out) const
{
    out.clear();
    std::vector<bmic_drive_bitmap_t> dataBitmaps, spareBitmaps;
    std::vector<int> deletable;
    get_bmic_arrays(dataBitmaps, spareBitmaps, deletable);

    // The disks the page knows of a set of drives, each with its index as id.
    const auto disksOf = [this](const bmic_drive_bitmap_t& drives) {
        std::vector<OrbalPhysicalDisk> disks;
        for (int drive = bmic_next_disk(&drives, -1); drive >= 0; drive = bmic_next_disk(&drives, drive)) {
            const auto index = static_cast<unsigned short>(drive);
            if (const OL_physical_disk* record = find_OL_physical_disk(index))
                disks.push_back(exportedDisk(index, *record));
        }
        return disks;
    };
    out.reserve(dataBitmaps.size());
    for (size_t i = 0; i < dataBitmaps.size(); ++i) {
        out.emplace_back();
        out.back().setDataDisks(disksOf(dataBitmaps[i]));
        out.back().setSpareDisks(disksOf(spareBitmaps[i]));
        // The id depends only on the two drive sets, so it stays the same for as long as the
        // array's membership does.
        out.back().setArrayID(arrayIdentifier(dataBitmaps[i], spareBitmaps[i]));
    }
}

bool OrbalControllerPrivateData::getDeleteable(int logicalDrive) const
{
    // Each call regroups every logical drive of the page from scratch.
    const std::vector<int> deletable = sortedDeletableDrives();
    return std::binary_search(deletable.begin(), deletable.end(), logicalDrive);
}
