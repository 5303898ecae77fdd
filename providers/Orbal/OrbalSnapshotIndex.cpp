#include "OrbalSnapshotIndex.h"

#include <algorithm>

namespace QDT {

namespace {

// The position of an element under key, or -1; emplace keeps the first one.
template <typename Key>
int find(const std::unordered_map<Key, int>& map, const Key& key)
{
    const auto at = map.find(key);
    return at == map.end() ? -1 : at->second;
}

}  // namespace

OrbalEnclosureIndex::OrbalEnclosureIndex(const std::vector<OrbalEnclosure>& snapshot) : _snapshot(snapshot)
{
    for (size_t i = 0; i < snapshot.size(); ++i) {
        _byBox.emplace(snapshot[i].getEnclosureBoxNumber(), static_cast<int>(i));
        if (!snapshot[i].getSerialNumber().empty())
            _bySerial.emplace(snapshot[i].getSerialNumber(), static_cast<int>(i));
    }
}

int OrbalEnclosureIndex::matchOf(const OrbalEnclosure& enclosure) const
{
    return find(_byBox, enclosure.getEnclosureBoxNumber());
}

bool OrbalEnclosureIndex::contains(const OrbalEnclosure& enclosure) const
{
    const std::string serial = enclosure.getSerialNumber();
    if (!serial.empty())
        return find(_bySerial, serial) >= 0;
    const int sameBox = matchOf(enclosure);
    return sameBox >= 0 && _snapshot[sameBox].getOLPorts() == enclosure.getOLPorts();
}

OrbalPhysicalDiskIndex::OrbalPhysicalDiskIndex(const std::vector<OrbalPhysicalDisk>& snapshot)
{
    for (size_t i = 0; i < snapshot.size(); ++i) {
        const int position = static_cast<int>(i);
        const std::string serial = snapshot[i].getSerialNumber();
        _bySlot.emplace(_slot(snapshot[i]), position);
        if (serial.empty())
            _bySlotWithoutSerial.emplace(_slot(snapshot[i]), position);
        else
            _bySerial.emplace(serial, position);
    }
}

uint64_t OrbalPhysicalDiskIndex::_slot(const OrbalPhysicalDisk& disk)
{
    return (uint64_t{static_cast<uint32_t>(disk.getEnclosureBoxNumber())} << 32) |
           static_cast<uint32_t>(disk.getBay());
}

int OrbalPhysicalDiskIndex::matchOf(const OrbalPhysicalDisk& disk) const
{
    const std::string serial = disk.getSerialNumber();
    if (serial.empty())
        return find(_bySlot, _slot(disk));
    // The first disk with this serial number or, without one, in this slot.
    const int bySerial = find(_bySerial, serial);
    const int bySlot = find(_bySlotWithoutSerial, _slot(disk));
    if (bySerial < 0 || bySlot < 0)
        return bySerial < 0 ? bySlot : bySerial;
    return std::min(bySerial, bySlot);
}

bool OrbalPhysicalDiskIndex::contains(const OrbalPhysicalDisk& disk) const
{
    const std::string serial = disk.getSerialNumber();
    return serial.empty() ? find(_bySlot, _slot(disk)) >= 0 : find(_bySerial, serial) >= 0;
}

OrbalLogicalDiskIndex::OrbalLogicalDiskIndex(const std::vector<OrbalLogicalDisk>& snapshot)
{
    for (size_t i = 0; i < snapshot.size(); ++i)
        _bySerial.emplace(snapshot[i].getSerialNumber(), static_cast<int>(i));
}

int OrbalLogicalDiskIndex::matchOf(const OrbalLogicalDisk& logicalDisk) const
{
    return find(_bySerial, logicalDisk.getSerialNumber());
}

}  // namespace QDT
