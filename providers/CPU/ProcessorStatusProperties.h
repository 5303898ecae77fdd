// The status triple every class below a processor serves from the
// processor's data: "OperationalStatus" and "HealthState" when the data
// reports a status, then "StatusDescriptions" always ("Unknown" without one).
#ifndef QDT_CPU_PROCESSORSTATUSPROPERTIES_H
#define QDT_CPU_PROCESSORSTATUSPROPERTIES_H

#include "CPUMRADataObject.h"
#include "CmpiCpp.h"

namespace QDT {

void addProcessorStatus(CmpiCpp::CmpiInstance& instance, const CPUMRADataObject& data);

}  // namespace QDT

#endif
