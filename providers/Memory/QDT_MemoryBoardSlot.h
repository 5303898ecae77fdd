// One memory board's slot ("QDT_MemoryBoardSlot"), from a copy of its board-slot
// record taken when the object is built. The index is the board number; the
// tag falls back to it when the location code yields no location items.
#ifndef QDT_MEMORY_QDT_MEMORYBOARDSLOT_H
#define QDT_MEMORY_QDT_MEMORYBOARDSLOT_H

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MemoryMRAMemBoardSlotObject.h"

namespace QDT {

class QDT_MemoryBoardSlot : public CmpiManagedInstance {
public:
    static constexpr const char* ClassName = "QDT_MemoryBoardSlot";

    QDT_MemoryBoardSlot(Logger& logger, const std::string& nameSpace, int index, const MemoryMRAMemBoardSlotObject& record);
    ~QDT_MemoryBoardSlot() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The element's display text.
    void getDisplayName(std::string& name) const;

private:
    std::string _nameSpace;
    Logger _logger;
    int _index;
    MemoryMRAMemBoardSlotObject _record;
};

}  // namespace QDT

#endif
