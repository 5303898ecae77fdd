/*
 * Builds the processor instances once, in the constructor, and serves that fixed set afterwards.
 * The constructor gets the adapter, turns its records into processors and firmware, adds the
 * collection, memberships and views, opens the store, writes keys for new processors, loads the
 * status filter and rolls the group up. After that, modifyInstance and worker passes run one at a
 * time under _mutex. A worker pass gathers statuses and alerts while it holds the lock, then posts
 * and sends them after releasing it.
 */
#include "QDTMPLiteProvider.h"

#include <optional>
#include <string>

#include "MPAssociations.h"
#include "MPLiteConstants.h"
#include "QDTConstants.h"
#include "QDTUtil.h"
#include "QDT_MPCollection.h"
#include "QDT_MPConsolidatedStatusView.h"
#include "QDT_MPFirmware.h"
#include "QDT_MPIndication.h"
#include "QDT_MPMemberOfCollection.h"

namespace QDT {

QDTMPLiteProvider::AdapterFactory QDTMPLiteProvider::systemAdapter()
{
    // The lambda is called once, by the constructor, which takes ownership of what it returns.
    return [](Logger& logger) { return mpMRAFactory(logger); };
}

// _logger is declared before _collection, so it is already initialized when _collection is built
// on it.
QDTMPLiteProvider::QDTMPLiteProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                     AdapterFactory adapterFactory)
    : CmpiCpp::CmpiProvider(broker),
      _heartbeats(QDTUtil::HeartBeatIndicationsEnabled()),
      _logger(logger),
      _collection(_logger)
{
    _logger.info("cxtor()");
    // Set before any instance is built.
    QDTUtil::setBroker(broker);
    _cmpiManagedInstanceFactory(adapterFactory);
}

QDTMPLiteProvider::~QDTMPLiteProvider()
{
    _logger.info("dxtor()");
}

// ---- the instance set ----

void QDTMPLiteProvider::_cmpiManagedInstanceFactory(const AdapterFactory& adapterFactory)
{
    _logger.info("_cmpiManagedInstanceFactory");
    // reset takes ownership, so a null result leaves _adapter empty.
    _adapter.reset(adapterFactory(_logger));
    // Without an adapter, no instances are built and _store stays null; every path then misses in
    // _held, so modifyInstance never reaches the store.
    if (!_adapter) {
        _logger.error("failed to create MPMRA from factory!");
        return;
    }
    try {
        const std::vector<QDT_ManagementProcessor*> processors = _addProcessors();
        // The status starts from the included processors alone, once their flags are loaded below.
        auto* group = new QDT_MPCollection(_logger, MPLiteNameSpace, QDT_MPCollection::Unknown);
        // The group is built with Unknown and keeps it until the roll-up at the end of this
        // function.
        _collection.createInstance(group);
        _collection.createInstance(new QDT_MPHostedCollection(QDTUtil::getComputerSystemPath, group));

        _logger.info("calling makeDataStore for MPLiteProvider...");
        // Opened only after the processors exist; a DataStoreError here is caught below and fails
        // the construction.
        _store.reset(makeDataStore(MPLiteStoreName));
        for (QDT_ManagementProcessor* processor : processors) {
            _collection.createInstance(new QDT_MPComponentCS(QDTUtil::getComputerSystemPath, processor));
            _collection.createInstance(new QDT_MPMemberOfCollection(_logger, group, processor));
        }
        // Runs before updateStatusFilter reads the store, so each processor seen for the first
        // time already has its true key.
        _storeNewProcessors(processors);
        auto* view = new QDT_MPConsolidatedStatusView(_logger, MPLiteNameSpace, _collection);
        _collection.createInstance(view);
        _collection.createInstance(new QDT_MPScopedConsolidatedStatusView(QDTUtil::getComputerSystemPath, view));

        // The store must be open here, and the processors' keys written, before the filter loads
        // the inclusion flags.
        QDT_MPCollection::updateStatusFilter(_collection, *_store, _logger);
        // The third argument is false, as in the worker; only an Included change passes true.
        group->rollUp(_collection, QDT_MPCollection::Unknown, false);
    } catch (const DataStoreError& error) {
        _logger.error("data store %s cannot be opened: %s", MPLiteStoreName, error.text().c_str());
        _logger.error("_cmpiManagedInstanceFactory failure!");
        throw;
    } catch (...) {
        // The construction fails: the instances, then the adapter, go with the members.
        _logger.error("_cmpiManagedInstanceFactory failure!");
        throw;
    }
}

std::vector<QDT_ManagementProcessor*> QDTMPLiteProvider::_addProcessors()
{
    std::vector<QDT_ManagementProcessor*> processors;
    MPMRADataObject record(_logger);
    // Instance numbers follow the adapter's order from 1: the third record gets "3" for both its
    // processor and its firmware.
    int number = 1;
    int result = _adapter->getFirstData(&record);
    // Each pass consumes one record, then fetches the next and raises the number; any result other
    // than Done ends the loop.
    for (; result == MPMRA::Done; result = _adapter->getNextData(&record), ++number) {
        const std::string instanceNumber = std::to_string(number);
        auto* processor = new QDT_ManagementProcessor(_logger, MPLiteNameSpace, record, instanceNumber, _adapter.get());
        _collection.createInstance(processor);
        processors.push_back(processor);
        auto* firmware = new QDT_MPFirmware(_logger, MPLiteNameSpace, record, instanceNumber, _adapter.get());
        _collection.createInstance(firmware);
        _collection.createInstance(new QDT_MPElementFirmwareIdentity(firmware, processor));
        _collection.createInstance(new QDT_MPInstalledFirmwareIdentity(firmware, processor));
    }
    // The processors read so far are served all the same.
    if (result != MPMRA::NoMoreData)
        _logger.error("MP MRA get data object failed!");
    return processors;
}

