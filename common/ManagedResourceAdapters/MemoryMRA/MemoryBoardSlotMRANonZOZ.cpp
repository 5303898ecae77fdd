// The path off x86: SMBIOS read by a reader of the adapter's own, memory
// devices grouped by their physical memory array and placed by the maker's
// DIMM-location records or their locator texts; then the BMC completes it.
#include <algorithm>

#include "MemoryBoardSlotMRA.h"
#include "MemoryBoardSlotSmBios.h"
#include "MemoryDimmLocator.h"
#include "MemoryMRAPlatform.h"
#include "MemoryPhysloc.h"
#include "MemoryValueMaps.h"

using namespace MemoryBoardSlotSmBios;

namespace {

constexpr int SystemMemory = 3;        // type-16 use
constexpr unsigned int LastMapped = 24; // the last SMBIOS memory type the map knows
constexpr unsigned short Ddr3 = 24;
constexpr uint16_t Synchronous = 0x80;  // type-17 memory type details

// Type 1 (Other) that says it is synchronous is taken for DDR3.
unsigned short memoryTypeOf(const DmiMemoryDevice& device)
{
    const unsigned int code = static_cast<unsigned int>(device.memoryType);
    // Codes past the map's last known type give 0. Code 1 with details 0x0080 gives 24, while code
    // 1 without that bit goes through the map.
    if (code > LastMapped)
        return 0;
    if (code == 1 && (device.memoryTypeDetails & Synchronous))
        return Ddr3;
    return MemoryValueMaps::memoryType(code);
}

}  // namespace

// Reads SMBIOS into a cleared list, then lets the BMC add to it. A failed scan leaves the list
// empty, so the BMC pass then takes FRU capacities too. The BMC's result is not checked; _finish
// gives the answer.
bool MemoryBoardSlotMRA::RebuildListNonZOZ()
{
    _logger.info("Entering RebuildList (Non-ZOZ)");
    _clear();
    SmBios smbios(_logger, memoryMRA_smBiosRoot());
    if (smbios.scan() != SmBios::ScanOk)
        _logger.warn("Error in reading SMBIOS info");
    else
        _readSmBios(smbios);
    RebuildListBMC();
    return _finish();
}

