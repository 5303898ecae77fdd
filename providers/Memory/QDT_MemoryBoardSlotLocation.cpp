/*
 * Describes where one memory board's slot is. The shared slot-location base does the work; this
 * class adds only its name prefix and its tag kind.
 */
#include "QDT_MemoryBoardSlotLocation.h"

#include "MemoryMRA.h"

namespace QDT {

QDT_MemoryBoardSlotLocation::QDT_MemoryBoardSlotLocation(Logger& logger, const std::string& nameSpace, int index,
                                                         const MemoryMRAMemBoardSlotObject& record, bool codeShared)
    : MemorySlotLocation(logger, nameSpace, ClassName, index, record, codeShared, "Memory Board Slot Location ")
{
}

// The numbering flag is queried on every call, so its current value picks 13 or 9.
unsigned short QDT_MemoryBoardSlotLocation::_tagKind() const
{
    // boards numbered by processor, or by board
    return gMem_UseProcessorNumbers() ? 13 : 9;
}

}  // namespace QDT
