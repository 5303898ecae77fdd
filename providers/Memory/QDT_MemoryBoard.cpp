#include "QDT_MemoryBoard.h"

#include "CimValues.h"
#include "MemoryLocations.h"
#include "QDTPhysloc.h"
#include "QDTUtil.h"

namespace QDT {

using Record = MemoryMRAMemBoardSlotObject;

QDT_MemoryBoard::QDT_MemoryBoard(Logger& logger, const std::string& nameSpace, int index, const Record& record)
    : _nameSpace(nameSpace), _index(index), _record(record)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_MemoryBoard::~QDT_MemoryBoard()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_MemoryBoard::getClassName()
{
    return ClassName;
}

void QDT_MemoryBoard::getDisplayName(std::string& name) const
{
    physloc_t code;
    if (_record.getPhysLoc(code) == 0)
        name = "Physical " + QDTPhysloc::physlocToHWLocation(code);
    else if (_index == 0)
        name = "Physical MemoryBoard (System Mainboard)";
    else
        name = "Physical MemoryBoard Unknown [instance id:" + std::to_string(_index) + "]";
    name += Memory::onProcessor(_record);
}

CmpiCpp::CmpiObjectPath QDT_MemoryBoard::getPath()
{
    CmpiCpp::CmpiObjectPath path = Memory::localPath(_nameSpace, ClassName);
    path.addKey("CreationClassName", ClassName);
    path.addKey("Tag", Memory::uniqueID(ClassName, Memory::codeOr(_record, &Record::getPhysLoc), _index));
    return path;
}

std::string QDT_MemoryBoard::identity() const
{
    physloc_t code;
    if (_record.getPhysLoc(code) != 0)
        return Memory::uniqueID(ClassName, BMC_physloc_NULL, _index);
    return std::string(ClassName) + ":" + std::string(reinterpret_cast<const char*>(code.byte), sizeof code.byte);
}

CmpiCpp::CmpiInstance QDT_MemoryBoard::getInstance()
{
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), path);
    std::string display;
    getDisplayName(display);
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("Tag", path.getKey("Tag"));
    for (const char* name : {"Name", "Caption", "ElementName", "Description"})
        instance.addProperty(name, display);
    instance.addProperty("VendorCompatibilityStrings", Memory::cimArray(std::vector<std::string>{"QKZ:MemoryBoard"}));
    instance.addProperty("HostingBoard", CmpiCpp::CmpiData(Memory::valueOr(_record, &Record::getHostingBoard, false)));
    instance.addProperty("Locked", CmpiCpp::CmpiData(Memory::valueOr<unsigned short>(_record, &Record::getLocked, 1)));
    instance.addProperty("NumberOfSockets", CmpiCpp::CmpiData(Memory::valueOr(_record, &Record::getNumberOfSockets, -1)));
    instance.addProperty("RemovalConditions",
                         CmpiCpp::CmpiData(static_cast<unsigned short>(
                             Memory::valueOr(_record, &Record::getRemovalConditions, static_cast<removalConditions>(0)))));
    instance.addProperty("PackageType", CmpiCpp::CmpiData(static_cast<unsigned short>(Memory::valueOr(
                                            _record, &Record::getPackageType, static_cast<packageType>(0)))));
    instance.addProperty("TotalMemory", CmpiCpp::CmpiData(Memory::valueOr(_record, &Record::getTotalMemory, -1)));
    instance.addProperty("AvailableMemory", CmpiCpp::CmpiData(Memory::valueOr(_record, &Record::getAvailableMemory, -1)));
    instance.addProperty("HealthState", CmpiCpp::CmpiData(Memory::valueOr<unsigned short>(_record, &Record::getHealthState, 0)));
    Memory::addStatusPair(instance, _logger, "MemoryBoardMRADataObject", _record, &Record::getOperationalStatus,
                          &Record::getStatusDescriptions);
    return instance;
}

}  // namespace QDT
