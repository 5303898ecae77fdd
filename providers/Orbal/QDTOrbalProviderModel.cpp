// The array provider's construction and destruction, and the build of the
// model: per controller the snapshot priming, the fixed instances, the pool,
// the initiator SAS ports and the three builders; then the provider-wide
// collection of the array systems.
#include "QDTOrbalProvider.h"

#include "QDTUtil.h"
#include "QDT_OLArrayController.h"
#include "QDT_OLArrayControllerLocation.h"
#include "QDT_OLArrayControllerPhysicalPackage.h"
#include "QDT_OLArrayControllerPhysicalPackageArrayController.h"
#include "QDT_OLArrayControllerPhysicalPackageArrayControllerLocation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLArraySystemArrayController.h"
#include "QDT_OLArraySystemDAPort.h"
#include "QDT_OLArraySystemFirmware.h"
#include "QDT_OLArraySystemISASPort.h"
#include "QDT_OLArraySystemISASSCSIProtocolEndpoint.h"
#include "QDT_OLArraySystemLocation.h"
#include "QDT_OLArraySystemPortController.h"
#include "QDT_OLArraySystemPrimordialPool.h"
#include "QDT_OLArraySystemSCSIProtocolController.h"
#include "QDT_OLArraySystemSCSIProtocolEndpoint.h"
#include "QDT_OLArraySystemStoragePool.h"
#include "QDT_OLComputerSystemArraySystem.h"
#include "QDT_OLComputerSystemPortController.h"
#include "QDT_OLDAPort.h"
#include "QDT_OLDAPortSCSIProtocolEndpoint.h"
#include "QDT_OLFirmware.h"
#include "QDT_OLFirmwareArraySystem.h"
#include "QDT_OLISASPort.h"
#include "QDT_OLISASPortISASSCSIProtocolEndpoint.h"
#include "QDT_OLISASSCSIProtocolEndpoint.h"
#include "QDT_OLPhysicalPackage.h"
#include "QDT_OLPhysicalPackageArrayControllerPhysicalPackage.h"
#include "QDT_OLPhysicalPackageArraySystem.h"
#include "QDT_OLPhysicalPackageArraySystemLocation.h"
#include "QDT_OLPhysicalPackagePortController.h"
#include "QDT_OLPortController.h"
#include "QDT_OLPortControllerISASPort.h"
#include "QDT_OLPrimordialPool.h"
#include "QDT_OLPrimordialPoolStorageCapabilities.h"
#include "QDT_OLPrimordialPoolStoragePool.h"
#include "QDT_OLProduct.h"
#include "QDT_OLProductPhysicalPackage.h"
#include "QDT_OLSCSIProtocolController.h"
#include "QDT_OLSCSIProtocolEndpoint.h"
#include "QDT_OLSCSIProtocolEndpointSCSIProtocolController.h"
#include "QDT_OLStorageCapabilities.h"
#include "QDT_OLStorageGroupHostedCollection.h"
#include "QDT_OLStoragePool.h"
#include "QDT_OLStoragePoolStorageCapabilities.h"
#include "QDT_OLStorageSpecificCollection.h"
#include "QDT_OLStorageSpecificCollectionArraySystem.h"

namespace QDT {

namespace {

// The only storage pool of a controller: its array "1" holds every Data and
// Spare drive.
constexpr const char* PoolArrayID = "1";

// Owns the instances made but not yet taken by the collection; when a
// constructor throws, frees them, associations (made after their ends) first.
struct PendingInstances {
    // Holds the instances in the order they were made; each association is pushed after both of
    // its ends, so deleting from the back frees an association before the elements it links.
    // _handOver empties this list after each step, so only the instances of a step that threw are
    // still here to be deleted.
    std::vector<CmpiManagedInstance*> list;

