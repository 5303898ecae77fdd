// One memory-module socket ("QDT_MemoryModuleSlot"), from a copy of its
// record taken when the object is built. The index is the socket's place on
// its board; the tag falls back to it when the location code yields no
// location items or another socket has the same code.
#ifndef QDT_MEMORY_QDT_MEMORYMODULESLOT_H
#define QDT_MEMORY_QDT_MEMORYMODULESLOT_H

#include <string>

#include "MemoryElements.h"
#include "MemoryMRAMemModuleSlotObject.h"

namespace QDT {

class QDT_MemoryModuleSlot : public MemoryTaggedElement<MemoryMRAMemModuleSlotObject> {
public:
    static constexpr const char* ClassName = "QDT_MemoryModuleSlot";

    QDT_MemoryModuleSlot(Logger& logger, const std::string& nameSpace, int index, const MemoryMRAMemModuleSlotObject& record,
                         bool codeShared = false);

    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace QDT

#endif
