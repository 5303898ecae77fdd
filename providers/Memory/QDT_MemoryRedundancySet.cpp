/*
 * Builds the CIM object path and instance of one memory redundancy set from a record copied at
 * construction. getPath keys the path by an InstanceID made from the set's number. getInstance
 * builds on that path, adds four fixed text properties, and then adds the record's values through
 * its getters. lastAlertedStatus is a single process-wide atomic that these methods never read or
 * write.
 */
#include "QDT_MemoryRedundancySet.h"

#include <cstdio>

#include "CimValues.h"
#include "QDTUtil.h"

namespace QDT {

// Being atomic, it can be read and stored from any thread without a lock; it starts at 2.
std::atomic<unsigned short> QDT_MemoryRedundancySet::lastAlertedStatus{2};

QDT_MemoryRedundancySet::QDT_MemoryRedundancySet(Logger& logger, const std::string& nameSpace, int number,
                                                 const MemoryMRARedundancySetObject& record)
    : _nameSpace(nameSpace), _number(number)
{
    // The member is a copy of the caller's logger, so the ":" and class name appended next tag
    // only this object's lines.
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
    _record = record;
}

QDT_MemoryRedundancySet::~QDT_MemoryRedundancySet()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_MemoryRedundancySet::getClassName()
{
    return ClassName;
}

std::string QDT_MemoryRedundancySet::_instanceID() const
{
    char number[16];
    // "%03d" pads to three digits: number 7 gives "007" and the InstanceID
    // "QKZ:QDT_MemoryRedundancySet:007"; larger numbers print in full, and 16 bytes hold any int
    // with its sign and terminator.
    snprintf(number, sizeof number, "%03d", _number);
    return std::string("QKZ:") + ClassName + ":" + number;
}

CmpiCpp::CmpiObjectPath QDT_MemoryRedundancySet::getPath()
{
    CmpiCpp::CmpiObjectPath path = Memory::localPath(_nameSpace, ClassName);
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_MemoryRedundancySet::getInstance()
{
    using Record = MemoryMRARedundancySetObject;
    using Memory::addListWhenDelivered;
    using Memory::addWhenDelivered;
    // Built on getPath(), so the key and the InstanceID property below always carry the same text.
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty("Caption", "Memory Redundancy Set");
    instance.addProperty("Description", "Memory Redundancy Set for Quorvel Memory Guard");
    instance.addProperty("ElementName", "Memory Redundancy Set");
    instance.addProperty("InstanceID", _instanceID());
    // From here on every property is drawn from the copied record through its getter; the fixed
    // ones above do not depend on it.
    addWhenDelivered<unsigned int>(instance, "OperatingSpeed", _record, &Record::getOperatingSpeed);
    addWhenDelivered<unsigned int>(instance, "AvailableMemory", _record, &Record::getAvailableMemory);
    addWhenDelivered<unsigned int>(instance, "TotalMemory", _record, &Record::getTotalMemory);
    addListWhenDelivered(instance, "ConfigurationsAvailable", _record, &Record::getConfigurationsAvailable);
    addWhenDelivered<std::string>(instance, "TargetConfiguration", _record, &Record::getTargetConfiguration);
    addWhenDelivered<unsigned short>(instance, "RedundancyStatus", _record, &Record::getRedundancyStatus);
    addWhenDelivered<std::string>(instance, "CurrentConfiguration", _record, &Record::getCurrentConfiguration);
    addListWhenDelivered(instance, "TypeOfSet", _record, &Record::getTypeOfSet);
    addListWhenDelivered(instance, "OtherTypeOfSet", _record, &Record::getOtherTypeOfSet);
    return instance;
}

}  // namespace QDT