    PendingInstances() = default;
    // Copying is deleted because two copies would each delete the same pointers in their
    // destructors.
    PendingInstances(const PendingInstances&) = delete;
    PendingInstances& operator=(const PendingInstances&) = delete;
    ~PendingInstances()
    {
        // Reverse order, so for example a QDT_OLFirmwareArraySystem is deleted before the
        // QDT_OLFirmware and QDT_OLArraySystem it was made from.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            delete *it;
    }
};

// Gives the list size as an int to match the %d in the log format strings.
int sizeOf(const std::vector<CmpiManagedInstance*>& list)
{
    return static_cast<int>(list.size());
}

}  // namespace

// Delegates with the built-in adapter factory; the three-argument constructor lets a caller supply
// its own adapter, as the tests do with a simulated array.
QDTOrbalProvider::QDTOrbalProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : QDTOrbalProvider(broker, logger, &internalOrbalControllerMRAFactory)
{
}

// Builds the whole model during construction, so once construction returns, every request is
// served from a collection that is already filled. The log line "failed to ... getFirstData()" is
// written here, and never later, when no controller is found.
QDTOrbalProvider::QDTOrbalProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                   const AdapterFactory& adapterFactory)
    : CmpiCpp::CmpiProvider(broker), _collection(logger)
{
    // The broker is registered with QDTUtil before any instance is made, because instances can
    // fetch it back from there, as the test's NotADiskDrive does.
    QDTUtil::setBroker(broker);
    _logger = logger;
    // The mutex is set up before the model is built; both the catch block and the destructor
    // release it again.
    pthread_mutex_init(&_mutex, nullptr);
    _heartbeatEnabled = QDTUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");
    try {
        // Order matters: the sessions and the adapter have to exist before
        // _cmpiManagedInstanceFactory asks the adapter for its controllers.
        _physloc = std::make_unique<PhyslocSessions>();
        _internalOLControllerMRA.reset(adapterFactory(_logger));
        _cmpiManagedInstanceFactory();
    } catch (...) {
        // The members go in reverse order: the adapter (its threads joined
        // first), the sessions, then the collection with what it took.
        pthread_mutex_destroy(&_mutex);
        throw;
    }
}

// The adapter is reset first and the sessions next, both while the collection still holds every
// instance. The collection member is destroyed only after this body has run.
QDTOrbalProvider::~QDTOrbalProvider()
{
    _logger.info("dxtor() unloading provider");
    _internalOLControllerMRA.reset();
    _physloc.reset();
    pthread_mutex_destroy(&_mutex);
    // The collection deletes every managed instance as it goes.
}

// Moves every pointer in the step's list into the collection in list order, and that order is the
// one the tests read back through classOrder.
void QDTOrbalProvider::_handOver(std::vector<CmpiManagedInstance*>& newInstances)
{
    for (CmpiManagedInstance*& instance : newInstances) {
        CmpiManagedInstance* taken = instance;
        // The slot is nulled before createInstance is called, so PendingInstances never deletes an
        // instance already passed to the collection, even when the call throws.
        instance = nullptr;
        _collection.createInstance(taken);
    }
    // Emptying the list means the next builder starts from nothing; the "managedInstances size"
    // log after each hand-over reads 0.
    newInstances.clear();
}

// Reads the controller's current physical disks, logical disks and enclosures into the caller's
// vectors. It stores each disk's and enclosure's current paths, and each logical disk's member
// disks, as their "last" values. It then saves the three lists as the controller's last lists, so
// the stored state equals the data the model is about to be built from.
void QDTOrbalProvider::_primeLastSnapshots(OrbalController* controller, std::vector<OrbalPhysicalDisk>& disks,
                                           std::vector<OrbalLogicalDisk>& logicalDisks,
                                           std::vector<OrbalEnclosure>& enclosures)
{
    disks = controller->getAllPhysicalDisks();
    logicalDisks = controller->getAllLogicalDisks();
    _logger.info("all logicals right after getFirst: %d", static_cast<int>(logicalDisks.size()));
    _logger.info("all physicals right after getFirst: %d", static_cast<int>(disks.size()));
    // The paths are stored into the elements of `disks`, so the list saved at the next step
    // already carries them.
    for (size_t j = 0; j < disks.size(); ++j) {
        std::vector<OrbalPhysicalPath> paths = disks[j].getPaths();
        _logger.info("previous paths for physical right after getFirst %d: %d", static_cast<int>(j),
                     static_cast<int>(paths.size()));
        disks[j].setLastAllPhysicalPaths(paths);
    }
    // This is saved only after the loop, so every stored disk carries its last paths.
    controller->setLastAllPhysicalDisks(disks);

    for (size_t k = 0; k < logicalDisks.size(); ++k) {
        // The count logged here is the one from before this pass; it is replaced two lines further
        // on.
        _logger.info("previous physicals for logical right after getFirst %d: %d", static_cast<int>(k),
                     static_cast<int>(logicalDisks[k].getLastAllPhysicalDisks().size()));
        // Members are resolved against the disks read above, not read again from the controller.
        std::vector<OrbalPhysicalDisk> members = logicalDisks[k].logicalToAllPhysicals(disks);
        logicalDisks[k].setLastAllPhysicalDisks(members);
    }
    controller->setLastLogicalDisks(logicalDisks);

    enclosures = controller->getAllEnclosures();
    for (size_t l = 0; l < enclosures.size(); ++l) {
        std::vector<OrbalPhysicalPath> paths = enclosures[l].getPaths();
        _logger.info("previous paths for enclosure right after getFirst %d: %d", static_cast<int>(l),
                     static_cast<int>(paths.size()));
        enclosures[l].setLastAllPhysicalPaths(paths);
    }
    controller->setLastAllEnclosures(enclosures);

    // The counters are marked as consumed at their current values, next to the controller data
    // read at this moment; together they mark this snapshot as already seen.
    controller->setConsumedDiskVectorCount(controller->getDiskVectorCount());
    controller->setLastOLData(controller->getOLData());
    controller->setConsumedControllerDataCount(controller->getControllerDataCount());
}

