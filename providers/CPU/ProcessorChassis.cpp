/*
 * Picks the chassis end of a processor chip's association. systemIdentity connects the two
 * platform reads to QDTUtil. endFor reads the platform flag on its first call, and the blade list
 * only when that flag is true, then caches both for later calls. A processor whose blade byte is
 * in that list gets its blade's chassis path; any other processor gets the default chassis path.
 */
#include "ProcessorChassis.h"

#include <algorithm>

#include "CpuLocation.h"
#include "QDTUtil.h"

namespace QDT {

ProcessorChassis::Identity ProcessorChassis::systemIdentity()
{
    return {[](Logger& logger) { return QDTUtil::isTalvoren(logger); },
            [](Logger& logger, std::vector<unsigned int>& numbers) {
                QDTUtil::getComputerSystemChassisBladeNumArray(logger, numbers);
            }};
}

ProcessorChassis::ProcessorChassis(Logger& logger, Identity identity) : _logger(logger), _identity(std::move(identity))
{
}

AssociationEnd ProcessorChassis::endFor(const physloc_t& processorLocation)
{
    // The optional is empty only before the first call, so each read runs once per object; off the
    // Talvoren platform _blades stays empty.
    if (!_talvoren) {
        _talvoren = _identity.isTalvoren(_logger);
        if (*_talvoren)
            _identity.bladeNumbers(_logger, _blades);
    }
    const unsigned int blade = processorLocation.byte[CpuLocation::BladeByte];
    // Example: blade byte 3 with blades {1, 3} gives getChassisPath(3), while blade byte 5, or any
    // blade off the platform, gets the default path.
    if (*_talvoren && std::find(_blades.begin(), _blades.end(), blade) != _blades.end())
        return AssociationEnd([blade] { return QDTUtil::getChassisPath(blade); });
    return AssociationEnd([] { return QDTUtil::getChassisPath(); });
}

}  // namespace QDT
