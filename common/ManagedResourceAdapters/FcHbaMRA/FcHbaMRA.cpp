/*
 * Loads the HBA API library and counts the adapters. Each FcHbaAdapter is made by reading it with
 * updateAll and then locating it with loadPCISlotInfo against the shared part-number store.
 * getFirstData and getNextData walk the indices one adapter at a time. getRealAdaptersArray makes
 * all of them, collects their serial numbers and turns groupBySerialNumber's index groups into
 * groups of adapter pointers.
 */
#include "FcHbaMRA.h"

#include <cstdio>
#include <new>

#include "QDTFcHbaApi.h"

namespace {

const char* const PartNumberStoreName = "QDT_PCIPartNumber";

}  // namespace

FcHbaMRA::FcHbaMRA(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":FcHbaMRA");
    _logger.info("ctor()");
    _logger.info("HBA API Library version is %d", static_cast<int>(HBA_GetVersion()));
    // The store is opened before the library is loaded. A DataStoreError leaving the constructor
    // therefore leaves no load that the destructor, which never runs, would have to free.
    _partNumberStore.reset(QDT::makeDataStore(PartNumberStoreName));
    _logger.info("Calling HBA_LoadLibrary()...");
    if (HBA_LoadLibrary() != HBA_STATUS_OK) {
        // With the load failed, _libraryLoaded stays false so the destructor frees nothing, and a
        // count of zero makes every lookup answer that there is no adapter.
        _adapterCount = 0;
        _logger.warn("Could not load HBA library");
        return;
    }
    _libraryLoaded = true;
    _adapterCount = HBA_GetNumberOfAdapters();
    _sameSerialNumber = false;
    _logger.info("Found %d Adapters", static_cast<int>(_adapterCount));
}

FcHbaMRA::~FcHbaMRA()
{
    _logger.info("dxtor()");
    // The adapters made hold loads of their own.
    if (_libraryLoaded)
        HBA_FreeLibrary();
}

FcHbaAdapter* FcHbaMRA::_makeAdapter(int index, FcHbaAdapterStatusEnum& status)
{
    std::unique_ptr<FcHbaAdapter> adapter;
    try {
        adapter.reset(new FcHbaAdapter(_logger));
    } catch (const std::bad_alloc& failure) {
        _logger.error("unable to new FcHbaAdapter object, bad_alloc:%s", failure.what());
        status = FcHbaAdapterNotAllocated;
        return nullptr;
    }
    adapter->adapterNumber = index;
    status = adapter->updateAll() == 0 ? FcHbaAdapterRefreshed : FcHbaAdapterRefreshFailed;
    // Runs after updateAll because the location lookup uses the name and node WWN that the refresh
    // read. An adapter whose refresh failed is still looked up, with whatever texts it holds.
    adapter->loadPCISlotInfo(_partNumberStore.get());
    return adapter.release();
}

FcHbaAdapter* FcHbaMRA::getFirstData(FcHbaAdapterStatusEnum& status)
{
    status = FcHbaAdapterRefreshed;
    if (_adapterCount == 0)
        return nullptr;
    return _makeAdapter(0, status);
}

FcHbaAdapter* FcHbaMRA::getNextData(FcHbaAdapter* previous, FcHbaAdapterStatusEnum& status)
{
    if (!previous || previous->adapterNumber < 0)
        return nullptr;
    // A negative number was rejected above, and widening before adding keeps the sum from
    // overflowing even for the largest int.
    const uint64_t next = static_cast<uint64_t>(previous->adapterNumber) + 1;
    if (next >= _adapterCount)
        return nullptr;
    return _makeAdapter(static_cast<int>(next), status);
}

void FcHbaMRA::getRealAdaptersArray(std::vector<std::vector<FcHbaAdapter*>>& groups,
                                    std::vector<FcHbaAdapter*>& adapters, bool& grouped)
{
    if (_adapterCount == 0) {
        _logger.error("There is no FC card!");
        return;
    }
    std::vector<FcHbaAdapter*> made;
    std::vector<std::string> serialNumbers;
    for (uint32_t index = 0; index < _adapterCount; ++index) {
        _logger.info("New the %d FC adapter", static_cast<int>(index));
        FcHbaAdapterStatusEnum status = FcHbaAdapterRefreshed;
        FcHbaAdapter* adapter = _makeAdapter(static_cast<int>(index), status);
        // A failed allocation returns at once. The adapters made so far stay in adapters for the
        // caller to delete, and groups and grouped are left untouched.
        if (!adapter) {
            std::fputs("Creating new FC adapter fail\n", stdout);
            return;
        }
        if (status != FcHbaAdapterRefreshed) {
            std::fputs("MRA get returned failed Status!\n", stdout);
            _logger.error("MRA get returned failed Status!");
        }
        adapters.push_back(adapter);
        made.push_back(adapter);
        serialNumbers.push_back(adapter->getSerialNumber());
    }

    const std::vector<std::vector<int>> byCard = groupBySerialNumber(serialNumbers);
    // An empty result means no two known serials matched.
    _sameSerialNumber = !byCard.empty();
    grouped = _sameSerialNumber;
    for (const std::vector<int>& card : byCard) {
        std::vector<FcHbaAdapter*> group;
        for (int index : card)
            group.push_back(made[static_cast<size_t>(index)]);
        _groups.push_back(group);
    }
    _groupCount = static_cast<int>(_groups.size());
    groups = _groups;
}
