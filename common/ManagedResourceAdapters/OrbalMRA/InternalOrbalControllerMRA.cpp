/*
 * Hands out the server's array controllers one at a time. getFirstData runs discovery, and both
 * getFirstData and getNextData go through _buildController. _buildController turns one discovery
 * entry into a controller: it registers the controller's address with the event monitor, reads the
 * controller once, primes its last snapshots and appends it to the monitor's list. The monitor
 * holds pointers to the adapter's _controllers vector and part-number store, so the destructor
 * resets the monitor before it deletes any controller. A controller's InstanceID is its discovery
 * index, and getNextData finds the next entry from it.
 */
#include "InternalOrbalControllerMRA.h"

#include <climits>
#include <new>
#include <utility>

namespace {

constexpr const char* kPartNumberStoreName = "QDT_PCIPartNumber";

// Builds a logger by assigning from the caller's and appending ":InternalOrbalControllerMRA" to
// its log source; the tests look for that suffix in the output.
Logger adapterLogger(Logger& logger)
{
    Logger own;
    own = logger;
    own.appendLogSource(":InternalOrbalControllerMRA");
    return own;
}

}  // namespace

InternalOrbalControllerMRA::InternalOrbalControllerMRA(Logger& logger, OrbalEventMonitorSettings settings)
    : _logger(adapterLogger(logger))
{
    _logger.info("cxtor()");
    // The store is opened before the monitor is made because the monitor is given the raw store
    // pointer.
    _partNumberStore.reset(QDT::makeDataStore(kPartNumberStoreName));
    _eventMonitor =
        std::make_unique<OrbalEventMonitor>(_logger, &_controllers, _partNumberStore.get(), std::move(settings));
}

InternalOrbalControllerMRA::~InternalOrbalControllerMRA()
{
    _logger.info("dxtor()");
    // The monitor's threads are joined here, before any controller they update goes.
    _eventMonitor.reset();
    for (OrbalController* controller : _controllers)
        delete controller;
    _controllers.clear();
    // The store, the physical-location references and the discoverer follow as members.
}

OrbalController* InternalOrbalControllerMRA::getFirstData()
{
    _logger.info("getFirstData()");
    // Any nonzero result from discover ends the sequence before a controller is built or
    // registered, so no monitor thread starts.
    if (_discoverer.discover() != 0) {
        _logger.info("nothing to discover");
        return nullptr;
    }
    return _buildController(0, "nothing to discover");
}

OrbalController* InternalOrbalControllerMRA::getNextData(OrbalController* previous)
{
    _logger.info("getNextData()");
    // InstanceID + 1 is the next discovery index: controller 0 leads to entry 1. next == 0 catches
    // the wrap of an InstanceID at UINT64_MAX, and INT_MAX bounds the index because the discoverer
    // takes an int.
    const uint64_t next = previous != nullptr ? previous->getOLData().getInstanceID() + 1 : 0;
    if (previous == nullptr || next == 0 || next > INT_MAX) {
        _logger.info("no next");
        return nullptr;
    }
    return _buildController(next, "no next");
}

OrbalController* InternalOrbalControllerMRA::_buildController(uint64_t index, const char* missing)
{
    // index is at most INT_MAX here, since getFirstData passes 0 and getNextData checks the bound,
    // so the cast keeps the value.
    const int entry = static_cast<int>(index);
    const char* node = _discoverer.get_controller_devicenode(entry);
    const char* lun = _discoverer.get_controller_lunaddress(entry);
    // A missing entry ends the sequence. The caller picks the message, so getFirstData logs
    // "nothing to discover" and getNextData logs "no next".
    if (node == nullptr || lun == nullptr) {
        _logger.info("%s", missing);
        return nullptr;
    }
    try {
        OrbalControllerAddress address;
        address.set_lunaddress(lun);
        address.set_device_node(node);
        // Registered before the first update, which takes in the registration.
        _eventMonitor->addController(address);
        auto controller = std::make_unique<OrbalController>(_logger);
        OrbalControllerData data;
        data.setInstanceID(index, address);
        // A controller that cannot be read is handed out all the same, with
        // the data given and empty pages.
        controller->updateAll(_eventMonitor.get(), data, _partNumberStore.get());
        // Only discovery entry 0 gets the fuller priming with enclosure and disk paths.
        _primeLastSnapshots(*controller, index == 0);
        // The controller joins the monitor's list only after its first read and priming. From then
        // on the reader thread may update it.
        _eventMonitor->appendController(controller.get());
        // Ownership passes to _controllers, which appendController fills through the pointer the
        // monitor was given; the destructor deletes it.
        return controller.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void InternalOrbalControllerMRA::_primeLastSnapshots(OrbalController& controller, bool first)
{
    // The current data becomes the last data, so a first comparison by the provider core finds no
    // change.
    controller.setLastOLData(controller.getOLData());
    std::vector<OrbalLogicalDisk> drives = controller.getAllLogicalDisks();
    // For the first controller, the enclosures and physical disks get their current paths as their
    // last paths before anything is stored or attached.
    if (first) {
        std::vector<OrbalEnclosure> enclosures = controller.getAllEnclosures();
        for (OrbalEnclosure& enclosure : enclosures)
            enclosure.setLastAllPhysicalPaths(enclosure.getPaths());
        controller.setLastAllEnclosures(enclosures);
        // These disks are not stored as the last disks: the provider core does that.
        std::vector<OrbalPhysicalDisk> disks = controller.getAllPhysicalDisks();
        for (OrbalPhysicalDisk& disk : disks)
            disk.setLastAllPhysicalPaths(disk.getPaths());
        // The logical disks are given the primed copies, so the physical disks under each drive
        // carry their last paths.
        for (OrbalLogicalDisk& drive : drives)
            drive.setLastAllPhysicalDisks(drive.logicalToAllPhysicals(disks));
    } else {
        // Other controllers attach freshly fetched physical disks, whose last paths are not primed
        // here.
        for (OrbalLogicalDisk& drive : drives)
            drive.setLastAllPhysicalDisks(drive.logicalToAllPhysicals(controller.getAllPhysicalDisks()));
    }
    // drives is moved in only after every logical disk has its physical disks attached.
    controller.setLastLogicalDisks(std::move(drives));
}

bool InternalOrbalControllerMRA::controllerNeedsRescan(OrbalController* controller)
{
    // A nonzero answer from the monitor for this controller's address means it has events that no
    // update has taken in yet.
    return _eventMonitor->controller_needs_rescan(controller->getOLData().get_controller_address()) != 0;
}

int InternalOrbalControllerMRA::rescanController(OrbalController* controller)
{
    // The controller's current data is the base of the update, and updateAll's result is returned
    // as it is.
    return controller->updateAll(_eventMonitor.get(), controller->getOLData(), _partNumberStore.get());
}

// Only std::bad_alloc is caught. A part-number store that cannot be opened still throws
// QDT::DataStoreError to the caller.
InternalOrbalControllerMRA* internalOrbalControllerMRAFactory(Logger& logger)
{
    try {
        return new InternalOrbalControllerMRA(logger);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
