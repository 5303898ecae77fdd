/*
 * Serves the Ethernet area's CIM requests from the instance collection that the build fills. The
 * constructor opens the store for the Included flags, makes the location sessions and runs the
 * build under the mutex. Each later request takes that mutex and installs a RequestReads snapshot
 * in _requestReads, so every port refresh made through _hostReads during the request shares one
 * reading of the host. Modifications go by class to _modifyMembership or _modifySettings, and both
 * find their target with _held. Method calls reach the periodic worker, and the indication switch
 * is an atomic flag set outside the mutex.
 */
#include "QDTEthernetPortProvider.h"

#include "EthernetPortConstants.h"
#include "QDTUtil.h"
#include "QDT_EthEventSettings.h"
#include "QDT_EthernetCollection.h"
#include "QDT_EthernetMemberOfCollection.h"

namespace QDT {

// Members are initialized in declaration order, _logger first and _instances last, so the
// collection is handed a logger that already exists. The heartbeat marker is read only here.
QDTEthernetPortProvider::QDTEthernetPortProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                                 StoreOpener openStore, EthernetProviderSeams seams)
    : CmpiCpp::CmpiProvider(broker),
      _logger(logger),
      _openStore(std::move(openStore)),
      _seams(std::move(seams)),
      _heartbeatEnabled(QDTUtil::HeartBeatIndicationsEnabled()),
      _instances(_logger)
{
    _logger.info("cxtor()");
    QDTUtil::setBroker(broker);
    _logger.info("calling makeDataStore...");
    // A store that fails to open is only logged: _dataStore stays null, the build below still
    // runs, and Included flags live in memory for this run.
    try {
        _dataStore.reset(_openStore(Ethernet::ProviderName));
    } catch (const DataStoreError& failure) {
        _logger.error("unable to open datastore %s: %s; Included flags are not kept across restarts",
                      Ethernet::ProviderName, failure.text().c_str());
    }
    // The sessions exist before the build, so the instances made in it can use them. Being
    // declared before _instances, they are destroyed after it.
    _physlocSessions.emplace();
    // The build runs under the mutex like every later rebuild, even though no request can reach
    // the provider yet.
    std::lock_guard<std::mutex> hold(_mutex);
    _initialize();
}

QDTEthernetPortProvider::~QDTEthernetPortProvider()
{
    _logger.info("dxtor() unloading provider");
}

EthernetHostReads& QDTEthernetPortProvider::_hostReads()
{
    // _requestReads is non-null only between a RequestReads' construction and its destruction, and
    // both happen under the mutex.
    return _requestReads ? *_requestReads : EthernetHostReads::live();
}

CmpiManagedInstance* QDTEthernetPortProvider::_held(const CmpiCpp::CmpiObjectPath& path)
{
    // The host is set to the local name on a copy, so a path naming any host finds the local
    // instance and the caller's path is left as it was.
    CmpiCpp::CmpiObjectPath local(path);
    local.setHost(QDTUtil::getHostName());
    CmpiManagedInstance* const held = _instances.getManagedInstance(local);
    // A hidden instance is reported as absent, so callers treat it like a path that is not served.
    return held && held->visible() ? held : nullptr;
}

// ---- requests: the instance collection answers ----

// Names never read the host; the snapshot serves the requests that build instances.
void QDTEthernetPortProvider::_answer(const char* operation, const CollectionRequest& request)
{
    _logger.info("%s()", operation);
    std::lock_guard<std::mutex> hold(_mutex);
    // Declared after the lock, the snapshot is destroyed first at the end of scope, so
    // _requestReads is cleared while the mutex is still held.
    RequestReads reads(_requestReads);
    request(_instances);
}

void QDTEthernetPortProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                          const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                          const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                          const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _logger.info("associators()");
    std::unique_lock<std::mutex> hold(_mutex);
    // The snapshot is held in an optional so the callback can drop it before the lock goes. If the
    // callback never runs, both are released at return, snapshot first.
    std::optional<RequestReads> reads(std::in_place, _requestReads);
    // The ends other providers serve are fetched by up-calls, with the mutex released.
    _instances.associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties, [&] {
        // The reset comes before the unlock, so _requestReads never points at a snapshot while
        // another thread may hold the mutex.
        reads.reset();
        hold.unlock();
    });
}

