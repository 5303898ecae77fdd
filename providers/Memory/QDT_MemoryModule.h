// One memory module ("QDT_MemoryModule") in its socket, from a copy of the
// socket record taken when the object is built. The index is the socket's
// place on its board; the tag falls back to it when the location code
// yields no location items.
#ifndef QDT_MEMORY_QDT_MEMORYMODULE_H
#define QDT_MEMORY_QDT_MEMORYMODULE_H

#include <atomic>
#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MemoryMRAMemModuleSlotObject.h"

namespace QDT {

class QDT_MemoryModule : public CmpiManagedInstance {
public:
    static constexpr const char* ClassName = "QDT_MemoryModule";

    QDT_MemoryModule(Logger& logger, const std::string& nameSpace, int index, const MemoryMRAMemModuleSlotObject& record);
    ~QDT_MemoryModule() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The element's display text.
    void getDisplayName(std::string& name) const;
    // What names this module from one build to the next: its class and its
    // location code, or its Tag when it has no code. (Without the maker's
    // BMC the Tag falls back to a number that shifts when an earlier
    // element goes; the code does not.)
    std::string identity() const;
    const MemoryMRAMemModuleSlotObject& record() const { return _record; }

    // Whether the module's failure alert has been sent; the alert logic's own.
    std::atomic<bool> _reported{false};

private:
    std::string _nameSpace;
    Logger _logger;
    int _index;
    MemoryMRAMemModuleSlotObject _record;
};

}  // namespace QDT

#endif
