/*
 * Holds one DIMM socket and its optional module as a copyable value. The socket location stores
 * the socket number in bytes 1 and 2 and the board number in bytes 3 and 4. The module's location
 * is derived from it with sub-kind 4. Setters create a fresh socket location when none is present,
 * so a number can be set before any location exists.
 */
#include "MemoryMRAMemModuleSlotObject.h"

#include <iostream>

#include "MemoryDataDump.h"
#include "MemoryPhysloc.h"

MemoryMRAMemModuleSlotObject::MemoryMRAMemModuleSlotObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":MemoryMRAMemModuleSlotObject");
    _logger.info("cxtor()");
}

MemoryMRAMemModuleSlotObject::MemoryMRAMemModuleSlotObject() = default;

// The logger is default-constructed; only the values are copied.
MemoryMRAMemModuleSlotObject::MemoryMRAMemModuleSlotObject(const MemoryMRAMemModuleSlotObject& other)
{
    _copy(other);
}

MemoryMRAMemModuleSlotObject& MemoryMRAMemModuleSlotObject::operator=(const MemoryMRAMemModuleSlotObject& other)
{
    if (this != &other)
        _copy(other);
    return *this;
}

MemoryMRAMemModuleSlotObject::~MemoryMRAMemModuleSlotObject() = default;

void MemoryMRAMemModuleSlotObject::_copy(const MemoryMRAMemModuleSlotObject& other)
{
    _values = other._values;
}

int MemoryMRAMemModuleSlotObject::isPopulated(bool& populated) const
{
    // An absent capacity and a capacity of 0 both mean an empty socket.
    populated = !_values.Capacity.isNull() && _values.Capacity.getValue() != 0;
    return 0;
}

int MemoryMRAMemModuleSlotObject::getPhysLoc(physloc_t& out) const
{
    if (_values.SlotPhysLoc.isNull())
        return 1;
    // The stored socket location keeps its own sub-kind; only the returned copy changes.
    out = MemoryLocation::withSubKind(_values.SlotPhysLoc.getValue(), 4);
    return 0;
}

int MemoryMRAMemModuleSlotObject::getSlotPhysLoc(std::string& out) const
{
    if (_values.SlotPhysLoc.isNull())
        return 1;
    out = MemoryLocation::text(_values.SlotPhysLoc.getValue());
    return 0;
}

int MemoryMRAMemModuleSlotObject::getSocketNumber(unsigned short& out) const
{
    if (_values.SlotPhysLoc.isNull())
        return 1;
    const physloc_t code = _values.SlotPhysLoc.getValue();
    // Byte 2 is the high part and byte 1 the low part in base 16, so byte 2 = 1 and byte 1 = 3
    // gives 19. An unset byte 1 leaves byte 2 alone.
    out = code.byte[1] == MemoryLocation::NotSet ? code.byte[2]
                                                  : static_cast<unsigned short>(code.byte[2] * 16 + code.byte[1]);
    return 0;
}

int MemoryMRAMemModuleSlotObject::getSlotNumber(unsigned char& out) const
{
    if (_values.SlotPhysLoc.isNull())
        return 1;
    const physloc_t code = _values.SlotPhysLoc.getValue();
    if (code.byte[3] == MemoryLocation::NotSet)
        return 1;
    // This decodes the same way as the board's getNumber, with byte 4 as tens and byte 3 as units.
    out = code.byte[4] == MemoryLocation::NotSet ? code.byte[3]
                                                  : static_cast<unsigned char>(code.byte[4] * 10 + code.byte[3]);
    return 0;
}

physloc_t MemoryMRAMemModuleSlotObject::_socketLocationOrNew() const
{
    // A new location starts with every byte unset and the socket kind, so setting one number
    // leaves the other reading as absent.
    return _values.SlotPhysLoc.isNull() ? MemoryLocation::unset(MemoryLocation::Socket)
                                        : _values.SlotPhysLoc.getValue();
}

void MemoryMRAMemModuleSlotObject::setSlotNumber(unsigned char number)
{
    // The other bytes of an existing location are kept.
    physloc_t code = _socketLocationOrNew();
    code.byte[3] = number;
    _values.SlotPhysLoc.setValue(code);
}

void MemoryMRAMemModuleSlotObject::setSocketNumber(unsigned short number)
{
    physloc_t code = _socketLocationOrNew();
    // Only the low eight bits are kept, so 260 becomes 4. Byte 1 is not touched, so any value it
    // already has still combines on read.
    code.byte[2] = static_cast<unsigned char>(number & 0xFF);
    _values.SlotPhysLoc.setValue(code);
}

void MemoryMRAMemModuleSlotObject::logData() const
{
    using MemoryDataDump::line;
    std::ostream& out = std::cout;
    const std::string tab = "\t";
    const Values& v = _values;
    out << tab << "MemorySlot =================\n";
    line(out, tab, "Bank Label        : ", v.BankLabel);
    line(out, tab, "Slot Physloc      : ", v.SlotPhysLoc);
    line(out, tab, "CPU Number        : ", v.ProcNumber);
    line(out, tab, "ConnectorLayout   : ", v.ConnectorLayout);
    bool populated = false;
    isPopulated(populated);
    // For an empty socket, only the socket lines are printed and the module fields are skipped.
    if (!populated) {
        out << "\t No DIMM installed\n";
        return;
    }
    line(out, tab, "Capacity          : ", v.Capacity);
    line(out, tab, "DataWidth         : ", v.DataWidth);
    line(out, tab, "FormFactor        : ", v.FormFactor);
    line(out, tab, "HealthState       : ", v.HealthState);
    line(out, tab, "InterleavePosition: ", v.InterleavePosition);
    line(out, tab, "Manufacturer      : ", v.Manufacturer);
    line(out, tab, "MemoryType        : ", v.MemoryType);
    line(out, tab, "OperationalStatus : ", v.OperationalStatus);
    line(out, tab, "StatusDescriptions: ", v.StatusDescriptions);
    line(out, tab, "PartNumber        : ", v.PartNumber);
    line(out, tab, "Removal Conditions: ", v.RemovalConditions);
    line(out, tab, "SerialNumber      : ", v.SerialNumber);
    line(out, tab, "Speed             : ", v.Speed);
    line(out, tab, "MaxMemSpeed       : ", v.MaxMemSpeed);
    line(out, tab, "ConfiguredSpeed   : ", v.ConfiguredSpeed);
    line(out, tab, "TotalWidth        : ", v.TotalWidth);
    // The SPD bytes are printed as decimal numbers separated by spaces, not as characters.
    if (!v.Spd.empty()) {
        out << tab << "SPD               : ";
        for (unsigned char byte : v.Spd)
            out << static_cast<unsigned>(byte) << " ";
    }
    out << "\n";
}
