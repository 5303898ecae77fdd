// One array controller as the provider sees it: an update reads the
// controller into the background data page and flips it into view; readers
// get copies of the current values; the provider core keeps its "last"
// snapshots and consumed counters here; locate-LED requests go through it.
//
// Two data pages: the update fills the background page without a lock, with
// the foreground page as the reference for what it keeps, then publishes the
// new page and the new controller data together under pageLock. Readers copy
// from the foreground page under pageLock, so they see the old page or the
// new one whole and never wait for the controller's commands. Updates of one
// controller run one at a time (updateLock, taken before pageLock and never
// under it), whichever thread asks.
//
// The plain counters tell the provider core that an update happened: each is
// raised only after the update's data are visible, so data read after a
// count are at least as new as that count. A consumed counter is the
// caller's own bookkeeping: it starts at 0xFFFFFFFF and a plain one at 0, so
// the first comparison always differs.
//
// pageLock guards the current data, the page flip and every read of the
// foreground page, the last physical disks and the identify operations;
// snapshotLock the other last snapshots. No operation holds both.
#ifndef ORBAL_CONTROLLER_H
#define ORBAL_CONTROLLER_H

#include "DataStore.h"
#include "Logger.h"
#include "OrbalControllerData.h"
#include "OrbalControllerPrivateData.h"
#include "OrbalEnclosure.h"
#include "OrbalLogicalDisk.h"
#include "OrbalPZTArray.h"
#include "OrbalPhysicalDisk.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <pthread.h>
#include <string>
#include <vector>

class OrbalEventMonitor;

class OrbalController {
public:
    static constexpr int UpdateDone = 0;
    static constexpr int UpdateFailed = 3;

    OrbalController();
    explicit OrbalController(Logger& logger);
    OrbalController(const OrbalController&) = delete;
    OrbalController& operator=(const OrbalController&) = delete;
    virtual ~OrbalController();

    // Reads the controller at data's address and publishes what it read:
    // UpdateDone, or UpdateFailed with the pages, the counters and the
    // snapshots as they were. data carries the controller's InstanceID and
    // address (callers pass a copy of getOLData(); the first update, the data
    // the adapter built). The monitor's bookkeeping decides whether this is a
    // rescan (every command sent again) and learns what a rescan took in;
    // without a monitor every update is a rescan. partNumberStore may be null.
    int updateAll(OrbalEventMonitor* monitor, const OrbalControllerData& data, QDT::DataStore* partNumberStore);

    // ---- Current values, copied from the foreground page -----------------
    OrbalControllerData getOLData() const;
    std::vector<OrbalLogicalDisk> getAllLogicalDisks() const;
    std::vector<OrbalPhysicalDisk> getAllPhysicalDisks() const;
    std::vector<OrbalEnclosure> getAllEnclosures() const;
    void getPZTArrays(std::vector<OrbalPZTArray>& out) const;

    // ---- The provider core's last snapshots, copied in and out whole -----
    void getLastOLData(OrbalControllerData& out) const;
    void setLastOLData(const OrbalControllerData& data);
    void getLastLogicalDisks(std::vector<OrbalLogicalDisk>& out) const;
    void setLastLogicalDisks(std::vector<OrbalLogicalDisk> drives);
    void getLastPZTArrays(std::vector<OrbalPZTArray>& out) const;
    void setLastPZTArrays(const std::vector<OrbalPZTArray>& arrays);
    std::vector<OrbalEnclosure> getLastAllEnclosures() const;
    void setLastAllEnclosures(const std::vector<OrbalEnclosure>& enclosures);
    std::vector<OrbalPhysicalDisk> getLastAllPhysicalDisks() const;
    void setLastAllPhysicalDisks(const std::vector<OrbalPhysicalDisk>& disks);

    // One element of a last snapshot, found as findLogicalDiskInVector,
    // findPhysicalDiskInVector and findEnclosureInVector find it, copied
    // alone under the snapshot's lock: true and out set, or false and out
    // unchanged. The CIM classes look their element up on every request.
    // With index, also the drive's position in the vector (the volume logs it).
    bool getLastLogicalDisk(const std::string& serialNumber, OrbalLogicalDisk& out, int* index = nullptr) const;
    bool getLastPhysicalDisk(const std::string& serialNumber, int enclosureBoxNumber, int bay,
                             OrbalPhysicalDisk& out) const;
    bool getLastEnclosure(unsigned int enclosureBoxNumber, OrbalEnclosure& out) const;

