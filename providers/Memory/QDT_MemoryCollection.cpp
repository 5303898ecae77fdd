/*
 * Publishes the single memory collection and rolls up the memory area's group status from the
 * board and redundancy records copied at construction. Every getInstance calls groupStatus, which
 * passes those copies to the static rollUp. rollUp folds each board's first operational status
 * and, separately, every socket's first status, then combines the two results. It consults the one
 * Memory Guard redundancy set only when the boards end in error, and the value and its text are
 * published as single-element arrays.
 */
#include "QDT_MemoryCollection.h"

#include "CimValues.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const InstanceID = "QKZ:QDT_MemoryCollection:001";
const char* const CollectionName = "Memory Collection";

// The first value of a status list, when the getter delivers one.
template <class Record>
bool firstStatus(const Record& record, unsigned short& first)
{
    std::vector<unsigned short> statuses;
    // A failed getter and an empty list both count as no status, so that element is skipped in the
    // fold.
    if (record.getOperationalStatus(statuses) != 0 || statuses.empty())
        return false;
    first = statuses.front();
    return true;
}

// A board's status folded into the boards' value so far.
unsigned short foldBoard(unsigned short boards, unsigned short status)
{
    // Folding starts from 2 (OK) and any status replaces it. After that, Unknown (0) moves only to
    // Degraded (3) or Error (6), Degraded moves only to Error, and Error stays. A value outside 0,
    // 2, 3 and 6 becomes 0 at the next board. Example: statuses 3 then 2 give 3, and a further 6
    // gives 6.
    switch (boards) {
    case 2:
        return status;
    case 0:
        return status == 3 || status == 6 ? status : 0;
    case 3:
        return status == 6 ? 6 : 3;
    case 6:
        return 6;
    default:
        return 0;
    }
}

// A socket's status folded into the modules' value so far.
unsigned short foldSocket(unsigned short modules, unsigned short status)
{
    // Sockets stop at Degraded: once the value is 3 it stays 3, and from Unknown only a 3 moves
    // it. Any other value becomes 0 at the next socket; for example 2, then 6 gives 6, then any
    // status gives 0.
    switch (modules) {
    case 2:
        return status;
    case 3:
        return 3;
    case 0:
        return status == 3 ? 3 : 0;
    default:
        return 0;
    }
}

}  // namespace

QDT_MemoryCollection::QDT_MemoryCollection(Logger& logger, const std::string& nameSpace, int number,
                                           const MemoryRecords& records)
    : _nameSpace(nameSpace),
      _redundancySets(records.redundancySets),
      _boards(records.boards),
      _systemIsQMG(records.systemIsQMG),
      _number(number)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_MemoryCollection::~QDT_MemoryCollection()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_MemoryCollection::getClassName()
{
    return ClassName;
}

CmpiCpp::CmpiObjectPath QDT_MemoryCollection::getPath()
{
    CmpiCpp::CmpiObjectPath path = Memory::localPath(_nameSpace, ClassName);
    path.addKey("InstanceID", InstanceID);
    return path;
}

CmpiCpp::CmpiInstance QDT_MemoryCollection::getInstance()
{
    const GroupStatus status = groupStatus();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty("Caption", CollectionName);
    instance.addProperty("Description", "Physical memory collection");
    instance.addProperty("ElementName", CollectionName);
    instance.addProperty("InstanceID", InstanceID);
    instance.addProperty("GroupOperationalStatus", Memory::cimArray(std::vector<uint16_t>{status.value}));
    instance.addProperty("GroupStatusDescriptions", Memory::cimArray(std::vector<std::string>{status.text}));
    return instance;
}

QDT_MemoryCollection::GroupStatus QDT_MemoryCollection::groupStatus() const
{
    return rollUp(_boards, _redundancySets, _systemIsQMG);
}

QDT_MemoryCollection::GroupStatus QDT_MemoryCollection::rollUp(
    const std::vector<MemoryMRAMemBoardSlotObject>& boards,
    const std::vector<MemoryMRARedundancySetObject>& redundancySets, bool systemIsQMG)
{
    unsigned short redundancy = 0;
    // Redundancy counts only on a Memory Guard system with exactly one set whose status reads as 2
    // or 3. Zero sets, several sets or a failed read leave it false.
    const bool redundant = systemIsQMG && redundancySets.size() == 1 &&
                           redundancySets.front().getRedundancyStatus(redundancy) == 0 &&
                           (redundancy == 2 || redundancy == 3);

    // status is shared scratch: firstStatus writes it only when it returns true, and only then is
    // it folded.
    unsigned short boardValue = 2, moduleValue = 2, status = 0;
    for (const MemoryMRAMemBoardSlotObject& board : boards) {
        if (firstStatus(board, status))
            boardValue = foldBoard(boardValue, status);
        for (const MemoryMRAMemModuleSlotObject& socket : board.sockets) {
            if (firstStatus(socket, status))
                moduleValue = foldSocket(moduleValue, status);
        }
    }

    const GroupStatus ok{2, "Memory collection status: OK"};
    const GroupStatus degraded{3, "Memory collection status: Degraded"};
    const GroupStatus error{6, "Memory collection status: Error"};
    const GroupStatus unknown{0, "Memory collection status: Unknown"};
    // The board value decides first. OK boards defer to the modules, Unknown boards show only a
    // Degraded module, Degraded boards give Degraded, and Error boards drop to Degraded when
    // redundant. For example, boards at 6 with a redundant set give 3, "Degraded". With no boards
    // both values stay 2 and the result is OK.
    switch (boardValue) {
    case 2:
        return moduleValue == 2 ? ok : moduleValue == 3 ? degraded : unknown;
    case 0:
        return moduleValue == 3 ? degraded : unknown;
    case 3:
        return degraded;
    case 6:
        return redundant ? degraded : error;
    default:
        return unknown;
    }
}

}  // namespace QDT
