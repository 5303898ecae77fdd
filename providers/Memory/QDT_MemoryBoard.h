// One memory board's board ("QDT_MemoryBoard"), from a copy of its board-slot
// record taken when the object is built. The index is the board number; the
// tag falls back to it when the location code yields no location items or
// another board has the same code.
#ifndef QDT_MEMORY_QDT_MEMORYBOARD_H
#define QDT_MEMORY_QDT_MEMORYBOARD_H

#include <string>

#include "MemoryElements.h"
#include "MemoryMRAMemBoardSlotObject.h"

namespace QDT {

class QDT_MemoryBoard : public MemoryAlertedElement<MemoryMRAMemBoardSlotObject> {
public:
    static constexpr const char* ClassName = "QDT_MemoryBoard";

    QDT_MemoryBoard(Logger& logger, const std::string& nameSpace, int index, const MemoryMRAMemBoardSlotObject& record,
                    bool codeShared = false);

    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace QDT

#endif
