/*
 * Builds a slot location's path and instance from the slot's location code, which getPath and
 * getInstance each read again. The code yields the position text and the unique Name used as keys.
 * It also yields a readable location name that fills four properties, and paired arrays of
 * location texts and their kinds.
 */
#include "QDT_PCISlotLocation.h"

#include <cstdint>
#include <vector>

#include "CmpiArrays.h"
#include "PCIConstants.h"
#include "PCISlotCode.h"
#include "QDTPhysloc.h"

namespace QDT {

namespace {

const char* const UnpairedItems = "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.";

}  // namespace

QDT_PCISlotLocation::QDT_PCISlotLocation(Logger& logger, const std::string& nameSpace, int slotNumber,
                                         PCISlotMRADataObject* data)
    : CmpiManagedElement(logger, nameSpace, PCI::SlotLocationClassName), _slotNumber(slotNumber), _data(data)
{
}

std::string QDT_PCISlotLocation::_name(const physloc_t& code) const
{
    return QDTPhysloc::physlocToUniqueID(PCI::SlotLocationClassName, code, _slotNumber);
}

CmpiCpp::CmpiObjectPath QDT_PCISlotLocation::getPath()
{
    physloc_t code;
    // Both keys are derived from this one read, so they always describe the same code.
    PCI::readSlotCode(*_data, code);
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("PhysicalPosition", PCI::positionText(code));
    path.addKey("Name", _name(code));
    return path;
}

CmpiCpp::CmpiInstance QDT_PCISlotLocation::getInstance()
{
    physloc_t code;
    PCI::readSlotCode(*_data, code);
    // getPath reads the code once more, so building an instance reads it twice.
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    instance.addProperty("Name", _name(code));
    instance.addProperty("PhysicalPosition", PCI::positionText(code));
    const std::string locationName = "PCI Slot Location " + QDTPhysloc::physlocToHWLocation(code);
    for (const char* property : {"Caption", "ElementName", "Description", "ElementLocationTag"})
        instance.addProperty(property, locationName);
    instance.addProperty("ElementLocationTagDesc", uint16_t(0));

    std::vector<std::string> texts;
    std::vector<unsigned short> kinds;
    // A nonzero answer means the texts and kinds do not pair up. The instance is abandoned with a
    // system-error status, so misaligned arrays are never published.
    if (QDTPhysloc::createLocationInfoVectors(code, &texts, &kinds) != 0) {
        _logger.error("%s", UnpairedItems);
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, UnpairedItems);
    }
    instance.addProperty("LocationInformation", stringArray(texts));
    // The kinds are copied into the uint16_t element type that the array helper takes.
    instance.addProperty("LocationInfoDesc", uint16Array(std::vector<uint16_t>(kinds.begin(), kinds.end())));
    return instance;
}

}  // namespace QDT
