// One memory board's board ("QDT_MemoryBoard"), from a copy of its board-slot
// record taken when the object is built. The index is the board number; the
// tag falls back to it when the location code yields no location items.
#ifndef QDT_MEMORY_QDT_MEMORYBOARD_H
#define QDT_MEMORY_QDT_MEMORYBOARD_H

#include <atomic>
#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MemoryMRAMemBoardSlotObject.h"

namespace QDT {

class QDT_MemoryBoard : public CmpiManagedInstance {
public:
    static constexpr const char* ClassName = "QDT_MemoryBoard";

    QDT_MemoryBoard(Logger& logger, const std::string& nameSpace, int index, const MemoryMRAMemBoardSlotObject& record);
    ~QDT_MemoryBoard() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The element's display text.
    void getDisplayName(std::string& name) const;
    // What names this board from one build to the next: its class and its
    // location code, or its Tag when it has no code. (Without the maker's
    // BMC the Tag falls back to a number that shifts when an earlier
    // element goes; the code does not.)
    std::string identity() const;
    const MemoryMRAMemBoardSlotObject& record() const { return _record; }

    // Whether the board's failure alert has been sent; the alert logic's own.
    std::atomic<bool> _reported{false};

private:
    std::string _nameSpace;
    Logger _logger;
    int _index;
    MemoryMRAMemBoardSlotObject _record;
};

}  // namespace QDT

#endif