void MemoryBoardSlotMRA::_readSmBios(SmBios& smbios)
{
    std::vector<DmiPhysMemoryArray*> arrays;
    std::vector<DmiMemoryDevice*> devices;
    std::vector<DmiMemoryDeviceMappedAddress*> mapped;
    std::vector<DmiQKZDIMMLocation*> locations;
    smbios.getPhysMemoryArrays(arrays);
    smbios.getMemoryDevices(devices);
    smbios.getMemoryDeviceMappedAddresses(mapped);
    smbios.getQKZDIMMLocations(locations);

    // socket and slot are shared across the whole loop: a device with neither a location record
    // nor a parsed locator keeps the previous device's locations.
    physloc_t socket = BMC_physloc_NULL;
    physloc_t slot = BMC_physloc_NULL;
    physloc_t lastBoard = BMC_physloc_NULL;
    unsigned short defaultBoard = 0;
    // The board devices go to, by index: boards are added on the way.
    size_t current = SIZE_MAX;

    for (size_t j = 0; j < arrays.size(); ++j) {
        const DmiPhysMemoryArray& array = *arrays[j];
        if (array.use != SystemMemory)
            continue;
        // defaultBoard is raised to the highest system-array index seen so far, clamped to 0xFFFF,
        // and is handed to parseDimmLocator.
        defaultBoard = std::max<unsigned short>(defaultBoard, static_cast<unsigned short>(std::min<size_t>(j, 0xFFFF)));
        uint64_t total = 0;
        bool placed = false;

        for (const DmiMemoryDevice* device : devices) {
            if (device->physMemoryArrayHandle != array.handle)
                continue;
            unsigned long size = 0;
            sizeOf(*device, size, _logger);

            // The first location record naming this device sets its socket and slot. An unset
            // board number becomes 0, and the slot is the socket with sub-kind 0xA and byte 2
            // unset, so all DIMMs of one board share it.
            for (const DmiQKZDIMMLocation* location : locations) {
                if (location->type17Handle != device->handle)
                    continue;
                socket = BMC_physloc_NULL;
                socket.byte[0] = MemoryLocation::Socket;
                socket.byte[3] = location->boardNumber == MemoryLocation::NotSet ? 0 : location->boardNumber;
                socket.byte[2] = location->dimmNumber;
                slot = MemoryLocation::withSubKind(socket, 0xA);
                slot.byte[2] = MemoryLocation::NotSet;
                break;
            }

            std::string label = device->deviceLocator;
            // Locator texts are parsed only when the table has no location records at all and the
            // locator is not empty.
            if (!label.empty() && locations.empty() && !parseDimmLocator(defaultBoard, *device, socket, slot))
                _logger.warn("Error in parsing SMBIOS Memory Module Locator: %s", label.c_str());
            // The bank locator is appended with no separator.
            label += device->bankLocator;

            // A device whose slot differs from the last board's starts a new board. defaultBoard
            // grows by one only while it is below the board count. A board is hosting when its
            // byte 3 is 0 or unset.
            if (!physlocMatches(slot, lastBoard)) {
                if (!physlocIsNull(lastBoard) && defaultBoard < _memBoardSlots.size())
                    ++defaultBoard;
                const bool hosting = slot.byte[3] == 0 || slot.byte[3] == MemoryLocation::NotSet;
                _addMemoryBoard(slot, hosting, 5, OkStatus, OkBoard);
                current = _memBoardSlots.size() - 1;
                lastBoard = slot;
            }
            // Until a first board exists, a device has no board and is skipped with a warning.
            if (current == SIZE_MAX) {
                _logger.warn("Memory device %s has no known location and no board before it; it is not listed",
                             device->deviceLocator.c_str());
                continue;
            }
            MemoryMRAMemBoardSlotObject& board = _memBoardSlots.items()[current];
            placed = true;
            total += size;
            _addSmBiosDimm(board, *device, label, size, socket, slot, mapped);
        }

        if (!placed) {
            _logger.warn("System memory array %d (handle 0x%04X) has no memory device on a board; its total is not "
                         "listed",
                         static_cast<int>(j), array.handle);
            continue;
        }
        // The array's total goes to the board of its last placed device, even when its devices
        // spread over several boards.
        MemoryMRAMemBoardSlotObject& board = _memBoardSlots.items()[current];
        setBoardMemory(board, total);
        board.setRemovalConditions(QDT::RemovalConditionsUnknown);
    }
}

void MemoryBoardSlotMRA::_addSmBiosDimm(MemoryMRAMemBoardSlotObject& board, const DmiMemoryDevice& device,
                                        const std::string& label, unsigned long size, const physloc_t& socket,
                                        const physloc_t& slot,
                                        const std::vector<DmiMemoryDeviceMappedAddress*>& mapped)
{
    const unsigned short formFactor = MemoryValueMaps::formFactor(device.formFactor);
    // A socket that holds no module is listed with size 0 and no status descriptions.
    if (!holdsModule(size, formFactor)) {
        board._addMemoryModule(socket, label, 0, 0, formFactor, 0, 0, std::string(), std::string(), std::string(), 5,
                               OkStatus, std::vector<std::string>());
        return;
    }
    MemoryMRAMemModuleSlotObject* module =
        board._addMemoryModule(socket, label, size, memoryTypeOf(device), formFactor, device.dataWidth,
                               device.totalWidth, device.manufacturer, device.partNumber, device.serialNumber, 5,
                               OkStatus, OkModule);
    // The processor number is set only when socket and slot disagree in byte 3 and the label names
    // a CPU.
    if (socket.byte[3] != slot.byte[3] && label.find("CPU") != std::string::npos)
        module->setProcNumber(socket.byte[3]);
    module->setMaxMemSpeed(device.speed);
    // Unlike the other paths, this one does not round a cycle below 1 ns up.
    module->setSpeed(device.speed >= 1 ? 1000u / device.speed : 0u);
    setPositions(*module, device, mapped);
}
