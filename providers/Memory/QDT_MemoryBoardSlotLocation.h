// One memory board's slot location ("QDT_MemoryBoardSlotLocation"), from a copy of its board-slot
// record taken when the object is built. The index is the board number; the
// tag falls back to it when the location code yields no location items or
// another board has the same code.
#ifndef QDT_MEMORY_QDT_MEMORYBOARDSLOTLOCATION_H
#define QDT_MEMORY_QDT_MEMORYBOARDSLOTLOCATION_H

#include <string>

#include "MemoryElements.h"
#include "MemoryMRAMemBoardSlotObject.h"

namespace QDT {

class QDT_MemoryBoardSlotLocation : public MemorySlotLocation<MemoryMRAMemBoardSlotObject> {
public:
    static constexpr const char* ClassName = "QDT_MemoryBoardSlotLocation";

    QDT_MemoryBoardSlotLocation(Logger& logger, const std::string& nameSpace, int index, const MemoryMRAMemBoardSlotObject& record,
                                bool codeShared = false);

private:
    unsigned short _tagKind() const override;
};

}  // namespace QDT

#endif
