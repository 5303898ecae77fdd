// Where the alerts and the system-identity helpers get the computer-system
// and blade adapters: from the adapters' own factories, unless a test put
// others in their place. Every call makes a new adapter for the caller alone
// (nothing is cached: each alert reads the server afresh), or null when the
// factory gives none.
#ifndef QDT_INDICATIONS_SYSTEMADAPTERS_H
#define QDT_INDICATIONS_SYSTEMADAPTERS_H

#include <memory>

#include "BladeMRA.h"
#include "ComputerSystemMRA.h"
#include "Logger.h"

namespace QDT {

class SystemAdapters {
public:
    SystemAdapters() = delete;

    using ComputerSystemFactory = ComputerSystemMRA* (*)(Logger& logger);
    using BladeFactory = BladeMRA* (*)(Logger& logger);

    static std::unique_ptr<ComputerSystemMRA> computerSystem(Logger& logger);
    static std::unique_ptr<BladeMRA> blade(Logger& logger);

    // Test seam: the factories used from now on; null restores the adapter's own.
    static void setFactoriesForTests(ComputerSystemFactory computerSystem, BladeFactory blade);
};

}  // namespace QDT

#endif
