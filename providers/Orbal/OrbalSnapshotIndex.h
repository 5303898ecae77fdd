// The elements of one snapshot of a controller found by identity in constant
// time, under the adapter's own rules and with its first-match order, so the
// change detector compares two snapshots in time that grows with their size,
// not with its square.
//
// Two rules per kind, as in the adapter: matchOf is compare()'s (which older
// element a newer one is checked against), contains is that of the find-new
// and find-removed functions (whether an element is in the snapshot at all).
#ifndef QDT_ORBAL_ORBALSNAPSHOTINDEX_H
#define QDT_ORBAL_ORBALSNAPSHOTINDEX_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "OrbalEnclosure.h"
#include "OrbalLogicalDisk.h"
#include "OrbalPhysicalDisk.h"

namespace QDT {

// The snapshot must outlive the index and stay unchanged while it is used.
class OrbalEnclosureIndex {
public:
    explicit OrbalEnclosureIndex(const std::vector<OrbalEnclosure>& snapshot);
    // The first enclosure with the same enclosure box number, or -1.
    int matchOf(const OrbalEnclosure& enclosure) const;
    // By serial number; without one, the first enclosure in the same box
    // decides, by an equal port list.
    bool contains(const OrbalEnclosure& enclosure) const;

private:
    const std::vector<OrbalEnclosure>& _snapshot;
    std::unordered_map<unsigned int, int> _byBox;
    std::unordered_map<std::string, int> _bySerial;
};

class OrbalPhysicalDiskIndex {
public:
    explicit OrbalPhysicalDiskIndex(const std::vector<OrbalPhysicalDisk>& snapshot);
    // By serial number, or by enclosure box number and bay when either
    // serial number is empty; the first such disk, or -1.
    int matchOf(const OrbalPhysicalDisk& disk) const;
    // By serial number; without one, by enclosure box number and bay.
    bool contains(const OrbalPhysicalDisk& disk) const;

private:
    static uint64_t _slot(const OrbalPhysicalDisk& disk);

    std::unordered_map<std::string, int> _bySerial;
    std::unordered_map<uint64_t, int> _bySlot;
    std::unordered_map<uint64_t, int> _bySlotWithoutSerial;
};

class OrbalLogicalDiskIndex {
public:
    explicit OrbalLogicalDiskIndex(const std::vector<OrbalLogicalDisk>& snapshot);
    // The first logical disk with the same serial number, or -1.
    int matchOf(const OrbalLogicalDisk& logicalDisk) const;
    bool contains(const OrbalLogicalDisk& logicalDisk) const { return matchOf(logicalDisk) >= 0; }

private:
    std::unordered_map<std::string, int> _bySerial;
};

// The elements of `from`, in order, that index does not contain.
template <typename Element, typename Index>
std::vector<Element> orbalElementsMissingFrom(const std::vector<Element>& from, const Index& index)
{
    std::vector<Element> missing;
    for (const Element& element : from)
        if (!index.contains(element))
            missing.push_back(element);
    return missing;
}

}  // namespace QDT

#endif
