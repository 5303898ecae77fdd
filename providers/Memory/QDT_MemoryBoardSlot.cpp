#include "QDT_MemoryBoardSlot.h"

#include "CimValues.h"
#include "MemoryLocations.h"
#include "QDTPhysloc.h"
#include "QDTUtil.h"

namespace QDT {

using Record = MemoryMRAMemBoardSlotObject;

QDT_MemoryBoardSlot::QDT_MemoryBoardSlot(Logger& logger, const std::string& nameSpace, int index,
                                         const Record& record)
    : _nameSpace(nameSpace), _index(index), _record(record)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_MemoryBoardSlot::~QDT_MemoryBoardSlot()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_MemoryBoardSlot::getClassName()
{
    return ClassName;
}

void QDT_MemoryBoardSlot::getDisplayName(std::string& name) const
{
    physloc_t code;
    if (_record.getPhysLoc(code) == 0)
        name = "Memory Board Slot " + QDTPhysloc::physlocToHWLocation(code);
    else
        name = "Memory Board Slot Unknown [instance id:" + std::to_string(_index) + "]";
    name += Memory::onProcessor(_record);
}

CmpiCpp::CmpiObjectPath QDT_MemoryBoardSlot::getPath()
{
    CmpiCpp::CmpiObjectPath path = Memory::localPath(_nameSpace, ClassName);
    path.addKey("CreationClassName", ClassName);
    path.addKey("Tag", Memory::uniqueID(ClassName, Memory::codeOr(_record, &Record::getPhysLoc), _index));
    return path;
}

CmpiCpp::CmpiInstance QDT_MemoryBoardSlot::getInstance()
{
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), path);
    std::string display;
    getDisplayName(display);
    unsigned short number = 0;
    const bool numbered = _record.getNumber(number) == 0;
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("Number", CmpiCpp::CmpiData(numbered ? number : static_cast<unsigned short>(0)));
    instance.addProperty("Tag", path.getKey("Tag"));
    for (const char* name : {"Name", "Caption", "ElementName", "Description"})
        instance.addProperty(name, display);
    if (!numbered) {
        instance.addProperty("ConnectorType", Memory::cimArray(std::vector<unsigned short>{1}));
        instance.addProperty("OtherTypeDescription", display);
    }
    instance.addProperty("ConnectorLayout",
                         CmpiCpp::CmpiData(Memory::valueOr<unsigned short>(_record, &Record::getConnectorLayout, 1)));
    instance.addProperty("ConnectorGender", CmpiCpp::CmpiData(static_cast<unsigned short>(3)));
    instance.addProperty("ConnectorDescription", display);
    instance.addProperty("SupportsHotPlug", CmpiCpp::CmpiData(false));
    instance.addProperty("OtherIdentifyingInfo", display);
    instance.addProperty("HealthState",
                         CmpiCpp::CmpiData(Memory::valueOr<unsigned short>(_record, &Record::getSlotHealthState, 0)));
    Memory::addStatusPair(instance, _logger, "MemoryMRAMemBoardSlotObject", _record,
                          &Record::getSlotOperationalStatus, &Record::getSlotStatusDescriptions);
    return instance;
}

}  // namespace QDT