void QDTMPLiteProvider::_storeNewProcessors(const std::vector<QDT_ManagementProcessor*>& processors)
{
    for (QDT_ManagementProcessor* processor : processors) {
        const std::string key = processor->storeKey();
        // An existing key is left as it is, true or false, so a client's exclusion survives a
        // restart.
        if (_store->exists(key))
            continue;
        _logger.info("store key for %s...", key.c_str());
        // A nonzero result means the write failed; construction goes on.
        if (_store->storeBool(key, true) != 0)
            _logger.warn("could not store %s: it counts as included until it is stored", key.c_str());
    }
}

CmpiManagedInstance* QDTMPLiteProvider::_held(const CmpiCpp::CmpiObjectPath& path)
{
    // The request's path is copied and its host replaced by this host, so paths naming any host
    // match the held instances.
    CmpiCpp::CmpiObjectPath local(path);
    local.setHost(QDTUtil::getHostName());
    CmpiManagedInstance* const held = _collection.getManagedInstance(local);
    // A hidden instance is treated exactly like a missing one.
    return held && held->visible() ? held : nullptr;
}

// ---- periodic work ----

int QDTMPLiteProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("::_backgroundWorker");
    std::vector<CmpiCpp::CmpiInstance> statuses;
    std::vector<MPAlert> alerts;
    {
        std::lock_guard<std::mutex> hold(_mutex);
        // Read once, so the whole pass uses one value even if enableIndications or
        // disableIndications runs meanwhile.
        const bool enabled = _indicationsEnabled.load();
        // The collection comes before the view: its status is rolled up and
        // posted, and its policy change sent, before the view reports a move
        // of that status.
        for (unsigned index = 0; index < _collection.size(); ++index) {
            CmpiManagedInstance* const each = _collection.getManagedInstance(index);
            if (auto* view = dynamic_cast<QDT_MPConsolidatedStatusView*>(each)) {
                if (std::optional<MPAlert> alert = view->manageDynamic(enabled))
                    alerts.push_back(*alert);
            } else if (auto* group = dynamic_cast<QDT_MPCollection*>(each)) {
                // Requests only read the group status: it follows the processors here.
                group->rollUp(_collection, QDT_MPCollection::OK, false);
                // Copied out here so it can be posted after the lock is released.
                statuses.push_back(group->getInstance());
                // With indications off, takePolicyChange is not called at all, because &&
                // short-circuits.
                if (enabled && group->takePolicyChange()) {
                    _logger.info("Create state propagation filtering policy changed indication");
                    alerts.push_back(MPAlert{MPPolicyChangedEvent, group->getPath().str(), ""});
                }
            }
        }
        // Added whatever the value of enabled is.
        if (_heartbeats)
            alerts.push_back(MPAlert{MPHeartbeatEvent, "", ""});
    }

    // A local copy is made for postStatus; sendIndication takes the caller's ctx.
    CmpiCpp::CmpiContext context(ctx);
    for (CmpiCpp::CmpiInstance& status : statuses)
        QDTUtil::postStatus(_logger, context, status);
    for (const MPAlert& alert : alerts) {
        _logger.info("Creating MPIndication object");
        QDT_MPIndication sender(_logger, MPLiteNameSpace);
        // A new sender is made for each alert.
        sender.sendIndication(alert, ctx);
    }
    // Always 0, which invokeMethod delivers to the caller.
    return 0;
}

// ---- requests: the collection answers, from what the provider keeps ----

void QDTMPLiteProvider::modifyInstance(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                                       const CmpiCpp::CmpiInstance& instance, const char** properties)
{
    _logger.info("modifyInstance()");
    // The lock is held across the roll-up too, so a worker pass cannot run between the change and
    // its roll-up.
    std::lock_guard<std::mutex> hold(_mutex);
    // Any other class returns quietly, and the request succeeds with nothing changed.
    if (!(instance.getClassName() == CmpiCpp::CmpiName(MPMemberOfCollectionClassName)))
        return;
    try {
        CmpiManagedInstance* const held = _held(path);
        if (!held) {
            _logger.warn("instance not found");
            return;
        }
        _logger.info("Found QDT_MPMemberOfCollection instance path in collection");
        // A held instance of some other type under this class name is ignored.
        auto* membership = dynamic_cast<QDT_MPMemberOfCollection*>(held);
        if (!membership)
            return;
        // The group is rolled up again only when the membership reports a change, with true as the
        // third argument.
        if (membership->modifyInstance(instance, properties, _store.get()))
            membership->collection().rollUp(_collection, QDT_MPCollection::OK, true);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("::modifyInstance() exception: %s", status.str().c_str());
        throw;
    }
}

int QDTMPLiteProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return OkToUnload;
}

void QDTMPLiteProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {}

// ---- methods and indications ----

void QDTMPLiteProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath&,
                                     const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                     CmpiCpp::CmpiMethodResult& result)
{
    // Any other name throws CMPI_RC_ERR_METHOD_NOT_FOUND carrying that name.
    if (!(method == CmpiCpp::CmpiName(PerformWorkMethodName)))
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, method.str());
    result.deliver(static_cast<uint32_t>(_backgroundWorker(ctx)));
}

void QDTMPLiteProvider::enableIndications(const CmpiCpp::CmpiContext&)
{
    // enableIndications and disableIndications only store the atomic flag and do not take the
    // mutex; a running worker pass keeps the value it read.
    _indicationsEnabled.store(true);
}

void QDTMPLiteProvider::disableIndications(const CmpiCpp::CmpiContext&)
{
    _indicationsEnabled.store(false);
}

}  // namespace QDT
