/*
 * Implements the logical drive's member-disk lookups, parity groups, change mask and snapshot
 * searches. Member disks are kept only as id lists and resolved against the caller's physical disk
 * vector on each call, with spare and replaced ids as parallel lists searched through beside. The
 * last physical disks and the parity tuples live in an OrbalLockedMembers and are read or replaced
 * only through it, so each access copies or swaps under its lock. Drives are matched between
 * snapshots by serial number alone, through findLogicalDiskInVector.
 */
#include "OrbalLogicalDisk.h"

#include "OrbalRecordSearch.h"

#include <algorithm>

OrbalLogicalDisk::OrbalLogicalDisk() = default;

OrbalLogicalDisk::OrbalLogicalDisk(Logger& logger)
{
    // _logger is a copy of the given logger with this class's source appended, so the caller's
    // logger keeps its own source.
    _logger = logger;
    _logger.appendLogSource(":OrbalLogicalDisk");
    _logger.info("cxtor()");
}

OrbalLogicalDisk::~OrbalLogicalDisk()
{
    _logger.info("dxtor()");
}

void OrbalLogicalDisk::addSpareDiskId(unsigned int spareId, unsigned int replacedId)
{
    // Both lists grow together, which keeps _replacedDiskIds parallel to _spareDiskIds as beside
    // requires.
    _spareDiskIds.push_back(spareId);
    _replacedDiskIds.push_back(replacedId);
}

namespace {

// For each id in order, every disk with that id, in the order of disks.
std::vector<OrbalPhysicalDisk> disksWithIds(const std::vector<unsigned int>& ids,
                                            const std::vector<OrbalPhysicalDisk>& disks)
{
    // Ids times disks: a repeated id or a repeated disk gives repeated entries, and a disk whose
    // id is not listed is left out. For example, ids {3, 1} over disks {1, 3, 1} give 3, 1, 1.
    std::vector<OrbalPhysicalDisk> found;
    for (unsigned int id : ids)
        for (const OrbalPhysicalDisk& disk : disks)
            if (disk.getId() == id)
                found.push_back(disk);
    return found;
}

// The entry of `to` beside the first entry of `from` equal to id, or none;
// the two lists are parallel.
unsigned int beside(unsigned int id, const std::vector<unsigned int>& from, const std::vector<unsigned int>& to)
{
    // Only the first match counts, so with spares {4, 5, 4} and replaced {1, X, 0}, spare 4 maps
    // to 1.
    const auto at = std::find(from.begin(), from.end(), id);
    if (at == from.end())
        return OrbalLogicalDisk::NoDiskID;
    return to[static_cast<size_t>(at - from.begin())];
}

}  // namespace

std::vector<OrbalPhysicalDisk> OrbalLogicalDisk::logicalToDatas(const std::vector<OrbalPhysicalDisk>& disks) const
{
    return disksWithIds(_dataDiskIds, disks);
}

std::vector<OrbalPhysicalDisk> OrbalLogicalDisk::logicalToSpares(const std::vector<OrbalPhysicalDisk>& disks) const
{
    return disksWithIds(_spareDiskIds, disks);
}

std::vector<OrbalPhysicalDisk> OrbalLogicalDisk::logicalToAllPhysicals(
    const std::vector<OrbalPhysicalDisk>& disks) const
{
    std::vector<OrbalPhysicalDisk> all = logicalToDatas(disks);
    std::vector<OrbalPhysicalDisk> spares = logicalToSpares(disks);
    // Spares come after all data disks, and a disk listed both ways appears twice.
    all.insert(all.end(), spares.begin(), spares.end());
    return all;
}

unsigned int OrbalLogicalDisk::getReplacedDiskID(unsigned int spareId) const
{
    return beside(spareId, _spareDiskIds, _replacedDiskIds);
}

unsigned int OrbalLogicalDisk::getSpareDiskID(unsigned int dataId) const
{
    return beside(dataId, _replacedDiskIds, _spareDiskIds);
}

std::vector<OrbalPhysicalDisk> OrbalLogicalDisk::getLastAllPhysicalDisks() const
{
    return _last.get(&LastValues::lastAllPhysicalDisks);
}

size_t OrbalLogicalDisk::getLastAllPhysicalDiskCount() const
{
    return _last.read([](const LastValues& last) { return last.lastAllPhysicalDisks.size(); });
}

