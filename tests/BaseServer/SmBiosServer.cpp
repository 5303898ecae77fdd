// A server whose SMBIOS table is a fixture: its system ROM with a redundant
// copy, its system and its chassis.
#include "MachineUnderTest.h"
#include "SmBios.h"
#include "SmBiosImage.h"

namespace {

using SmBiosTesting::Structure;

// Stands in for the machine under test while it lives: every SMBIOS read in the process sees this
// object's fixture table.
class SmBiosServer : public MachineUnderTest {
public:
    SmBiosServer()
    {
        // The first three are the standard BIOS information (type 0), system (type 1) and chassis
        // (type 3) structures; 193 lies in the OEM-specific range.
        const std::vector<Structure> structures{
            Structure(0, 0x0000).str("QK").str("U30").u16(0xF000).str("03/14/2024").u8(0x0F).u64(0).u8(0).u8(0),
            Structure(1, 0x0001)
                .str("QK")
                .str("QK Server 4200")
                .str("Gen 2")
                .str("QKS0001")
                .raw(SmBiosTesting::Bytes(16, 0x42))
                .u8(6)
                .str("QK-4200-SKU")
                .str("QK Rack Servers"),
            Structure(3, 0x0300)
                .str("QK")
                .u8(0x17)  // rack mount chassis
                .str("Gen 2")
                .str("QKC0001")
                .str("Asset 7")
                .u8(3)
                .u8(3)
                .u8(3)
                .u8(3)
                .u32(0)
                .u8(2)
                .u8(1)
                .u8(0)
                .u8(0)
                .str("QK-4200-CH"),
            Structure(193, 0xC100).u8(0x80).str("01/10/2024").str("02/02/2024"),
        };
        // The table is placed first, then the default root is redirected to it; the count passed
        // is the number of structures, four here.
        _firmware.placeLegacy(SmBiosTesting::table(structures), static_cast<uint16_t>(structures.size()));
        SmBios::setDefaultRootForTests(_firmware.path());
    }
    // Clearing the redirection in the destructor body runs before _firmware is destroyed, because
    // members are destroyed after the body.
    ~SmBiosServer() override { SmBios::setDefaultRootForTests(""); }

private:
    // Owns the directory the table lives in; the default root points into it for this object's
    // lifetime.
    SmBiosTesting::FirmwareRoot _firmware;
};

}  // namespace

std::unique_ptr<MachineUnderTest> makeMachineUnderTest()
{
    return std::make_unique<SmBiosServer>();
}
