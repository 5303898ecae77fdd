/*
 * Describes where one memory-module socket is. The shared slot-location base does all the work;
 * this class gives only its name prefix and its tag kind.
 */
#include "QDT_MemoryModuleSlotLocation.h"

namespace QDT {

QDT_MemoryModuleSlotLocation::QDT_MemoryModuleSlotLocation(Logger& logger, const std::string& nameSpace, int index,
                                                           const MemoryMRAMemModuleSlotObject& record, bool codeShared)
    : MemorySlotLocation(logger, nameSpace, ClassName, index, record, codeShared, "Memory Module Socket Location ")
{
}

unsigned short QDT_MemoryModuleSlotLocation::_tagKind() const
{
    // Every socket gets kind 8, unlike board slot locations, whose kind depends on the numbering
    // flag.
    return 8;
}

}  // namespace QDT
