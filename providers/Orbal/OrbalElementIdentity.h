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
// An element whose identity changes (a serial number gained, lost or
// changed, a serial-less element moved) is another element: the old one was
// removed and the new one added. An instance's identity is made of what it
// kept at construction, so it names the element it was built for.
//
// Identities are opaque keys: equal exactly when the elements are the same.
#ifndef QDT_ORBAL_ORBALELEMENTIDENTITY_H
#define QDT_ORBAL_ORBALELEMENTIDENTITY_H

#include <string>

#include "OrbalEnclosure.h"
#include "OrbalPhysicalDisk.h"

namespace QDT {

std::string orbalDiskIdentity(int controllerIndex, const std::string& serialNumber, int enclosureBoxNumber, int bay);
std::string orbalDiskIdentity(int controllerIndex, const OrbalPhysicalDisk& disk);
std::string orbalEnclosureIdentity(int controllerIndex, const std::string& serialNumber,
                                   unsigned int enclosureBoxNumber);
std::string orbalEnclosureIdentity(int controllerIndex, const OrbalEnclosure& enclosure);

// The identity of the disk or enclosure an instance (or a record) was made
// for, from what it kept: its controller index, serial number, box and bay.
template <class Kept>
std::string keptDiskIdentity(const Kept& kept)
{
    return orbalDiskIdentity(kept.getControllerIndex(), kept.getSerialNumber(), kept.getEnclosureBoxNumber(),
                             kept.getBay());
}
template <class Kept>
std::string keptEnclosureIdentity(const Kept& kept)
{
    return orbalEnclosureIdentity(kept.getControllerIndex(), kept.getSerialNumber(), kept.getEnclosureBoxNumber());
}

}  // namespace QDT

#endif
