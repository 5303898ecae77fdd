#include "QDT_MemoryBoardSlotLocation.h"

#include "MemoryLocations.h"
#include "MemoryMRA.h"
#include "QDTPhysloc.h"
#include "QDTUtil.h"

namespace QDT {

using Record = MemoryMRAMemBoardSlotObject;

QDT_MemoryBoardSlotLocation::QDT_MemoryBoardSlotLocation(Logger& logger, const std::string& nameSpace, int index,
                                                         const Record& record)
    : _nameSpace(nameSpace), _index(index), _record(record)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_MemoryBoardSlotLocation::~QDT_MemoryBoardSlotLocation()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_MemoryBoardSlotLocation::getClassName()
{
    return ClassName;
}

CmpiCpp::CmpiObjectPath QDT_MemoryBoardSlotLocation::getPath()
{
    const physloc_t code = Memory::codeOr(_record, &Record::getSlotPhysLoc);
    CmpiCpp::CmpiObjectPath path = Memory::localPath(_nameSpace, ClassName);
    path.addKey("PhysicalPosition", Memory::physlocText(code));
    path.addKey("Name", Memory::uniqueID(ClassName, code, _index));
    return path;
}

CmpiCpp::CmpiInstance QDT_MemoryBoardSlotLocation::getInstance()
{
    const physloc_t code = Memory::codeOr(_record, &Record::getSlotPhysLoc);
    CmpiCpp::CmpiInstance instance =
        CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    const std::string text =
        "Memory Board Slot Location " + QDTPhysloc::physlocToHWLocation(code) + Memory::onProcessor(_record);
    Memory::addLocationProperties(instance, _logger, code, Memory::uniqueID(ClassName, code, _index), text,
                                  // boards numbered by processor, or by board
                                  gMem_UseProcessorNumbers() ? 13 : 9);
    return instance;
}

}  // namespace QDT
