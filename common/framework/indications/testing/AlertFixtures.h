// What the alert tests and benchmark build the server from: SMBIOS
// structures, a blade enclosure record for the simulated BMC, an SMBIOS root
// every reader uses while the fixture lives, and readers of an instance's
// properties.
#ifndef QDT_INDICATIONS_TESTING_ALERTFIXTURES_H
#define QDT_INDICATIONS_TESTING_ALERTFIXTURES_H

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "SmBios.h"
#include "SmBiosImage.h"
#include "kabmc.h"
#include "testing/CmpiTestReaders.h"

namespace AlertFixtures {

using SmBiosTesting::Bytes;
using SmBiosTesting::Structure;

// UUID bytes as SMBIOS stores them; SystemUuid is the text of uuidBytes(0x33).
inline Bytes uuidBytes(uint8_t first)
{
    return {first, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
}
constexpr const char* SystemUuid = "00112233-4455-6677-8899-AABBCCDDEEFF";
constexpr const char* VirtualUuid = "00112299-4455-6677-8899-AABBCCDDEEFF";

inline Structure bios()
{
    return Structure(0, 0x0000).str("Maker").str("P89").u16(0xF000).str("05/21/2009").u8(0x0F).u64(0).u8(0).u8(0);
}

// A serial number of blanks is read as the empty text.
inline Structure system(const std::string& family, const std::string& serial)
{
    return Structure(1, 0x0001)
        .str("Maker Inc")
        .str("Model 9")
        .str("Rev A")
        .str(serial)
        .raw(uuidBytes(0x33))
        .u8(6)
        .str("SKU-1")
        .str(family);
}

inline Structure virtualId(const std::string& serial, uint8_t uuidFirst)
{
    return Structure(226, 0x0E20).raw(uuidBytes(uuidFirst)).str(serial);
}

// A chassis whose blade number is the top byte of the OEM-defined value.
inline Structure chassis(uint16_t handle, uint8_t bladeNumber)
{
    return Structure(3, handle)
        .str("Chassis Maker")
        .u8(0x1C)
        .str("V1")
        .str("CSN")
        .str("ATag")
        .u8(3)
        .u8(3)
        .u8(3)
        .u8(3)
        .u32(static_cast<uint32_t>(bladeNumber) << 24)
        .u8(0)
        .u8(0)
        .u8(0)
        .u8(0)
        .str("CSKU");
}

inline Structure oemStrings(const std::string& text)
{
    Structure s(11, 0x0B00);
    s.u8(1);
    s.addString(text);
    return s;
}

template <size_t N> void setText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

inline BMC_enclosure_t enclosureRecord()
{
    BMC_enclosure_t record{};
    setText(record.blade_name, "blade-7");
    record.bay = 7;
    setText(record.name, "Enclosure North");
    setText(record.model, "BX Enclosure c7000");
    setText(record.serial_number, "ENC0001");
    setText(record.rack_name, "Rack 12");
    setText(record.rack_uid, "RACK-UID-12");
    setText(record.product_id, "PID-77");
    setText(record.firmware_version, "3.10");
    return record;
}

// Every SMBIOS reader built while it lives reads this root; empty, it holds no table.
class SmBiosRoot {
public:
    SmBiosRoot() { SmBios::setDefaultRootForTests(_root.path()); }
    ~SmBiosRoot() { SmBios::setDefaultRootForTests(""); }
    SmBiosRoot(const SmBiosRoot&) = delete;
    SmBiosRoot& operator=(const SmBiosRoot&) = delete;

    void place(const std::vector<Structure>& structures)
    {
        _root.placeLegacy(SmBiosTesting::table(structures), static_cast<uint16_t>(structures.size() + 1));
    }

private:
    SmBiosTesting::FirmwareRoot _root;
};

// A server's SMBIOS table (BIOS and system structures) whose system UUID is
// SystemUuid, read by every SMBIOS reader built while it lives.
class ServerSmBios : public SmBiosRoot {
public:
    ServerSmBios() { place({bios(), system("Rack Server", "SN1")}); }
};

using QDT::testing::propertyNames;

// "type value" of a property, arrays as "type[] {a, b}"; "absent" when it is not there.
inline std::string typedValue(const CmpiCpp::CmpiInstance& instance, const std::string& name)
{
    CmpiCpp::CmpiData value;
    try {
        value = instance.getProperty(name);
    } catch (const CmpiCpp::CmpiStatus&) {
        return "absent";
    }
    return CmpiCpp::CmpiData::typeToString(value.getType()) + (value.isArray() ? "[] " : " ") + value.str();
}

}  // namespace AlertFixtures

#endif