// Walks the adapter's controllers from getFirstData through getNextData, numbering them n = 1, 2,
// and so on. For each one it primes the snapshots, makes the fixed instances, the pool and the SAS
// port rows, and then runs the enclosure, physical-disk and logical-disk builders, handing each
// step over to the collection. The provider-wide collection and its links to every array system
// are made last.
void QDTOrbalProvider::_cmpiManagedInstanceFactory()
{
    _logger.info("_cmpiManagedInstanceFactory");
    // A missing adapter is handled the same way as an adapter with no controller: the error is
    // logged once, the loop never runs, and the return below skips the provider-wide instances.
    OrbalController* controller = _internalOLControllerMRA ? _internalOLControllerMRA->getFirstData() : nullptr;
    if (!controller)
        _logger.error("failed to _internalOLControllerMRA::getFirstData()");

    std::vector<QDT_OLArraySystem*> arraySystems;
    // Declared outside the loop and never cleared, so the cage paths gathered for controller 1 are
    // still in the list when controller 2 is built.
    std::vector<DriveCagePath> driveCagePaths;
    // Owns every instance made but not yet handed over; if a constructor or builder throws, its
    // destructor frees them.
    PendingInstances pending;
    std::vector<CmpiManagedInstance*>& newInstances = pending.list;

    // n goes into the keys: controller 2's storage pool gets an InstanceID ending in "-2-1".
    for (int n = 1; controller; ++n, controller = _internalOLControllerMRA->getNextData(controller)) {
        std::vector<OrbalPhysicalDisk> disks;
        std::vector<OrbalLogicalDisk> logicalDisks;
        std::vector<OrbalEnclosure> enclosures;
        // Priming comes first, so the getOLData call below reads the same data that was just
        // stored as last.
        _primeLastSnapshots(controller, disks, logicalDisks, enclosures);
        const OrbalControllerData data = controller->getOLData();
        OrbalController* const c = controller;
        auto& made = newInstances;

        // The fixed instances, in the collection's order.
        auto* system = _newElement<QDT_OLArraySystem>(made, n, c);
        // Array systems are kept for the association loop at the end; the collection owns them
        // from the next hand-over on.
        arraySystems.push_back(system);
        _newAssociation<QDT_OLComputerSystemArraySystem>(made, Orbal::computerSystem, system);
        auto* package = _newElement<QDT_OLPhysicalPackage>(made, n, c);
        _newAssociation<QDT_OLPhysicalPackageArraySystem>(made, package, system);
        auto* firmware = _newElement<QDT_OLFirmware>(made, n, c);
        _newAssociation<QDT_OLFirmwareArraySystem>(made, firmware, system);
        _newAssociation<QDT_OLArraySystemFirmware>(made, system, firmware);
        auto* portController = _newElement<QDT_OLPortController>(made, n, c);
        _newAssociation<QDT_OLArraySystemPortController>(made, system, portController);
        _newAssociation<QDT_OLPhysicalPackagePortController>(made, package, portController);
        _newAssociation<QDT_OLComputerSystemPortController>(made, Orbal::computerSystem, portController);
        auto* product = _newElement<QDT_OLProduct>(made, n, c);
        _newAssociation<QDT_OLProductPhysicalPackage>(made, product, package);
        auto* systemLocation = _newElement<QDT_OLArraySystemLocation>(made, n, c);
        _newAssociation<QDT_OLPhysicalPackageArraySystemLocation>(made, package, systemLocation);
        auto* arrayController = _newElement<QDT_OLArrayController>(made, n, c);
        _newAssociation<QDT_OLArraySystemArrayController>(made, system, arrayController);
        auto* controllerPackage = _newElement<QDT_OLArrayControllerPhysicalPackage>(made, n, c);
        _newAssociation<QDT_OLArrayControllerPhysicalPackageArrayController>(made, controllerPackage,
                                                                               arrayController);
        _newAssociation<QDT_OLPhysicalPackageArrayControllerPhysicalPackage>(made, package, controllerPackage);
        auto* controllerLocation = _newElement<QDT_OLArrayControllerLocation>(made, n, c);
        _newAssociation<QDT_OLArrayControllerPhysicalPackageArrayControllerLocation>(made, controllerPackage,
                                                                                       controllerLocation);
        auto* port = _newElement<QDT_OLDAPort>(made, n, c);
        _newAssociation<QDT_OLArraySystemDAPort>(made, system, port);
        auto* endpoint = _newElement<QDT_OLSCSIProtocolEndpoint>(made, n, c);
        _newAssociation<QDT_OLArraySystemSCSIProtocolEndpoint>(made, system, endpoint);
        _newAssociation<QDT_OLDAPortSCSIProtocolEndpoint>(made, port, endpoint);
        auto* scsiController = _newElement<QDT_OLSCSIProtocolController>(made, n, c);
        _newAssociation<QDT_OLArraySystemSCSIProtocolController>(made, system, scsiController);
        _newAssociation<QDT_OLSCSIProtocolEndpointSCSIProtocolController>(made, endpoint, scsiController);
        auto* primordialPool = _newElement<QDT_OLPrimordialPool>(made, n, c);
        // The primordial pool's capabilities have no array identifier (a new array's is "Undefined").
        OrbalPZTArray rawArray;
        // An empty ID keys the primordial capabilities by the controller alone:
        // "QDT_OLStorageCapabilities-1" rather than the pool's "QDT_OLStorageCapabilities-1-1".
        rawArray.setArrayID("");
        auto* primordialCapabilities = _newElement<QDT_OLStorageCapabilities>(made, n, rawArray, c);
        _newAssociation<QDT_OLPrimordialPoolStorageCapabilities>(made, primordialPool, primordialCapabilities);
        _newAssociation<QDT_OLArraySystemPrimordialPool>(made, system, primordialPool);

        // The storage pool over the Data and Spare drives.
        OrbalPZTArray array;
        array.setArrayID(PoolArrayID);
        std::vector<OrbalPhysicalDisk> dataDisks, spareDisks;
        // Disks with any configuration other than Data or Spare join neither list, so an
        // unconfigured disk is linked to no pool.
        for (const OrbalPhysicalDisk& disk : disks) {
            if (disk.getConfiguration() == diskConfigData)
                dataDisks.push_back(disk);
            else if (disk.getConfiguration() == diskConfigSpare)
                spareDisks.push_back(disk);
        }
        array.setLastDataDisks(dataDisks);
        array.setLastSpareDisks(spareDisks);
        // A single-array list for the physical-disk builder; the pool and its capabilities below
        // are made from this same array.
        std::vector<OrbalPZTArray> arrays{array};
        auto* pool = _newElement<QDT_OLStoragePool>(made, n, array, c);
        auto* poolCapabilities = _newElement<QDT_OLStorageCapabilities>(made, n, array, c);
        _newAssociation<QDT_OLStoragePoolStorageCapabilities>(made, pool, poolCapabilities);
        _newAssociation<QDT_OLArraySystemStoragePool>(made, system, pool);
        _newAssociation<QDT_OLPrimordialPoolStoragePool>(made, primordialPool, pool, c);
        // Pairs the pool with its array ID ("1"), which is the form the builders receive pools in.
        std::vector<PoolEntry> pools{PoolEntry{pool->getArrayID(), pool}};

        // The controller's own SAS ports.
        std::vector<QDT_OLISASSCSIProtocolEndpoint*> initiatorEndpoints;
        std::vector<std::string> portNames;
        // Port rows are made only when getOLPorts returns 0; a portless controller gets none, and
        // its disk builder gets no initiators.
        if (data.getOLPorts(portNames) == 0) {
            for (const std::string& portName : portNames) {
                // Six rows per port, in the order of the test's PortRows; three ports give
                // eighteen rows.
                auto* sasPort = _newElement<QDT_OLISASPort>(made, n, c, portName);
                _newAssociation<QDT_OLArraySystemISASPort>(made, system, sasPort);
                auto* initiator = _newElement<QDT_OLISASSCSIProtocolEndpoint>(made, n, c, portName);
                _newAssociation<QDT_OLArraySystemISASSCSIProtocolEndpoint>(made, system, initiator);
                _newAssociation<QDT_OLISASPortISASSCSIProtocolEndpoint>(made, sasPort, initiator);
                _newAssociation<QDT_OLPortControllerISASPort>(made, portController, sasPort);
                initiatorEndpoints.push_back(initiator);
            }
        }
        // The fixed and port rows go to the collection before any builder runs, so a builder that
        // throws leaves only its own instances to PendingInstances.
        _handOver(newInstances);

        std::vector<DiskPath> spareDiskPaths, nonSpareDiskPaths;
        _logger.info("managedInstances size %d:", sizeOf(newInstances));
        _logger.info("before _createAllEnclosureInstances");
        // The builders take non-const references, so each gets a copy and the originals stay as
        // they were for later steps; the serial names are taken from the original vector.
        std::vector<OrbalEnclosure> enclosuresCopy = enclosures;
        _createAllEnclosureInstances(n, c, system, package, enclosuresCopy, OrbalSerialNames(enclosures),
                                     driveCagePaths, newInstances);
        _logger.info("managedInstances size %d:", sizeOf(newInstances));
        _handOver(newInstances);
        _logger.info("managedInstances size %d:", sizeOf(newInstances));

        _logger.info("before _createAllPhysicalDiskInstances");
        _logger.info("spare disk path size: %d", static_cast<int>(spareDiskPaths.size()));
        _logger.info("non spare disk path size: %d", static_cast<int>(nonSpareDiskPaths.size()));
        std::vector<OrbalPhysicalDisk> disksCopy = disks;
        const OrbalSerialNames diskSerials(disks);
        std::vector<PoolEntry> poolsCopy = pools;
        std::vector<DriveCagePath> driveCagePathsCopy = driveCagePaths;
        std::vector<QDT_OLISASSCSIProtocolEndpoint*> initiatorEndpointsCopy = initiatorEndpoints;
        // Fills spareDiskPaths and nonSpareDiskPaths; the size logs before and after this call
        // show how many it added.
        _createAllPhysicalDiskInstances(n, c, disksCopy, diskSerials, system, poolsCopy, arrays, driveCagePathsCopy,
                                        initiatorEndpointsCopy, spareDiskPaths, nonSpareDiskPaths, newInstances);
        _logger.info("after _createAllPhysicalDiskInstances");
        _logger.info("spare disk path size: %d", static_cast<int>(spareDiskPaths.size()));
        _logger.info("non spare disk path size: %d", static_cast<int>(nonSpareDiskPaths.size()));
        _logger.info("managedInstances size %d:", sizeOf(newInstances));
        _handOver(newInstances);
        _logger.info("managedInstances size %d:", sizeOf(newInstances));

        _logger.info("before _createAllLogicalDiskInstances");
        _logger.info("spare disk path size: %d", static_cast<int>(spareDiskPaths.size()));
        _logger.info("non spare disk path size: %d", static_cast<int>(nonSpareDiskPaths.size()));
        std::vector<OrbalLogicalDisk> logicalDisksCopy = logicalDisks;
        std::vector<DiskPath> spareCopy = spareDiskPaths, nonSpareCopy = nonSpareDiskPaths;
        // Reset from the original, because the physical-disk builder may have changed the previous
        // copy.
        poolsCopy = pools;
        _createAllLogicalDiskInstances(n, c, logicalDisksCopy, diskSerials, system, scsiController, poolsCopy,
                                       spareCopy, nonSpareCopy, newInstances);
        _logger.info("after _createAllLogicalDiskInstances");
        _logger.info("managedInstances size %d:", sizeOf(newInstances));
        _logger.info("spare disk path size: %d", static_cast<int>(spareDiskPaths.size()));
        _logger.info("non spare disk path size: %d", static_cast<int>(nonSpareDiskPaths.size()));
        _handOver(newInstances);

        // Called once per controller, after all of that controller's instances are in the
        // collection.
        _onControllerInstancesCreated();
    }

    // With no controller at all, not even the storage collection is made.
    if (arraySystems.empty())
        return;
    // One collection is shared by all controllers, with one
    // QDT_OLStorageSpecificCollectionArraySystem per system, so two controllers give 1 collection
    // and 2 links.
    auto* collection = _newElement<QDT_OLStorageSpecificCollection>(newInstances);
    _newAssociation<QDT_OLStorageGroupHostedCollection>(newInstances, Orbal::computerSystem, collection);
    for (QDT_OLArraySystem* system : arraySystems)
        _newAssociation<QDT_OLStorageSpecificCollectionArraySystem>(newInstances, collection, system);
    _handOver(newInstances);
}

}  // namespace QDT
