// The array provider: the area provider at the bottom of the "QDTOrbal" chain.
// It owns the array adapter, the instance collection and the provider mutex.
// Its constructor primes each controller's last consumed snapshot with what
// the controller shows now and builds the whole model, controller by
// controller: the fixed instances, the initiator SAS ports, then everything
// below the enclosures, the physical drives and the logical drives. Requests
// are answered from the collection; "Identify" goes to the disk drive,
// storage volume or array system its path names.
//
// Threads: requests come on the CIMOM's threads and "PerformWork" on the
// executive's. The mutex (not recursive) is taken before the collection's own
// lock, never after it, and is never held across an up-call to the broker;
// "PerformWork" does not take it, the worker does. The adapter's own threads
// refresh its controllers in the background until cleanup on termination
// stops them.
#ifndef QDT_ORBAL_QDTORBALPROVIDER_H
#define QDT_ORBAL_QDTORBALPROVIDER_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <pthread.h>
#include <string>
#include <utility>
#include <vector>

#include "CmpiIndicationProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "CmpiMethodProvider.h"
#include "CollectionAnsweredProvider.h"
#include "InternalOrbalControllerMRA.h"
#include "Logger.h"
#include "OrbalBuildRecords.h"
#include "OrbalConstants.h"
#include "OrbalElementIdentity.h"
#include "OrbalEnumerationMeter.h"
#include "OrbalPZTArray.h"
#include "PhyslocSessions.h"

namespace QDT {

class QDT_OLArraySystem;
class QDT_OLISASSCSIProtocolEndpoint;
class QDT_OLPhysicalPackage;
class QDT_OLSCSIProtocolController;

class QDTOrbalProvider : public CollectionAnsweredProvider,
                         public CmpiCpp::CmpiIndicationProvider,
                         public CmpiCpp::CmpiMethodProvider {
public:
    // Makes the array adapter; null when it cannot. Production uses
    // internalOrbalControllerMRAFactory; tests give an adapter over
    // simulated controllers.
    using AdapterFactory = std::function<InternalOrbalControllerMRA*(Logger&)>;

    // Logs under the creator's source ("QDTOrbal"), unchanged. A constructor
    // of the model that throws leaves this one with its exception, after
    // everything taken here is released (the adapter with its threads
    // included), so the autostart decorator can try again.
    QDTOrbalProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    QDTOrbalProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, const AdapterFactory& adapterFactory);
    ~QDTOrbalProvider() override;
    QDTOrbalProvider(const QDTOrbalProvider&) = delete;
    QDTOrbalProvider& operator=(const QDTOrbalProvider&) = delete;

    // An enclosure object whose enclosure is gone fails the whole
    // enumeration of its class with status 100; another unreadable object
    // is left out.
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;

    // Never unloaded: the provider lives as long as the process.
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    // When the CIMOM terminates, stops the adapter's threads; the model stays
    // and requests still answer. Otherwise nothing.
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    // The ends that are not ours (the computer system) are fetched from the
    // CIMOM after the provider mutex is released.
    void associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

    // Filters change nothing; enable and disable switch the alerts on and off.
    void authorizeFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                         const CmpiCpp::CmpiObjectPath& path, const std::string& user) override;
    bool mustPoll(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                  const CmpiCpp::CmpiObjectPath& path) override;
    void activateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                        const CmpiCpp::CmpiObjectPath& path, bool firstActivation) override;
    void deactivateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                          const CmpiCpp::CmpiObjectPath& path, bool lastActivation) override;
    void enableIndications(const CmpiCpp::CmpiContext& ctx) override;
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

    // Delivers one uint32: the worker's value for "PerformWork", else the
    // class method's, 17 when no instance of the path serves the method. An
    // instance whose class is not its path's fails with status 6.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

