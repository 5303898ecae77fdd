// The chassis end of a processor's chip: on the Talvoren platform the chassis
// of the blade the processor's location names (byte 4) when the computer
// system lists that blade, elsewhere the server's one chassis. One object
// serves one run of the instance factory: the platform and the blade numbers
// are read once, when the first processor asks (each read scans SMBIOS anew),
// not once per processor. The end itself is a path made on each call, so a
// host rename is followed.
#ifndef QDT_CPU_PROCESSORCHASSIS_H
#define QDT_CPU_PROCESSORCHASSIS_H

#include <functional>
#include <optional>
#include <vector>

#include "AssociationEnd.h"
#include "Logger.h"
#include "kabmc.h"

namespace QDT {

class ProcessorChassis {
public:
    // How the platform is read: by default through the computer-system adapter (QDTUtil).
    struct Identity {
        std::function<bool(Logger&)> isTalvoren;
        std::function<void(Logger&, std::vector<unsigned int>&)> bladeNumbers;
    };
    static Identity systemIdentity();

    explicit ProcessorChassis(Logger& logger, Identity identity = systemIdentity());

    AssociationEnd endFor(const physloc_t& processorLocation);

private:
    Logger& _logger;
    Identity _identity;
    // Read on first use; the blade numbers only on the Talvoren platform.
    std::optional<bool> _talvoren;
    std::vector<unsigned int> _blades;
};

}  // namespace QDT

#endif
