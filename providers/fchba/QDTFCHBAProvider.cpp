#include "QDTFCHBAProvider.h"

#include <exception>

#include "FCHBAConstants.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

QDTFCHBAProvider::QDTFCHBAProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CmpiCpp::CmpiProvider(broker),
      _logger(logger),
      _heartbeatEnabled(QDTUtil::HeartBeatIndicationsEnabled()),
      _collection(logger)
{
    QDTUtil::setBroker(broker);
    _logger.info("cxtor() loading provider");
    // Held while the provider lives, and given back when this constructor throws.
    _physlocSessions.emplace();
    try {
        _cmpiManagedInstanceFactory();
    } catch (const std::exception& e) {
        _logger.error(":_cmpiManagedInstanceFactory() has raised exception: %s", e.what());
        throw std::exception();
    }
}

QDTFCHBAProvider::~QDTFCHBAProvider()
{
    _logger.info("dxtor() unloading provider");
    // The instances point to the adapters: they go first.
    _collection.clear();
}

// ---- periodic work ----

void QDTFCHBAProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath&,
                                    const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                    CmpiCpp::CmpiMethodResult& result)
{
    int answer = 1;
    if (method == CmpiCpp::CmpiName(PerformWorkMethodName))
        answer = _backgroundWorker(ctx);
    result.deliver(static_cast<uint32_t>(answer));
}

// ---- requests: the collection answers ----

void QDTFCHBAProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                         CmpiCpp::CmpiObjectPathResult& result)
{
    _collection.enumInstanceNames(result, ctx, path);
}

void QDTFCHBAProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _collection.enumInstances(result, ctx, path, properties);
}

void QDTFCHBAProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    if (!_collection.getInstance(result, ctx, path, properties))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

void QDTFCHBAProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                   const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _collection.associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties);
}

void QDTFCHBAProvider::associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                       const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                       CmpiCpp::CmpiObjectPathResult& result)
{
    _collection.associatorNames(result, ctx, path, assocClass, resultClass, role, resultRole);
}

void QDTFCHBAProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                  const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                  const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _collection.references(result, ctx, path, resultClass, role, properties);
}

void QDTFCHBAProvider::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                      const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                      CmpiCpp::CmpiObjectPathResult& result)
{
    _collection.referenceNames(result, ctx, path, resultClass, role);
}

// ---- provider base and indications ----

const CMPIBroker* QDTFCHBAProvider::getBroker() const
{
    return QDTUtil::getBroker();
}

int QDTFCHBAProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return 2;  // never unload
}

void QDTFCHBAProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {}

void QDTFCHBAProvider::enableIndications(const CmpiCpp::CmpiContext&)
{
    _logger.info("enableIndications()");
    _indicationsEnabled = true;
}

void QDTFCHBAProvider::disableIndications(const CmpiCpp::CmpiContext&)
{
    _logger.info("disableIndications()");
    _indicationsEnabled = false;
}

}  // namespace QDT
