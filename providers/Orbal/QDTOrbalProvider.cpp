#include "QDTOrbalProvider.h"

#include "AutoMutex.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

QDTOrbalProvider::QDTOrbalProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CmpiCpp::CmpiProvider(broker), _logger(logger), _collection(logger)
{
    QDTUtil::setBroker(broker);
    pthread_mutex_init(&_mutex, nullptr);
    _logger.info("cxtor()");
}

QDTOrbalProvider::~QDTOrbalProvider()
{
    _logger.info("dxtor() unloading provider");
    pthread_mutex_destroy(&_mutex);
}

// ---- requests: the collection answers, under the provider mutex ----

void QDTOrbalProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                         CmpiCpp::CmpiObjectPathResult& result)
{
    AutoMutex lock(&_mutex);
    _collection.enumInstanceNames(result, ctx, path);
}

void QDTOrbalProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    AutoMutex lock(&_mutex);
    _collection.enumInstances(result, ctx, path, properties);
}

void QDTOrbalProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    AutoMutex lock(&_mutex);
    if (!_collection.getInstance(result, ctx, path, properties))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

void QDTOrbalProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                   const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    AutoMutex lock(&_mutex);
    _collection.associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties);
}

void QDTOrbalProvider::associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                       const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                       CmpiCpp::CmpiObjectPathResult& result)
{
    AutoMutex lock(&_mutex);
    _collection.associatorNames(result, ctx, path, assocClass, resultClass, role, resultRole);
}

void QDTOrbalProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                  const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                  const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    AutoMutex lock(&_mutex);
    _collection.references(result, ctx, path, resultClass, role, properties);
}

void QDTOrbalProvider::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                      const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                      CmpiCpp::CmpiObjectPathResult& result)
{
    AutoMutex lock(&_mutex);
    _collection.referenceNames(result, ctx, path, resultClass, role);
}

// ---- provider base ----

const CMPIBroker* QDTOrbalProvider::getBroker() const
{
    return QDTUtil::getBroker();
}

int QDTOrbalProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return NeverUnload;
}

void QDTOrbalProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {}

// ---- indications ----

void QDTOrbalProvider::authorizeFilter(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                       const CmpiCpp::CmpiObjectPath&, const std::string&)
{
}

bool QDTOrbalProvider::mustPoll(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                const CmpiCpp::CmpiObjectPath&)
{
    return false;
}

void QDTOrbalProvider::activateFilter(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                      const CmpiCpp::CmpiObjectPath&, bool)
{
}

void QDTOrbalProvider::deactivateFilter(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                        const CmpiCpp::CmpiObjectPath&, bool)
{
}

void QDTOrbalProvider::enableIndications(const CmpiCpp::CmpiContext&)
{
    _indicationsEnabled = true;
}

void QDTOrbalProvider::disableIndications(const CmpiCpp::CmpiContext&)
{
    _indicationsEnabled = false;
}

// ---- methods ----

void QDTOrbalProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                    CmpiCpp::CmpiMethodResult& result)
{
    // No provider mutex here: the worker takes it for its own update pass.
    const uint32_t value = method == CmpiCpp::CmpiName(PerformWorkMethodName) ? _backgroundWorker(ctx)
                                                                             : _invokeClassMethod(path, method, in);
    result.deliver(value);
}

uint32_t QDTOrbalProvider::_backgroundWorker(const CmpiCpp::CmpiContext&)
{
    // Nothing to refresh while the collection is empty.
    return 0;
}

uint32_t QDTOrbalProvider::_invokeClassMethod(const CmpiCpp::CmpiObjectPath&, const CmpiCpp::CmpiName&,
                                              const CmpiCpp::CmpiArgs&)
{
    // No array class with methods is served yet.
    return MethodNotServed;
}

}  // namespace QDT
