// Where one memory-module socket is ("QDT_MemoryModuleSlotLocation"), from
// a copy of its record taken when the object is built. The index is the
// socket's place on its board; the name falls back to it when the location
// code yields no location items or another socket has the same code.
#ifndef QDT_MEMORY_QDT_MEMORYMODULESLOTLOCATION_H
#define QDT_MEMORY_QDT_MEMORYMODULESLOTLOCATION_H

#include <string>

#include "MemoryElements.h"
#include "MemoryMRAMemModuleSlotObject.h"

namespace QDT {

class QDT_MemoryModuleSlotLocation : public MemorySlotLocation<MemoryMRAMemModuleSlotObject> {
public:
    static constexpr const char* ClassName = "QDT_MemoryModuleSlotLocation";

    QDT_MemoryModuleSlotLocation(Logger& logger, const std::string& nameSpace, int index, const MemoryMRAMemModuleSlotObject& record,
                                 bool codeShared = false);

private:
    unsigned short _tagKind() const override;
};

}  // namespace QDT

#endif
