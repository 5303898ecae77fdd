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

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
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
    // What follows "QKZ:<class>:" in the keys of the three elements one
    // number serves: a board's (socket's) slot, the slot's location, and the
    // board (module) itself. Empty where the element is keyed by its number:
    // its code is shared, absent or yields no location items. No third
    // element for an empty socket. Read once per build: each read of a
    // code's items asks the location library.
    using RecordKeys = std::array<std::optional<std::string>, 3>;
    struct BoardKeys {
        RecordKeys board;
        std::vector<RecordKeys> sockets;
    };
    RecordKeys _keysOf(const MemoryMRAMemBoardSlotObject& board) const;
    RecordKeys _keysOf(const MemoryMRAMemModuleSlotObject& socket) const;
    // The keys of every record, in the order of the boards; holds the numbers
    // made from codes.
    std::vector<BoardKeys> _readKeys();
    void _addBoard(const MemoryMRAMemBoardSlotObject& board, const BoardKeys& keys, bool talvoren);
    void _addSocket(CmpiManagedInstance* board, int position, const MemoryMRAMemModuleSlotObject& socket,
                    const RecordKeys& keys, bool talvoren);
    // The numbers of one kind of element handed out in this build: an
    // element keeps its own number when no earlier one took it, else gets the
    // lowest free one, so the fallback of keys stays unique. An element of a
    // class keyed by its number also takes none that a key made from a code
    // reads as in that class (a board's "QKZ:QDT_MemoryBoard:1"); one keyed
    // by its code takes its number as before.
    //
    // Every number is held before the first is taken, and a number once
    // taken or held stays so: what is not free for a set of number-keyed
    // elements never becomes free again. So each set keeps its own lowest
    // free number, which only grows and is found without a rescan.
    class NumberPool {
    public:
        // A key that reads as a bare number keeps it from the others of its class.
        void hold(const RecordKeys& keys);
        int take(int wanted, const RecordKeys& keys);

    private:
        static constexpr size_t Elements = std::tuple_size<RecordKeys>::value;
        // Bit e set: element e of a record is keyed by its number.
        using NumberKeyed = unsigned;
        static NumberKeyed _numberKeyed(const RecordKeys& keys);
        bool _isFree(int number, NumberKeyed numberKeyed) const;

        std::set<int> _taken;
        std::array<std::set<int>, Elements> _held;
        std::array<int, 1u << Elements> _lowestFree{};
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
