/*
 * Holds one memory board and its DIMM sockets as a copyable value. The board's slot location
 * carries the board number in bytes 3 and 4. The board's own location is that slot location with
 * sub-kind 2, and each socket's location is matched with sub-kind 9. The sockets are added through
 * _addMemoryModule and then looked up by location or stamped with a blade or cabinet number.
 */
#include "MemoryMRAMemBoardSlotObject.h"

#include <iostream>

#include "MemoryDataDump.h"
#include "MemoryPhysloc.h"

MemoryMRAMemBoardSlotObject::MemoryMRAMemBoardSlotObject(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":MemoryMRAMemBoardSlotObject");
    _logger.info("cxtor()");
}

// This board starts with a default logger and logs no line.
MemoryMRAMemBoardSlotObject::MemoryMRAMemBoardSlotObject() = default;

// The logger is default-constructed, not copied; _copy brings over only the values and the
// sockets.
MemoryMRAMemBoardSlotObject::MemoryMRAMemBoardSlotObject(const MemoryMRAMemBoardSlotObject& other)
{
    _copy(other);
}

MemoryMRAMemBoardSlotObject& MemoryMRAMemBoardSlotObject::operator=(const MemoryMRAMemBoardSlotObject& other)
{
    if (this != &other)
        _copy(other);
    return *this;
}

MemoryMRAMemBoardSlotObject::~MemoryMRAMemBoardSlotObject() = default;

void MemoryMRAMemBoardSlotObject::_copy(const MemoryMRAMemBoardSlotObject& other)
{
    sockets = other.sockets;
    _values = other._values;
}

int MemoryMRAMemBoardSlotObject::getNumberOfSockets(int& out) const
{
    // The count comes from the vector itself, so it always agrees with the sockets added.
    out = static_cast<int>(sockets.size());
    return 0;
}

int MemoryMRAMemBoardSlotObject::getPhysLoc(physloc_t& out) const
{
    if (_values.SlotPhysLoc.isNull())
        return 1;
    // This derives the location, and the stored slot location is left unchanged.
    out = MemoryLocation::withSubKind(_values.SlotPhysLoc.getValue(), 2);
    return 0;
}

int MemoryMRAMemBoardSlotObject::getPhysLoc(std::string& out) const
{
    physloc_t code;
    // Going through the physloc overload makes the text show sub-kind 2, unlike getSlotPhysLoc,
    // which prints the stored slot code.
    if (getPhysLoc(code) != 0)
        return 1;
    out = MemoryLocation::text(code);
    return 0;
}

int MemoryMRAMemBoardSlotObject::getSlotPhysLoc(std::string& out) const
{
    if (_values.SlotPhysLoc.isNull())
        return 1;
    out = MemoryLocation::text(_values.SlotPhysLoc.getValue());
    return 0;
}

int MemoryMRAMemBoardSlotObject::getNumber(unsigned short& out) const
{
    if (_values.SlotPhysLoc.isNull())
        return 1;
    const physloc_t code = _values.SlotPhysLoc.getValue();
    // Without a units digit, there is no board number at all.
    if (code.byte[3] == MemoryLocation::NotSet)
        return 1;
    // Byte 3 is the units and byte 4 the tens, so byte 4 = 1 and byte 3 = 2 gives 12.
    out = code.byte[4] == MemoryLocation::NotSet ? code.byte[3]
                                                  : static_cast<unsigned short>(code.byte[4] * 10 + code.byte[3]);
    return 0;
}

void MemoryMRAMemBoardSlotObject::setNumber(unsigned short number)
{
    // NotSet is the marker for an absent byte, so writing it would erase the number; it is ignored
    // instead.
    if (number == MemoryLocation::NotSet)
        return;
    physloc_t code = _values.SlotPhysLoc.isNull() ? MemoryLocation::unset(MemoryLocation::BoardSlot)
                                                  : _values.SlotPhysLoc.getValue();
    // Only the low eight bits are kept, so 300 is stored as 44. Byte 4 is left as it was, so an
    // existing tens digit still applies on read.
    code.byte[3] = static_cast<unsigned char>(number & 0xFF);
    _values.SlotPhysLoc.setValue(code);
}

