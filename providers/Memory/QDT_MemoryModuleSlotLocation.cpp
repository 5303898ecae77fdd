#include "QDT_MemoryModuleSlotLocation.h"

#include "MemoryLocations.h"
#include "QDTPhysloc.h"
#include "QDTUtil.h"

namespace QDT {

using Record = MemoryMRAMemModuleSlotObject;

QDT_MemoryModuleSlotLocation::QDT_MemoryModuleSlotLocation(Logger& logger, const std::string& nameSpace, int index,
                                                         const Record& record)
    : _nameSpace(nameSpace), _index(index), _record(record)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_MemoryModuleSlotLocation::~QDT_MemoryModuleSlotLocation()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_MemoryModuleSlotLocation::getClassName()
{
    return ClassName;
}

CmpiCpp::CmpiObjectPath QDT_MemoryModuleSlotLocation::getPath()
{
    const physloc_t code = Memory::codeOr(_record, &Record::getSlotPhysLoc);
    CmpiCpp::CmpiObjectPath path = Memory::localPath(_nameSpace, ClassName);
    path.addKey("PhysicalPosition", Memory::physlocText(code));
    path.addKey("Name", Memory::uniqueID(ClassName, code, _index));
    return path;
}

CmpiCpp::CmpiInstance QDT_MemoryModuleSlotLocation::getInstance()
{
    const physloc_t code = Memory::codeOr(_record, &Record::getSlotPhysLoc);
    CmpiCpp::CmpiInstance instance =
        CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    const std::string text =
        "Memory Module Socket Location " + QDTPhysloc::physlocToHWLocation(code) + Memory::onProcessor(_record);
    Memory::addLocationProperties(instance, _logger, code, Memory::uniqueID(ClassName, code, _index), text, 8);
    return instance;
}

}  // namespace QDT