private:
    friend class OrbalProviderTesting;  // the tests read the collection's order
    // The worker's per-controller steps use the builders and the collection.
    friend class OrbalReconciler;
    friend class OrbalWorkerTesting;

    // The collection answers under the provider mutex (enumInstances and
    // associators take it themselves).
    void _answer(const char* operation, const CollectionRequest& request) override;

    static constexpr uint32_t MethodNotServed = 17;

    // One "PerformWork" run (QDTOrbalWorker.cpp); 0, or the first failure
    // of an element once the rest of the run is applied.
    uint32_t _backgroundWorker(const CmpiCpp::CmpiContext& ctx);
    uint32_t _invokeClassMethod(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& method,
                                const CmpiCpp::CmpiArgs& in);
    void _onWorkerPassDone() {}

    // ---- the model build (QDTOrbalProviderModel.cpp) ----

    void _cmpiManagedInstanceFactory();
    void _onControllerInstancesCreated() {}
    // The controller's current state becomes its last consumed snapshot.
    void _primeLastSnapshots(OrbalController* controller, std::vector<OrbalPhysicalDisk>& disks,
                             std::vector<OrbalLogicalDisk>& logicalDisks, std::vector<OrbalEnclosure>& enclosures);
    // Hands the new instances, in order, to the collection and empties the list.
    void _handOver(std::vector<CmpiManagedInstance*>& newInstances);

    // ---- the per-controller builders (QDTOrbalProviderBuilders.cpp) ----
    // Each appends what it makes to newInstances, which the caller owns and
    // later hands to the collection; the collection is only read. The serial
    // names are those of the snapshot the enclosures and disks come from (the
    // members' disks for the logical drives).

    void _createAllEnclosureInstances(int controllerIndex, OrbalController* controller,
                                      QDT_OLArraySystem* arraySystem, QDT_OLPhysicalPackage* controllerPackage,
                                      std::vector<OrbalEnclosure>& enclosures,
                                      const OrbalSerialNames& serials,
                                      std::vector<DriveCagePath>& driveCagePaths,
                                      std::vector<CmpiManagedInstance*>& newInstances);
    void _createAllPhysicalDiskInstances(int controllerIndex, OrbalController* controller,
                                         std::vector<OrbalPhysicalDisk>& disks, const OrbalSerialNames& serials,
                                         QDT_OLArraySystem* arraySystem, std::vector<PoolEntry>& pools,
                                         std::vector<OrbalPZTArray>& arrays,
                                         std::vector<DriveCagePath>& driveCagePaths,
                                         std::vector<QDT_OLISASSCSIProtocolEndpoint*>& initiatorEndpoints,
                                         std::vector<DiskPath>& spareDiskPaths,
                                         std::vector<DiskPath>& nonSpareDiskPaths,
                                         std::vector<CmpiManagedInstance*>& newInstances);
    void _createAllLogicalDiskInstances(int controllerIndex, OrbalController* controller,
                                        std::vector<OrbalLogicalDisk>& logicalDisks,
                                        const OrbalSerialNames& diskSerials, QDT_OLArraySystem* arraySystem,
                                        QDT_OLSCSIProtocolController* scsiController, std::vector<PoolEntry>& pools,
                                        std::vector<DiskPath>& spareDiskPaths,
                                        std::vector<DiskPath>& nonSpareDiskPaths,
                                        std::vector<CmpiManagedInstance*>& newInstances);

    // A new object of class T, appended to newInstances: an element class
    // takes the logger and namespace before args, an association the logger.
    template <class T, class... Args>
    T* _newElement(std::vector<CmpiManagedInstance*>& newInstances, Args&&... args);
    template <class T, class... Args>
    T* _newAssociation(std::vector<CmpiManagedInstance*>& newInstances, Args&&... args);

    Logger _logger;
    // Outlives the collection, whose enclosure objects report to it.
    OrbalEnumerationMeter _enumerationMeter;
    CmpiManagedInstanceCollection _collection;
    // Set by the CIMOM's thread, read by the worker's.
    std::atomic<bool> _indicationsEnabled{false};
    bool _heartbeatEnabled = false;
    pthread_mutex_t _mutex;
    // The physical-location sessions for as long as the adapter needs them.
    std::unique_ptr<PhyslocSessions> _physloc;
    std::unique_ptr<InternalOrbalControllerMRA> _internalOLControllerMRA;
};

template <class T, class... Args>
T* QDTOrbalProvider::_newElement(std::vector<CmpiManagedInstance*>& newInstances, Args&&... args)
{
    std::unique_ptr<T> object(new T(_logger, providerNameSpace, std::forward<Args>(args)...));
    newInstances.push_back(object.get());
    return object.release();
}

template <class T, class... Args>
T* QDTOrbalProvider::_newAssociation(std::vector<CmpiManagedInstance*>& newInstances, Args&&... args)
{
    std::unique_ptr<T> object(new T(_logger, std::forward<Args>(args)...));
    newInstances.push_back(object.get());
    return object.release();
}

}  // namespace QDT

#endif