void OrbalLogicalDisk::setLastAllPhysicalDisks(const std::vector<OrbalPhysicalDisk>& disks)
{
    _last.set(&LastValues::lastAllPhysicalDisks, disks);
}

void OrbalLogicalDisk::setBMICDriveToParityGroupTuples(const std::vector<BMIC_drive_to_parity_group_tuple>& tuples)
{
    _last.set(&LastValues::driveToParityGroupTuples, tuples);
}

std::vector<unsigned short> OrbalLogicalDisk::getParityGroupIDs() const
{
    std::vector<unsigned short> groups;
    // get returns a copy, so the loop runs without the lock. The linear check keeps
    // first-appearance order, so groups 1, 1, 2, 2 give {1, 2}.
    for (const BMIC_drive_to_parity_group_tuple& tuple : _last.get(&LastValues::driveToParityGroupTuples))
        if (std::find(groups.begin(), groups.end(), tuple.parity_group_id) == groups.end())
            groups.push_back(tuple.parity_group_id);
    return groups;
}

std::vector<OrbalPhysicalDisk> OrbalLogicalDisk::getPhysicalDisksInParityGroup(
    unsigned short group, const std::vector<OrbalPhysicalDisk>& disks) const
{
    // Tuple drive ids are matched against data disks only, so a tuple naming a spare or an unknown
    // disk is dropped, and the order follows the tuples.
    const std::vector<OrbalPhysicalDisk> datas = logicalToDatas(disks);
    std::vector<OrbalPhysicalDisk> inGroup;
    for (const BMIC_drive_to_parity_group_tuple& tuple : _last.get(&LastValues::driveToParityGroupTuples)) {
        if (tuple.parity_group_id != group)
            continue;
        const int at = orbalIndexOfFirst(
            datas, [&tuple](const OrbalPhysicalDisk& disk) { return disk.getId() == tuple.drive_id; });
        if (at >= 0)
            inGroup.push_back(datas[at]);
    }
    return inGroup;
}

unsigned int OrbalLogicalDisk::compare(const std::vector<OrbalLogicalDisk>& others, unsigned int& index) const
{
    const int found = findLogicalDiskInVector(_serialNumber, others);
    if (found < 0)
        return NotFound;

    const OrbalLogicalDisk& counterpart = others[found];
    // Bits combine: a changed label and status give 0x4 | 0x10 = 0x14, and an equal drive gives 0.
    unsigned int mask = 0;
    const auto differs = [&mask](bool changed, unsigned int bits) {
        if (changed)
            mask |= bits;
    };
    differs(_totalBlocks != counterpart._totalBlocks, TotalBlocksChanged);
    differs(_driveLabel != counterpart._driveLabel, DriveLabelChanged);
    differs(_tolerance != counterpart._tolerance, ToleranceChanged);
    differs(_status != counterpart._status, StatusChanged);
    index = static_cast<unsigned int>(found);
    return mask;
}

bool OrbalLogicalDisk::_logicalOLdiskInVector(const std::vector<OrbalLogicalDisk>& disks) const
{
    return findLogicalDiskInVector(_serialNumber, disks) >= 0;
}

namespace {

// Matches by serial number through _logicalOLdiskInVector.
bool logicalDiskIn(const OrbalLogicalDisk& disk, const std::vector<OrbalLogicalDisk>& disks)
{
    return disk._logicalOLdiskInVector(disks);
}

}  // namespace

std::vector<OrbalLogicalDisk> findNewOLLogicalDisks(const std::vector<OrbalLogicalDisk>& last,
                                                    const std::vector<OrbalLogicalDisk>& current)
{
    // The argument order sets the direction: current against last gives new drives, and the swap
    // below gives removed ones.
    return orbalElementsNotIn(current, last, logicalDiskIn);
}

std::vector<OrbalLogicalDisk> findRemovedOLLogicalDisks(const std::vector<OrbalLogicalDisk>& last,
                                                        const std::vector<OrbalLogicalDisk>& current)
{
    return orbalElementsNotIn(last, current, logicalDiskIn);
}

int findLogicalDiskInVector(const std::string& serialNumber, const std::vector<OrbalLogicalDisk>& disks)
{
    // With duplicate serial numbers the first drive wins, and that is the one compare checks.
    return orbalIndexOfFirst(disks,
                             [&serialNumber](const OrbalLogicalDisk& disk) { return disk.getSerialNumber() == serialNumber; });
}