MemoryMRAMemModuleSlotObject* MemoryMRAMemBoardSlotObject::_addMemoryModule(
    physloc_t location, std::string bankLabel, unsigned long capacity, unsigned short memoryType,
    unsigned short formFactor, unsigned short dataWidth, unsigned short totalWidth, std::string manufacturer,
    std::string partNumber, std::string serialNumber, unsigned short healthState,
    const std::vector<unsigned short>& operationalStatus, const std::vector<std::string>& statusDescriptions)
{
    // The socket is default-constructed, so it has no logger of its own.
    MemoryMRAMemModuleSlotObject socket;
    socket.setConnectorLayout(1);
    if (!bankLabel.empty())
        socket.setBankLabel(bankLabel);
    socket.setSlotHealthState(5);
    // Every slot is reported as OK, with health 5 and operational status 2, whether or not it
    // holds a module.
    socket.setSlotStatusDescriptions({"Memory module slot status: OK"});
    socket.setSlotOperationalStatus({2});

    socket.setCapacity(capacity);
    // A capacity of 0 leaves all module fields absent, so isPopulated reports the socket as empty.
    if (capacity != 0) {
        socket.setFormFactor(formFactor);
        socket.setMemoryType(memoryType);
        socket.setHealthState(healthState);
        if (!operationalStatus.empty())
            socket.setOperationalStatus(operationalStatus);
        if (!statusDescriptions.empty())
            socket.setStatusDescriptions(statusDescriptions);
        socket.setRemovalConditions(QDT::RemovalConditionsRemovableWhenOff);
        if (dataWidth != 0)
            socket.setDataWidth(dataWidth);
        if (totalWidth != 0)
            socket.setTotalWidth(totalWidth);
        if (!manufacturer.empty())
            socket.setManufacturer(manufacturer);
        if (!partNumber.empty())
            socket.setPartNumber(partNumber);
        if (!serialNumber.empty())
            socket.setSerialNumber(serialNumber);
    }
    // These three are set to 0 for every socket, populated or not.
    socket.setConfiguredSpeed(0);
    socket.setPositionInRow(0);
    socket.setInterleavePosition(0);
    // A socket added without a location can never be found by _getDIMMSocketPtr.
    if (!physlocIsNull(location))
        socket.setSlotPhysLoc(location);

    sockets.push_back(socket);
    // The pointer goes into the vector, so the next push_back may move it.
    return &sockets.back();
}

bool MemoryMRAMemBoardSlotObject::_getDIMMSocketPtr(physloc_t location, MemoryMRAMemModuleSlotObject** out)
{
    // The caller's location may carry another sub-kind; it is rewritten to the socket sub-kind
    // before comparing.
    const physloc_t wanted = MemoryLocation::withSubKind(location, 9);
    for (MemoryMRAMemModuleSlotObject& socket : sockets) {
        physloc_t own;
        // Sockets without a location are skipped. The first match wins, and on no match *out is
        // left untouched.
        if (socket.getSlotPhysLoc(own) == 0 && physlocMatches(own, wanted)) {
            *out = &socket;
            return true;
        }
    }
    return false;
}

void MemoryMRAMemBoardSlotObject::_physlocAddBladeOrCabInfo(bool isBlade, unsigned char number)
{
    // Byte 4 holds the blade number and byte 7 the cabinet number, in the slot's location and in
    // every socket's.
    const int byte = isBlade ? 4 : 7;
    physloc_t code;
    // The board and each socket are updated independently, so a board without a location still
    // gets its sockets updated.
    if (getSlotPhysLoc(code) == 0) {
        code.byte[byte] = number;
        setSlotPhysLoc(code);
    } else {
        _logger.warn("Bogus physical location string for Memory Board. Cannot append Blade Or Cabinet # %d", number);
    }
    for (size_t i = 0; i < sockets.size(); ++i) {
        if (sockets[i].getSlotPhysLoc(code) == 0) {
            code.byte[byte] = number;
            sockets[i].setSlotPhysLoc(code);
        } else {
            _logger.warn("Bogus physical location string for Memory Socket %d. Cannot append Blade or Cabinet # %d",
                         static_cast<int>(i), number);
        }
    }
}

void MemoryMRAMemBoardSlotObject::logData() const
{
    using MemoryDataDump::line;
    std::ostream& out = std::cout;
    const std::string none;
    const Values& v = _values;
    out << "BoardSlot =================\n";
    line(out, none, "  Hosting Board     : ", v.HostingBoard);
    line(out, none, "  Slot Physloc      : ", v.SlotPhysLoc);
    line(out, none, "  CPU Number        : ", v.ProcNumber);
    line(out, none, "  ConnectorLayout   : ", v.ConnectorLayout);
    line(out, none, "  AvailableMemory   : ", v.AvailableMemory);
    line(out, none, "  HealthState       : ", v.HealthState);
    line(out, none, "  Locked            : ", v.Locked);
    // The socket count comes from the vector, because the board has no field for it.
    out << "  NumberOfSockets   : " << sockets.size() << "\n";
    line(out, none, "  PartNumber        : ", v.PartNumber);
    line(out, none, "  Removal Conditions: ", v.RemovalConditions);
    line(out, none, "  SerialNumber      : ", v.SerialNumber);
    line(out, none, "  Total Memory      : ", v.TotalMemory);
    line(out, none, "  Package Type      : ", v.PackageType);
    line(out, none, "  OperationalStatus : ", v.OperationalStatus);
    line(out, none, "  StatusDescriptions: ", v.StatusDescriptions);
    // The sockets are printed in the order they were added, indented by their own dump.
    for (const MemoryMRAMemModuleSlotObject& socket : sockets)
        socket.logData();
}
