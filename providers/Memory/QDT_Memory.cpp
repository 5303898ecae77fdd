/*
 * Builds the one "QDT_Memory" instance for the operating system's memory extent from the adapter
 * record copied at construction. getPath assembles four keys: the class, the system class, the
 * host name and a fixed device ID. getInstance rebuilds that path, adds fixed descriptive and
 * state values, copies each record field the adapter delivers, and pairs the operational status
 * list with its descriptions. Every call reads only the stored copy and the host name, so repeated
 * gets give the same values until the object is rebuilt with a new record.
 */
#include "QDT_Memory.h"

#include <cstdint>
#include <vector>

#include "CimValues.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const SystemMemoryText = "System Memory";

std::string deviceID()
{
    // With ClassName "QDT_Memory" this gives "QKZ:QDT_Memory:000"; the path key and the DeviceID
    // property both use it, so they always agree.
    return std::string("QKZ:") + QDT_Memory::ClassName + ":000";
}

}  // namespace

QDT_Memory::QDT_Memory(Logger& logger, const std::string& nameSpace, const MemoryMRAOsMemoryObject& record)
    : _nameSpace(nameSpace), _record(record)
{
    // The caller's logger is copied and then tagged, so the ":QDT_Memory" suffix stays on this
    // object's copy and the caller's logger keeps its own source.
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_Memory::~QDT_Memory()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_Memory::getClassName()
{
    return ClassName;
}

CmpiCpp::CmpiObjectPath QDT_Memory::getPath()
{
    CmpiCpp::CmpiObjectPath path = Memory::localPath(_nameSpace, ClassName);
    path.addKey("CreationClassName", ClassName);
    path.addKey("SystemCreationClassName", "QDT_ComputerSystem");
    path.addKey("SystemName", QDTUtil::getHostName());
    path.addKey("DeviceID", deviceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_Memory::getInstance()
{
    using Record = MemoryMRAOsMemoryObject;
    using Memory::addWhenDelivered;
    // The instance is created on the path from getPath, so its keys and the matching properties
    // added below carry the same values.
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("SystemName", QDTUtil::getHostName());
    instance.addProperty("SystemCreationClassName", "QDT_ComputerSystem");
    for (const char* name : {"ElementName", "Name", "Caption", "Purpose"})
        instance.addProperty(name, SystemMemoryText);
    instance.addProperty("DeviceID", deviceID());
    instance.addProperty("Description", "Logical system memory");
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
    // addWhenDelivered adds a property only when its getter delivers a value; an undelivered field
    // is left out rather than given a default.
    addWhenDelivered<unsigned short>(instance, "Access", _record, &Record::getAccess);
    addWhenDelivered<unsigned long>(instance, "BlockSize", _record, &Record::getBlockSize);
    addWhenDelivered<unsigned long>(instance, "ConsumableBlocks", _record, &Record::getConsumableBlocks);
    addWhenDelivered<unsigned long>(instance, "NumberOfBlocks", _record, &Record::getNumberOfBlocks);
    addWhenDelivered<unsigned long>(instance, "StartingAddress", _record, &Record::getStartingAddress);
    addWhenDelivered<unsigned long>(instance, "EndingAddress", _record, &Record::getEndingAddress);
    addWhenDelivered<bool>(instance, "Primordial", _record, &Record::getPrimordial);
    addWhenDelivered<bool>(instance, "SequentialAccess", _record, &Record::getSequentialAccess);
    addWhenDelivered<bool>(instance, "Volatile", _record, &Record::getVolatile);

    // HealthState is always added, and the getter's result is not checked, so a failed read leaves
    // the starting 0.
    unsigned short health = 0;
    _record.getHealthState(health);
    instance.addProperty("HealthState", uint16_t(health));

    std::vector<unsigned short> statuses;
    std::vector<std::string> descriptions;
    // A failure from either list getter replaces both lists with one Unknown entry, so the two
    // arrays keep the same length: status 0 paired with "Memory module status: Unknown".
    if (_record.getOperationalStatus(statuses) != 0 || _record.getStatusDescriptions(descriptions) != 0) {
        statuses = {0};
        descriptions = {"Memory module status: Unknown"};
    } else if (statuses.size() != descriptions.size()) {
        _logger.error("MemoryModuleMRADataObject didn't give same number of elements for getOperationStatus (%d "
                      "elements) does not getStatusDescriptions (%d elements)",
                      static_cast<int>(statuses.size()), static_cast<int>(descriptions.size()));
    }
    // The status values are copied element by element into uint16_t before the array is built.
    instance.addProperty("OperationalStatus", Memory::cimArray(std::vector<uint16_t>(statuses.begin(), statuses.end())));
    instance.addProperty("StatusDescriptions", Memory::cimArray(descriptions));
    return instance;
}

}  // namespace QDT
