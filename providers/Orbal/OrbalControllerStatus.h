// The controller's own status in CIM terms, for the classes that report it
// (the port controller and the array controller): the adapter's operational
// status OK, degraded and error give OperationalStatus {2}, {3} and {6} with
// HealthState 5, 10 and 20; every other value (unknown, removed, anything
// else) gives {0} and 0. Each class words the four states itself.
#ifndef QDT_ORBAL_ORBALCONTROLLERSTATUS_H
#define QDT_ORBAL_ORBALCONTROLLERSTATUS_H

#include "CmpiCpp.h"
#include "OrbalControllerData.h"

namespace QDT {
namespace Orbal {

struct ControllerStatusTexts {
    const char* ok;
    const char* degraded;
    const char* failed;
    const char* unknown;
};

// Adds HealthState, OperationalStatus and StatusDescriptions, in this order.
void addControllerStatus(CmpiCpp::CmpiInstance& instance, const OrbalControllerData& data,
                         const ControllerStatusTexts& texts);

}  // namespace Orbal
}  // namespace QDT

#endif
