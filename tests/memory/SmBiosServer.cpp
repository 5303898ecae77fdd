// A server whose SMBIOS table is a fixture, of no maker's memory service and
// without the maker's DIMM-location records: one system memory array with a
// DIMM, a DIMM whose size is in the extended field, an empty socket and a
// socket of unknown size.
#include "MemoryMRAPlatform.h"
#include "MachineUnderTest.h"
#include "ResMemory.h"
#include "ScriptedService.h"
#include "SmBios.h"
#include "SmBiosImage.h"

namespace {

using SmBiosTesting::Bytes;
using SmBiosTesting::Structure;

constexpr uint16_t Array = 0x1000;

Structure dimm(uint16_t handle, const std::string& locator, uint16_t size, uint32_t extendedSize = 0)
{
    // Array, error info, widths 72/64, size, form factor DIMM, device set, locators, DDR4,
    // synchronous, speed, maker, serial, asset, part, rank, extended size, clock.
    return Structure(17, handle)
        .u16(Array)
        .u16(0xFFFE)
        .u16(72)
        .u16(64)
        .u16(size)
        .u8(0x09)
        .u8(0)
        .str(locator)
        .str("NODE 1")
        .u8(26)
        .u16(0x0080)
        .u16(2933)
        .str("QK Memory")
        .str("S" + std::to_string(handle))
        .str("Asset")
        .str("QKM-" + std::to_string(size))
        .u8(2)
        .u32(extendedSize)
        .u16(2933);
}

class SmBiosServer : public MachineUnderTest {
public:
    SmBiosServer()
    {
        const std::vector<Structure> structures{
            Structure(1, 0x0100).str("QK").str("QK Server 4200").str("Gen 2").str("QKS0001").raw(Bytes(16, 0x42))
                .u8(6).str("QK-4200-SKU").str("QK Rack Servers"),
            // Location system board, use system memory, multi-bit ECC, maximum in the extended field, 4 devices.
            Structure(16, Array).u8(3).u8(3).u8(6).u32(0x80000000).u16(0xFFFE).u16(4).u64(1ULL << 40),
            dimm(0x1100, "DIMM_A1", 8192),
            dimm(0x1101, "DIMM_A2", 0x7FFF, 65536),
            dimm(0x1102, "DIMM_B1", 0),
            dimm(0x1103, "DIMM_B2", 0xFFFF),
            Structure(20, 0x1400).u32(0).u32(0x7FFFFF).u16(0x1100).u16(0x1300).u8(1).u8(1).u8(1),
        };
        _firmware.placeLegacy(SmBiosTesting::table(structures), static_cast<uint16_t>(structures.size()));

        const std::string root = _firmware.path();
        SmBios::setDefaultRootForTests(root);
        memoryMRA_setSmBiosRootForTests(root);
        memoryMRA_setMachineNameForTests("x86_64");
        memoryMRA_setResMemoryMakerForTests([root](Logger& logger) {
            ResMemoryPlatform platform;
            platform.root = root;
            platform.service = std::make_unique<ResMemTesting::ScriptedService>();  // finds no service record
            return std::make_unique<ResMemory>(logger, std::move(platform));
        });
    }
    ~SmBiosServer() override
    {
        memoryMRA_setResMemoryMakerForTests(nullptr);
        memoryMRA_setMachineNameForTests(std::string());
        memoryMRA_setSmBiosRootForTests(std::string());
        SmBios::setDefaultRootForTests(std::string());
    }

private:
    SmBiosTesting::FirmwareRoot _firmware;
};

}  // namespace

std::unique_ptr<MachineUnderTest> makeMachineUnderTest()
{
    return std::make_unique<SmBiosServer>();
}
