// The periodic work of "PerformWork".
#include "QDTEthernetPortProvider.h"

namespace QDT {

// The reloads, alerts and status posting of each run join here; until then
// a run does nothing and succeeds.
int QDTEthernetPortProvider::_backgroundWorker(const CmpiCpp::CmpiContext&)
{
    _logger.info("::_backgroundWorker");
    return 0;
}

}  // namespace QDT
