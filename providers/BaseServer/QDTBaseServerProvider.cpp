/*
 * Builds and serves the base server's instances. The constructor fills one collection from the
 * adapters, writes the host name into the management processor, reads the boot history, and then
 * starts the background threads. Each later request runs _ensureInstances first, so a collection
 * that came out empty is built again. Computer-system answers are passed through a wrapper that
 * adds the group status, which is read once per request. Cleanup and the destructor both stop the
 * threads, and cleanup may also send one last alert.
 */
#include "QDTBaseServerProvider.h"

#include <memory>
#include <new>

#include "AddOpStatusInstanceResult.h"
#include "BaseServerConstants.h"
#include "BaseServerFirmwareInstances.h"
#include "BaseServerFiles.h"
#include "BaseServerInstanceTable.h"
#include "BootHistory.h"
#include "QDTConstants.h"
#include "QDTUtil.h"
#include "QDT_BaseServerIndication.h"

namespace QDT {

namespace {

// Each message is logged and also carried in the thrown status, so the client sees the same text.
const char* const OutOfMemory = "_cmpiManagedInstanceFactory failed to create objects!";
const char* const OutOfMemoryForFirmware = "_cmpiManagedInstanceFactory failed to create firmware objects!";

}  // namespace

QDTBaseServerProvider::QDTBaseServerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : QDTBaseServerProvider(broker, logger, BaseServerAdapters())
{
}

QDTBaseServerProvider::QDTBaseServerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                             const BaseServerAdapters& adapters)
    : CmpiCpp::CmpiProvider(broker), _adapters(adapters), _collection(logger), _threads(logger)
{
    // Set before anything else, because code such as _withGroupStatus reaches the broker only
    // through QDTUtil::getBroker().
    QDTUtil::setBroker(broker);
    // Assigned in the body; _collection and _threads were already given the logger in the
    // initializer list, and every step below logs through this copy.
    _logger = logger;
    _heartbeatEnabled = QDTUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");

    // Runs without _instanceMutex, since no other thread can reach the object yet; a
    // std::bad_alloc here leaves the constructor as a CMPI status 100.
    _cmpiManagedInstanceFactory();
    _updateMPHostName();
    _readBootHistory();
    // Last of what can fail: a failed construction stops them as _threads goes.
    _threads.startSELThread();
    _threads.startEnclosureThread();
    _logger.info("QDT Providers Version:%s", ProvidersVersion);
}

QDTBaseServerProvider::~QDTBaseServerProvider()
{
    _logger.info("dxtor()");
    // cleanup also calls stop, so this may be the second call.
    _threads.stop();
}

// ---- building the instances ----

void QDTBaseServerProvider::_ensureInstances()
{
    // Held across the check and the factory, so that requests arriving together while the
    // collection is empty build it only once.
    std::lock_guard<std::mutex> lock(_instanceMutex);
    // Only a fully empty collection is rebuilt: if the computer-system adapter failed but the
    // firmware was built, the size is nonzero and nothing is retried.
    if (_collection.size() == 0)
        _cmpiManagedInstanceFactory();
}

void QDTBaseServerProvider::_cmpiManagedInstanceFactory()
{
    _logger.info("_cmpiManagedInstanceFactory");
    ComputerSystemMRADataObject systemData(_logger);
    std::unique_ptr<ComputerSystemMRA> adapter(_adapters.computerSystem(_logger));
    if (!adapter) {
        _logger.error("failed to create computerSystemMRA from factory!");
    } else if (adapter->getFirstData(false, systemData) != 0) {
        _logger.error("failed to _computerSystemMRA::getFirstData()");
    } else {
        // Stored before the instances are built; the worker later takes it through
        // _takeBootFailureData under the same mutex.
        _readBootFailureData(systemData);
        _buildSystemInstances(*adapter, systemData);
    }
    // Classes that need no computer-system data are built after this
    // adapter is gone, each from its own adapter.
    adapter.reset();
    // Runs even when the computer-system data could not be read.
    _buildFirmwareInstances();
}

void QDTBaseServerProvider::_readBootFailureData(const ComputerSystemMRADataObject& systemData)
{
    systemData.getShutdownCause(_bootFailure.shutdownCause);
    systemData.getPostErrOccurred(_bootFailure.postErrorOccurred);
    // Codes and messages are fetched only when a POST error is reported; otherwise the vectors
    // keep what they already held.
    if (_bootFailure.postErrorOccurred) {
        _logger.info("Getting post error information");
        systemData.getPostErrorCodes(_bootFailure.postErrorCodes);
        systemData.getPostErrorMessages(_bootFailure.postErrorMessages);
    }
}

void QDTBaseServerProvider::_buildSystemInstances(ComputerSystemMRA& adapter,
                                                  const ComputerSystemMRADataObject& systemData)
{
    SystemInstanceBuild build{_logger, BaseServerNameSpace, _collection, adapter, systemData};
    // Objects added before memory ran out stay served.
    try {
        // Each builder adds its own classes to _collection through the shared build record.
        for (SystemInstanceBuilder builder : systemInstanceBuilders())
            builder(build);
    } catch (const std::bad_alloc&) {
        _logger.error("%s", OutOfMemory);
        // Instances added before the failure stay in the collection, so the nonzero size stops
        // _ensureInstances from retrying.
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, OutOfMemory);
    }
}

