// The elements of one snapshot of a controller found by identity in constant
// time, so the change detector compares two snapshots in time that grows
// with their size, not with its square.
//
// One rule decides both whether an element is in the snapshot at all (the
// new and removed lists) and which older element a newer one is compared
// with: the same identity (OrbalElementIdentity.h for disks and enclosures,
// the serial number, that is the volume's unique identifier, for logical
// drives). So an element is either new, removed or compared, never two of them.
#ifndef QDT_ORBAL_ORBALSNAPSHOTINDEX_H
#define QDT_ORBAL_ORBALSNAPSHOTINDEX_H

#include <string>
#include <unordered_map>
#include <vector>

#include "OrbalEnclosure.h"
#include "OrbalLogicalDisk.h"
#include "OrbalPhysicalDisk.h"

namespace QDT {

template <typename Element>
class OrbalSnapshotIndex {
public:
    // The identity of an element of the controller.
    using Identity = std::string (*)(int controllerIndex, const Element& element);

    OrbalSnapshotIndex(int controllerIndex, const std::vector<Element>& snapshot, Identity identity)
        : _controllerIndex(controllerIndex), _identity(identity)
    {
        _positions.reserve(snapshot.size());
        for (size_t i = 0; i < snapshot.size(); ++i)
            _positions.emplace(_identity(controllerIndex, snapshot[i]), static_cast<int>(i));  // the first stays
    }

    // The position of the first element with the same identity, or -1.
    int matchOf(const Element& element) const
    {
        const auto found = _positions.find(_identity(_controllerIndex, element));
        return found == _positions.end() ? -1 : found->second;
    }
    bool contains(const Element& element) const { return matchOf(element) >= 0; }

private:
    const int _controllerIndex;
    const Identity _identity;
    std::unordered_map<std::string, int> _positions;
};

std::string orbalLogicalDiskIdentity(int controllerIndex, const OrbalLogicalDisk& logicalDisk);

// The indexes of the three kinds, each with its identity.
OrbalSnapshotIndex<OrbalEnclosure> orbalEnclosureIndex(int controllerIndex, const std::vector<OrbalEnclosure>& snapshot);
OrbalSnapshotIndex<OrbalPhysicalDisk> orbalPhysicalDiskIndex(int controllerIndex,
                                                             const std::vector<OrbalPhysicalDisk>& snapshot);
OrbalSnapshotIndex<OrbalLogicalDisk> orbalLogicalDiskIndex(int controllerIndex,
                                                           const std::vector<OrbalLogicalDisk>& snapshot);

// The elements of `from`, in order, that index does not contain.
template <typename Element>
std::vector<Element> orbalElementsMissingFrom(const std::vector<Element>& from, const OrbalSnapshotIndex<Element>& index)
{
    std::vector<Element> missing;
    for (const Element& element : from)
        if (!index.contains(element))
            missing.push_back(element);
    return missing;
}

}  // namespace QDT

#endif
