// The adapters the base-server provider asks for hardware data, as factories
// chosen at run time: the machine's by default, simulated ones in tests.
#ifndef QDT_BASESERVER_BASESERVERADAPTERS_H
#define QDT_BASESERVER_BASESERVERADAPTERS_H

#include <functional>

#include "ComputerSystemMRA.h"
#include "Logger.h"
#include "MPMRA.h"
#include "SFWMRA.h"

namespace QDT {

struct BaseServerAdapters {
    // Each gives a new adapter logging on the given logger, or null; the caller deletes it.
    std::function<ComputerSystemMRA*(Logger&)> computerSystem = computerSystemMRAFactory;
    std::function<MPMRA*(Logger&)> managementProcessor = [](Logger& logger) { return mpMRAFactory(logger); };
    std::function<SFWMRA*(Logger&)> systemFirmware = sfwMRAFactory;
};

}  // namespace QDT

#endif
