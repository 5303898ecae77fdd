// A management processor's status, from its enabled state and the condition
// of its network interface: what its instance reports and what it adds to
// the processor collection's roll-up. A disabled processor is OK whatever
// its NIC says, and its NIC status is not reported.
#ifndef QDT_MPLITE_MPSTATUS_H
#define QDT_MPLITE_MPSTATUS_H

#include <cstdint>

#include "mpData.h"

namespace QDT {

struct MPStatus {
    uint16_t operationalStatus;  // the overall status
    const char* text;            // its word: "OK", "Degraded", "Error", "Unknown"
    bool nicReported;            // false for a disabled processor
    uint16_t nicStatus;          // the NIC's own status, when reported
    const char* nicText;
    uint16_t healthState;
};

MPStatus mpStatusOf(mpEnabledEnum enabled, mpNICCondEnum nicCondition);

}  // namespace QDT

#endif
