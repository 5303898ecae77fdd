/*
 * Builds the "QDT_MemoryBoard" instance for one board from its copied board-slot record. The
 * shared alerted-element base supplies the path, the tag and the display name. Each board property
 * falls back to a fixed default when the record does not deliver it. The status pair is added
 * through the shared helper, which logs under "MemoryBoardMRADataObject".
 */
#include "QDT_MemoryBoard.h"

#include "CimValues.h"
#include "MemoryLocations.h"

namespace QDT {

using Record = MemoryMRAMemBoardSlotObject;

QDT_MemoryBoard::QDT_MemoryBoard(Logger& logger, const std::string& nameSpace, int index, const Record& record,
                                 bool codeShared)
    : MemoryAlertedElement(logger, nameSpace, ClassName, index, record, codeShared,
                           {"Physical ", "Physical MemoryBoard Unknown", "Physical MemoryBoard (System Mainboard)"})
{
}

CmpiCpp::CmpiInstance QDT_MemoryBoard::getInstance()
{
    std::string display;
    // While creating the tagged instance, the base also writes the element's display text into
    // display.
    CmpiCpp::CmpiInstance instance = _newTaggedInstance(display);
    instance.addProperty("VendorCompatibilityStrings", Memory::cimArray(std::vector<std::string>{"QKZ:MemoryBoard"}));
    instance.addProperty("HostingBoard", CmpiCpp::CmpiData(Memory::valueOr(_record, &Record::getHostingBoard, false)));
    instance.addProperty("Locked", CmpiCpp::CmpiData(Memory::valueOr<unsigned short>(_record, &Record::getLocked, 1)));
    // Socket count and memory sizes fall back to -1 when undelivered, which keeps them apart from
    // a real zero; Locked falls back to 1 and HealthState to 0.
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
