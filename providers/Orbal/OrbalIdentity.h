// How the array classes name a controller and its parts, written once for
// every class and for the provider core:
//
//   getControllerSystemName   the SystemName and Name of every array object of
//                             the controller: its serial number, or its
//                             location identifier when it has none
//   getControllerLocationID   "PCISLOT-3", "EMBEDDED-1", "EXTERNAL-2", "UNKNOWN-..."
//   getControllerDisplayName  "Orbal in Slot=3", the ElementName of a controller
//
// (Who a disk or an enclosure is, across snapshots: OrbalElementIdentity.h.)
#ifndef QDT_ORBAL_ORBALIDENTITY_H
#define QDT_ORBAL_ORBALIDENTITY_H

#include <string>

#include "OrbalControllerData.h"
#include "OrbalEnclosure.h"
#include "OrbalPhysicalDisk.h"
#include "kabmc.h"

namespace QDT {

// The serial number (blanks removed) when the controller reported one; else
// the location identifier. No serial number: one containing "NoSerialNum",
// an empty one, or the adapter's default "not set" of a controller whose
// first update failed; naming those by serial would give two such
// controllers one name, and all their objects the same paths.
std::string getControllerSystemName(const OrbalControllerData& data, int controllerIndex);
// Whether the controller reported a serial number of its own, by the rule
// above; the packages report a SerialNumber only then.
bool hasControllerSerialNumber(const OrbalControllerData& data);

// A prefix by the location code ("UNKNOWN-" without one, "PCISLOT-" for a
// slot, "EXTERNAL-" for the null code, else "EMBEDDED-"), then the location
// items of the code joined by "-", or the controller number when the code
// yields none.
std::string getControllerLocationID(const OrbalControllerData& data, int controllerIndex);

// Which prefixes a class's controller name has: most classes know a fourth,
// "Orbal External ", for a location code of sub-kind 0.
enum class OrbalDisplayPrefixes { WithExternal, WithoutExternal };

// "Orbal Unknown " without a location code, "Orbal in " for a slot, "Orbal "
// for another located controller, "Orbal External " for sub-kind 0 (only
// WithExternal; WithoutExternal gives "Orbal " there), then the location text.
std::string getControllerDisplayName(const OrbalControllerData& data,
                                     OrbalDisplayPrefixes prefixes = OrbalDisplayPrefixes::WithExternal);

// The text with every white-space character taken out; the key texts built
// from disk models and serial numbers use it.
std::string removeWhitespace(const std::string& text);

// The BMC library's null location code: a controller with no known place.
bool isNullLocation(const physloc_t& code);

}  // namespace QDT

#endif
