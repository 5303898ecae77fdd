// The array provider's way to the array controllers of the server. The
// provider core creates one with internalOrbalControllerMRAFactory, asks for
// the first controller with getFirstData and for each further one with
// getNextData, and keeps the controller pointers for its whole life.
//
// The controllers are discovered once, in getFirstData; each is built, read
// for the first time, given its first snapshots and handed to the event
// monitor, whose reader thread keeps it up to date from then on. The adapter
// owns the monitor, the part-number store and every controller it handed
// out; deleting it stops the monitor's threads before any controller goes.
#ifndef INTERNAL_ORBAL_CONTROLLER_MRA_H
#define INTERNAL_ORBAL_CONTROLLER_MRA_H

#include "DataStore.h"
#include "Logger.h"
#include "OrbalController.h"
#include "OrbalDiscoverer.h"
#include "OrbalEventMonitor.h"
#include "PhyslocSessions.h"

#include <cstdint>
#include <memory>
#include <vector>

class InternalOrbalControllerMRA {
public:
    // Opens the part-number store "QDT_PCIPartNumber"; its QDT::DataStoreError
    // passes to the caller. settings reach the event monitor.
    explicit InternalOrbalControllerMRA(Logger& logger, OrbalEventMonitorSettings settings = {});
    InternalOrbalControllerMRA(const InternalOrbalControllerMRA&) = delete;
    InternalOrbalControllerMRA& operator=(const InternalOrbalControllerMRA&) = delete;
    virtual ~InternalOrbalControllerMRA();

    // Discovers the controllers and returns the first, read; null when there
    // is none. Called once, first.
    OrbalController* getFirstData();
    // The controller after previous in discovery order, read; null after the last.
    OrbalController* getNextData(OrbalController* previous);

    // Whether the monitor has significant events of the controller that no
    // update has taken in yet.
    bool controllerNeedsRescan(OrbalController* controller);
    // Updates the controller now, on the caller's thread: OrbalController's
    // UpdateDone or UpdateFailed. Safe beside the reader thread: updates of
    // one controller run one at a time.
    int rescanController(OrbalController* controller);

    // Stops the event monitor's broker and reader threads for good; the
    // controllers stay, with the data they last read. For a CIMOM that is
    // terminating the plug-in: the provider goes on answering from them.
    void stopMonitorThreads() { _eventMonitor->stopThreads(); }

    // The controllers handed out so far, in that order.
    std::vector<OrbalController*> getControllers() const { return _eventMonitor->copyControllers(); }

private:
    // Builds, reads and registers the controller of discovery entry index;
    // null (after logging missing) when there is no such entry or memory ran out.
    OrbalController* _buildController(uint64_t index, const char* missing);
    // The provider core's first snapshots of a controller just read. The
    // first controller also gets the last paths of its enclosures and disks.
    static void _primeLastSnapshots(OrbalController& controller, bool first);

    Logger _logger;
    OrbalDiscoverer _discoverer;
    QDT::PhyslocSessions _physloc;
    std::unique_ptr<QDT::DataStore> _partNumberStore;
    std::vector<OrbalController*> _controllers;  // owned; appended under the monitor's list lock
    std::unique_ptr<OrbalEventMonitor> _eventMonitor;
};

// A new adapter over the caller's logger; null when memory runs out.
InternalOrbalControllerMRA* internalOrbalControllerMRAFactory(Logger& logger);

#endif
