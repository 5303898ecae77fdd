// What the memory adapters tell of the machine at one moment: the operating
// system's memory extents, the redundancy sets and the boards with their
// sockets, as copies. The provider reads them once per build; every object
// of that build works on these copies, so a build reads the hardware once.
#ifndef QDT_MEMORY_MEMORYRECORDS_H
#define QDT_MEMORY_MEMORYRECORDS_H

#include <functional>
#include <vector>

#include "Logger.h"
#include "MemoryMRAMemBoardSlotObject.h"
#include "MemoryMRAOsMemoryObject.h"
#include "MemoryMRARedundancySetObject.h"

namespace QDT {

struct MemoryRecords {
    std::vector<MemoryMRAOsMemoryObject> osMemory;
    std::vector<MemoryMRARedundancySetObject> redundancySets;
    std::vector<MemoryMRAMemBoardSlotObject> boards;
    // The server has Quorvel Memory Guard (the memory service's flag at load).
    bool systemIsQMG = false;

    // Each adapter made once with `logger` and walked to its end.
    static MemoryRecords read(Logger& logger);
};

// Where a build takes its records from: MemoryRecords::read on the machine, a
// test's own records otherwise.
using MemoryRecordReader = std::function<MemoryRecords(Logger&)>;

}  // namespace QDT

#endif
