/*
 * Builds the "QDT_MemoryBoardSlot" instance for one board's slot from its copied board-slot
 * record. getInstance takes the path once and reuses its Tag key as the Tag property. It writes
 * the display text into the name, caption, connector and identifying fields. Health and status
 * come from the record's slot getters, not the board ones.
 */
#include "QDT_MemoryBoardSlot.h"

#include "CimValues.h"
#include "MemoryLocations.h"

namespace QDT {

using Record = MemoryMRAMemBoardSlotObject;

QDT_MemoryBoardSlot::QDT_MemoryBoardSlot(Logger& logger, const std::string& nameSpace, int index,
                                         const Record& record, bool codeShared)
    : MemoryTaggedElement(logger, nameSpace, ClassName, index, record, codeShared,
                          {"Memory Board Slot ", "Memory Board Slot Unknown"})
{
}

CmpiCpp::CmpiInstance QDT_MemoryBoardSlot::getInstance()
{
    // Taking the path once keeps the Tag property equal to the path's Tag key.
    const CmpiCpp::CmpiObjectPath path = getPath();
    CmpiCpp::CmpiInstance instance = _newInstance(path);
    std::string display;
    getDisplayName(display);
    unsigned short number = 0;
    // A delivered number marks the slot as numbered; otherwise Number is 0 and the connector-type
    // pair below is added.
    const bool numbered = _record.getNumber(number) == 0;
    instance.addProperty("CreationClassName", ClassName);
    instance.addProperty("Number", CmpiCpp::CmpiData(numbered ? number : static_cast<unsigned short>(0)));
    instance.addProperty("Tag", path.getKey("Tag"));
    for (const char* name : {"Name", "Caption", "ElementName", "Description"})
        instance.addProperty(name, display);
    if (!numbered) {
        // Only an unnumbered slot gets ConnectorType {1}, with its display text as
        // OtherTypeDescription.
        instance.addProperty("ConnectorType", Memory::cimArray(std::vector<unsigned short>{1}));
        instance.addProperty("OtherTypeDescription", display);
    }
    instance.addProperty("ConnectorLayout",
                         CmpiCpp::CmpiData(Memory::valueOr<unsigned short>(_record, &Record::getConnectorLayout, 1)));
    // Gender 3 and no hot plug are fixed for every board slot.
    instance.addProperty("ConnectorGender", CmpiCpp::CmpiData(static_cast<unsigned short>(3)));
    instance.addProperty("ConnectorDescription", display);
    instance.addProperty("SupportsHotPlug", CmpiCpp::CmpiData(false));
    instance.addProperty("OtherIdentifyingInfo", display);
    instance.addProperty("HealthState",
                         CmpiCpp::CmpiData(Memory::valueOr<unsigned short>(_record, &Record::getSlotHealthState, 0)));
    // The status pair is read through the slot getters, so a slot's status is read separately from
    // its board's.
    Memory::addStatusPair(instance, _logger, "MemoryMRAMemBoardSlotObject", _record,
                          &Record::getSlotOperationalStatus, &Record::getSlotStatusDescriptions);
    return instance;
}

}  // namespace QDT
