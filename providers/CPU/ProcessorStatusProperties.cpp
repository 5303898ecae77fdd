/*
 * Adds the status properties to an instance: reads the processor's operational status once and
 * maps it to a health state through processorHealthState.
 */
#include "ProcessorStatusProperties.h"

#include <cstdint>
#include <string>
#include <vector>

#include "CmpiArrays.h"
#include "ProcessorHealth.h"

namespace QDT {

void addProcessorStatus(CmpiCpp::CmpiInstance& instance, const CPUMRADataObject& data)
{
    operationalStatus status = OpStatusUnknown;
    if (data.getOperationalStatus(status) == 0) {
        instance.addProperty("OperationalStatus", cimArray(std::vector<uint16_t>{static_cast<uint16_t>(status)}));
        instance.addProperty("HealthState", processorHealthState(status));
    } else {
        // Reset so that after a failed read the description is always the unknown status's text,
        // whatever the read left in status.
        status = OpStatusUnknown;
    }
    instance.addProperty("StatusDescriptions", cimArray(std::vector<std::string>{opstatusToString(status)}));
}

}  // namespace QDT
