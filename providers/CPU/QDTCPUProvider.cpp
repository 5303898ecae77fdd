#include "QDTCPUProvider.h"

#include "CPUConstants.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

QDTCPUProvider::QDTCPUProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                               const QDT_ProcessorCollection::AdapterFactory& adapterFactory)
    : CmpiCpp::CmpiProvider(broker),
      _logger(logger),
      _heartbeatEnabled(QDTUtil::HeartBeatIndicationsEnabled()),
      _collection(logger)
{
    QDTUtil::setBroker(broker);
    _logger.info("cxtor()");
    _physlocSessions.emplace(PhyslocSessions::BmcSession);
    _cmpiManagedInstanceFactory(adapterFactory);
}

QDTCPUProvider::~QDTCPUProvider()
{
    _logger.info("dxtor()");
}

void QDTCPUProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath&,
                                  const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                  CmpiCpp::CmpiMethodResult& result)
{
    if (!(method == CmpiCpp::CmpiName(PerformWorkMethodName)))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, method.str());
    result.deliver(static_cast<uint32_t>(_backgroundWorker(ctx)));
}

void QDTCPUProvider::enableIndications(const CmpiCpp::CmpiContext&)
{
    _indicationsEnabled.store(true);
}

void QDTCPUProvider::disableIndications(const CmpiCpp::CmpiContext&)
{
    _indicationsEnabled.store(false);
}

int QDTCPUProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return NeverUnload;
}

void QDTCPUProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {}

}  // namespace QDT
