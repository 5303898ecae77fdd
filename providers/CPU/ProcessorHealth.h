// The health state the processor plug-in's classes give an operational
// status. Their own rule, not QDTUtil::opstatusToHealthState: Degraded and
// every status other than OK, Stopped, Predicted failure and Error is Unknown.
#ifndef QDT_CPU_PROCESSORHEALTH_H
#define QDT_CPU_PROCESSORHEALTH_H

#include <cstdint>

#include "OperationalStatus.h"

namespace QDT {

constexpr uint16_t processorHealthState(operationalStatus status)
{
    switch (status) {
    case OpStatusOK:
        return 5;  // OK
    case OpStatusStopped:
        return 15;  // Minor failure
    case OpStatusPredictedFailure:
        return 20;  // Major failure
    case OpStatusError:
        return 25;  // Critical failure
    default:
        return 0;  // Unknown
    }
}

}  // namespace QDT

#endif
