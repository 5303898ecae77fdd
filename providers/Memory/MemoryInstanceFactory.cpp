/*
 * Turns the memory records into the collection's instances and associations. Redundancy sets, the
 * one memory collection and the OS memory come first, because boards and modules link to them.
 * Then comes each board with its slot and location, and each socket with its slot, location and,
 * when populated, its module. Before anything for a board is added, location codes are counted to
 * find those shared within a class, and every key is read and held in one BMC session. That way
 * the number pools avoid numbers that other elements' own keys read as.
 */
#include "MemoryInstanceFactory.h"

#include <cxxabi.h>

#include "MemoryAssociations.h"
#include "MemoryConstants.h"
#include "MemoryLocations.h"
#include "PhyslocSessions.h"
#include "QDTUtil.h"
#include "QDT_Memory.h"
#include "MemoryMRA.h"
#include "QDT_MemoryBoard.h"
#include "QDT_MemoryBoardSlot.h"
#include "QDT_MemoryBoardSlotLocation.h"
#include "QDT_MemoryCollection.h"
#include "QDT_MemoryModule.h"
#include "QDT_MemoryModuleSlot.h"
#include "QDT_MemoryModuleSlotLocation.h"
#include "QDT_MemoryRedundancySet.h"

namespace QDT {

namespace {

bool isPopulated(const MemoryMRAMemModuleSlotObject& socket)
{
    bool populated = false;
    // populated starts false and stays false unless this call sets it.
    socket.isPopulated(populated);
    return populated;
}

}  // namespace

MemoryInstanceFactory::MemoryInstanceFactory(Logger& logger, const MemoryRecords& records,
                                             CmpiManagedInstanceCollection& collection)
    : _logger(logger), _records(records), _collection(collection)
{
}

void MemoryInstanceFactory::build()
{
    _logger.info("_cmpiManagedInstanceFactory");
    try {
        _addRedundancySets();
        _addMemoryCollection();
        _addSystemMemory();
        // More than one OS memory record stops the build before any board; the system memory
        // already added stays.
        if (_systemMemory.size() > 1)
            throw CmpiCpp::CmpiStatus(100, "QDTMemoryProvider: MemoryOsMemoryMRA returned more than 1 OsMem instance!");
        _addBoards();
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("catch memory exception: %s", status.getMsg().c_str());
    } catch (abi::__forced_unwind&) {
        throw;  // thread cancellation must go on unwinding
    } catch (...) {
        _logger.info("catch on ::memoryprovider\n");
    }
    _logger.info("_cmpiManagedInstanceFactory exit");
}

void MemoryInstanceFactory::_addRedundancySets()
{
    // Sets are numbered from 1 in record order. Boards later join only the first set.
    int number = 1;
    for (const MemoryMRARedundancySetObject& record : _records.redundancySets)
        _redundancySets.push_back(_add<QDT_MemoryRedundancySet>(_logger, Memory::NameSpace, number++, record));
    for (CmpiManagedInstance* set : _redundancySets)
        _add<QDT_HostedMemoryRedundancySet>(QDTUtil::getComputerSystemPath, set);
}

void MemoryInstanceFactory::_addMemoryCollection()
{
    _memoryCollection = _add<QDT_MemoryCollection>(_logger, Memory::NameSpace, 1, _records);
    _add<QDT_HostedMemoryCollection>(QDTUtil::getComputerSystemPath, _memoryCollection);
}

void MemoryInstanceFactory::_addSystemMemory()
{
    for (const MemoryMRAOsMemoryObject& record : _records.osMemory) {
        _systemMemory.push_back(_add<QDT_Memory>(_logger, Memory::NameSpace, record));
        _add<QDT_SystemMemory>(QDTUtil::getComputerSystemPath, _systemMemory.back());
    }
}

void MemoryInstanceFactory::_addBoards()
{
    // The platform does not change during one build: asked once.
    const bool talvoren = !_records.boards.empty() && QDTUtil::isTalvoren(_logger);
    // Counting must come first, because _keysOf and _addBoard both ask whether a code is shared.
    _countLocationCodes();
    // All keys are read and held before any number is taken, so a fallback number never lands on a
    // number another element's own key reads as, whatever the order of the boards.
    const std::vector<BoardKeys> keys = _readKeys();
    for (size_t index = 0; index < _records.boards.size(); ++index)
        _addBoard(_records.boards[index], keys[index], talvoren);
}

void MemoryInstanceFactory::_countLocationCodes()
{
    for (const MemoryMRAMemBoardSlotObject& board : _records.boards) {
        _boardCodes.count(board, &MemoryMRAMemBoardSlotObject::getPhysLoc);
        for (const MemoryMRAMemModuleSlotObject& socket : board.sockets) {
            _socketCodes.count(socket, &MemoryMRAMemModuleSlotObject::getPhysLoc);
            // Only populated sockets count as modules, so an empty socket on a module's code
            // shares that code as a slot but not as a module.
            if (isPopulated(socket))
                _moduleCodes.count(socket, &MemoryMRAMemModuleSlotObject::getPhysLoc);
        }
    }
}

// The entries are, in order: the slot's key (element code), the slot location's key (slot code)
// and the board's. An empty entry marks an element keyed by its number, and a shared board code
// empties all three.
MemoryInstanceFactory::RecordKeys MemoryInstanceFactory::_keysOf(const MemoryMRAMemBoardSlotObject& board) const
{
    using Board = MemoryMRAMemBoardSlotObject;
    if (_boardCodes.shared(board, &Board::getPhysLoc))
        return {"", "", ""};
    const std::string code = Memory::uniqueItems(Memory::codeOr(board, &Board::getPhysLoc));
    return {code, Memory::uniqueItems(Memory::codeOr(board, &Board::getSlotPhysLoc)), code};
}

MemoryInstanceFactory::RecordKeys MemoryInstanceFactory::_keysOf(const MemoryMRAMemModuleSlotObject& socket) const
{
    using Socket = MemoryMRAMemModuleSlotObject;
    const auto items = [&socket](int (Socket::*getter)(physloc_t&) const) {
        return Memory::uniqueItems(Memory::codeOr(socket, getter));
    };
    // A module's code is a populated socket's: shared by modules, it is shared by sockets too.
    const bool slotShared = _socketCodes.shared(socket, &Socket::getPhysLoc);
    // nullopt in the third entry means there is no module, and the pool then leaves that entry out
    // of the number-keyed mask.
    RecordKeys keys{"", "", std::nullopt};
    if (!slotShared)
        keys = {items(&Socket::getPhysLoc), items(&Socket::getSlotPhysLoc), std::nullopt};
    // Take two sockets on one code with only one populated: the slots share the code and are keyed
    // by number, but the module's code is its own, so it is read separately. When the slot code is
    // not shared, the module reuses the slot's key, which was read from the same code.
    if (isPopulated(socket))
        keys[2] = _moduleCodes.shared(socket, &Socket::getPhysLoc) ? ""
                  : slotShared                                      ? items(&Socket::getPhysLoc)
                                                                    : *keys[0];
    return keys;
}

std::vector<MemoryInstanceFactory::BoardKeys> MemoryInstanceFactory::_readKeys()
{
    // Each item read asks the BMC: one session for them all.
    const PhyslocSessions bmc(PhyslocSessions::BmcSession);
    std::vector<BoardKeys> all;
    all.reserve(_records.boards.size());
    for (const MemoryMRAMemBoardSlotObject& board : _records.boards) {
        BoardKeys keys{_keysOf(board), {}};
        // Keys are held board by board in record order and sockets in position order, the same
        // order in which _addBoard consumes them.
        _boardNumbers.hold(keys.board);
        for (const MemoryMRAMemModuleSlotObject& socket : board.sockets) {
            keys.sockets.push_back(_keysOf(socket));
            _socketNumbers.hold(keys.sockets.back());
        }
        all.push_back(std::move(keys));
    }
    return all;
}

void MemoryInstanceFactory::NumberPool::hold(const RecordKeys& keys)
{
    for (size_t element = 0; element < keys.size(); ++element) {
        const std::string& key = keys[element].value_or("");
        // Only a canonical decimal of at most 9 digits counts, which stoi turns into an int
        // without overflow. So "102" is held, while "1-1" and "" are not.
        if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int number = std::stoi(key);
        if (std::to_string(number) == key)  // "01" is no number's text
            _held[element].insert(number);
    }
}

MemoryInstanceFactory::NumberPool::NumberKeyed
MemoryInstanceFactory::NumberPool::_numberKeyed(const RecordKeys& keys)
{
    // Bit i is set when entry i is present and empty, that is, when that element is keyed by its
    // number. A missing module adds no bit.
    NumberKeyed numberKeyed = 0;
    for (size_t element = 0; element < keys.size(); ++element)
        if (keys[element] && keys[element]->empty())
            numberKeyed |= 1u << element;
    return numberKeyed;
}

// A number is free when this pool has not handed it out and no class in which this record is
// number-keyed holds it as another element's own key. Classes where the record keeps its own key
// do not constrain it.
bool MemoryInstanceFactory::NumberPool::_isFree(int number, NumberKeyed numberKeyed) const
{
    if (_taken.count(number))
        return false;
    for (size_t element = 0; element < Elements; ++element)
        if ((numberKeyed & (1u << element)) && _held[element].count(number))
            return false;
    return true;
}

int MemoryInstanceFactory::NumberPool::take(int wanted, const RecordKeys& keys)
{
    const NumberKeyed numberKeyed = _numberKeyed(keys);
    if (!_isFree(wanted, numberKeyed)) {
        // The scan start is cached per mask and only moves up. That holds because held numbers are
        // fixed before any take and taken numbers only grow. For example, with {1} held and 0
        // taken, an all-number-keyed record skips 0 and 1 and gets 2.
        int& lowest = _lowestFree[numberKeyed];
        while (!_isFree(lowest, numberKeyed))
            ++lowest;
        wanted = lowest;
    }
    // Even a record keyed by its own code records its number, so later fallbacks skip it.
    _taken.insert(wanted);
    return wanted;
}

void MemoryInstanceFactory::_chooseChassis(bool talvoren, unsigned char blade)
{
    // _chassis changes only when talvoren is set and the blade is listed. Otherwise it keeps the
    // last choice, so the elements after a listed blade stay with its chassis until another listed
    // blade appears.
    if (talvoren && QDTUtil::existBladeNum(_logger, blade))
        _chassis = AssociationEnd([blade] { return QDTUtil::getChassisPath(blade); });
}

void MemoryInstanceFactory::_addBoard(const MemoryMRAMemBoardSlotObject& record, const BoardKeys& keys,
                                      bool talvoren)
{
    // Stays null if the slot code cannot be read, since the call's status is ignored.
    physloc_t code = BMC_physloc_NULL;
    record.getSlotPhysLoc(code);
    // A byte of 255 counts as 0. For example, slot code 7A-FF-FF-01-FF-FF-FF-01 wants 1 + 10·0 +
    // 100·1 = 101. When gIs_VQ212e_VQ214e is set, byte 4 is left out.
    auto counted = [&code](int byte) { return code.byte[byte] == 255 ? 0 : code.byte[byte]; };
    // The VQ212e and VQ214e blades number their boards without the blade.
    const int number = _boardNumbers.take(counted(3) + (gIs_VQ212e_VQ214e ? 0 : 10 * counted(4)) + 100 * counted(7),
                                          keys.board);

    // The same sharing test _keysOf used; each element gets it so that its key falls back to the
    // index.
    const bool codeShared = _boardCodes.shared(record, &MemoryMRAMemBoardSlotObject::getPhysLoc);
    auto* slot = _add<QDT_MemoryBoardSlot>(_logger, Memory::NameSpace, number, record, codeShared);
    auto* location = _add<QDT_MemoryBoardSlotLocation>(_logger, Memory::NameSpace, number, record, codeShared);
    _add<QDT_MemoryBoardSlotElementLocation>(slot, location);
    auto* board = _add<QDT_MemoryBoard>(_logger, Memory::NameSpace, number, record, codeShared);
    _add<QDT_MemberOfMemoryCollection>(_memoryCollection, board);
    if (!_redundancySets.empty())
        _add<QDT_MemberOfMemoryRedundancySet>(_redundancySets.front(), board);
    _chooseChassis(talvoren, code.byte[4]);
    _add<QDT_SystemMemoryBoard>(_chassis, board);
    // A board byte of 255 gets no system-board-slot link.
    if (code.byte[3] != 255)
        _add<QDT_SystemMemoryBoardSlot>(_chassis, slot);
    _add<QDT_MemoryBoardInSlot>(slot, board);
    // keys.sockets lines up with record.sockets because _readKeys pushed one entry per socket in
    // this order.
    for (size_t position = 0; position < record.sockets.size(); ++position)
        _addSocket(board, static_cast<int>(position), record.sockets[position], keys.sockets[position], talvoren);
}

void MemoryInstanceFactory::_addSocket(CmpiManagedInstance* board, int position,
                                       const MemoryMRAMemModuleSlotObject& socket, const RecordKeys& keys,
                                       bool talvoren)
{
    physloc_t code;
    // Thrown before any of this socket's instances exist. build catches it, so this socket, the
    // rest of this board and every later board are skipped.
    if (socket.getPhysLoc(code) != 0)
        throw CmpiCpp::CmpiStatus(100, "QDTMemoryProvider: MemoryModuleSlot MRA failed to return physical location!");
    // The socket wants its position on the board. The pool moves it when that number is taken, so
    // positions that repeat across boards still give distinct numbers.
    const int number = _socketNumbers.take(position, keys);
    const bool codeShared = _socketCodes.shared(socket, &MemoryMRAMemModuleSlotObject::getPhysLoc);
    auto* slot = _add<QDT_MemoryModuleSlot>(_logger, Memory::NameSpace, number, socket, codeShared);
    auto* location = _add<QDT_MemoryModuleSlotLocation>(_logger, Memory::NameSpace, number, socket, codeShared);
    _add<QDT_MemoryModuleSlotElementLocation>(slot, location);
    _add<QDT_MemoryModuleSlotOnBoard>(board, slot);
    if (!isPopulated(socket))
        return;
    // A module's sharing is judged among modules only, so an empty socket on the same code does
    // not force the module onto a number.
    auto* module = _add<QDT_MemoryModule>(_logger, Memory::NameSpace, number, socket,
                                          _moduleCodes.shared(socket, &MemoryMRAMemModuleSlotObject::getPhysLoc));
    _addRealization(module);
    _add<QDT_MemberOfMemoryCollection>(_memoryCollection, module);
    // The socket's own code can move the chassis choice, and the new choice then also holds for
    // later boards.
    _chooseChassis(talvoren, code.byte[4]);
    _add<QDT_SystemMemoryModule>(_chassis, module);
    _add<QDT_MemoryModuleInSlot>(slot, module);
}

void MemoryInstanceFactory::_addRealization(CmpiManagedInstance* module)
{
    // build rejects more than one system memory before boards are added, so back() is the only one
    // when present.
    if (!_systemMemory.empty())
        _add<QDT_RealizesMemoryModule>(module, _systemMemory.back());
}

}  // namespace QDT
