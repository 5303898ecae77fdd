#include "QDT_MemoryModuleSlot.h"

#include "CimValues.h"
#include "MemoryLocations.h"
#include "QDTPhysloc.h"
#include "QDTUtil.h"

namespace QDT {

using Record = MemoryMRAMemModuleSlotObject;

QDT_MemoryModuleSlot::QDT_MemoryModuleSlot(Logger& logger, const std::string& nameSpace, int index,
                                           const Record& record)
    : _nameSpace(nameSpace), _index(index), _record(record)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_MemoryModuleSlot::~QDT_MemoryModuleSlot()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_MemoryModuleSlot::getClassName()
{
    return ClassName;
}

void QDT_MemoryModuleSlot::getDisplayName(std::string& name) const
{
    physloc_t code;
    if (_record.getPhysLoc(code) == 0)
        name = "Memory Module " + QDTPhysloc::physlocToHWLocation(code);
    else
        name = "Memory Module Socket Unknown [instance id:" + std::to_string(_index) + "]";
    name += Memory::onProcessor(_record);
}

CmpiCpp::CmpiObjectPath QDT_MemoryModuleSlot::getPath()
{
    CmpiCpp::CmpiObjectPath path = Memory::localPath(_nameSpace, ClassName);
    path.addKey("CreationClassName", ClassName);
    path.addKey("Tag", Memory::uniqueID(ClassName, Memory::codeOr(_record, &Record::getPhysLoc), _index));
    return path;
}

CmpiCpp::CmpiInstance QDT_MemoryModuleSlot::getInstance()
{
    using CmpiCpp::CmpiData;
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), path);
    std::string display;
    getDisplayName(display);
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("Tag", path.getKey("Tag"));
    for (const char* name : {"Name", "Caption", "ElementName", "Description"})
        instance.addProperty(name, display);
    Memory::addWhenDelivered<unsigned short>(instance, "Number", _record, &Record::getSocketNumber);
    instance.addProperty("ConnectorGender", CmpiData(static_cast<unsigned short>(3)));
    instance.addProperty("ConnectorLayout", CmpiData(static_cast<unsigned short>(1)));
    instance.addProperty("ConnectorDescription", display);
    instance.addProperty("HealthState",
                         CmpiData(Memory::valueOr<unsigned short>(_record, &Record::getSlotHealthState, 0)));
    Memory::addStatusPair(instance, _logger, "MemoryModuleMRADataObject", _record, &Record::getSlotOperationalStatus,
                          &Record::getSlotStatusDescriptions);
    return instance;
}

}  // namespace QDT
