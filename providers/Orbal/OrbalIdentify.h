// The extrinsic method "Identify" of the array system, the storage volume and
// the disk drive, written once: it reads the uint32 argument "Duration"
// (seconds) and lets the class blink its disks for that time, which the
// adapter takes in tenths of a second. The provider core calls a class's invokeMethod with the
// method's name and arguments after finding the object by path, and returns
// the result as the method's value.
#ifndef QDT_ORBAL_ORBALIDENTIFY_H
#define QDT_ORBAL_ORBALIDENTIFY_H

#include <cstdint>
#include <functional>

#include "CmpiCpp.h"
#include "Logger.h"

namespace QDT {

namespace Orbal {

constexpr uint32_t IdentifyStarted = 0;
constexpr uint32_t IdentifyFailed = 2;
constexpr uint32_t IdentifyNotServed = 17;

// blink(tenths) asks the adapter to blink and returns its result. The
// method's result: IdentifyNotServed for another method or a Duration that is
// not uint32 (silently); IdentifyFailed when blink returns a negative value,
// else IdentifyStarted. Any failure on the way (a missing Duration among
// them) is logged as a warning and gives IdentifyNotServed, except an element
// that has left the snapshot (OrbalElementGone), which is passed on.
// Duration times ten stops at 4294967295 rather than wrap to a short blink.
uint32_t identify(Logger& logger, const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                  const std::function<int(unsigned int tenths)>& blink);

}  // namespace Orbal
}  // namespace QDT

#endif
