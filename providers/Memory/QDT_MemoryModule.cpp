/*
 * Builds the "QDT_MemoryModule" instance for one module from its copied socket record. The shared
 * alerted-element base supplies the path, the tag and the display text. Text fields fall back to
 * "unavailable" and numeric ones to 0, while the optional positions and the SPD list are added
 * only when delivered. The status pair goes through the shared helper.
 */
#include "QDT_MemoryModule.h"

#include <cstdint>

#include "CimValues.h"
#include "MemoryLocations.h"

namespace QDT {

using Record = MemoryMRAMemModuleSlotObject;

namespace {

const char* const Unavailable = "unavailable";

// A shared fallback for the text getters, so each undelivered text reads as "unavailable".
std::string textOr(const Record& record, int (Record::*getter)(std::string&) const)
{
    return Memory::valueOr<std::string>(record, getter, Unavailable);
}

}  // namespace

QDT_MemoryModule::QDT_MemoryModule(Logger& logger, const std::string& nameSpace, int index, const Record& record,
                                   bool codeShared)
    : MemoryAlertedElement(logger, nameSpace, ClassName, index, record, codeShared,
                           {"Physical Memory Module ", "Physical Memory Module Unknown"})
{
}

CmpiCpp::CmpiInstance QDT_MemoryModule::getInstance()
{
    using Memory::valueOr;
    using CmpiCpp::CmpiData;
    std::string display;
    // The base writes the display text into the four listed properties.
    CmpiCpp::CmpiInstance instance = _newTaggedInstance(display, {"Name", "Caption", "Description", "ElementName"});
    instance.addProperty("FormFactor", CmpiData(static_cast<unsigned short>(8)));  // DIMM
    // A module that names its clock speaks in MHz; the older cycle time otherwise.
    unsigned int maxSpeed = 0;
    // Exactly one of Speed and MaxMemorySpeed carries a reading; the other is 0, and IsSpeedInMhz
    // says which one. For example, a delivered 3200 gives MaxMemorySpeed 3200, IsSpeedInMhz true
    // and Speed 0.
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
    // Model and SKU are always "unavailable"; the record is not read for them.
    instance.addProperty("Model", Unavailable);
    instance.addProperty("SerialNumber", textOr(_record, &Record::getSerialNumber));
    instance.addProperty("PartNumber", textOr(_record, &Record::getPartNumber));
    instance.addProperty("Manufacturer", textOr(_record, &Record::getManufacturer));
    Memory::addWhenDelivered<unsigned int>(instance, "InterleavePosition", _record, &Record::getInterleavePosition);
    Memory::addWhenDelivered<unsigned int>(instance, "PositionInRow", _record, &Record::getPositionInRow);
    instance.addProperty("SKU", Unavailable);
    // Capacity arrives in megabytes and is published in bytes. The product is computed in 64 bits,
    // so 16384 MB becomes 17179869184 bytes, and an undelivered capacity gives 0.
    const uint64_t megabytes = valueOr(_record, &Record::getCapacity, 0ul);
    instance.addProperty("Capacity", CmpiData(megabytes * 1048576u));
    instance.addProperty("DataWidth", CmpiData(valueOr<unsigned short>(_record, &Record::getDataWidth, 0)));
    instance.addProperty("TotalWidth", CmpiData(valueOr<unsigned short>(_record, &Record::getTotalWidth, 0)));
    instance.addProperty("RemovalConditions", CmpiData(static_cast<unsigned short>(valueOr(
                                                  _record, &Record::getRemovalConditions, static_cast<removalConditions>(0)))));
    // The SPD list is left out entirely when the record does not deliver it.
    Memory::addListWhenDelivered(instance, "Spd", _record, &Record::getSpd);
    instance.addProperty("MemoryType", CmpiData(valueOr<unsigned short>(_record, &Record::getMemoryType, 0)));
    instance.addProperty("HealthState", CmpiData(valueOr<unsigned short>(_record, &Record::getHealthState, 0)));
    Memory::addStatusPair(instance, _logger, "MemoryModuleMRADataObject", _record, &Record::getOperationalStatus,
                          &Record::getStatusDescriptions);
    return instance;
}

}  // namespace QDT