void QDTBaseServerProvider::_buildFirmwareInstances()
{
    std::unique_ptr<SFWMRA> adapter(_adapters.systemFirmware(_logger));
    if (!adapter) {
        _logger.error("failed to create System Firmware MRA from factory!");
        return;
    }
    try {
        buildSystemFirmware(_logger, BaseServerNameSpace, _collection, *adapter);
    } catch (const std::bad_alloc&) {
        _logger.error("%s", OutOfMemoryForFirmware);
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, OutOfMemoryForFirmware);
    }
}

// A processor that cannot take the name is logged; nothing else depends on it.
void QDTBaseServerProvider::_updateMPHostName()
{
    std::unique_ptr<MPMRA> adapter(_adapters.managementProcessor(_logger));
    if (!adapter) {
        _logger.error("failed to create MPMRA from factory!");
        return;
    }
    // A nonzero return means the processor refused the name.
    if (adapter->setOSHostNameInMP(QDTUtil::getHostName()) != 0)
        _logger.error("failed to set Host Name in MP!");
}

void QDTBaseServerProvider::_readBootHistory()
{
    // Only the boot-time and graceful-shutdown fields are kept; the previous boot is only logged.
    const BootHistory history = readBootHistory(BaseServerFiles::path(BaseServerFiles::LoginAccounting), _logger);
    _lastBootTime = history.lastBoot;
    _lastGracefulShutdownTime = history.lastGracefulShutdown;
    _logger.info("Last 1 Boot Up Time: %s", timeText(history.lastBoot).c_str());
    _logger.info("Last 2 Boot Up Time: %s", timeText(history.previousBoot).c_str());
    _logger.info("Last graceful shutdown time: %s", timeText(history.lastGracefulShutdown).c_str());
}

// ---- instances ----

void QDTBaseServerProvider::_answer(const char*, const CollectionRequest& request)
{
    // Used for every collection request not overridden below, so each one also finds the instances
    // built.
    _ensureInstances();
    request(_collection);
}

// The group status is read once, then the collection delivers without our lock
// held: building the computer system asks the BMC for its LEDs, which must not
// hold up the other providers' posts.
template <class Request>
void QDTBaseServerProvider::_withGroupStatus(CmpiCpp::CmpiInstanceResult& result, Request&& request)
{
    // Copied out of GroupStatus under its mutex, so that a post made during delivery does not wait
    // for the BMC.
    const GroupStatus::Arrays group = _groupStatus.arrays(CmpiCpp::CmpiBroker(QDTUtil::getBroker()));
    AddOpStatusInstanceResult wrapped(result, group.operationalStatus, group.classNames, _timeOfLastStateChange);
    request(wrapped);
}

void QDTBaseServerProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                          const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _ensureInstances();
    // Other classes are answered directly, without the group-status wrapper.
    if (!(path.getClassName() == CmpiCpp::CmpiName(ComputerSystemClassName))) {
        _collection.enumInstances(result, ctx, path, properties);
        return;
    }
    _withGroupStatus(result, [&](CmpiCpp::CmpiInstanceResult& wrapped) {
        _collection.enumInstances(wrapped, ctx, path, properties);
    });
}

void QDTBaseServerProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                        const char** properties, CmpiCpp::CmpiInstanceResult& result)
{
    _ensureInstances();
    // Stays 0 when no instance matched, and that case becomes CMPI_RC_ERR_NOT_FOUND below.
    int delivered = 0;
    if (!(path.getClassName() == CmpiCpp::CmpiName(ComputerSystemClassName))) {
        delivered = _collection.getInstance(result, ctx, path, properties);
    } else {
        _withGroupStatus(result, [&](CmpiCpp::CmpiInstanceResult& wrapped) {
            delivered = _collection.getInstance(wrapped, ctx, path, properties);
        });
    }
    if (!delivered)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

// ---- provider base ----

int QDTBaseServerProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return NeverUnload;
}

// Stops our threads; sends the providers-stopped alert when the object manager is going away and someone listens.
void QDTBaseServerProvider::cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating)
{
    // The CIMOM may unload the plug-in's code after this: no thread of ours may run on.
    _threads.stop();
    // The threads are stopped either way; the alert is sent only when the object manager is
    // terminating and indications are enabled.
    if (!terminating || !_indicationsEnabled.load())
        return;
    QDT_BaseServerIndication sender(_logger, BaseServerNameSpace);
    sender.sendIndication(ProvidersStoppedEvent, "", {}, {}, ctx);
}

// ---- indications ----

void QDTBaseServerProvider::authorizeFilter(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                            const CmpiCpp::CmpiObjectPath&, const std::string&)
{
    // The filter hooks only make sure the instances exist; they accept every filter.
    _ensureInstances();
}

bool QDTBaseServerProvider::mustPoll(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                     const CmpiCpp::CmpiObjectPath&)
{
    _ensureInstances();
    // False: no polling is asked for; alerts come from the worker and from SendTestIndication.
    return false;
}

void QDTBaseServerProvider::activateFilter(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                           const CmpiCpp::CmpiObjectPath&, bool)
{
    _ensureInstances();
}

void QDTBaseServerProvider::deactivateFilter(const CmpiCpp::CmpiContext&, const CMPISelectExp*, const std::string&,
                                             const CmpiCpp::CmpiObjectPath&, bool)
{
    _ensureInstances();
}

void QDTBaseServerProvider::enableIndications(const CmpiCpp::CmpiContext&)
{
    // Atomic, because the worker and method calls read it from other CIMOM threads.
    _indicationsEnabled.store(true);
}

void QDTBaseServerProvider::disableIndications(const CmpiCpp::CmpiContext&)
{
    _indicationsEnabled.store(false);
}

}  // namespace QDT
