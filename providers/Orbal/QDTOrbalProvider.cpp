#include "QDTOrbalProvider.h"

#include "AutoMutex.h"
#include "QDTConstants.h"
#include "QDTUtil.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLDiskDrive.h"
#include "QDT_OLStorageVolume.h"

namespace QDT {

// The build is in QDTOrbalProviderModel.cpp and QDTOrbalProviderBuilders.cpp.

// ---- requests: the collection answers, under the provider mutex ----

void QDTOrbalProvider::_answer(const char*, const CollectionRequest& request)
{
    AutoMutex lock(&_mutex);
    request(_collection);
}

void QDTOrbalProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    AutoMutex lock(&_mutex);
    _enumerationMeter.begin();
    _collection.enumInstances(result, ctx, path, properties);
    _enumerationMeter.raiseFailure();
}

void QDTOrbalProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                   const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    // The collection reads our ends under the mutex, then calls back here
    // before it fetches the others' and delivers.
    pthread_mutex_lock(&_mutex);
    bool locked = true;
    const auto release = [&] {
        if (locked) {
            locked = false;
            pthread_mutex_unlock(&_mutex);
        }
    };
    try {
        _collection.associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties, release);
    } catch (...) {
        release();
        throw;
    }
    release();
}

// ---- provider base ----

int QDTOrbalProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return NeverUnload;
}

void QDTOrbalProvider::cleanup(const CmpiCpp::CmpiContext&, bool terminating)
{
    // The instances stay; only the threads that would outlive the CIMOM's
    // last call go.
    if (terminating && _internalOLControllerMRA)
        _internalOLControllerMRA->stopMonitorThreads();
}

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

namespace {

// The classes whose instances serve "Identify", by the class name of a path.
template <class T>
bool isClass(const CmpiCpp::CmpiName& className)
{
    return className == CmpiCpp::CmpiName(T::ClassName);
}

// The instance as its path's class; status 6 when it is of another class.
template <class T>
uint32_t invokeAs(CmpiManagedInstance* instance, const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in)
{
    T* typed = dynamic_cast<T*>(instance);
    if (!typed)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    return typed->invokeMethod(method, in);
}

}  // namespace

uint32_t QDTOrbalProvider::_invokeClassMethod(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& method,
                                              const CmpiCpp::CmpiArgs& in)
{
    const CmpiCpp::CmpiName className = path.getClassName();
    using Handler = uint32_t (*)(CmpiManagedInstance*, const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&);
    Handler handler = nullptr;
    if (isClass<QDT_OLDiskDrive>(className))
        handler = &invokeAs<QDT_OLDiskDrive>;
    else if (isClass<QDT_OLStorageVolume>(className))
        handler = &invokeAs<QDT_OLStorageVolume>;
    else if (isClass<QDT_OLArraySystem>(className))
        handler = &invokeAs<QDT_OLArraySystem>;
    if (!handler)
        return MethodNotServed;

    // Held until the handler returns: the worker cannot delete the instance under it.
    AutoMutex lock(&_mutex);
    CmpiManagedInstance* instance = _collection.getManagedInstance(path);
    if (!instance)
        return MethodNotServed;
    return handler(instance, method, in);
}

}  // namespace QDT
