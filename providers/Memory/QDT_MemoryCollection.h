// The one memory collection ("QDT_MemoryCollection"), of which every memory
// board and module is a member, with the memory area's group status. The
// status is rolled up on every get from the board and redundancy records the
// build read, kept here as copies, so it reflects the latest build.
#ifndef QDT_MEMORY_QDT_MEMORYCOLLECTION_H
#define QDT_MEMORY_QDT_MEMORYCOLLECTION_H

#include <cstdint>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MemoryRecords.h"

namespace QDT {

class QDT_MemoryCollection : public CmpiManagedInstance {
public:
    static constexpr const char* ClassName = "QDT_MemoryCollection";

    struct GroupStatus {
        uint16_t value;
        std::string text;
    };

    // Keeps copies of the boards, the redundancy sets and the Memory Guard flag of `records`.
    QDT_MemoryCollection(Logger& logger, const std::string& nameSpace, int number, const MemoryRecords& records);
    ~QDT_MemoryCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    GroupStatus groupStatus() const;

    // The roll-up over the boards (their first status, then every socket's)
    // and, for a board in error, the redundancy of the one Memory Guard set.
    static GroupStatus rollUp(const std::vector<MemoryMRAMemBoardSlotObject>& boards,
                              const std::vector<MemoryMRARedundancySetObject>& redundancySets, bool systemIsQMG);

private:
    std::string _nameSpace;
    Logger _logger;
    std::vector<MemoryMRARedundancySetObject> _redundancySets;
    std::vector<MemoryMRAMemBoardSlotObject> _boards;
    bool _systemIsQMG;
    int _number;
};

}  // namespace QDT

#endif
