#include "QDT_MemoryModule.h"

#include <cstdint>

#include "CimValues.h"
#include "MemoryLocations.h"
#include "QDTPhysloc.h"
#include "QDTUtil.h"

namespace QDT {

using Record = MemoryMRAMemModuleSlotObject;

namespace {

const char* const Unavailable = "unavailable";

std::string textOr(const Record& record, int (Record::*getter)(std::string&) const)
{
    return Memory::valueOr<std::string>(record, getter, Unavailable);
}

}  // namespace

QDT_MemoryModule::QDT_MemoryModule(Logger& logger, const std::string& nameSpace, int index, const Record& record)
    : _nameSpace(nameSpace), _index(index), _record(record)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_MemoryModule::~QDT_MemoryModule()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_MemoryModule::getClassName()
{
    return ClassName;
}

void QDT_MemoryModule::getDisplayName(std::string& name) const
{
    physloc_t code;
    if (_record.getPhysLoc(code) == 0)
        name = "Physical Memory Module " + QDTPhysloc::physlocToHWLocation(code);
    else
        name = "Physical Memory Module Unknown [instance id:" + std::to_string(_index) + "]";
    name += Memory::onProcessor(_record);
}

CmpiCpp::CmpiObjectPath QDT_MemoryModule::getPath()
{
    CmpiCpp::CmpiObjectPath path = Memory::localPath(_nameSpace, ClassName);
    path.addKey("CreationClassName", ClassName);
    path.addKey("Tag", Memory::uniqueID(ClassName, Memory::codeOr(_record, &Record::getPhysLoc), _index));
    return path;
}

std::string QDT_MemoryModule::identity() const
{
    physloc_t code;
    if (_record.getPhysLoc(code) != 0)
        return Memory::uniqueID(ClassName, BMC_physloc_NULL, _index);
    return std::string(ClassName) + ":" + std::string(reinterpret_cast<const char*>(code.byte), sizeof code.byte);
}

CmpiCpp::CmpiInstance QDT_MemoryModule::getInstance()
{
    using Memory::valueOr;
    using CmpiCpp::CmpiData;
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), path);
    std::string display;
    getDisplayName(display);
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("Tag", path.getKey("Tag"));
    for (const char* name : {"Name", "Caption", "Description", "ElementName"})
        instance.addProperty(name, display);
    instance.addProperty("FormFactor", CmpiData(static_cast<unsigned short>(8)));  // DIMM
    // A module that names its clock speaks in MHz; the older cycle time otherwise.
    unsigned int maxSpeed = 0;
    if (_record.getMaxMemSpeed(maxSpeed) == 0) {
        instance.addProperty("MaxMemorySpeed", CmpiData(maxSpeed));
        instance.addProperty("IsSpeedInMhz", CmpiData(true));
        instance.addProperty("Speed", CmpiData(0u));
    } else {
        instance.addProperty("Speed", CmpiData(valueOr(_record, &Record::getSpeed, 0u)));
        instance.addProperty("IsSpeedInMhz", CmpiData(false));
        instance.addProperty("MaxMemorySpeed", CmpiData(0u));
    }
    instance.addProperty("BankLabel", textOr(_record, &Record::getBankLabel));
    instance.addProperty("Model", Unavailable);
    instance.addProperty("SerialNumber", textOr(_record, &Record::getSerialNumber));
    instance.addProperty("PartNumber", textOr(_record, &Record::getPartNumber));
    instance.addProperty("Manufacturer", textOr(_record, &Record::getManufacturer));
    Memory::addWhenDelivered<unsigned int>(instance, "InterleavePosition", _record, &Record::getInterleavePosition);
    Memory::addWhenDelivered<unsigned int>(instance, "PositionInRow", _record, &Record::getPositionInRow);
    instance.addProperty("SKU", Unavailable);
    const uint64_t megabytes = valueOr(_record, &Record::getCapacity, 0ul);
    instance.addProperty("Capacity", CmpiData(megabytes * 1048576u));
    instance.addProperty("DataWidth", CmpiData(valueOr<unsigned short>(_record, &Record::getDataWidth, 0)));
    instance.addProperty("TotalWidth", CmpiData(valueOr<unsigned short>(_record, &Record::getTotalWidth, 0)));
    instance.addProperty("RemovalConditions", CmpiData(static_cast<unsigned short>(valueOr(
                                                  _record, &Record::getRemovalConditions, static_cast<removalConditions>(0)))));
    Memory::addListWhenDelivered(instance, "Spd", _record, &Record::getSpd);
    instance.addProperty("MemoryType", CmpiData(valueOr<unsigned short>(_record, &Record::getMemoryType, 0)));
    instance.addProperty("HealthState", CmpiData(valueOr<unsigned short>(_record, &Record::getHealthState, 0)));
    Memory::addStatusPair(instance, _logger, "MemoryModuleMRADataObject", _record, &Record::getOperationalStatus,
                          &Record::getStatusDescriptions);
    return instance;
}

}  // namespace QDT
