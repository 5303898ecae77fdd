/*
 * Always hands back a new CPUMRAKaBMC, which the caller deletes.
 */
#include "CPUMRA.h"

#include "CPUMRAKaBMC.h"

CPUMRA::~CPUMRA() = default;

CPUMRA* cpuMRAFactory(Logger& logger)
{
    return new CPUMRAKaBMC(logger);
}
