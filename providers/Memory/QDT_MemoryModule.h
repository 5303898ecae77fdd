// One memory module ("QDT_MemoryModule") in its socket, from a copy of the
// socket record taken when the object is built. The index is the socket's
// place on its board; the tag falls back to it when the location code
// yields no location items or another module has the same code.
#ifndef QDT_MEMORY_QDT_MEMORYMODULE_H
#define QDT_MEMORY_QDT_MEMORYMODULE_H

#include <string>

#include "MemoryElements.h"
#include "MemoryMRAMemModuleSlotObject.h"

namespace QDT {

class QDT_MemoryModule : public MemoryAlertedElement<MemoryMRAMemModuleSlotObject> {
public:
    static constexpr const char* ClassName = "QDT_MemoryModule";

    QDT_MemoryModule(Logger& logger, const std::string& nameSpace, int index, const MemoryMRAMemModuleSlotObject& record,
                     bool codeShared = false);

    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace QDT

#endif
