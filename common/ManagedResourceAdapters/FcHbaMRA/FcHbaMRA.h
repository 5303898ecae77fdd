// The Fibre Channel HBA adapter: the server's Fibre Channel adapters found
// through the SNIA HBA API, each described by an FcHbaAdapter, and grouped
// into cards by their shared serial number.
//
// An FcHbaMRA serves one call of getRealAdaptersArray (or a getFirstData /
// getNextData walk); the adapters it makes belong to the caller, who deletes
// them. It holds one load of the HBA API library while it lives. One thread
// uses it at a time.
#ifndef FC_HBA_MRA_H
#define FC_HBA_MRA_H

#include <cstdint>
#include <memory>
#include <vector>

#include "DataStore.h"
#include "FcHbaAdapter.h"
#include "FcHbaGrouping.h"
#include "FcHbaTexts.h"
#include "Logger.h"

enum FcHbaAdapterStatusEnum {
    FcHbaAdapterRefreshed = 0,
    FcHbaAdapterRefreshFailed = 1,
    FcHbaAdapterNotAllocated = 2,
};

class FcHbaMRA {
public:
    // Opens the part-number store (its DataStoreError leaves the constructor),
    // loads the HBA API library and counts the adapters.
    explicit FcHbaMRA(Logger& logger);
    virtual ~FcHbaMRA();
    FcHbaMRA(const FcHbaMRA&) = delete;
    FcHbaMRA& operator=(const FcHbaMRA&) = delete;

    // A new adapter of index 0, read; null when there is none. status: the
    // refresh's result, or 2 when no adapter could be made.
    FcHbaAdapter* getFirstData(FcHbaAdapterStatusEnum& status);
    // The adapter of the index after previous's; null, with status as it was,
    // past the last.
    FcHbaAdapter* getNextData(FcHbaAdapter* previous, FcHbaAdapterStatusEnum& status);

    // Makes and reads every adapter into adapters (in index order) and, when
    // two adapters share a serial number, sets grouped and replaces groups
    // with one list per card. With no adapter it logs "There is no FC card!"
    // and leaves all three as they were.
    void getRealAdaptersArray(std::vector<std::vector<FcHbaAdapter*>>& groups, std::vector<FcHbaAdapter*>& adapters,
                              bool& grouped);
    // The number of groups the last getRealAdaptersArray built.
    int getRealAdapterNum() const { return _groupCount; }

    uint32_t getAdapterCount() const { return _adapterCount; }

private:
    FcHbaAdapter* _makeAdapter(int index, FcHbaAdapterStatusEnum& status);

    Logger _logger;
    uint32_t _adapterCount = 0;
    int _groupCount = 0;
    std::vector<std::vector<FcHbaAdapter*>> _groups;  // not owned
    bool _sameSerialNumber = false;
    std::unique_ptr<QDT::DataStore> _partNumberStore;
    bool _libraryLoaded = false;
};

#endif
