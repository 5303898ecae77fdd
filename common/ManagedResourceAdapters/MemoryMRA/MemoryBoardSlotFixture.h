// Test fixture of the memory adapters' SMBIOS and BMC paths: SMBIOS
// memory tables (arrays, devices, mapped addresses, the maker's DIMM
// locations) written under a firmware root, a memory service that finds no
// firmware service there, the machine name, and the simulated BMC.
#ifndef QDT_MEMORY_BOARD_SLOT_FIXTURE_H
#define QDT_MEMORY_BOARD_SLOT_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"
#include "MemoryMRAPlatform.h"
#include "MemoryPhysloc.h"
#include "ScriptedService.h"
#include "SimulatedBmc.h"
#include "SmBiosImage.h"

namespace MemoryBoardSlotTesting {

using SmBiosTesting::Bytes;
using SmBiosTesting::FirmwareRoot;
using SmBiosTesting::Structure;

constexpr uint16_t FirstArray = 0x1000;
constexpr uint16_t FirstDevice = 0x1100;

// One type-17 structure (with its type-20 one when mapped); handle FirstDevice + index.
struct Device {
    std::string locator;
    std::string bank{};
    uint16_t size = 4096;
    uint16_t speed = 1333;
    uint8_t formFactor = 9; // DIMM
    uint8_t type = 24;      // DDR3
    uint16_t details = 0x80;
    uint32_t extendedSize = 0;
    uint16_t array = FirstArray;
    bool mapped = true;
};

// One type-202 structure for device `device` (an index).
struct Location {
    size_t device;
    uint8_t board;
    uint8_t dimm;
    uint8_t processor;
};

struct Tables {
    std::string family = "Test Family";
    std::vector<uint8_t> arrayUses = {3}; // handles FirstArray + index
    std::vector<Device> devices;
    std::vector<Location> locations;

    void write(FirmwareRoot& root) const
    {
        std::vector<Structure> s;
        s.push_back(Structure(1, 0x0100).str("Maker").str("Model").str("1.0").str("SN1").raw(Bytes(16, 0x11)).u8(6)
                        .str("SKU").str(family));
        for (size_t i = 0; i < arrayUses.size(); ++i)
            s.push_back(Structure(16, static_cast<uint16_t>(FirstArray + i)).u8(3).u8(arrayUses[i]).u8(6)
                            .u32(0x80000000).u16(0xFFFE).u16(8).u64(1ULL << 40));
        for (size_t i = 0; i < devices.size(); ++i) {
            const Device& d = devices[i];
            const uint16_t handle = static_cast<uint16_t>(FirstDevice + i);
            Structure device(17, handle);
            device.u16(d.array).u16(0xFFFE).u16(72).u16(64).u16(d.size).u8(d.formFactor).u8(0);
            // An empty text is a blank string, which the reader trims to empty
            // (string number 0 reads as "Undefined"; a set holds no empty string).
            for (const std::string* text : {&d.locator, &d.bank})
                device.str(text->empty() ? " " : *text);
            device.u8(d.type).u16(d.details).u16(d.speed).str("DimmMaker").str("SN-" + std::to_string(i)).str("Asset")
                .str("Part-" + std::to_string(i)).u8(2).u32(d.extendedSize).u16(d.speed);
            s.push_back(device);
            if (d.mapped)
                s.push_back(Structure(20, static_cast<uint16_t>(0x1400 + i)).u32(0).u32(0x3FF).u16(handle)
                                .u16(0x1300).u8(static_cast<uint8_t>(i + 1)).u8(static_cast<uint8_t>(i + 2)).u8(1));
        }
        for (size_t i = 0; i < locations.size(); ++i) {
            const Location& l = locations[i];
            s.push_back(Structure(202, static_cast<uint16_t>(0xCA00 + i))
                            .u16(static_cast<uint16_t>(FirstDevice + l.device)).u8(l.board).u8(l.dimm)
                            .u8(l.processor));
        }
        const Bytes table = SmBiosTesting::table(s);
        SmBiosTesting::EntryPoint entry;
        entry.tableLength = static_cast<uint16_t>(table.size());
        entry.tableAddress = 0xE0000;
        entry.numStructures = static_cast<uint16_t>(s.size());
        root.writeKernelEntryPoint(entry.bytes());
        root.writeKernelTable(table);
    }
};

// The memory service loaded over the tables on a machine of a given name,
// with no firmware service, and the simulated BMC.
class MemoryPaths : public testing::Test {
protected:
    ~MemoryPaths() override
    {
        memoryMRA_UnloadMRI();
        memoryMRA_setResMemoryMakerForTests(nullptr);
        memoryMRA_setMachineNameForTests(std::string());
        memoryMRA_setSmBiosRootForTests(std::string());
        gUseProcessorNumbers = 0;
        gMemBoard.clear();
    }

