// The SCSI HBA provider's periodic work, run by "PerformWork".
#include "QDTSCSIHBAProvider.h"

namespace QDT {

int QDTSCSIHBAProvider::_backgroundWorker(const CmpiCpp::CmpiContext&)
{
    _logger.info("::_backgroundWorker");
    return 0;
}

}  // namespace QDT
