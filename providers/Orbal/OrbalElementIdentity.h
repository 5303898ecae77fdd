// Who a physical disk or an enclosure is, written once for the change
// detector's snapshot index and for the worker, which finds the instances of
// an element by the same key:
//
//   disk        its controller and serial number; without a serial number
//               (none read, or blanks only), its controller, enclosure box
//               number and bay
//   enclosure   its controller and serial number; without one, its
//               controller and enclosure box number
//
// A serial number that two disks (or two enclosures) of the controller
// report in one snapshot, blanks aside, names neither of them: there each counts as one
// without a serial number (OrbalSerialNames). So who an element is depends
// on the snapshot it is in.
//
// An element whose identity changes (a serial number gained, lost, changed
// or repeated, a serial-less element moved) is another element: the old one
// was removed and the new one added. An instance's identity is made of what
// it kept at construction, so it names the element it was built for.
//
// Identities are opaque keys: equal exactly when the elements are the same.
#ifndef QDT_ORBAL_ORBALELEMENTIDENTITY_H
#define QDT_ORBAL_ORBALELEMENTIDENTITY_H

#include <string>
#include <unordered_set>
#include <vector>

#include "OrbalEnclosure.h"
#include "OrbalPhysicalDisk.h"

namespace QDT {

// The serial numbers that name the disks, or the enclosures, of one snapshot
// of a controller: each element's own, but for one that another element of
// the snapshot reports too.
class OrbalSerialNames {
public:
    // A snapshot in which no serial number is repeated.
    OrbalSerialNames() = default;
    explicit OrbalSerialNames(const std::vector<OrbalPhysicalDisk>& snapshot);
    explicit OrbalSerialNames(const std::vector<OrbalEnclosure>& snapshot);

    // The serial number that names an element of the snapshot reporting
    // serialNumber: serialNumber itself, or empty when it is repeated (blanks
    // aside, as the keys drop them).
    std::string of(const std::string& serialNumber) const;

private:
    std::unordered_set<std::string> _repeated;
};

// serialNumber: the one that names the element (OrbalSerialNames::of).
std::string orbalDiskIdentity(int controllerIndex, const std::string& serialNumber, int enclosureBoxNumber, int bay);
std::string orbalEnclosureIdentity(int controllerIndex, const std::string& serialNumber,
                                   unsigned int enclosureBoxNumber);
// Who an element of a snapshot is; serials are that snapshot's.
std::string orbalDiskIdentity(int controllerIndex, const OrbalPhysicalDisk& disk, const OrbalSerialNames& serials);
std::string orbalEnclosureIdentity(int controllerIndex, const OrbalEnclosure& enclosure,
                                   const OrbalSerialNames& serials);

// The identity of the disk or enclosure an instance was made for, from what
// it kept: its controller index, the serial number that named the element
// in the snapshot it was built from, box and bay.
template <class Kept>
std::string keptDiskIdentity(const Kept& kept)
{
    return orbalDiskIdentity(kept.getControllerIndex(), kept.getNamingSerial(), kept.getEnclosureBoxNumber(),
                             kept.getBay());
}
template <class Kept>
std::string keptEnclosureIdentity(const Kept& kept)
{
    return orbalEnclosureIdentity(kept.getControllerIndex(), kept.getNamingSerial(), kept.getEnclosureBoxNumber());
}

}  // namespace QDT

#endif
