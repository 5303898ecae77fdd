// One memory-module socket ("QDT_MemoryModuleSlot"), from a copy of its
// record taken when the object is built. The index is the socket's place on
// its board; the tag falls back to it when the location code yields no
// location items.
#ifndef QDT_MEMORY_QDT_MEMORYMODULESLOT_H
#define QDT_MEMORY_QDT_MEMORYMODULESLOT_H

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MemoryMRAMemModuleSlotObject.h"

namespace QDT {

class QDT_MemoryModuleSlot : public CmpiManagedInstance {
public:
    static constexpr const char* ClassName = "QDT_MemoryModuleSlot";

    QDT_MemoryModuleSlot(Logger& logger, const std::string& nameSpace, int index, const MemoryMRAMemModuleSlotObject& record);
    ~QDT_MemoryModuleSlot() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The element's display text.
    void getDisplayName(std::string& name) const;

private:
    std::string _nameSpace;
    Logger _logger;
    int _index;
    MemoryMRAMemModuleSlotObject _record;
};

}  // namespace QDT

#endif
