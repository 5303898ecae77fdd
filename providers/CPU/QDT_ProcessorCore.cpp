/*
 * Builds one core of a processor as a ProcessorUnit with thread 0. It adds its own enabled state,
 * its characteristics and its bootstrap flag to the unit's instance.
 */
#include "QDT_ProcessorCore.h"

#include <cstdint>
#include <vector>

#include "CmpiArrays.h"

namespace QDT {

namespace {

const uint16_t CoreEnabled = 2;
// Characteristics codes.
const uint16_t Capable32Bit = 3;
const uint16_t Capable64Bit = 2;

}  // namespace

QDT_ProcessorCore::QDT_ProcessorCore(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& data,
                                     int core)
    : ProcessorUnit("QDT_ProcessorCore", logger, nameSpace, data, core, 0)
{
}

void QDT_ProcessorCore::addOwnProperties(CmpiCpp::CmpiInstance& instance)
{
    // Every core reports the fixed enabled code 2, whatever the data says.
    instance.addProperty("CoreEnabledState", CoreEnabled);
    bool capable64 = false;
    if (data().get64BitCapable(capable64) == 0) {
        // The 32-bit code is always present, and the 64-bit code is added when capable. The
        // property is skipped if the capability can't be read.
        std::vector<uint16_t> characteristics{Capable32Bit};
        if (capable64)
            characteristics.push_back(Capable64Bit);
        instance.addProperty("Characteristics", cimArray(characteristics));
    }
    bool bootstrap = false;
    // Bootstrap is added only when the getter returns 0.
    if (data().getBootstrap(bootstrap) == 0)
        instance.addProperty("Bootstrap", bootstrap);
}

}  // namespace QDT
