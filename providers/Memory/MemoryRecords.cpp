/*
 * Gathers each memory adapter's records into one MemoryRecords. walk reuses one record and pushes
 * a copy of it per successful call. read makes the three adapters with the caller's logger and
 * adds the memory service's QMG flag.
 */
#include "MemoryRecords.h"

#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"
#include "MemoryOsMemoryMRA.h"
#include "MemoryRedundancySetMRA.h"

namespace QDT {

namespace {

// Every record of an adapter's getFirstData/getNextData walk.
template <class Record, class Adapter>
std::vector<Record> walk(Adapter& adapter)
{
    std::vector<Record> records;
    Record record;
    // A nonzero return from either call ends the walk, so an adapter whose first call fails gives
    // an empty vector.
    for (int more = adapter.getFirstData(false, record); more == 0; more = adapter.getNextData(false, record))
        records.push_back(record);
    return records;
}

}  // namespace

MemoryRecords MemoryRecords::read(Logger& logger)
{
    MemoryRecords records;
    MemoryOsMemoryMRA osMemory(logger);
    MemoryBoardSlotMRA boards(logger);
    MemoryRedundancySetMRA redundancySets(logger);
    records.osMemory = walk<MemoryMRAOsMemoryObject>(osMemory);
    records.boards = walk<MemoryMRAMemBoardSlotObject>(boards);
    records.redundancySets = walk<MemoryMRARedundancySetObject>(redundancySets);
    records.systemIsQMG = gSystemIsQMG;
    return records;
}

}  // namespace QDT