    // Loads the service on `machine`, over the tables (none when `withSmBios` is false).
    void load(const std::string& machine, bool withSmBios = true)
    {
        if (withSmBios)
            tables.write(root);
        const std::string path = root.path();
        memoryMRA_setSmBiosRootForTests(path);
        memoryMRA_setMachineNameForTests(machine);
        memoryMRA_setResMemoryMakerForTests([path](Logger& logger) {
            ResMemoryPlatform platform;
            platform.root = path;
            platform.service = std::make_unique<ResMemTesting::ScriptedService>(); // finds no service record
            return std::make_unique<ResMemory>(logger, std::move(platform));
        });
        EXPECT_EQ(memoryMRA_LoadMRI(), 0);
        EXPECT_FALSE(gZOZDriverIsLoaded);
    }

    bool logged(const std::string& text) const { return log.text().find(text) != std::string::npos; }

    BmcSimulation bmc;
    FirmwareRoot root;
    Tables tables;
    CapturedLog log;
};

class BoardSlotPaths : public MemoryPaths {
protected:
    ~BoardSlotPaths() override { adapter.reset(); }

    // The adapter on `machine`, over the tables (none when `withSmBios` is false).
    MemoryBoardSlotMRA& build(const std::string& machine, bool withSmBios = true)
    {
        load(machine, withSmBios);
        adapter = std::make_unique<MemoryBoardSlotMRA>(log.logger);
        return *adapter;
    }

    std::unique_ptr<MemoryBoardSlotMRA> adapter;
};

// ---- BMC records ----

constexpr uint8_t MemoryBoardEntity = 8;
constexpr uint8_t MemoryDeviceEntity = 32;

inline physloc_t code(const char* text)
{
    physloc_t location;
    BMC_str_to_physloc(text, &location);
    return location;
}

inline BMC_SDR_t fruLocator(const char* name, const char* location, uint8_t entity = MemoryDeviceEntity)
{
    BMC_SDR_t record{};
    record.record_type = BMC_SDR_FRU_LOCATOR;
    record.entity_id = entity;
    strncpy(record.name, name, sizeof record.name - 1);
    record.location = code(location);
    return record;
}

inline BMC_cell_info_t cell(const char* location, std::vector<BMC_cell_dimm_t> dimms)
{
    BMC_cell_info_t info{};
    info.location = code(location);
    info.dimm_count = static_cast<uint16_t>(dimms.size());
    std::copy(dimms.begin(), dimms.end(), info.dimms);
    return info;
}

// Readers of one value, for short expectations; absent values read as the marker given.
template <typename Object, typename T> T valueOf(const Object& o, int (Object::*get)(T&) const, T absent = T())
{
    T value = absent;
    (o.*get)(value);
    return value;
}

inline std::string slotText(const MemoryMRAMemBoardSlotObject& board)
{
    physloc_t code;
    return board.getSlotPhysLoc(code) == 0 ? MemoryLocation::text(code) : "none";
}

inline std::string slotText(const MemoryMRAMemModuleSlotObject& socket)
{
    physloc_t code;
    return socket.getSlotPhysLoc(code) == 0 ? MemoryLocation::text(code) : "none";
}

inline std::string labelOf(const MemoryMRAMemModuleSlotObject& socket)
{
    return valueOf(socket, &MemoryMRAMemModuleSlotObject::getBankLabel, std::string("none"));
}

inline unsigned long capacityOf(const MemoryMRAMemModuleSlotObject& socket)
{
    return valueOf(socket, &MemoryMRAMemModuleSlotObject::getCapacity, 999999ul);
}

inline int totalOf(const MemoryMRAMemBoardSlotObject& board)
{
    return valueOf(board, &MemoryMRAMemBoardSlotObject::getTotalMemory, -1);
}

} // namespace MemoryBoardSlotTesting

#endif
