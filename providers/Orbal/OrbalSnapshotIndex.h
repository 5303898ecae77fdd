// The elements of one snapshot of a controller found by identity in constant
// time, so the change detector compares two snapshots in time that grows
// with their size, not with its square.
//
// One rule decides both whether an element is in the snapshot at all (the
// new and removed lists) and which older element a newer one is compared
// with: the same identity (OrbalElementIdentity.h for disks and enclosures,
// the serial number, that is the volume's unique identifier, for logical
// drives). So an element is either new, removed or compared, never two of them.
//
// Who a disk or an enclosure is depends on the snapshot it is in, so an
// element is looked up by the identity its own snapshot gives it, never by
// the rule of the snapshot it is looked for in.
#ifndef QDT_ORBAL_ORBALSNAPSHOTINDEX_H
#define QDT_ORBAL_ORBALSNAPSHOTINDEX_H

#include <string>
#include <unordered_map>
#include <vector>

#include "OrbalElementIdentity.h"
#include "OrbalLogicalDisk.h"

namespace QDT {

template <typename Element>
class OrbalSnapshotIndex {
public:
    // elements: a snapshot, or some elements of one; identityOf gives the
    // identity of each in its snapshot.
    template <class IdentityOf>
    OrbalSnapshotIndex(const std::vector<Element>& elements, IdentityOf identityOf)
    {
        _identities.reserve(elements.size());
        _positions.reserve(elements.size());
        for (size_t i = 0; i < elements.size(); ++i) {
            _identities.push_back(identityOf(elements[i]));
            _positions.emplace(_identities.back(), static_cast<int>(i));  // the first stays
        }
    }

    // The identity of the element at that position.
    const std::string& identityAt(size_t position) const { return _identities.at(position); }
    // The position of the first element with that identity, or -1.
    int positionOf(const std::string& identity) const
    {
        const auto found = _positions.find(identity);
        return found == _positions.end() ? -1 : found->second;
    }
    bool contains(const std::string& identity) const { return positionOf(identity) >= 0; }

private:
    std::vector<std::string> _identities;
    std::unordered_map<std::string, int> _positions;
};

std::string orbalLogicalDiskIdentity(int controllerIndex, const OrbalLogicalDisk& logicalDisk);

// The indexes of the three kinds, each with its identity; serials are those
// of the snapshot the elements come from.
OrbalSnapshotIndex<OrbalEnclosure> orbalEnclosureIndex(int controllerIndex, const std::vector<OrbalEnclosure>& elements,
                                                       const OrbalSerialNames& serials);
OrbalSnapshotIndex<OrbalPhysicalDisk> orbalPhysicalDiskIndex(int controllerIndex,
                                                             const std::vector<OrbalPhysicalDisk>& elements,
                                                             const OrbalSerialNames& serials);
OrbalSnapshotIndex<OrbalLogicalDisk> orbalLogicalDiskIndex(int controllerIndex,
                                                           const std::vector<OrbalLogicalDisk>& elements);

// The elements of from (indexed by fromIndex), in order, that index does not contain.
template <typename Element>
std::vector<Element> orbalElementsMissingFrom(const std::vector<Element>& from,
                                              const OrbalSnapshotIndex<Element>& fromIndex,
                                              const OrbalSnapshotIndex<Element>& index)
{
    std::vector<Element> missing;
    for (size_t i = 0; i < from.size(); ++i)
        if (!index.contains(fromIndex.identityAt(i)))
            missing.push_back(from[i]);
    return missing;
}

}  // namespace QDT

#endif
