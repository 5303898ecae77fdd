/*
 * Builds a PCI slot's path and instance from its slot data object, reading that object again on
 * every call. The Tag key and the Number property both come from the slot's location code. Power,
 * hot-plug and connector properties come from the object's getters, and logged defaults are used
 * when power or hot plug cannot be read.
 */
#include "QDT_PCISlot.h"

#include <cstdint>

#include "CmpiArrays.h"
#include "PCIConstants.h"
#include "PCISlotCode.h"
#include "QDTPhysloc.h"

namespace QDT {

namespace {

const uint16_t ConnectorLayoutSlot = 7;

}  // namespace

QDT_PCISlot::QDT_PCISlot(Logger& logger, const std::string& nameSpace, int slotNumber, PCISlotMRADataObject* data)
    : CmpiManagedElement(logger, nameSpace, PCI::SlotClassName), _data(data), _slotNumber(slotNumber)
{
}

std::string QDT_PCISlot::_tag() const
{
    physloc_t code;
    // The read's result is not checked; the slot number is passed along for the unique-ID
    // conversion to fall back on.
    PCI::readSlotCode(*_data, code);
    return QDTPhysloc::physlocToUniqueID(PCI::SlotClassName, code, _slotNumber);
}

CmpiCpp::CmpiObjectPath QDT_PCISlot::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("Tag", _tag());
    path.addKey("CreationClassName", PCI::SlotClassName);
    return path;
}

CmpiCpp::CmpiInstance QDT_PCISlot::getInstance()
{
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    const std::string name = PCI::slotName(*_data, _slotNumber);
    for (const char* property : {"Caption", "Name", "Description", "ElementName"})
        instance.addProperty(property, name);
    instance.addProperty("CreationClassName", PCI::SlotClassName);
    instance.addProperty("Tag", _tag());

    physloc_t code;
    uint16_t number = PCI::NotSet;
    // Number is the slot-number byte of the code. An unreadable code leaves PCI::NotSet, which the
    // two log lines below then print as the slot.
    if (PCI::readSlotCode(*_data, code))
        number = code.byte[PCI::SlotNumberByte];
    else
        _logger.warn("Couldn't determine PCI slot number for QDT_PCISlot instance %d", _slotNumber);
    instance.addProperty("Number", number);

    bool poweredOn = true;
    if (_data->getPoweredOn(poweredOn) != 0) {
        // The value is reset after a failed read, so the result never depends on what the getter
        // left behind; a slot of unknown power is reported as on.
        poweredOn = true;
        _logger.info("Couldn't determine power state for slot %d assuming 'On'", static_cast<int>(number));
    }
    instance.addProperty("PoweredOn", poweredOn);
    instance.addProperty("ConnectorLayout", ConnectorLayoutSlot);

    std::string pinout;
    const bool pinoutRead = _data->getConnectorPinout(pinout) == 0;
    if (pinoutRead)
        instance.addProperty("ConnectorPinout", pinout);
    PCIConnectorTypeEnum type = PCIConnectorOther;
    const bool typeRead = _data->getConnectorType(type) == 0;
    if (typeRead)
        instance.addProperty("ConnectorType", uint16Array({static_cast<uint16_t>(type)}));
    // With the type Other, the pinout text is what describes the connector.
    if (typeRead && type == PCIConnectorOther && pinoutRead)
        instance.addProperty("ConnectorDescription", pinout);

    bool hotPlug = false;
    if (_data->getSupportsHotPlug(hotPlug) != 0) {
        // Same reset as for power, with "no hot plug" as the default.
        hotPlug = false;
        _logger.info("Couldn't determine if slot %d supports hot plug. Assuming 'false'", static_cast<int>(number));
    }
    instance.addProperty("SupportsHotPlug", hotPlug);
    instance.addProperty("VendorCompatibilityStrings", stringArray({"QKZ:PCISlot"}));
    return instance;
}

}  // namespace QDT