    // ---- Counters -----------------------------------------------------------
    // Successful updates; page flips; successful rescans; configured-array
    // vectors (never raised).
    uint32_t getDiskVectorCount() const { return _diskVectorCount; }
    uint32_t getControllerDataCount() const { return _readyControllerDataCount; }
    uint32_t getPossibleSignificantDiskVectorChangeCount() const { return _possibleSignificantDiskVectorChangeCount; }
    uint32_t getPZTArrayVectorCount() const { return _pztArrayVectorCount; }

    uint32_t getConsumedDiskVectorCount() const { return _consumedDiskVectorCount; }
    void setConsumedDiskVectorCount(uint32_t count) { _consumedDiskVectorCount = count; }
    uint32_t getConsumedControllerDataCount() const { return _consumedControllerDataCount; }
    void setConsumedControllerDataCount(uint32_t count) { _consumedControllerDataCount = count; }
    uint32_t getConsumedPossibleSignificantDiskVectorChangeCount() const
    {
        return _consumedPossibleSignificantDiskVectorChangeCount;
    }
    void setConsumedPossibleSignificantDiskVectorChangeCount(uint32_t count)
    {
        _consumedPossibleSignificantDiskVectorChangeCount = count;
    }
    uint32_t getConsumedPZTArrayVectorCount() const { return _consumedPZTArrayVectorCount; }
    void setConsumedPZTArrayVectorCount(uint32_t count) { _consumedPZTArrayVectorCount = count; }

    // A configured array's data disks followed by its spare disks.
    std::vector<OrbalPhysicalDisk> PZTArrayToPhysicals(const OrbalPZTArray& array) const;

    // ---- Locate LEDs --------------------------------------------------------
    // Blink the disks for duration tenths of a second: 0 when the controller
    // accepted the request, -1 when it did not or when the controller's
    // device node cannot be opened.
    int identifyPhysicalDisks(const std::vector<OrbalPhysicalDisk>& disks, unsigned int duration);
    int identifyAllPhysicalDisks(unsigned int duration);
    int identifyLogicalDisks(const std::vector<OrbalLogicalDisk>& drives, unsigned int duration);

private:
    OrbalControllerPrivateData& _background_page() { return *_pages[_pageIndex & 1]; }
    const OrbalControllerPrivateData& _foreground_page() const { return *_pages[1 - (_pageIndex & 1)]; }
    void _setOLData(const OrbalControllerData& data);
    // Makes the background page, just filled, the foreground one and data the
    // current data, together; the new background page is a copy of it.
    void _flip_private_data(const OrbalControllerData& data);
    int _update(OrbalEventMonitor* monitor, OrbalControllerData& work, QDT::DataStore* partNumberStore);
    // Runs blink on the foreground page with the controller's device open.
    template <typename Blink>
    int _identify(Blink blink);

    mutable pthread_mutex_t _pageLock = PTHREAD_MUTEX_INITIALIZER;
    mutable pthread_mutex_t _snapshotLock = PTHREAD_MUTEX_INITIALIZER;
    pthread_mutex_t _updateLock = PTHREAD_MUTEX_INITIALIZER;
    OrbalControllerData _currentData;
    OrbalControllerData _lastData;
    Logger _logger;
    std::unique_ptr<OrbalControllerPrivateData> _pages[2];
    int _pageIndex = 0;
    std::vector<OrbalPhysicalDisk> _lastPhysicalDisks;
    std::vector<OrbalLogicalDisk> _lastLogicalDisks;
    std::vector<OrbalPZTArray> _lastPZTArrays;
    std::vector<OrbalEnclosure> _lastEnclosures;
    std::atomic<uint32_t> _diskVectorCount{0};
    std::atomic<uint32_t> _consumedDiskVectorCount{0xFFFFFFFF};
    std::atomic<uint32_t> _readyControllerDataCount{0};
    std::atomic<uint32_t> _consumedControllerDataCount{0xFFFFFFFF};
    std::atomic<uint32_t> _pztArrayVectorCount{0};
    std::atomic<uint32_t> _consumedPZTArrayVectorCount{0xFFFFFFFF};
    std::atomic<uint32_t> _possibleSignificantDiskVectorChangeCount{0};
    std::atomic<uint32_t> _consumedPossibleSignificantDiskVectorChangeCount{0xFFFFFFFF};
};

#endif
