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
#include <set>
#include <utility>
#include <vector>

#include "AssociationEnd.h"
#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"
#include "Logger.h"
#include "MemoryRecords.h"
#include "QDTUtil.h"
#include "SharedLocationCodes.h"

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
    void _countLocationCodes();
    void _addBoard(const MemoryMRAMemBoardSlotObject& board, bool talvoren);
    void _addSocket(CmpiManagedInstance* board, int position, const MemoryMRAMemModuleSlotObject& socket,
                    bool talvoren);
    // The numbers of one kind of element handed out in this build: an
    // element keeps its own number when no earlier one took it, else gets the
    // lowest free one, so the fallback of keys stays unique. Numbers are only
    // ever taken, so the lowest free one only grows: found without a rescan.
    class NumberPool {
    public:
        int take(int wanted);

    private:
        std::set<int> _taken;
        int _lowestFree = 0;
    };
    // A Talvoren blade's element belongs to that blade's chassis; the choice
    // stays for the elements after it until another blade is named.
    void _chooseChassis(bool talvoren, unsigned char blade);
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
    AssociationEnd _chassis{[] { return QDTUtil::getChassisPath(); }};
    NumberPool _boardNumbers, _socketNumbers;
    // The codes the boards, the sockets and the modules in them are keyed by.
    // A slot's location is keyed by the slot's own code, which differs from
    // its board's or module's only in the sub-kind: it follows its slot.
    Memory::SharedLocationCodes _boardCodes, _socketCodes, _moduleCodes;
};

}  // namespace QDT

#endif
