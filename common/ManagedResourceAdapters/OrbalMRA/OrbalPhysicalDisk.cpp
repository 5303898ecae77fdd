/*
 * Builds the drive value and matches drives across two snapshots. compare() finds this drive's
 * counterpart in a newer or older vector, reports what differs as a ChangeBit mask, and carries
 * the provider's failure-indication identifier across. The free functions locate a drive by serial
 * number or by enclosure box and bay, and use that to split two snapshots into new and removed
 * drives. The last known paths sit in a lock-guarded member apart from the value fields.
 */
#include "OrbalPhysicalDisk.h"

#include "OrbalRecordSearch.h"

OrbalPhysicalDisk::OrbalPhysicalDisk() = default;

OrbalPhysicalDisk::OrbalPhysicalDisk(Logger& logger)
{
    // The logger is assigned first so the appended source and the constructor message go to this
    // drive's own logger.
    _logger = logger;
    _logger.appendLogSource(":OrbalPhysicalDisk");
    _logger.info("cxtor()");
}

OrbalPhysicalDisk::OrbalPhysicalDisk(unsigned int id) : _id(id) {}

// A delegating constructor cannot also initialise _id, so the id is set in the body after the
// logger setup.
OrbalPhysicalDisk::OrbalPhysicalDisk(Logger& logger, unsigned int id) : OrbalPhysicalDisk(logger)
{
    _id = id;
}

OrbalPhysicalDisk::~OrbalPhysicalDisk()
{
    _logger.info("dxtor()");
}

std::vector<OrbalPhysicalPath> OrbalPhysicalDisk::getLastAllPhysicalPaths() const
{
    return _last.get(&LastValues::lastAllPhysicalPaths);
}

void OrbalPhysicalDisk::setLastAllPhysicalPaths(const std::vector<OrbalPhysicalPath>& paths)
{
    _last.set(&LastValues::lastAllPhysicalPaths, paths);
}

namespace {

// The ports of a path list, ignoring order and boxes: the same number of
// paths, and every port of `paths` among `others`.
bool samePorts(const std::vector<OrbalPhysicalPath>& paths, const std::vector<OrbalPhysicalPath>& others)
{
    if (paths.size() != others.size())
        return false;
    // Only membership is checked, so with duplicates {A, A} against {A, B} still counts as the
    // same ports.
    for (const OrbalPhysicalPath& path : paths)
        if (findPortInPathsList(path.getPort(), others) < 0)
            return false;
    return true;
}

}  // namespace

unsigned int OrbalPhysicalDisk::compare(const std::vector<OrbalPhysicalDisk>& other, unsigned int& index)
{
    // Either serial number empty: the drive is known by where it sits, so a
    // change of box or bay cannot be seen.
    const auto matches = [this](const OrbalPhysicalDisk& element) {
        // The default serial is "Undefined", not empty, so drives whose serial was never set match
        // each other by serial, not by location.
        if (_serialNumber.empty() || element._serialNumber.empty())
            return _enclosureBoxNumber == element._enclosureBoxNumber && _bay == element._bay;
        return _serialNumber == element._serialNumber;
    };
    const int found = orbalIndexOfFirst(other, matches);
    if (found < 0)
        return NotFound;

    const OrbalPhysicalDisk& counterpart = other[found];
    unsigned int mask = 0;
    const auto differs = [&mask](bool changed, unsigned int bits) {
        if (changed)
            mask |= bits;
    };
    // Box and bay changes are reported only for a serial match; a location match makes bay equal
    // by construction.
    const bool bySerial = !_serialNumber.empty() && !counterpart._serialNumber.empty();
    differs(bySerial && _box != counterpart._box, BoxChanged);
    differs(bySerial && _bay != counterpart._bay, BayChanged);
    // A port difference always sets both path bits together.
    differs(!samePorts(_paths, counterpart._paths), PathsChanged | PathListChanged);
    differs(_status != counterpart._status, StatusChanged);
    differs(_configuration != counterpart._configuration, ConfigurationChanged);
    differs(_mnpDataPresent != counterpart._mnpDataPresent, MNPDataChanged);
    differs(_isActiveSpare != counterpart._isActiveSpare, ActiveSpareChanged);
    // This is taken over whether or not anything changed, so the identifier survives into this
    // snapshot.
    _lastFailureIndicationIdentifier = counterpart._lastFailureIndicationIdentifier;
    index = static_cast<unsigned int>(found);
    return mask;
}

int findPhysicalDiskInVector(const std::string& serial, int enclosureBoxNumber, int bay,
                             const std::vector<OrbalPhysicalDisk>& disks)
{
    // A non-empty serial decides alone: a drive with a different serial in the same box and bay is
    // not found.
    if (!serial.empty())
        return orbalIndexOfFirst(disks, [&serial](const OrbalPhysicalDisk& disk) {
            return disk.getSerialNumber() == serial;
        });
    return orbalIndexOfFirst(disks, [enclosureBoxNumber, bay](const OrbalPhysicalDisk& disk) {
        return disk.getEnclosureBoxNumber() == enclosureBoxNumber && disk.getBay() == bay;
    });
}

bool physicalOLdiskInVector(const OrbalPhysicalDisk& disk, const std::vector<OrbalPhysicalDisk>& disks)
{
    return findPhysicalDiskInVector(disk.getSerialNumber(), disk.getEnclosureBoxNumber(), disk.getBay(), disks) != -1;
}

void findNewOLPhysicalDisks(const std::vector<OrbalPhysicalDisk>& last, const std::vector<OrbalPhysicalDisk>& current,
                            std::vector<OrbalPhysicalDisk>& out)
{
    // New drives are those of current with no match in last; the removed case below swaps the two
    // vectors.
    out = orbalElementsNotIn(current, last, physicalOLdiskInVector);
}

void findRemovedOLPhysicalDisks(const std::vector<OrbalPhysicalDisk>& last,
                                const std::vector<OrbalPhysicalDisk>& current, std::vector<OrbalPhysicalDisk>& out)
{
    out = orbalElementsNotIn(last, current, physicalOLdiskInVector);
}
