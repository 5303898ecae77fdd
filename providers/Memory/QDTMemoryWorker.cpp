// The memory provider's periodic work, run by "PerformWork".
#include "QDTMemoryProvider.h"

namespace QDT {

int QDTMemoryProvider::_backgroundWorker(const CmpiCpp::CmpiContext&)
{
    // The rebuild on a memory event, the alerts and the status posting join here.
    _logger.info("::_backgroundWorker");
    return 0;
}

}  // namespace QDT
