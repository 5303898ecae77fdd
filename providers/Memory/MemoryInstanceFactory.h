// Builds every managed instance of the memory plug-in from one reading of
// the memory adapters, into a collection the caller then serves. The
// collection order is the creation order: redundancy sets and their hosting,
// the memory collection and its hosting, the system memory, then per board
// its slot, board, sockets and modules with their associations.
//
// An error while building (a CMPI status or anything else) is logged and
// stops the build; what was added so far stays and is served.
#ifndef QDT_MEMORY_MEMORYINSTANCEFACTORY_H
#define QDT_MEMORY_MEMORYINSTANCEFACTORY_H

#include <memory>
#include <utility>
#include <vector>

#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"
#include "Logger.h"
#include "MemoryRecords.h"

namespace QDT {

class QDT_MemoryCollection;

class MemoryInstanceFactory {
public:
    MemoryInstanceFactory(Logger& logger, const MemoryRecords& records, CmpiManagedInstanceCollection& collection);

    void build();

private:
    void _addRedundancySets();
    void _addMemoryCollection();
    void _addSystemMemory();
    void _addBoards();
    // A module realizes the system memory; without one there is nothing to
    // realize, and the module stands alone.
    void _addRealization(CmpiManagedInstance* module);

    // Hands a new object to the collection and gives it back, now owned there.
    template <class Instance, class... Args>
    Instance* _add(Args&&... args)
    {
        auto instance = std::make_unique<Instance>(std::forward<Args>(args)...);
        Instance* const held = instance.get();
        _collection.createInstance(instance.release());
        return held;
    }

    Logger& _logger;
    const MemoryRecords& _records;
    CmpiManagedInstanceCollection& _collection;
    std::vector<CmpiManagedInstance*> _redundancySets;
    QDT_MemoryCollection* _memoryCollection = nullptr;
    std::vector<CmpiManagedInstance*> _systemMemory;
};

}  // namespace QDT

#endif