// ---- modifications ----

void QDTEthernetPortProvider::modifyInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                                             const CmpiCpp::CmpiInstance& instance, const char** properties)
{
    _logger.info("modifyInstance()");
    std::lock_guard<std::mutex> hold(_mutex);
    const CmpiCpp::CmpiName className = instance.getClassName();
    const bool membership = className == CmpiCpp::CmpiName(Ethernet::MemberOfCollectionClassName);
    // The class check sits outside the try, so a refused class is thrown without the exception log
    // below.
    if (!membership && className != CmpiCpp::CmpiName(Ethernet::EventSettingsClassName)) {
        // Nothing else the plug-in serves can be changed: a client told "done" would find it unchanged.
        _logger.info("%.64s has no property a client can change", className.str().c_str());
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "only Included and the event settings can be modified");
    }
    try {
        if (membership)
            _modifyMembership(path, instance, properties);
        else
            _modifySettings(path, instance, properties);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("::modifyInstance() exception: %s", status.str().c_str());
        // Rethrown after logging, so the status from the class handlers reaches the client
        // unchanged.
        throw;
    }
}

void QDTEthernetPortProvider::_modifyMembership(const CmpiCpp::CmpiObjectPath& path,
                                                const CmpiCpp::CmpiInstance& instance, const char** properties)
{
    CmpiManagedInstance* const held = _held(path);
    if (!held) {
        _logger.warn("instance not found");
        // An unserved path returns normally, and the client sees success with nothing changed.
        return;
    }
    _logger.info("Found QDT_EthernetMemberOfCollection instance path in collection");
    auto* membership = dynamic_cast<QDT_EthernetMemberOfCollection*>(held);
    if (!membership)
        return;
    bool changed = false;
    const CmpiCpp::CmpiObjectPath collectionPath =
        membership->modifyInstance(instance, properties, _dataStore.get(), changed);
    // Writing the value Included already has leaves changed false, so nothing is rolled up and the
    // policy-change mark stays as it was.
    if (!changed)
        return;
    auto* collection = dynamic_cast<QDT_EthernetCollection*>(_held(collectionPath));
    if (!collection)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    // The new status at once; the worker reports the change of policy.
    collection->resetStatus();
    // After resetStatus, every instance in build order is handed to manageDynamic, so the new
    // status is there before the worker's next run.
    for (unsigned index = 0; index < _instances.size(); ++index)
        collection->manageDynamic(_instances.getManagedInstance(index), true);
}

void QDTEthernetPortProvider::_modifySettings(const CmpiCpp::CmpiObjectPath& path,
                                              const CmpiCpp::CmpiInstance& instance, const char** properties)
{
    CmpiManagedInstance* const held = _held(path);
    if (!held) {
        _logger.warn("instance not found");
        return;
    }
    _logger.info("Found QDT_EthEventSettings instance path in collection");
    if (auto* settings = dynamic_cast<QDT_EthEventSettings*>(held))
        settings->modifyInstance(instance, properties);
}

// ---- methods, indications, the provider's life ----

void QDTEthernetPortProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath&,
                                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                           CmpiCpp::CmpiMethodResult& result)
{
    // Any method other than PerformWork gets 1. The worker's int result is delivered as a uint32.
    uint32_t value = 1;
    if (method == CmpiCpp::CmpiName(PerformWorkMethodName))
        value = static_cast<uint32_t>(_backgroundWorker(ctx));
    result.deliver(value);
}

void QDTEthernetPortProvider::enableIndications(const CmpiCpp::CmpiContext&)
{
    // The flag is atomic, so the broker can switch indications without taking the provider mutex.
    _readyToSendIndications.store(true);
}

void QDTEthernetPortProvider::disableIndications(const CmpiCpp::CmpiContext&)
{
    _readyToSendIndications.store(false);
}

int QDTEthernetPortProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return NeverUnload;
}

// Empty: the store, adapters and instances are held by members and released by the destructor.
void QDTEthernetPortProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {}

}  // namespace QDT
