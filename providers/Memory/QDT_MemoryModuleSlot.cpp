/*
 * Builds the "QDT_MemoryModuleSlot" instance for one module socket from its copied record, through
 * the shared tagged-element base. Connector gender and layout are fixed, and the socket number is
 * added only when delivered. Health and status come from the slot getters rather than the
 * module's.
 */
#include "QDT_MemoryModuleSlot.h"

#include "CimValues.h"
#include "MemoryLocations.h"

namespace QDT {

using Record = MemoryMRAMemModuleSlotObject;

QDT_MemoryModuleSlot::QDT_MemoryModuleSlot(Logger& logger, const std::string& nameSpace, int index,
                                           const Record& record, bool codeShared)
    : MemoryTaggedElement(logger, nameSpace, ClassName, index, record, codeShared,
                          {"Memory Module ", "Memory Module Socket Unknown"})
{
}

CmpiCpp::CmpiInstance QDT_MemoryModuleSlot::getInstance()
{
    using CmpiCpp::CmpiData;
    std::string display;
    CmpiCpp::CmpiInstance instance = _newTaggedInstance(display);
    // Unlike a board slot, an undelivered socket number leaves Number out instead of setting it to
    // 0.
    Memory::addWhenDelivered<unsigned short>(instance, "Number", _record, &Record::getSocketNumber);
    instance.addProperty("ConnectorGender", CmpiData(static_cast<unsigned short>(3)));
    instance.addProperty("ConnectorLayout", CmpiData(static_cast<unsigned short>(1)));
    instance.addProperty("ConnectorDescription", display);
    instance.addProperty("HealthState",
                         CmpiData(Memory::valueOr<unsigned short>(_record, &Record::getSlotHealthState, 0)));
    // The slot getters are used, so the socket's status is read separately from the module's
    // status in the same record.
    Memory::addStatusPair(instance, _logger, "MemoryModuleMRADataObject", _record, &Record::getSlotOperationalStatus,
                          &Record::getSlotStatusDescriptions);
    return instance;
}

}  // namespace QDT
