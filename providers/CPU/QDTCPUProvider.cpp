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

const CMPIBroker* QDTCPUProvider::getBroker() const
{
    return QDTUtil::getBroker();
}

// ---- requests: the collection answers ----

void QDTCPUProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       CmpiCpp::CmpiObjectPathResult& result)
{
    _collection.enumInstanceNames(result, ctx, path);
}

void QDTCPUProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _collection.enumInstances(result, ctx, path, properties);
}

void QDTCPUProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                 const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    if (!_collection.getInstance(result, ctx, path, properties))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

void QDTCPUProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                 const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                 const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                 const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _collection.associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties);
}

void QDTCPUProvider::associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                     CmpiCpp::CmpiObjectPathResult& result)
{
    _collection.associatorNames(result, ctx, path, assocClass, resultClass, role, resultRole);
}

void QDTCPUProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _collection.references(result, ctx, path, resultClass, role, properties);
}

void QDTCPUProvider::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                    CmpiCpp::CmpiObjectPathResult& result)
{
    _collection.referenceNames(result, ctx, path, resultClass, role);
}

}  // namespace QDT
