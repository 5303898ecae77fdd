/*
 * Holds one slot's fields with defaults, behind getters and setters that each answer 0. The
 * location code is kept with byte 0 fixed to the slot kind, and equality looks only at the other
 * seven bytes, which the adapter uses to merge entries of one slot.
 */
#include "PCISlotMRADataObject.h"

#include <cstring>

// ---- PCISlotMRADataObject ----

PCISlotMRADataObject::PCISlotMRADataObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("PCISlotMRA");
    _logger.info("cxtor()");
}

PCISlotMRADataObject::~PCISlotMRADataObject()
{
    _logger.info("dxtor()");
}

// ---- PCISlotMRADataObjectKapci ----

PCISlotMRADataObjectKapci::PCISlotMRADataObjectKapci(Logger& logger) : PCISlotMRADataObject(logger)
{
    // Every byte starts at 0xFF before byte 0 is set, so a fresh slot prints as
    // 85-FF-FF-FF-FF-FF-FF-FF.
    std::memset(&_physloc, 0xFF, sizeof _physloc);
    _physloc.byte[0] = SlotLocationKind;
}

int PCISlotMRADataObjectKapci::getConnectorPinout(std::string& pinout)
{
    pinout = _connectorPinout;
    return 0;
}

int PCISlotMRADataObjectKapci::setConnectorPinout(const std::string& pinout)
{
    _connectorPinout = pinout;
    return 0;
}

int PCISlotMRADataObjectKapci::getConnectorType(PCIConnectorTypeEnum& type)
{
    type = _connectorType;
    return 0;
}

int PCISlotMRADataObjectKapci::setConnectorType(const PCIConnectorTypeEnum& type)
{
    _connectorType = type;
    return 0;
}

int PCISlotMRADataObjectKapci::getPhysLoc(std::string& text)
{
    char buffer[32];
    // The text of eight bytes, for example 85-FF-02-FF-FF-FF-FF-FF, is 23 characters plus the
    // terminator, within the 32-byte buffer.
    BMC_physloc_to_str(&_physloc, buffer);
    text = buffer;
    return 0;
}

int PCISlotMRADataObjectKapci::getPhysLoc(physloc_t& code)
{
    code = _physloc;
    return 0;
}

int PCISlotMRADataObjectKapci::setPhysLoc(const physloc_t& code)
{
    _physloc = code;
    // Whatever kind the caller passed is overwritten, for example 0x12 becomes 0x85, so every
    // stored code marks a slot.
    _physloc.byte[0] = SlotLocationKind;
    return 0;
}

int PCISlotMRADataObjectKapci::getSupportsHotPlug(bool& supported)
{
    supported = _supportsHotPlug;
    return 0;
}

int PCISlotMRADataObjectKapci::setSupportsHotPlug(const bool& supported)
{
    _supportsHotPlug = supported;
    return 0;
}

int PCISlotMRADataObjectKapci::getPoweredOn(bool& on)
{
    on = _poweredOn;
    return 0;
}

int PCISlotMRADataObjectKapci::setPoweredOn(const bool& on)
{
    _poweredOn = on;
    return 0;
}

int PCISlotMRADataObjectKapci::getConnectorLayout(PCIConnectorLayoutEnum& layout)
{
    layout = _connectorLayout;
    return 0;
}

int PCISlotMRADataObjectKapci::setConnectorLayout(const PCIConnectorLayoutEnum& layout)
{
    _connectorLayout = layout;
    return 0;
}

bool PCISlotMRADataObjectKapci::operator==(const PCISlotMRADataObjectKapci& other) const
{
    // Byte 0 is skipped because the constructor and setPhysLoc give every object the same kind
    // there; the remaining 7 bytes hold the location.
    return std::memcmp(_physloc.byte + 1, other._physloc.byte + 1, sizeof _physloc.byte - 1) == 0;
}
