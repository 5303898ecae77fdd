#include "QDTSELRecordLogProvider.h"

#include "QDTUtil.h"
#include "SelRecordPoll.h"

namespace QDT {

QDTSELRecordLogProvider::QDTSELRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CmpiCpp::CmpiProvider(broker), IpmiRecordLogProvider<SelLog>(broker, logger)
{
    _logger.info("cxtor()");
    QDTUtil::setBroker(broker);
    _pollAdapter.reset(SELLogMRAFactory(_logger));
    // The adapter's mark starts where the log stands at its first poll; set it
    // now, so that records logged before the first "PerformWork" (or while
    // indications are disabled from the start) are reported too.
    SELLogMRADataObject* handedOut = nullptr;
    _pollAdapter->getDataSinceLastCall(&handedOut);
    delete handedOut;  // none: the first call only sets the mark
}

QDTSELRecordLogProvider::~QDTSELRecordLogProvider()
{
    _logger.info("dxtor()");
}

int QDTSELRecordLogProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return _indicationsEnabled.load() ? DoNotUnloadNow : OkToUnload;
}

void QDTSELRecordLogProvider::authorizeFilter(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                              const CmpiCpp::CmpiObjectPath&, const std::string&)
{
}

bool QDTSELRecordLogProvider::mustPoll(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                       const CmpiCpp::CmpiObjectPath&)
{
    return false;
}

void QDTSELRecordLogProvider::activateFilter(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                             const CmpiCpp::CmpiObjectPath&, bool)
{
}

void QDTSELRecordLogProvider::deactivateFilter(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                               const CmpiCpp::CmpiObjectPath&, bool)
{
}

void QDTSELRecordLogProvider::enableIndications(const CmpiCpp::CmpiContext&)
{
    _indicationsEnabled.store(true);
}

void QDTSELRecordLogProvider::disableIndications(const CmpiCpp::CmpiContext&)
{
    _indicationsEnabled.store(false);
}

// While indications are disabled nothing is read: the records that arrive
// meanwhile are reported by the first poll after they are enabled again.
uint32_t QDTSELRecordLogProvider::performWork(const CmpiCpp::CmpiContext& ctx)
{
    if (!_indicationsEnabled.load()) {
        _logger.info("indications not enabled, returning");
        return 0;
    }
    SelRecordPoll(_logger, *_pollAdapter).run(ctx);
    return 0;
}

uint32_t QDTSELRecordLogProvider::addEntry(const std::string& bytes)
{
    const std::unique_ptr<SELLogMRA> adapter = _newAdapter();
    // The controller gives the record its ID: the first two bytes go as zeros.
    const std::string record = std::string(2, '\0') + bytes;
    unsigned int recordID = 0;
    return adapter->setData(record, recordID) == 0 ? 0 : 1;
}

}  // namespace QDT
