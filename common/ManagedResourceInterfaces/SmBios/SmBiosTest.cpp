/*
 * Tests the SMBIOS structure decoders, and the reader working over fixture directory trees.
 * Builder functions produce one byte image per structure class. Field cases decode each image
 * through makeDecodedDmiElement and compare one member, rendered as text, with an expected string;
 * many use structures cut short to show where each field stops being read. Scan cases lay out
 * kernel copies, EFI system tables or a legacy memory image under a FirmwareRoot, run scan(), and
 * check the result code, how many standard structures the getters find and the start of print()'s
 * output. Further tests cover the per-root EFI length cache, the default-root seam, cut entry
 * points and getter ordering.
 */
#include <functional>
#include <gtest/gtest.h>
#include <type_traits>

#include "DmiElementFactory.h"
#include "DmiTexts.h"
#include "SmBios.h"
#include "SmBiosEntryPoint.h"
#include "SmBiosImage.h"

using namespace SmBiosTesting;

namespace {

// ---- Fixtures: one structure per class, with the values the tables below expect.

const Bytes UuidLittleEndian = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
// Holds the 16 bytes in the order the UUID text prints them. The fixtures that use it expect the
// text in stored byte order, unlike UuidLittleEndian, whose first three fields are reversed.
const Bytes UuidBigEndian = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x11, 0xD0,
                             0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

// The formatted area is 20 bytes: the 4-byte header, the vendor and version string numbers, the
// segment word, the date string number, the ROM size byte, 8 characteristic bytes and two
// extension bytes. The vendor's outer blanks are there to test trimming.
Structure bios()
{
    return Structure(0, 0x0000)
        .str("  Acme Firmware ")
        .str("P89")
        .u16(0xF000)
        .str("05/05/2011")
        .u8(0x0F)
        .u64(0x0123456789ABCDEF)
        .u8(0x83)
        .u8(0x1F);
}

// The full length is 27 bytes. It holds four string numbers, 16 UUID bytes at offset 8, the
// wake-up type at 24, and the SKU and family string numbers at 25 and 26. cutTo trims the
// formatted area to `length` for the short-structure cases.
Structure system(uint8_t length = 27)
{
    return Structure(1, 0x0001)
        .str("Maker")
        .str("Model 9")
        .str("Rev A")
        .str("SN123")
        .raw(UuidLittleEndian)
        .u8(6)
        .str("SKU-1")
        .str("Family X")
        .cutTo(length);
}

// The formatted area is 28 bytes. The contained-element count (2) and record length (3) give 6
// element bytes at offsets 21 to 26, so the SKU string number lands at 27 and is found only by
// skipping them. The type byte 0x97 has bit 7 set and is expected to decode as 0x17, which is 23.
Structure chassis(uint8_t typeByte = 0x97, const std::string& serial = "CSN")
{
    return Structure(3, 0x0300)
        .str("Maker")
        .u8(typeByte)
        .str("V1")
        .str(serial)
        .str("ATag")
        .u8(3)
        .u8(4)
        .u8(5)
        .u8(3)
        .u32(0x12345678)
        .u8(0)
        .u8(2)
        .u8(2) // contained elements
        .u8(3) // bytes each
        .raw({0x17, 0, 0, 0x18, 0, 0})
        .str("CSKU");
}

// The formatted area is 40 bytes. Status is at offset 24 and upgrade at 25; the cache handles fill
// 26 to 31. The serial, asset and part string numbers sit at 32 to 34, the core, enabled and
// thread counts at 35 to 37, and the characteristics word at 38.
Structure processor(const std::string& socket = "Proc 1")
{
    return Structure(4, 0x0400)
        .str(socket)
        .u8(3)
        .u8(179)
        .str("Intel")
        .raw({1, 2, 3, 4, 5, 6, 7, 8})
        .str("Xeon X")
        .u8(0x8C)
        .u16(100)
        .u16(3600)
        .u16(2400)
        .u8(0x41)
        .u8(21)
        .u16(0x0700)
        .u16(0x0701)
        .u16(0x0702)
        .str("PSN")
        .str("PAT")
        .str("PPN")
        .u8(8)
        .u8(6)
        .u8(16)
        .u16(0x00FC);
}

// The formatted area is 19 bytes. It holds the configuration word 0x0180 at offset 5 and the size
// and SRAM words at 7 to 14. Speed sits at 15, then the error-correction, cache-type and
// associativity bytes at 16, 17 and 18.
Structure cache()
{
    return Structure(7, 0x0700)
        .str("L1-Cache")
        .u16(0x0180)
        .u16(0x8040)
        .u16(0x0020)
        .u16(0x0022)
        .u16(0x0002)
        .u8(0)
        .u8(5)
        .u8(5)
        .u8(7);
}

// The designation keeps its outer blanks to show that this class does not trim, unlike the BIOS
// vendor. Offsets 13 to 16 hold the segment group, bus and device/function, and cut(slot(), 13)
// removes them.
Structure slot()
{
    return Structure(9, 0x0900)
        .str(" PCIe Slot 1 ")
        .u8(0xA5)
        .u8(0x0D)
        .u8(4)
        .u8(4)
        .u16(1)
        .u8(0x04)
        .u8(0x01)
        .u16(0)
        .u8(0x3B)
        .u8(0x08);
}

// The count byte at offset 4 is the only formatted field. addString fills the string set without
// adding a string-number byte.
Structure oemStrings(std::initializer_list<std::string> texts)
{
    Structure s(11, 0x0B00);
    s.u8(static_cast<uint8_t>(texts.size()));
    for (const std::string& text : texts)
        s.addString(text);
    return s;
}

// The formatted area is 23 bytes. The 64-bit extended capacity at offset 15 is what
// cut(physArray(), 15) removes.
Structure physArray(uint8_t location = 3)
{
    return Structure(16, 0x1000)
        .u8(location)
        .u8(3)
        .u8(6)
        .u32(0x80000000)
        .u16(0xFFFE)
        .u16(24)
        .u64(0x0000030000000000);
}

// The formatted area is 34 bytes. The type byte sits at offset 18 and speed at 21. The maker,
// serial, asset and part string numbers fill 23 to 26, followed by rank at 27, extended size at 28
// and configured clock at 32.
Structure memoryDevice(uint8_t memoryType = 24)
{
    return Structure(17, 0x1100)
        .u16(0x1000)
        .u16(0xFFFE)
        .u16(72)
        .u16(64)
        .u16(0x4000)
        .u8(9)
        .u8(0)
        .str("PROC 1 DIMM 1")
        .str("Bank 0")
        .u8(memoryType)
        .u16(0x0080)
        .u16(1333)
        .str("DimmMaker")
        .str("MSN")
        .str("MAT")
        .str("MPN")
        .u8(0x12)
        .u32(16384)
        .u16(1066);
}

// The formatted area is 31 bytes; the 64-bit extended start and end sit at offsets 15 and 23.
Structure arrayMapped()
{
    return Structure(19, 0x1300)
        .u32(0)
        .u32(0x00FFFFFF)
        .u16(0x1000)
        .u8(2)
        .u64(0x100000000)
        .u64(0x1FFFFFFFF);
}

// The formatted area is 19 bytes; the last byte, at offset 18, is the interleaved data depth.
Structure deviceMapped()
{
    return Structure(20, 0x1400).u32(0x100).u32(0x3FF).u16(0x1100).u16(0x1300).u8(1).u8(2).u8(3);
}

// The formatted area is 22 bytes; the probe and cooling handles are the words at offsets 16, 18
// and 20.
Structure powerSupply()
{
    return Structure(39, 0x2700)
        .u8(1)
        .str("Bay 1")
        .str("PS 1")
        .str("PSMaker")
        .str("PSSN")
        .str("PSAT")
        .str("PSPN")
        .str("PSRev")
        .u16(460)
        .u16(0x1192)
        .u16(0x2600)
        .u16(0x2700)
        .u16(0x2900);
}

// The availability byte at offset 4 is followed by two date string numbers, 7 bytes in all. The
// cases expect a cut to 6 to lose the availability as well.
Structure redundantRom()
{
    return Structure(193, 0xC100).u8(0x80).str("03/01/2010").str("02/02/2009");
}

Structure serverSystemId()
{
    return Structure(195, 0xC300).str("ServerID-1");
}

// The formatted area is 12 bytes; the wattage word at offset 10 is what a cut to 10 removes.
Structure cpuInfo()
{
    return Structure(197, 0xC500).u16(0x0400).u8(2).u8(3).u8(4).u8(5).u16(130);
}

// The formatted area is 9 bytes. The cases expect board number 255 to survive a cut to 7, while
// the DIMM and processor numbers at offsets 7 and 8 read as 0.
Structure dimmLocation()
{
    return Structure(202, 0xCA00).u16(0x1100).u8(255).u8(3).u8(2);
}

// Holds four string numbers, then the bay quantity and bays consumed at offsets 8 and 9, then the
// serial and address string numbers at 10 and 11.
Structure rackLocation()
{
    return Structure(204, 0xCC00)
        .str("Rack A")
        .str("Encl 1")
        .str("Model E")
        .str("Bay 3")
        .u8(16)
        .u8(2)
        .str("ESN")
        .str("10.0.0.5");
}

// Each MAC entry is a 16-bit index and 6 address bytes, 8 bytes in all, after the 4-byte header,
// so two entries make 20 bytes. A cut to 19 leaves room for one whole entry, and a cut to 4 for
// none.
Structure macInfo()
{
    return Structure(209, 0xD100)
        .u16(0)
        .raw({0x00, 0x11, 0x22, 0x33, 0x44, 0x55})
        .u16(1)
        .raw({0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0x0F});
}

// Holds a 4-byte signature at offset 4, a 64-bit address at 8, then length and offset words at 16
// and 20, 24 bytes in all. The cases expect a cut to 23 to lose the whole decode.
Structure romService()
{
    return Structure(212, 0xD400)
        .raw({0x24, 0x43, 0x52, 0x55})
        .u64(0xF0000)
        .u32(0x10000)
        .u32(0x1234);
}

// Two connector entries; entry 0 port 0 goes to mezzanine 2 port 3 in a
// double-wide bay at offset 5, port 1 is not connected, port 2 reaches the
// embedded device, port 3 is reserved.
Structure bladePortMap()
{
    // The cases name the ports after the bytes at positions 0, 2, 4 and 6 of this entry. The 0x85
    // next to 0x23 is where the expected offset 5 and the double width come from. The entry is
    // padded to 16 bytes.
    Bytes first = {0x23, 0x85, 0x0F, 0x00, 0xF1, 0x01, 0x50, 0x00};
    first.resize(16, 0);
    Bytes second(16, 0x10);
    // The version word 0x0102 (258) sits at offset 4, followed by two 16-byte entries, 38 bytes in
    // all. A cut to 37 therefore leaves one whole entry.
    return Structure(222, 0xDE00).u16(0x0102).raw(first).raw(second);
}

// The handle 0x00E0 is 224, the value the cases expect as tpmHandle. The status byte at offset 4
// makes the area 5 bytes.
Structure tpmStatus()
{
    return Structure(224, 0x00E0).u8(3);
}

// The 16 UUID bytes fill offsets 4 to 19, and the serial's string number is at 20. The serial text
// contains a blank so the cases can show that it is cut there.
Structure virtualId()
{
    return Structure(226, 0xE200).raw(UuidBigEndian).str("ABC 12");
}

// The FRU access method byte sits at offset 8, after the string numbers at 6 and 7 and before the
// bus and address bytes at 9 and 10.
Structure powerSupplyInfo(uint8_t method = 2)
{
    return Structure(230, 0xE600).u16(0).str("PSMaker").str("Rev 2").u8(method).u8(3).u8(0xB0);
}

// A structure cut to `length` bytes of formatted area, keeping its strings.
Structure cut(Structure s, uint8_t length)
{
    return s.cutTo(length);
}

// Decodes the structure's full bytes, string set included, as a standalone element, with no reader
// or table around it.
std::unique_ptr<DmiElement> decode(const Structure& structure)
{
    const Bytes bytes = structure.bytes();
    return makeDecodedDmiElement(DmiElement(bytes.data(), bytes.size()));
}

// ---- Field cases: a structure, one member of its class, the expected value as text.

using Getter = std::function<std::string(const DmiElement&)>;

// The show overloads turn every member type the cases read into text, so one Getter type serves
// all classes.
std::string show(const std::string& value)
{
    return value;
}
std::string show(bool value)
{
    return value ? "true" : "false";
}
// Integers and enums print as signed 64-bit decimal, so an unsigned 32-bit all-ones count prints
// as 4294967295, as the processor cases expect.
template <typename N>
std::enable_if_t<std::is_integral_v<N> || std::is_enum_v<N>, std::string> show(N value)
{
    return std::to_string(static_cast<long long>(value));
}
// Each of the 8 bytes prints in decimal followed by a blank. The BIOS characteristics
// 0x0123456789ABCDEF, stored little-endian, therefore read as 239 205 171 137 103 69 35 1.
std::string show(const unsigned char (&bytes)[8])
{
    std::string text;
    for (unsigned char b : bytes)
        text += std::to_string(b) + " ";
    return text;
}

// A dynamic_cast to a reference throws std::bad_cast when the decoded element is not of class T. A
// factory that picks the wrong class therefore fails the case.
template <typename T, typename M> Getter field(M T::*member)
{
    return [member](const DmiElement& element) {
        return show(dynamic_cast<const T&>(element).*member);
    };
}

// Works like field, but hands the whole cast element to a lambda, for members that need a call or
// a container index.
template <typename T, typename F> Getter with(F f)
{
    return [f](const DmiElement& element) { return f(dynamic_cast<const T&>(element)); };
}

// Six two-digit hex bytes and five colons need 18 characters with the terminator; the buffer holds
// 20.
std::string macText(const MacAddress& mac)
{
    char text[20];
    snprintf(text, sizeof(text), "%02X:%02X:%02X:%02X:%02X:%02X", mac.bytes[0], mac.bytes[1],
             mac.bytes[2], mac.bytes[3], mac.bytes[4], mac.bytes[5]);
    return text;
}

struct FieldCase {
    const char* what;
    Structure structure;
    Getter get;
    std::string expected;
};

// Each case decodes its own copy of the structure. A failure is reported under the case's name,
// and the loop goes on with the rest.
void expectFields(const std::vector<FieldCase>& cases)
{
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<DmiElement> element = decode(c.structure);
        EXPECT_EQ(c.get(*element), c.expected);
    }
}

// Covers the standard SMBIOS types. Cases named "of N" decode the structure cut to N formatted
// bytes and show which fields are dropped or defaulted at that length.
TEST(StandardStructures, DecodeTheirFields)
{
    // Examples: ROM size byte 0x0F gives 1024, which is (15 + 1) × 64. Chassis type 0x97 gives 23
    // once bit 7 is dropped. Processor status 0x41 is populated (bit 6) and enabled (low bits 1),
    // while 0x47 stays populated but gets status 0 and no text. Cache word 0x024A gives level 2,
    // socketed and location Reserved.
    expectFields({
        {"bios vendor is trimmed", bios(), field(&DmiBios::vendor), "Acme Firmware"},
        {"bios version", bios(), field(&DmiBios::version), "P89"},
        {"bios release date", bios(), field(&DmiBios::releaseDate), "05/05/2011"},
        {"bios segment", bios(), field(&DmiBios::startingSegment), "61440"},
        {"bios rom size 0x0F", bios(), field(&DmiBios::romSizeKB), "1024"},
        {"bios characteristics", bios(), field(&DmiBios::characteristics),
         "239 205 171 137 103 69 35 1 "},
        {"bios extension 1", bios(), field(&DmiBios::extensionCharacteristics1), "131"},
        {"bios extension 2", bios(), field(&DmiBios::extensionCharacteristics2), "31"},
        {"bios of 18 has no extension", cut(bios(), 18),
         field(&DmiBios::extensionCharacteristics1), "0"},
        {"bios of 17: vendor", cut(bios(), 17), field(&DmiBios::vendor), ""},
        {"bios of 17: rom size", cut(bios(), 17), field(&DmiBios::romSizeKB), "0"},
        {"bios of 17: segment", cut(bios(), 17), field(&DmiBios::startingSegment), "0"},

        {"system manufacturer", system(), field(&DmiSystem::manufacturer), "Maker"},
        {"system product", system(), field(&DmiSystem::productName), "Model 9"},
        {"system version", system(), field(&DmiSystem::version), "Rev A"},
        {"system serial", system(), field(&DmiSystem::serialNumber), "SN123"},
        {"system uuid", system(), field(&DmiSystem::uuid), "00112233-4455-6677-8899-AABBCCDDEEFF"},
        {"system wake-up", system(), field(&DmiSystem::wakeUpType), "6"},
        {"system sku", system(), field(&DmiSystem::skuNumber), "SKU-1"},
        {"system family", system(), field(&DmiSystem::family), "Family X"},
        {"system of 25: uuid", system(25), field(&DmiSystem::uuid),
         "00112233-4455-6677-8899-AABBCCDDEEFF"},
        {"system of 25: wake-up", system(25), field(&DmiSystem::wakeUpType), "6"},
        {"system of 25: sku", system(25), field(&DmiSystem::skuNumber), "Undefined"},
        {"system of 25: family", system(25), field(&DmiSystem::family), ""},
        {"system of 8: no uuid", system(8), field(&DmiSystem::uuid), ""},
        {"system of 7: nothing", system(7), field(&DmiSystem::manufacturer), ""},
        {"network-order uuid",
         Structure(1).str("M").str("P").str("V").str("S").raw(UuidBigEndian).u8(0),
         field(&DmiSystem::uuid), "00112233-4455-11D0-8899-AABBCCDDEEFF"},

        {"board asset tag",
         Structure(2).str("BM").str("BP").str("BV").str("BS").str("BA"),
         field(&DmiBaseBoard::assetTag), "BA"},
        {"board of 8: serial", cut(Structure(2).str("BM").str("BP").str("BV").str("BS").str("BA"), 8),
         field(&DmiBaseBoard::serialNumber), "BS"},
        {"board of 8: no asset tag",
         cut(Structure(2).str("BM").str("BP").str("BV").str("BS").str("BA"), 8),
         field(&DmiBaseBoard::assetTag), ""},

        {"chassis type 0x97", chassis(), field(&DmiChassis::chassisType), "23"},
        {"chassis type text", chassis(), field(&DmiChassis::chassisTypeText), "Rack Mount Chassis"},
        {"chassis type 0x1E", chassis(0x1E), field(&DmiChassis::chassisType), "30"},
        {"chassis type 0x1E text", chassis(0x1E), field(&DmiChassis::chassisTypeText), "Undefined"},
        {"chassis manufacturer", chassis(), field(&DmiChassis::manufacturer), "Maker"},
        {"chassis version", chassis(), field(&DmiChassis::version), "V1"},
        {"chassis serial", chassis(), field(&DmiChassis::serialNumber), "CSN"},
        {"chassis asset tag", chassis(), field(&DmiChassis::assetTagNumber), "ATag"},
        {"chassis boot-up", chassis(), field(&DmiChassis::bootUpStateText), "Safe"},
        {"chassis power", chassis(), field(&DmiChassis::powerSupplyStateText), "Warning"},
        {"chassis thermal", chassis(), field(&DmiChassis::thermalState), "5"},
        {"chassis thermal text", chassis(), field(&DmiChassis::thermalStateText), "Critical"},
        {"chassis security 3", chassis(), field(&DmiChassis::securityStatusText), "Non"},
        {"chassis state 7", chassis().set(9, 7), field(&DmiChassis::bootUpStateText), "Undefined"},
        {"chassis security 6", chassis().set(12, 6), field(&DmiChassis::securityStatusText),
         "Undefined"},
        {"chassis oem word", chassis(), field(&DmiChassis::oemDefined), "305419896"},
        {"chassis element count", chassis(), field(&DmiChassis::containedElementCount), "2"},
        {"chassis element length", chassis(), field(&DmiChassis::containedElementRecordLength), "3"},
        {"chassis first element", chassis(), field(&DmiChassis::firstContainedElement), "23"},
        {"chassis sku after elements", chassis(), field(&DmiChassis::skuNumber), "CSKU"},
        {"chassis of 13: no oem word", cut(chassis(), 13), field(&DmiChassis::oemDefined), "0"},
        {"chassis of 12: nothing", cut(chassis(), 12), field(&DmiChassis::chassisTypeText), ""},

        {"processor socket", processor(), field(&DmiProcessor::socketDesignation), "Proc 1"},
        {"processor type", processor(), field(&DmiProcessor::processorTypeText), "Central Processor"},
        {"processor type 7", processor().set(5, 7), field(&DmiProcessor::processorTypeText),
         "Undefined"},
        {"processor family 179", processor(), field(&DmiProcessor::processorFamilyText),
         "Intel(R) Xeon(TM)"},
        {"processor family 0", processor().set(6, 0), field(&DmiProcessor::processorFamilyText),
         "Undefined"},
        {"processor family 22", processor().set(6, 22), field(&DmiProcessor::processorFamilyText),
         "Undefined"},
        {"processor family 144", processor().set(6, 144), field(&DmiProcessor::processorFamilyText),
         "PA-RISC Family"},
        {"processor family 255", processor().set(6, 255),
         field(&DmiProcessor::processorFamilyText), ""},
        {"processor family 255 number", processor().set(6, 255),
         field(&DmiProcessor::processorFamily), "255"},
        {"processor manufacturer", processor(), field(&DmiProcessor::processorManufacturer), "Intel"},
        {"processor id", processor(), field(&DmiProcessor::processorId), "1 2 3 4 5 6 7 8 "},
        {"processor version", processor(), field(&DmiProcessor::processorVersion), "Xeon X"},
        {"processor voltage", processor(), field(&DmiProcessor::voltage), "140"},
        {"processor clock", processor(), field(&DmiProcessor::externalClock), "100"},
        {"processor max speed", processor(), field(&DmiProcessor::maxSpeed), "3600"},
        {"processor speed", processor(), field(&DmiProcessor::currentSpeed), "2400"},
        {"status 0x41 populated", processor(), field(&DmiProcessor::socketPopulated), "true"},
        {"status 0x41", processor(), field(&DmiProcessor::cpuStatus), "1"},
        {"status 0x41 text", processor(), field(&DmiProcessor::cpuStatusText), "Enabled"},
        {"status 0x47 populated", processor().set(24, 0x47), field(&DmiProcessor::socketPopulated),
         "true"},
        {"status 0x47", processor().set(24, 0x47), field(&DmiProcessor::cpuStatus), "0"},
        {"status 0x47 text", processor().set(24, 0x47), field(&DmiProcessor::cpuStatusText), ""},
        {"status 0x03 empty socket", processor().set(24, 0x03),
         field(&DmiProcessor::socketPopulated), "false"},
        {"upgrade 21", processor(), field(&DmiProcessor::processorUpgradeText), "Socket LGA775"},
        {"upgrade 22", processor().set(25, 22), field(&DmiProcessor::processorUpgrade), "0"},
        {"upgrade 22 text", processor().set(25, 22), field(&DmiProcessor::processorUpgradeText), ""},
        {"processor l1", processor(), field(&DmiProcessor::l1CacheHandle), "1792"},
        {"processor l3", processor(), field(&DmiProcessor::l3CacheHandle), "1794"},
        {"processor serial", processor(), field(&DmiProcessor::serialNumber), "PSN"},
        {"processor asset", processor(), field(&DmiProcessor::assetTag), "PAT"},
        {"processor part", processor(), field(&DmiProcessor::partNumber), "PPN"},
        {"processor cores", processor(), field(&DmiProcessor::coreCount), "8"},
        {"processor enabled", processor(), field(&DmiProcessor::coreEnabled), "6"},
        {"processor threads", processor(), field(&DmiProcessor::threadCount), "16"},
        {"processor characteristics", processor(), field(&DmiProcessor::processorCharacteristics),
         "252"},
        {"processor of 26: l1", cut(processor(), 26), field(&DmiProcessor::l1CacheHandle), "0"},
        {"processor of 26: l2", cut(processor(), 26), field(&DmiProcessor::l2CacheHandle), "0"},
        {"processor of 26: cores", cut(processor(), 26), field(&DmiProcessor::coreCount),
         "4294967295"},
        {"processor of 26: threads", cut(processor(), 26), field(&DmiProcessor::threadCount),
         "4294967295"},
        {"processor of 26: upgrade", cut(processor(), 26), field(&DmiProcessor::processorUpgrade),
         "21"},
        {"processor of 35: no cores", cut(processor(), 35), field(&DmiProcessor::coreEnabled),
         "4294967295"},
        {"processor of 35: part", cut(processor(), 35), field(&DmiProcessor::partNumber), "PPN"},

        {"cache socket", cache(), field(&DmiCache::socketDesignation), "L1-Cache"},
        {"cache 0x0180 mode", cache(), field(&DmiCache::cacheOpModeText), "Write Back"},
        {"cache 0x0180 enabled", cache(), field(&DmiCache::enabledAtBoot), "true"},
        {"cache 0x0180 location", cache(), field(&DmiCache::cacheLocationText), "Internal"},
        {"cache 0x0180 socketed", cache(), field(&DmiCache::socketed), "false"},
        {"cache 0x0180 level", cache(), field(&DmiCache::cacheLevel), "0"},
        {"cache 0x024A level", cache().set(5, 0x4A).set(6, 0x02), field(&DmiCache::cacheLevel), "2"},
        {"cache 0x024A location", cache().set(5, 0x4A).set(6, 0x02),
         field(&DmiCache::cacheLocationText), "Reserved"},
        {"cache 0x024A socketed", cache().set(5, 0x4A).set(6, 0x02), field(&DmiCache::socketed),
         "true"},
        {"cache max 0x8040", cache(), field(&DmiCache::maxCacheSize), "64"},
        {"cache max granularity", cache(), field(&DmiCache::maxCacheSizeGranularity), "2"},
        {"cache installed 0x0020", cache(), field(&DmiCache::installedSize), "32"},
        {"cache installed granularity", cache(), field(&DmiCache::installedSizeGranularity), "1"},
        {"cache sram supported", cache(), field(&DmiCache::supportedSRAMType), "34"},
        {"cache ecc 5", cache(), field(&DmiCache::errorCorrectionTypeText), "Single Bit ECC"},
        {"cache ecc 9", cache().set(16, 9), field(&DmiCache::errorCorrectionType), "9"},
        {"cache ecc 9 text", cache().set(16, 9), field(&DmiCache::errorCorrectionTypeText), ""},
        {"cache type 5", cache(), field(&DmiCache::systemCacheTypeText), "Unified"},
        {"cache type 6", cache().set(17, 6), field(&DmiCache::systemCacheTypeText), "Undefined"},
        {"cache associativity 7", cache(), field(&DmiCache::associativityText), "8-Way Associative"},
        {"cache associativity 9", cache().set(18, 9), field(&DmiCache::associativityText),
         "Undefined"},
        {"cache of 5: mode", cut(cache(), 5), field(&DmiCache::cacheOpModeText), "Unknown"},
        {"cache of 5: location", cut(cache(), 5), field(&DmiCache::cacheLocation), "3"},

        {"slot designation keeps blanks", slot(), field(&DmiSystemSlot::designation),
         " PCIe Slot 1 "},
        {"slot type", slot(), field(&DmiSystemSlot::slotType), "165"},
        {"slot id", slot(), field(&DmiSystemSlot::slotId), "1"},
        {"slot segment", slot(), field(&DmiSystemSlot::segmentGroupNum), "0"},
        {"slot bus", slot(), field(&DmiSystemSlot::busNum), "59"},
        {"slot device", slot(), field(&DmiSystemSlot::devFuncNum), "8"},
        {"slot of 13: segment", cut(slot(), 13), field(&DmiSystemSlot::segmentGroupNum), "255"},
        {"slot of 13: bus", cut(slot(), 13), field(&DmiSystemSlot::busNum), "255"},
        {"slot of 8: id", cut(slot(), 8), field(&DmiSystemSlot::slotId), "255"},
        {"slot of 8: length", cut(slot(), 8), field(&DmiSystemSlot::slotLength), "1"},

        {"product id", oemStrings({"ABC", "Product ID: XYZ-1", "DEF"}),
         field(&DmiOemStrings::productId), "XYZ-1"},
        {"last product id wins", oemStrings({"Product ID: ONE", "x Product ID: TWO "}),
         field(&DmiOemStrings::productId), "TWO"},
        {"no product id", oemStrings({"ABC", "DEF"}), field(&DmiOemStrings::productId), ""},
        {"count past the strings", oemStrings({"Product ID: P"}).set(4, 9),
         field(&DmiOemStrings::productId), "P"},

        {"array location 3", physArray(), field(&DmiPhysMemoryArray::locationText),
         "System board or Motherboard"},
        {"array location 0xA3", physArray(0xA3), field(&DmiPhysMemoryArray::locationText),
         "PC-98/Local bus add on card"},
        {"array location 11", physArray(11), field(&DmiPhysMemoryArray::locationText), "Undefined"},
        {"array location 11 number", physArray(11), field(&DmiPhysMemoryArray::location), "11"},
        {"array use", physArray(), field(&DmiPhysMemoryArray::useText), "System Memory"},
        {"array ecc", physArray(), field(&DmiPhysMemoryArray::memoryErrorCorrectionText),
         "Multi bit ECC"},
        {"array capacity", physArray(), field(&DmiPhysMemoryArray::maxCapacity), "2147483648"},
        {"array error handle", physArray(), field(&DmiPhysMemoryArray::memoryErrorInfoHandle),
         "65534"},
        {"array devices", physArray(), field(&DmiPhysMemoryArray::numberOfMemoryDevices), "24"},
        {"array extended", physArray(), field(&DmiPhysMemoryArray::extendedMaxCapacity),
         "3298534883328"},
        {"array of 15: no extended", cut(physArray(), 15),
         field(&DmiPhysMemoryArray::extendedMaxCapacity), "0"},
        {"array of 14: nothing", cut(physArray(), 14), field(&DmiPhysMemoryArray::use), "0"},

        {"dimm array handle", memoryDevice(), field(&DmiMemoryDevice::physMemoryArrayHandle), "4096"},
        {"dimm widths", memoryDevice(), field(&DmiMemoryDevice::totalWidth), "72"},
        {"dimm size", memoryDevice(), field(&DmiMemoryDevice::size), "16384"},
        {"dimm form factor 9", memoryDevice(), field(&DmiMemoryDevice::formFactorText), "DIMM"},
        {"dimm locator", memoryDevice(), field(&DmiMemoryDevice::deviceLocator), "PROC 1 DIMM 1"},
        {"dimm bank", memoryDevice(), field(&DmiMemoryDevice::bankLocator), "Bank 0"},
        {"dimm type 24", memoryDevice(), field(&DmiMemoryDevice::memoryTypeText), "DDR3"},
        {"dimm type 22", memoryDevice(22), field(&DmiMemoryDevice::memoryTypeText), "Reserved"},
        {"dimm type 30", memoryDevice(30), field(&DmiMemoryDevice::memoryType), "30"},
        {"dimm type 30 text", memoryDevice(30), field(&DmiMemoryDevice::memoryTypeText), "Undefined"},
        {"dimm speed", memoryDevice(), field(&DmiMemoryDevice::speed), "1333"},
        {"dimm manufacturer", memoryDevice(), field(&DmiMemoryDevice::manufacturer), "DimmMaker"},
        {"dimm part", memoryDevice(), field(&DmiMemoryDevice::partNumber), "MPN"},
        {"dimm rank", memoryDevice(), field(&DmiMemoryDevice::rank), "2"},
        {"dimm extended size", memoryDevice(), field(&DmiMemoryDevice::extendedSize), "16384"},
        {"dimm clock", memoryDevice(), field(&DmiMemoryDevice::configuredMemoryClockSpeed), "1066"},
        {"dimm of 27: rank", cut(memoryDevice(), 27), field(&DmiMemoryDevice::rank), "0"},
        {"dimm of 27: serial", cut(memoryDevice(), 27), field(&DmiMemoryDevice::serialNumber), "MSN"},
        {"dimm of 33: clock", cut(memoryDevice(), 33),
         field(&DmiMemoryDevice::configuredMemoryClockSpeed), "0"},
        {"dimm of 23: manufacturer", cut(memoryDevice(), 23), field(&DmiMemoryDevice::manufacturer),
         ""},
        {"dimm of 22: nothing", cut(memoryDevice(), 22), field(&DmiMemoryDevice::formFactorText),
         "Undefined"},

        {"array map end", arrayMapped(), field(&DmiMemoryArrayMappedAddress::endingAddress),
         "16777215"},
        {"array map handle", arrayMapped(),
         field(&DmiMemoryArrayMappedAddress::memPhysicalArrayHandle), "4096"},
        {"array map width", arrayMapped(), field(&DmiMemoryArrayMappedAddress::partitionWidth), "2"},
        {"array map extended end", arrayMapped(),
         field(&DmiMemoryArrayMappedAddress::extendedEndingAddress), "8589934591"},
        {"array map of 30", cut(arrayMapped(), 30),
         field(&DmiMemoryArrayMappedAddress::extendedStartingAddress), "0"},

        {"device map start", deviceMapped(), field(&DmiMemoryDeviceMappedAddress::startingAddress),
         "256"},
        {"device map device", deviceMapped(), field(&DmiMemoryDeviceMappedAddress::memDeviceHandle),
         "4352"},
        {"device map array map", deviceMapped(),
         field(&DmiMemoryDeviceMappedAddress::memArrayMappedAddressHandle), "4864"},
        {"device map depth", deviceMapped(),
         field(&DmiMemoryDeviceMappedAddress::interleavedDataDepth), "3"},
        {"device map of 18", cut(deviceMapped(), 18),
         field(&DmiMemoryDeviceMappedAddress::startingAddress), "0"},

        {"psu group", powerSupply(), field(&DmiSystemPowerSupply::powerUnitGroup), "1"},
        {"psu location", powerSupply(), field(&DmiSystemPowerSupply::location), "Bay 1"},
        {"psu name", powerSupply(), field(&DmiSystemPowerSupply::deviceName), "PS 1"},
        {"psu maker", powerSupply(), field(&DmiSystemPowerSupply::manufacturer), "PSMaker"},
        {"psu serial", powerSupply(), field(&DmiSystemPowerSupply::serialNumber), "PSSN"},
        {"psu asset", powerSupply(), field(&DmiSystemPowerSupply::assetTagNumber), "PSAT"},
        {"psu model", powerSupply(), field(&DmiSystemPowerSupply::modelPartNumber), "PSPN"},
        {"psu revision", powerSupply(), field(&DmiSystemPowerSupply::revisionLevel), "PSRev"},
        {"psu capacity", powerSupply(), field(&DmiSystemPowerSupply::maxPowerCapacity), "460"},
        {"psu characteristics", powerSupply(),
         field(&DmiSystemPowerSupply::powerSupplyCharacteristics), "4498"},
        {"psu voltage probe", powerSupply(), field(&DmiSystemPowerSupply::inputVoltageProbeHandle),
         "9728"},
        {"psu cooling", powerSupply(), field(&DmiSystemPowerSupply::coolingDeviceHandle), "9984"},
        {"psu current probe", powerSupply(), field(&DmiSystemPowerSupply::inputCurrentProbeHandle),
         "10496"},
        {"psu of 21: current probe", cut(powerSupply(), 21),
         field(&DmiSystemPowerSupply::inputCurrentProbeHandle), "0"},
        {"psu of 19: nothing", cut(powerSupply(), 19), field(&DmiSystemPowerSupply::location), ""},
    });
}

// Covers the OEM types. Some cuts one byte short of a trailing field are expected to lose
// everything, while others keep what comes before the cut.
TEST(OemStructures, DecodeTheirFields)
{
    // Examples: MAC entries count only whole 8-byte records, and the port-map version word 0x0102
    // reads as 258. FRU methods 0, 1 and 2 have texts, while 7 keeps its number and reads
    // "Unknown".
    expectFields({
        {"rom available 0x80", redundantRom(), field(&DmiQKZRedundantROM::available), "true"},
        {"rom absent", redundantRom().set(4, 0), field(&DmiQKZRedundantROM::available), "false"},
        {"rom release", redundantRom(), field(&DmiQKZRedundantROM::releaseDate), "03/01/2010"},
        {"rom boot block", redundantRom(), field(&DmiQKZRedundantROM::bootBlockDate), "02/02/2009"},
        {"rom of 6", cut(redundantRom(), 6), field(&DmiQKZRedundantROM::available), "false"},

        {"server id number", serverSystemId(), field(&DmiQKZServerSystemId::serverIdStringHandle),
         "1"},
        {"server id text", serverSystemId(), field(&DmiQKZServerSystemId::serverSystemIdStr),
         "ServerID-1"},
        {"server id of 6: number", serverSystemId().padTo(6),
         field(&DmiQKZServerSystemId::serverIdStringHandle), "0"},
        {"server id of 6: text", serverSystemId().padTo(6),
         field(&DmiQKZServerSystemId::serverSystemIdStr), ""},

        {"cpu info type 4", cpuInfo(), field(&DmiQKZCPUInfo::type4Handle), "1024"},
        {"cpu info apic", cpuInfo(), field(&DmiQKZCPUInfo::apicId), "2"},
        {"cpu info status", cpuInfo(), field(&DmiQKZCPUInfo::oemStatus), "3"},
        {"cpu info slot", cpuInfo(), field(&DmiQKZCPUInfo::physSlotDesignator), "4"},
        {"cpu info socket", cpuInfo(), field(&DmiQKZCPUInfo::physSocketDesignator), "5"},
        {"cpu info of 12: watts", cpuInfo(), field(&DmiQKZCPUInfo::processorMaxWattage), "130"},
        {"cpu info of 10: watts", cut(cpuInfo(), 10), field(&DmiQKZCPUInfo::processorMaxWattage),
         "0"},
        {"cpu info of 9", cut(cpuInfo(), 9), field(&DmiQKZCPUInfo::type4Handle), "0"},

        {"dimm location of 9: type 17", dimmLocation(), field(&DmiQKZDIMMLocation::type17Handle),
         "4352"},
        {"dimm location of 9: board", dimmLocation(), field(&DmiQKZDIMMLocation::boardNumber), "255"},
        {"dimm location of 9: dimm", dimmLocation(), field(&DmiQKZDIMMLocation::dimmNumber), "3"},
        {"dimm location of 9: processor", dimmLocation(),
         field(&DmiQKZDIMMLocation::processorNumber), "2"},
        {"dimm location of 7: board", cut(dimmLocation(), 7),
         field(&DmiQKZDIMMLocation::boardNumber), "255"},
        {"dimm location of 7: dimm", cut(dimmLocation(), 7), field(&DmiQKZDIMMLocation::dimmNumber),
         "0"},
        {"dimm location of 7: processor", cut(dimmLocation(), 7),
         field(&DmiQKZDIMMLocation::processorNumber), "0"},

        {"rack bays", rackLocation(), field(&DmiQKZRackLocation::enclosureSystemBayQuantity), "16"},
        {"rack bays used", rackLocation(), field(&DmiQKZRackLocation::enclosureSystemBaysConsumed),
         "2"},
        {"rack name", rackLocation(), field(&DmiQKZRackLocation::rackName), "Rack A"},
        {"rack enclosure", rackLocation(), field(&DmiQKZRackLocation::enclosureName), "Encl 1"},
        {"rack model", rackLocation(), field(&DmiQKZRackLocation::enclosureModel), "Model E"},
        {"rack bay", rackLocation(), field(&DmiQKZRackLocation::enclosureSystemBay), "Bay 3"},
        {"rack serial", rackLocation(), field(&DmiQKZRackLocation::enclosureSerialNumber), "ESN"},
        {"rack bmc ip", rackLocation(), field(&DmiQKZRackLocation::pymBMCIPaddress), "10.0.0.5"},
        {"rack of 11: ip", cut(rackLocation(), 11), field(&DmiQKZRackLocation::pymBMCIPaddress), ""},
        {"rack of 10", cut(rackLocation(), 10), field(&DmiQKZRackLocation::rackName), ""},

        {"mac of 20: count", macInfo(), field(&DmiQKZMacInfo::numberOfMacAddresses), "2"},
        {"mac of 20: first", macInfo(),
         with<DmiQKZMacInfo>([](const DmiQKZMacInfo& m) { return macText(m.macAddresses.at(0)); }),
         "00:11:22:33:44:55"},
        {"mac of 20: second", macInfo(),
         with<DmiQKZMacInfo>([](const DmiQKZMacInfo& m) { return macText(m.macAddresses.at(1)); }),
         "AA:BB:CC:DD:EE:0F"},
        {"mac of 19: one entry", cut(macInfo(), 19),
         with<DmiQKZMacInfo>([](const DmiQKZMacInfo& m) { return show(m.macAddresses.size()); }),
         "1"},
        {"mac of 4: none", cut(macInfo(), 4),
         with<DmiQKZMacInfo>([](const DmiQKZMacInfo& m) { return show(m.macAddresses.size()); }),
         "0"},

        {"rom service signature", romService(), with<DmiQKZCRU64Info>([](const DmiQKZCRU64Info& r) {
             // The cases expect isQKZCRU to depend on the 4 bytes at offset 4. Changing the first
             // to 0x25, or cutting the structure to 23 bytes, gives false.
             return show(r.isQKZCRU());
         }),
         "true"},
        {"rom service address", romService(), field(&DmiQKZCRU64Info::physAddr), "983040"},
        {"rom service length", romService(), field(&DmiQKZCRU64Info::physLength), "65536"},
        {"rom service offset", romService(), field(&DmiQKZCRU64Info::physOffset), "4660"},
        {"rom service of 23", cut(romService(), 23),
         with<DmiQKZCRU64Info>([](const DmiQKZCRU64Info& r) { return show(r.isQKZCRU()); }),
         "false"},
        {"rom service of 23: address", cut(romService(), 23), field(&DmiQKZCRU64Info::physAddr),
         "0"},
        {"rom service wrong signature", romService().set(4, 0x25),
         with<DmiQKZCRU64Info>([](const DmiQKZCRU64Info& r) { return show(r.isQKZCRU()); }),
         "false"},

        {"port map version", bladePortMap(), field(&DmiQKZBladePortMap::gbxTableVersion), "258"},
        {"port map of 38: entries", bladePortMap(),
         with<DmiQKZBladePortMap>(
             [](const DmiQKZBladePortMap& m) { return show(m.gbxConnectors.size()); }),
         "2"},
        {"port map of 37: one entry", cut(bladePortMap(), 37),
         with<DmiQKZBladePortMap>(
             [](const DmiQKZBladePortMap& m) { return show(m.gbxConnectors.size()); }),
         "1"},
        {"port 0x23", bladePortMap(), with<DmiQKZBladePortMap>([](const DmiQKZBladePortMap& m) {
             // Port 0 of entry 0, the pair that starts with 0x23.
             const GbXPortMap_st& p = m.gbxConnectors.at(0).portMap[0];
             // Joins five values so one expected string checks the whole decode of the port.
             return show(p.connectionKind() == GbXPortMap_st::Mezzanine) + " mezz " +
                    show(p.mezzNumber()) + " port " + show(p.mezzPortNumber()) + " offset " +
                    show(p.portOffset()) + " double " + show(p.doubleWide());
         }),
         "true mezz 2 port 3 offset 5 double true"},
        {"port 0x0F", bladePortMap(), with<DmiQKZBladePortMap>([](const DmiQKZBladePortMap& m) {
             // The byte 0x0F is expected to mean no connection.
             return show(m.gbxConnectors.at(0).portMap[1].connectionKind() ==
                         GbXPortMap_st::NotConnected);
         }),
         "true"},
        {"port 0xF1", bladePortMap(), with<DmiQKZBladePortMap>([](const DmiQKZBladePortMap& m) {
             // The byte 0xF1 is expected to mean the embedded device.
             return show(m.gbxConnectors.at(0).portMap[2].connectionKind() ==
                         GbXPortMap_st::EmbeddedDevice);
         }),
         "true"},
        {"port 0x50", bladePortMap(), with<DmiQKZBladePortMap>([](const DmiQKZBladePortMap& m) {
             return show(m.gbxConnectors.at(0).portMap[3].connectionKind() ==
                         GbXPortMap_st::Reserved);
         }),
         "true"},
        {"port map of 5", cut(bladePortMap(), 5), field(&DmiQKZBladePortMap::gbxTableVersion), "0"},

        {"tpm handle", tpmStatus(), field(&DmiQKZTPMStatus::tpmHandle), "224"},
        {"tpm status", tpmStatus(), field(&DmiQKZTPMStatus::tpmStatus), "3"},
        {"tpm of 4: handle", cut(tpmStatus(), 4), field(&DmiQKZTPMStatus::tpmHandle), "0"},
        {"tpm of 4: status", cut(tpmStatus(), 4), field(&DmiQKZTPMStatus::tpmStatus), "0"},

        {"virtual serial cut at blank", virtualId(), field(&DmiQKZVirtualID::virtualSerialNumber),
         "ABC"},
        {"virtual uuid", virtualId(), field(&DmiQKZVirtualID::virtualUuid),
         "00112233-4455-11D0-8899-AABBCCDDEEFF"},
        {"virtual of 20: serial", cut(virtualId(), 20), field(&DmiQKZVirtualID::virtualSerialNumber),
         ""},
        {"virtual of 20: uuid", cut(virtualId(), 20), field(&DmiQKZVirtualID::virtualUuid),
         "00112233-4455-11D0-8899-AABBCCDDEEFF"},
        {"virtual of 19", cut(virtualId(), 19), field(&DmiQKZVirtualID::virtualUuid), ""},

        {"psu info maker", powerSupplyInfo(), field(&DmiQKZPowerSupplyInfo::manufacturer),
         "PSMaker"},
        {"psu info revision", powerSupplyInfo(), field(&DmiQKZPowerSupplyInfo::revisionLevel),
         "Rev 2"},
        {"psu info method 2", powerSupplyInfo(), field(&DmiQKZPowerSupplyInfo::fruAccessMethodText),
         "PYM"},
        {"psu info method 1", powerSupplyInfo(1),
         field(&DmiQKZPowerSupplyInfo::fruAccessMethodText), "IPMII2C"},
        {"psu info method 0", powerSupplyInfo(0),
         field(&DmiQKZPowerSupplyInfo::fruAccessMethodText), "FRU Not Present"},
        {"psu info method 7", powerSupplyInfo(7),
         field(&DmiQKZPowerSupplyInfo::fruAccessMethodText), "Unknown"},
        {"psu info method 7 number", powerSupplyInfo(7),
         field(&DmiQKZPowerSupplyInfo::fruAccessMethod), "7"},
        {"psu info bus", powerSupplyInfo(), field(&DmiQKZPowerSupplyInfo::fruI2CBusNumber), "3"},
        {"psu info address", powerSupplyInfo(), field(&DmiQKZPowerSupplyInfo::fruI2CAddress), "176"},
        {"psu info of 10: address", cut(powerSupplyInfo(), 10),
         field(&DmiQKZPowerSupplyInfo::fruI2CAddress), "0"},
        {"psu info of 9", cut(powerSupplyInfo(), 9),
         field(&DmiQKZPowerSupplyInfo::fruAccessMethodText), ""},
    });
}

// String numbers index a 1-based string set. Number 0, and numbers past the set, are expected to
// read as "Undefined". Bytes outside printable ASCII become '.', and a string of blanks becomes
// empty.
TEST(StructureStrings, AreLookedUpWithinTheirSet)
{
    // Builds a base board from raw formatted bytes and a string set, so string numbers can point
    // anywhere, including at nothing.
    const auto board = [](std::initializer_list<uint8_t> numbers, std::vector<std::string> texts) {
        Structure s(2);
        for (uint8_t n : numbers)
            s.u8(n);
        for (const std::string& t : texts)
            s.addString(t);
        return s;
    };
    expectFields({
        {"string 0", board({0, 1, 1, 1, 1}, {"A"}), field(&DmiBaseBoard::manufacturer), "Undefined"},
        {"string past the set", board({3, 1, 1, 1, 1}, {"A", "B"}),
         field(&DmiBaseBoard::manufacturer), "Undefined"},
        {"last string", board({2, 1, 1, 1, 1}, {"A", "B"}), field(&DmiBaseBoard::manufacturer), "B"},
        {"no strings at all", board({1, 1, 1, 1, 1}, {}), field(&DmiBaseBoard::manufacturer),
         "Undefined"},
        {"byte 0xA9 and controls", board({1, 1, 1, 1, 1}, {"(\xA9) 2010\t\x7F"}),
         field(&DmiBaseBoard::manufacturer), "(.) 2010.."},
        {"blanks only", board({1, 1, 1, 1, 1}, {"    "}), field(&DmiBaseBoard::manufacturer), ""},
    });

    // A string set cut by the end of the table ends there too.
    Bytes bytes = board({2, 1, 1, 1, 1}, {"A", "BCDEF"}).bytes();
    // The set was A, NUL, BCDEF, NUL, NUL. Dropping the last 4 bytes leaves A, NUL, B, C, D, so
    // string 2 is expected to read as BCD.
    bytes.resize(bytes.size() - 4);
    // Decoded as a DmiBaseBoard directly rather than through makeDecodedDmiElement.
    DmiBaseBoard cutShort(DmiElement(bytes.data(), bytes.size()));
    cutShort.decode();
    EXPECT_EQ(cutShort.manufacturer, "BCD");
}

// Every type, known or not, decodes into an element whose name follows the type, and whose type,
// length and handle come from the header.
TEST(StructureClasses, FollowTheirType)
{
    // Types without a decoder of their own still have names. Types 40, 125, 130, 194 and 255 have
    // none and are expected to read "Unknown".
    const std::vector<std::pair<uint8_t, std::string>> names = {
        {5, "Memory Controller"},
        {6, "Memory Module"},
        {8, "Port Connector"},
        {10, "On-Board Device"},
        {12, "System Config Options"},
        {13, "BIOS Language Options"},
        {14, "Group Associations"},
        {15, "System Event Log"},
        {18, "32-bit Memory Errors"},
        {21, "Built-in Pointing Device"},
        {22, "Portable Battery"},
        {23, "System Reset"},
        {24, "Hardware Security"},
        {25, "System Power Control"},
        {26, "Voltage Probe"},
        {27, "Cooling Device"},
        {28, "Temperature Probe"},
        {29, "Electrical Current Probe"},
        {30, "Out-of-Band Remote Access"},
        {31, "Boot Integrity Service Entry Point"},
        {32, "System Boot"},
        {33, "64-bit Memory Errors"},
        {34, "Management Device"},
        {35, "Management Device Component"},
        {36, "Management Device Threshold Data"},
        {37, "Memory Channel"},
        {38, "IPMI Device"},
        {126, "Inactive"},
        {0, "BIOS"},
        {1, "System"},
        {2, "BaseBoard"},
        {3, "Chassis"},
        {4, "Processor"},
        {7, "Cache"},
        {9, "System Slot"},
        {11, "Oem Strings"},
        {16, "Physical Memory Array"},
        {17, "Memory Device"},
        {19, "Memory Array Mapped Address"},
        {20, "Memory Device Mapped Address"},
        {39, "System Power Supply"},
        {193, "QKZ Redundant ROM"},
        {195, "QKZ Server System ID"},
        {197, "QKZ CPU Info"},
        {202, "QKZ DIMM Location"},
        {204, "QKZ System/Rack Location"},
        {209, "QKZ NIC MAC Info"},
        {212, "QKZ ZOZ 64 Information"},
        {222, "QKZ m-Tier Blade Port Mapping Info"},
        {224, "QKZ TPM Module Status"},
        {226, "QKZ Virtual ID"},
        {230, "Oem Power Supply Info"},
        {40, "Unknown"},
        {125, "Unknown"},
        {130, "Unknown"},
        {194, "Unknown"},
        {255, "Unknown"},
    };
    for (const auto& [type, name] : names) {
        SCOPED_TRACE(type);
        // Length 6 is the 4-byte header, the byte 1, and the string-number byte that str adds.
        // Handle 0xBEEF tests the little-endian header word.
        std::unique_ptr<DmiElement> element = decode(Structure(type, 0xBEEF).u8(1).str("x"));
        EXPECT_EQ(element->name, name);
        EXPECT_EQ(element->type, type);
        EXPECT_EQ(element->length, 6);
        EXPECT_EQ(element->handle, 0xBEEF);
    }
}

// The last text of every table and the first value past it: a text lost or
// added anywhere in a table shifts its end.
TEST(EnumerationTexts, EndWhereTheirTablesEnd)
{
    // Each lookup takes an enumeration value and returns its text, or null.
    const struct {
        const char* (*lookup)(int);
        int last;
        const char* lastText;
    } tables[] = {
        {DmiTexts::cacheOpMode, 3, "Unknown"},
        {DmiTexts::cacheLocation, 3, "Unknown"},
        {DmiTexts::cacheErrorCorrection, 6, "Multi Bit ECC"},
        {DmiTexts::systemCacheType, 5, "Unified"},
        {DmiTexts::associativity, 8, "16-Way Associative"},
        {DmiTexts::chassisType, 29, "Blade Enclosure"},
        {DmiTexts::chassisState, 6, "Non-recoverable"},
        {DmiTexts::chassisSecurityStatus, 5, "Internal Interface Enabled"},
        {DmiTexts::memoryFormFactor, 15, "FB-DIMM"},
        {DmiTexts::memoryType, 25, "FBD2"},
        {DmiTexts::memoryArrayLocation, 0xA3, "PC-98/Local bus add on card"},
        {DmiTexts::memoryArrayUse, 7, "Cache Memory"},
        {DmiTexts::memoryArrayErrorCorrection, 7, "CRC"},
        {DmiTexts::processorType, 6, "Video Processor"},
        {DmiTexts::processorStatus, 4, "Idle, waiting to be enabled"},
        {DmiTexts::processorUpgrade, 21, "Socket LGA775"},
        {DmiTexts::processorFamily, 251, "i960"},
    };
    for (const auto& table : tables) {
        SCOPED_TRACE(table.lastText);
        ASSERT_NE(table.lookup(table.last), nullptr);
        EXPECT_STREQ(table.lookup(table.last), table.lastText);
        // One past the last value and -1 must both give null, so a lookup bounded on only one side
        // fails here.
        EXPECT_EQ(table.lookup(table.last + 1), nullptr);
        EXPECT_EQ(table.lookup(-1), nullptr);
    }
    // Texts whose position is easy to get wrong by one.
    EXPECT_STREQ(DmiTexts::memoryType(20), "DDR FB-DIMM");
    // Both 22 (see the dimm type 22 case) and 23 are expected to read "Reserved", between "DDR
    // FB-DIMM" at 20 and "FBD2" at 25.
    EXPECT_STREQ(DmiTexts::memoryType(23), "Reserved");
    EXPECT_STREQ(DmiTexts::memoryArrayLocation(10), "NuBus");
    // The array-location texts have a gap after NuBus at 10; the cases check that 11 reads
    // "Undefined" and that 0x9F has no text before 0xA0.
    EXPECT_EQ(DmiTexts::memoryArrayLocation(0x9F), nullptr);
    EXPECT_STREQ(DmiTexts::memoryArrayLocation(0xA0), "PC-98/C20 add on card");
    EXPECT_STREQ(DmiTexts::processorFamily(150), "PA-RISC 7100");
    EXPECT_STREQ(DmiTexts::processorFamily(203), "ESA/390 G6");
    // The text is compared exactly as the table holds it, comma included.
    EXPECT_STREQ(DmiTexts::processorFamily(236), "AMD Se,pron(TM) SI Processor Family");
    // 190 is expected to be a hole inside the processor-family table.
    EXPECT_EQ(DmiTexts::processorFamily(190), nullptr);
}

TEST(CacheSramTypes, NameTheKindOfEachBit)
{
    // Each set bit from 0 to 6 adds its name and a blank. 0x0022 sets bits 1 and 5, giving Unknown
    // and Synchronous. 0xFFFF gives all seven names, and the bits above 6 add nothing.
    EXPECT_EQ(DmiCache::getSRAMTypes(0), "");
    EXPECT_EQ(DmiCache::getSRAMTypes(0x0022), "Unknown Synchronous ");
    EXPECT_EQ(DmiCache::getSRAMTypes(0xFFFF),
              "Other Unknown Non Burst Burst Pipeline Burst Synchronous Asynchronous ");
}

// ---- The reader over fixture roots.

class Reader {
public:
    // _logger is declared before _reader, so it is built before the reader's constructor receives
    // it.
    explicit Reader(const FirmwareRoot& root) : _reader(_logger, root.path()) {}
    SmBios* operator->() { return &_reader; }
    SmBios& operator*() { return _reader; }

    // Structures of the standard table found by the getters.
    size_t found()
    {
        std::vector<DmiProcessor*> processors;
        _reader.getProcessors(processors);
        // Counts the processors plus one each for a BIOS and a System structure; the standard
        // table gives 2 + 1 + 1 = 4.
        return processors.size() + (_reader.getDmiBios() ? 1 : 0) + (_reader.getDmiSystem() ? 1 : 0);
    }
    std::string printed()
    {
        // print() writes to standard output, so the output is captured here for comparison.
        testing::internal::CaptureStdout();
        _reader.print();
        return testing::internal::GetCapturedStdout();
    }

private:
    Logger _logger;
    SmBios _reader;
};

std::vector<Structure> standardStructures()
{
    // Four structures, the count that the 2.x fixtures state and that found() expects.
    return {bios(), system(), processor("Proc 1"), processor("Proc 2")};
}

Bytes standardTable()
{
    return table(standardStructures());
}

// The address does not matter for kernel copies, which read the table file from its start; legacy
// placements pass their own address.
Bytes entryPointOf(const Bytes& tableBytes, uint16_t numStructures = 4,
                   uint32_t tableAddress = 0xDEAD0000)
{
    EntryPoint entry;
    entry.tableLength = static_cast<uint16_t>(tableBytes.size());
    entry.tableAddress = tableAddress;
    entry.numStructures = numStructures;
    return entry.bytes();
}

// A legacy system whose entry point the test changes before it is placed.
void placeLegacyEntryPoint(FirmwareRoot& root, const std::function<void(Bytes&)>& change)
{
    const Bytes tableBytes = standardTable();
    // The table goes at 0xE0000, outside the area searched for the anchor.
    Bytes entry = entryPointOf(tableBytes, 4, 0xE0000);
    change(entry);
    // Offset 0xA10 into the legacy area at 0xF0000, on the 4-byte steps that findAnchor searches.
    root.writeMemory(0xF0A10, entry);
    root.writeMemory(0xE0000, tableBytes);
}

void placeKernelCopies(FirmwareRoot& root, const Bytes& tableBytes, uint16_t numStructures = 4)
{
    // With both files present, the source reads only these copies, whatever else the root holds.
    root.writeKernelEntryPoint(entryPointOf(tableBytes, numStructures));
    root.writeKernelTable(tableBytes);
}

// Above 4 GiB, so systab parsing and the physical read must carry more than 32 bits.
const uint64_t EfiEntryAddress = 0x10ABCD010ULL;

// Kernel copies of a 3.x system of the given maximum size, whose entry point
// the test may change.
void placeKernel3(FirmwareRoot& root, const Bytes& tableBytes, uint32_t maxSize,
                  const std::function<void(Bytes&)>& change = [](Bytes&) {})
{
    EntryPoint3 entry;
    entry.maxSize = maxSize;
    entry.tableAddress = 0x7F000000;
    Bytes bytes = entry.bytes();
    // Changes are applied to the serialized bytes, so a case can break exactly one thing of an
    // otherwise valid point.
    change(bytes);
    root.writeKernelEntryPoint(bytes);
    root.writeKernelTable(tableBytes);
}

size_t sizeOf(const std::vector<Structure>& structures)
{
    // The size without the end-of-table structure, used as a maximum size that ends exactly after
    // the given structures.
    return table(structures, false).size();
}

// `code` is the scan result (0 ok, 1 unreadable, 3 bad length, 4 no anchor, 5 bad checksum).
// `found` is the count from Reader::found, and `smbiosFound` is whether print() does not open with
// "SMBIOS not found!".
struct ScanCase {
    const char* what;
    std::function<void(FirmwareRoot&)> setup;
    int code;
    size_t found;
    bool smbiosFound;
    // The start of print()'s output, where the version and count matter.
    const char* heading = nullptr;
};

class ScanTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, GivesItsResult)
{
    FirmwareRoot root;
    // Each case gets a fresh directory tree. The reader is built after the setup, so it sees the
    // finished files.
    GetParam().setup(root);
    Reader reader(root);
    EXPECT_EQ(reader->scan(), GetParam().code);
    EXPECT_EQ(reader.found(), GetParam().found);
    const std::string printed = reader.printed();
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(printed.rfind("SMBIOS not found!", 0) == 0, !GetParam().smbiosFound) << printed;
    if (GetParam().heading) {
        EXPECT_EQ(printed.rfind(GetParam().heading, 0), 0u) << printed;
    }
}

// The legacy cases depend on the anchor's offset. At 0xFFE0, exactly 31 bytes remain in the
// 0xFFFF-byte area, so the point fits. At 0xFFE4 the anchor is found but only 27 bytes remain,
// giving code 5. At 0x0A12 the anchor is off the 4-byte steps, giving code 4.
const ScanCase ScanCases[] = {
    {"legacy area", [](FirmwareRoot& r) { r.placeLegacy(standardTable(), 4); }, 0, 4, true},
    {"legacy anchor at the area's last step",
     [](FirmwareRoot& r) { r.placeLegacy(standardTable(), 4, 0xE0000, 0xFFE0); }, 0, 4, true},
    {"legacy entry point cut by the area's end",
     [](FirmwareRoot& r) { r.placeLegacy(standardTable(), 4, 0xE0000, 0xFFE4); }, 5, 0, false},
    {"legacy anchor off the 4-byte steps",
     [](FirmwareRoot& r) { r.placeLegacy(standardTable(), 4, 0xE0000, 0x0A12); }, 4, 0, false},
    {"efi systab in hex above 4 GiB",
     [](FirmwareRoot& r) { r.placeEfi(standardTable(), 4, EfiEntryAddress); }, 0, 4, true},
    {"proc systab before sysfs systab",
     [](FirmwareRoot& r) {
         r.placeEfi(standardTable(), 4, 0x8F010);
         // The two systab files give different addresses. Only 0x8F010 holds the entry point, so
         // success shows the proc file is read first.
         r.writeSystab("SMBIOS=0x9F000\n");
         r.writeSystab("SMBIOS=0x8F010\n", true);
     },
     0, 4, true},
    {"systab: decimal, last SMBIOS wins, odd lines skipped",
     [](FirmwareRoot& r) {
         r.placeEfi(standardTable(), 4, 0x8F010);
         // 585744 is 0x8F010 in decimal, read by strtoul with base 0, and it replaces the earlier
         // SMBIOS line. The SMBIOS3 line is ignored because an SMBIOS address exists. Lines
         // without '=' and other keys are skipped.
         r.writeSystab("SMBIOS=0x9F000\nno key here\nSMBIOS3=0x9E000\nSMBIOS=585744\nHCDP=0x1\n");
     },
     0, 4, true},
    {"systab with only SMBIOS3 and ACPI20, no legacy search",
     [](FirmwareRoot& r) {
         r.placeLegacy(standardTable(), 4);
         // Nothing lies at the SMBIOS3 address. An existing systab stops the search, so the valid
         // legacy table is never reached and the result is 1.
         r.writeSystab("ACPI20=0x7f5fe014\nSMBIOS3=0x8F010\n");
     },
     1, 0, false},
    {"systab address without an entry point",
     [](FirmwareRoot& r) {
         // The memory image holds only 16 bytes, so the 32-byte probe at 0x8F010 fails, the table
         // length stays 0 and no area is read.
         r.writeMemory(0, Bytes(16, 0));
         r.writeSystab("SMBIOS=0x8F010\n");
     },
     1, 0, false},
    {"systab address past the memory image",
     [](FirmwareRoot& r) {
         r.writeMemory(0, Bytes(16, 0));
         // An address past the end of the image, so the probe cannot read it.
         r.writeSystab("SMBIOS=0x7FFFFFFF0\n");
     },
     1, 0, false},
    {"nothing to read", [](FirmwareRoot&) {}, 1, 0, false},
    {"kernel copies without dev/mem",
     [](FirmwareRoot& r) { placeKernelCopies(r, standardTable()); }, 0, 4, true},
    {"kernel copies before dev/mem",
     [](FirmwareRoot& r) {
         r.placeLegacy(table({bios()}), 1);
         // The kernel copies, with four structures, win over the one-structure legacy table.
         placeKernelCopies(r, standardTable());
     },
     0, 4, true},
    {"kernel entry point without its table",
     [](FirmwareRoot& r) {
         r.placeLegacy(table({bios()}), 1);
         // Without the table file the kernel copies are not used at all, and the legacy table with
         // one structure is read instead.
         r.writeKernelEntryPoint(entryPointOf(standardTable()));
     },
     0, 1, true},
    {"kernel 3.x-only entry point",
     [](FirmwareRoot& r) {
         r.placeKernel3(standardTable());
         // The heading shows the version the 3.x point gives and the number of structures walked,
         // since a 3.x point states no count.
         r.placeLegacy(table({bios()}), 1);
     },
     0, 4, true, "SMBIOS 3.2 present\n4 structures found\n"},
    {"kernel table shorter than stated",
     [](FirmwareRoot& r) {
         const Bytes full = standardTable();
         r.writeKernelEntryPoint(entryPointOf(full));
         // The table is one byte short of the stated 2.x length, so the exact read fails with code
         // 1. The entry point itself was valid, so print() does not report SMBIOS as missing.
         r.writeKernelTable(Bytes(full.begin(), full.end() - 1));
     },
     1, 0, true},
    {"kernel entry point cut short",
     [](FirmwareRoot& r) {
         const Bytes entry = entryPointOf(standardTable());
         // 20 bytes are fewer than the 31 a 2.x point needs, so validate refuses it with code 5.
         r.writeKernelEntryPoint(Bytes(entry.begin(), entry.begin() + 20));
         r.writeKernelTable(standardTable());
     },
     5, 0, false},
    {"table past the memory image",
     [](FirmwareRoot& r) {
         r.placeLegacy(standardTable(), 4, 0x200000);
         // The table at 0x200000 lies past the image, which is cut to 0x100000.
         r.truncateMemory(0x100000);
     },
     1, 0, true},
    {"no anchor", [](FirmwareRoot& r) { r.writeMemory(0xF0000, Bytes(64, '_')); }, 4, 0, false},
    {"entry point sums to 1", [](FirmwareRoot& r) { placeLegacyEntryPoint(r, [](Bytes& e) { e[4]++; }); },
     5, 0, false},
    {"no intermediate anchor",
     [](FirmwareRoot& r) {
         placeLegacyEntryPoint(r, [](Bytes& e) {
             // Byte 17 is the "D" of the intermediate anchor that starts at 16. fixChecksums makes
             // both sums right again, so only the anchor is wrong.
             e[17] = 'X';
             fixChecksums(e);
         });
     },
     5, 0, false},
    {"intermediate checksum wrong",
     [](FirmwareRoot& r) {
         placeLegacyEntryPoint(r, [](Bytes& e) {
             // Byte 28 lies in both checksummed ranges, byte 4 only in the whole point's. The +1
             // and -1 cancel in the 31-byte sum, but the 15-byte intermediate sum is left at 1.
             e[28]++;
             e[4]--;
         });
     },
     5, 0, false},
    {"entry point length byte past the area",
     [](FirmwareRoot& r) {
         Bytes entry = entryPointOf(standardTable());
         // A stated length of 40 exceeds the 31 bytes the kernel file gives.
         entry[5] = 40;
         r.writeKernelEntryPoint(entry);
         r.writeKernelTable(standardTable());
     },
     5, 0, false},
    {"entry point of 0 structures",
     [](FirmwareRoot& r) { placeKernelCopies(r, standardTable(), 0); }, 0, 0, true},
    {"stated count below the table's",
     [](FirmwareRoot& r) { placeKernelCopies(r, standardTable(), 1); }, 0, 4, true},
    {"no end-of-table structure",
     [](FirmwareRoot& r) { placeKernelCopies(r, table(standardStructures(), false)); }, 0, 4, true},
    {"structures after the end of table",
     [](FirmwareRoot& r) {
         Bytes bytes = table({bios(), system()});
         const Bytes after = table({processor()}, false);
         // The processor follows the end-of-table structure, so only BIOS and System are found.
         bytes.insert(bytes.end(), after.begin(), after.end());
         placeKernelCopies(r, bytes);
     },
     0, 2, true},
    {"length 2 after three good",
     [](FirmwareRoot& r) {
         // A stated length of 2 is below the 4-byte header, so the walk stops with code 3 after
         // the three good structures.
         placeKernelCopies(r, table({bios(), system(), processor(), Structure(4).statedLength(2)}));
     },
     3, 3, true},
    {"formatted area past the table",
     [](FirmwareRoot& r) {
         Bytes bytes = table({bios(), system(), Structure(4).padTo(40)}, false);
         // The padded processor needs 40 formatted bytes plus its 2 terminating NULs. Removing 12
         // leaves 30, so its formatted area runs past the table: code 3, with BIOS and System
         // kept.
         bytes.resize(bytes.size() - 12);
         placeKernelCopies(r, bytes);
     },
     3, 2, true},
    {"string set past the table",
     [](FirmwareRoot& r) {
         Bytes bytes = table({bios(), system()}, false);
         // Cutting 3 bytes off System's string set is tolerated: code 0, with both structures
         // found.
         bytes.resize(bytes.size() - 3);
         placeKernelCopies(r, bytes);
     },
     0, 2, true},

    // SMBIOS 3 entry points: no structure count, a maximum size, a 64-bit address.
    {"3.x legacy area",
     [](FirmwareRoot& r) { r.placeLegacy3(standardTable()); }, 0, 4, true,
     "SMBIOS 3.2 present\n4 structures found\n"},
    {"3.x legacy table above 4 GiB",
     [](FirmwareRoot& r) { r.placeLegacy3(standardTable(), 0x123456000ULL, 0x0010); }, 0, 4,
     true},
    {"3.x legacy maximum size past the memory image",
     [](FirmwareRoot& r) {
         EntryPoint3 entry;
         // A maximum size of 2 MiB lies past the image. Since it is only an upper bound, the read
         // stops at the image's end and the table is still walked.
         entry.maxSize = 0x200000;
         entry.tableAddress = 0xE0000;
         r.writeMemory(0xF0A10, entry.bytes());
         r.writeMemory(0xE0000, standardTable());
     },
     0, 4, true},
    {"3.x legacy table past the memory image",
     [](FirmwareRoot& r) {
         r.placeLegacy3(standardTable(), 0x200000);
         // The table itself starts past the truncated image, so nothing can be read: code 1.
         r.truncateMemory(0x100000);
     },
     1, 0, true},
    {"3.x table address no file offset can reach",
     [](FirmwareRoot& r) {
         EntryPoint3 entry;
         entry.maxSize = 4096;
         // An address above the largest file offset cannot be mapped, so the read fails before any
         // file is opened.
         entry.tableAddress = 0xFFFFFFFFFFFFF010ULL;
         r.writeMemory(0xF0A10, entry.bytes());
     },
     1, 0, true},
    {"3.x systab",
     [](FirmwareRoot& r) { r.placeEfi3(standardTable(), EfiEntryAddress); }, 0, 4, true,
     "SMBIOS 3.2 present\n4 structures found\n"},
    {"3.x systab, last SMBIOS3 wins",
     [](FirmwareRoot& r) {
         r.placeEfi3(standardTable(), 0x8F010);
         // Two SMBIOS3 lines in the proc systab; the second, 0x8F010, is the one used.
         r.writeSystab("SMBIOS3=0x9F000\nSMBIOS3=0x8F010\n", true);
     },
     0, 4, true},
    {"3.x systab point longer than its fields",
     [](FirmwareRoot& r) {
         r.placeEfi3(standardTable(), 0x8F010);
         EntryPoint3 entry;
         entry.maxSize = static_cast<uint32_t>(standardTable().size());
         entry.tableAddress = 0x17F000000ULL;
         Bytes bytes = entry.bytes();
         // The point grows to 32 bytes, padded with 0xA5, and its length byte says so. The point
         // is then re-read at that length, and the checksum covers all 32 bytes.
         bytes.resize(32, 0xA5);
         bytes[6] = 32;
         fixChecksums(bytes);
         r.writeMemory(0x8F010, bytes);
     },
     0, 4, true},
    {"3.x systab address without an entry point",
     [](FirmwareRoot& r) {
         r.placeLegacy3(standardTable());
         // The systab address has no entry point, and the legacy area is not searched, although a
         // valid 3.x point lies there.
         r.writeSystab("SMBIOS3=0x8F010\n");
     },
     1, 0, false},
    {"3.x point whose sum is 1",
     [](FirmwareRoot& r) {
         // Byte 5 is the 3.x checksum byte; adding 1 leaves a sum of 1.
         placeKernel3(r, standardTable(), 4096, [](Bytes& e) { e[5]++; });
     },
     5, 0, false},
    {"3.x point cut short",
     [](FirmwareRoot& r) {
         // 20 bytes are fewer than the 24 of a 3.x point.
         placeKernel3(r, standardTable(), 4096, [](Bytes& e) { e.resize(20); });
     },
     5, 0, false},
    {"3.x anchor at the area's end",
     [](FirmwareRoot& r) {
         // Only the anchor and one more byte remain. findAnchor still finds the 5-byte anchor at
         // 0, and validate then refuses the 6-byte point.
         placeKernel3(r, standardTable(), 4096, [](Bytes& e) { e.resize(6); });
     },
     5, 0, false},
    {"3.x length byte short of the point's fields",
     [](FirmwareRoot& r) {
         placeKernel3(r, standardTable(), 4096, [](Bytes& e) {
             // A length byte of 16 is below the 24 bytes of the fields, so the point is refused
             // even with correct checksums.
             e[6] = 16;
             fixChecksums(e);
         });
     },
     5, 0, false},
    {"3.x length byte past the area",
     [](FirmwareRoot& r) {
         placeKernel3(r, standardTable(), 4096, [](Bytes& e) {
             // A length byte of 32 asks for 8 bytes more than the 24-byte kernel file holds.
             e[6] = 32;
             fixChecksums(e);
         });
     },
     5, 0, false},
    {"3.x maximum size smaller than the first structure",
     [](FirmwareRoot& r) { placeKernel3(r, standardTable(), 10); }, 3, 0, true},
    {"3.x maximum size below the table's",
     [](FirmwareRoot& r) {
         // The maximum size ends right after System, so the processors past it are not read and 2
         // are found.
         placeKernel3(r, standardTable(), static_cast<uint32_t>(sizeOf({bios(), system()})));
     },
     0, 2, true, "SMBIOS 3.2 present\n2 structures found\n"},
    {"3.x table shorter than its maximum size",
     [](FirmwareRoot& r) { placeKernel3(r, standardTable(), 0xFFFFFFFF); }, 0, 4, true},
    {"3.x without an end-of-table structure",
     [](FirmwareRoot& r) { r.placeKernel3(table(standardStructures(), false)); }, 0, 4, true},
    {"3.x structures after the end of table",
     [](FirmwareRoot& r) {
         Bytes bytes = table({bios(), system()});
         const Bytes after = table({processor()}, false);
         bytes.insert(bytes.end(), after.begin(), after.end());
         // As with 2.x, structures after the end-of-table structure are not walked.
         r.placeKernel3(bytes);
     },
     0, 2, true, "SMBIOS 3.2 present\n2 structures found\n"},
    {"both points in the legacy area, 2.x chosen",
     [](FirmwareRoot& r) {
         // A 3.x point at offset 0x0800 of the legacy area carries a one-BIOS table, beside a 2.x
         // point with the full table. The 2.x anchor is searched first, so version 2.7 is
         // reported.
         r.placeLegacy3(table({bios()}), 0xD0000, 0x0800);
         r.placeLegacy(standardTable(), 4);
     },
     0, 4, true, "SMBIOS 2.7 present\n4 structures found\n"},
    {"both systab lines, 2.x chosen",
     [](FirmwareRoot& r) {
         r.placeEfi3(table({bios()}), 0x9F000);
         r.placeEfi(standardTable(), 4, 0x8F010);
         // The SMBIOS address wins over SMBIOS3 when one systab gives both.
         r.writeSystab("SMBIOS=0x8F010\nSMBIOS3=0x9F000\n");
     },
     0, 4, true, "SMBIOS 2.7 present\n4 structures found\n"},
};

// Runs GivesItsResult once per entry of ScanCases, named after its description.
INSTANTIATE_TEST_SUITE_P(Reader, ScanTest, testing::ValuesIn(ScanCases),
                         [](const testing::TestParamInfo<ScanCase>& info) {
                             std::string name;
                             // Test names allow only letters, digits and underscores, so every
                             // other character of `what` becomes '_'.
                             for (const char* c = info.param.what; *c; ++c)
                                 name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(Reader, ReusesTheEfiTableLengthOfItsRoot)
{
    FirmwareRoot root;
    root.placeEfi(standardTable(), 4, 0x8F010);
    // The first scan probes 0x8F010 and keeps the table length for this root.
    ASSERT_EQ(Reader(root)->scan(), 0);

    // Without the intermediate anchor a fresh probe would find no area at all
    // (code 1); the remembered length reads the area and fails its check (code 5).
    Bytes entry = entryPointOf(standardTable(), 4, 0x7F000000);
    // Byte 16 starts "_DMI_", the bytes a fresh probe checks; the point's checksums fail as well.
    entry[16] = 'X';
    root.writeMemory(0x8F010, entry);
    EXPECT_EQ(Reader(root)->scan(), 5);

    // A new root has no kept length, so its probe finds no intermediate anchor and reads no area.
    FirmwareRoot fresh;
    fresh.writeMemory(0x8F010, entry);
    fresh.writeSystab("SMBIOS=0x8F010\n");
    EXPECT_EQ(Reader(fresh)->scan(), 1);
}

TEST(Reader, BuiltWithoutRootReadsTheDefaultRoot)
{
    FirmwareRoot root;
    placeKernelCopies(root, standardTable());
    // From here on, readers built without a root read this fixture tree.
    SmBios::setDefaultRootForTests(root.path());
    Logger logger;
    SmBios byDefault(logger);
    EXPECT_EQ(byDefault.scan(), 0);
    ASSERT_NE(byDefault.getDmiSystem(), nullptr);

    // A root given explicitly still wins.
    FirmwareRoot empty;
    SmBios explicitRoot(logger, empty.path());
    EXPECT_EQ(explicitRoot.scan(), 1);
    // Restores the running system as the default for later tests.
    SmBios::setDefaultRootForTests("");
}

// An entry point cut anywhere is refused without a byte read past the area.
TEST(EntryPoint, CutShortIsInvalid)
{
    EntryPoint3 entry3;
    entry3.maxSize = 4096;
    EntryPoint entry2;
    for (const Bytes& whole : {entry3.bytes(), entry2.bytes()}) {
        // Tries every prefix from 4 bytes up to one short of the whole point. Prefixes too short
        // to hold the anchor are skipped, and the rest must be refused.
        for (size_t length = 4; length < whole.size(); ++length) {
            SCOPED_TRACE(length);
            const Bytes area(whole.begin(), whole.begin() + static_cast<long>(length));
            size_t offset = 0;
            if (!SmBiosEntryPoint::findAnchor(area, offset))
                continue;
            SmBiosEntryPoint entryPoint;
            EXPECT_FALSE(entryPoint.validate(area, offset));
        }
    }
}

// SMBIOS 3 firmware lengthens structures; what lies past a class's known
// fields (here the 16-bit core counts and the extended speeds) is not read.
TEST(Reader, ReadsLongerSmBios3StructuresByTheSameRules)
{
    FirmwareRoot root;
    // The processor is padded to 0x30 bytes, with 0x40 at offsets 0x2A and 0x2C, past the 40 bytes
    // the class reads, so coreCount must still come from offset 35 and read 8. The memory device
    // is padded to 0x54 bytes, with its last byte 0xFF.
    root.placeKernel3(table({processor().padTo(0x30).set(0x2A, 0x40).set(0x2C, 0x40),
                             memoryDevice().padTo(0x54).set(0x54 - 1, 0xFF)}));
    Reader reader(root);
    ASSERT_EQ(reader->scan(), 0);

    std::vector<DmiProcessor*> processors;
    reader->getProcessors(processors);
    ASSERT_EQ(processors.size(), 1u);
    EXPECT_EQ(processors[0]->coreCount, 8u);
    EXPECT_EQ(processors[0]->processorVersion, "Xeon X");
    EXPECT_EQ(processors[0]->partNumber, "PPN");
    std::vector<DmiMemoryDevice*> devices;
    reader->getMemoryDevices(devices);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0]->memoryTypeText, "DDR3");
    EXPECT_EQ(devices[0]->partNumber, "MPN");
}

TEST(Reader, HandsOutStructuresByType)
{
    FirmwareRoot root;
    // Two chassis: the array keeps table order, while getDmiChassis returns the later one.
    placeKernelCopies(root, table({processor("Proc 1"), processor("Proc 2"), system(),
                                   chassis(0x97, "First"), chassis(0x91, "Second")}));
    Reader reader(root);
    ASSERT_EQ(reader->scan(), 0);

    std::vector<DmiProcessor*> processors;
    reader->getProcessors(processors);
    ASSERT_EQ(processors.size(), 2u);
    EXPECT_EQ(processors[0]->socketDesignation, "Proc 1");
    EXPECT_EQ(processors[1]->socketDesignation, "Proc 2");
    ASSERT_NE(reader->getDmiSystem(), nullptr);
    EXPECT_EQ(reader->getDmiSystem()->serialNumber, "SN123");

    std::vector<DmiChassis*> chassisArray;
    reader->getChassisArray(chassisArray);
    ASSERT_EQ(chassisArray.size(), 2u);
    EXPECT_EQ(chassisArray[0]->serialNumber, "First");
    EXPECT_EQ(reader->getDmiChassis()->serialNumber, "Second");

    // A type the table lacks: null, and an emptied vector.
    EXPECT_EQ(reader->getDmiBios(), nullptr);
    // Pre-filled with three nulls to show that the getter empties the vector first.
    std::vector<DmiCache*> caches(3, nullptr);
    reader->getCaches(caches);
    EXPECT_TRUE(caches.empty());

    // A second scan starts from empty.
    ASSERT_EQ(reader->scan(), 0);
    reader->getProcessors(processors);
    EXPECT_EQ(processors.size(), 2u);
}

// Every class's fixture in one table, read through the reader and its getters.
TEST(Reader, ReadsEveryClassThroughItsGetter)
{
    FirmwareRoot root;
    // Twenty-five structures, matching the stated count: one of each class plus an unknown type
    // 130. Twelve of them belong to classes handed out in vectors, one each.
    placeKernelCopies(root,
                      table({bios(), system(), Structure(2).str("B").str("P").str("V").str("S"),
                             chassis(), oemStrings({"Product ID: XYZ-1"}), processor(), cache(),
                             slot(), physArray(), memoryDevice(), arrayMapped(), deviceMapped(),
                             powerSupply(), redundantRom(), serverSystemId(), cpuInfo(),
                             dimmLocation(), rackLocation(), macInfo(), romService(),
                             bladePortMap(), tpmStatus(), virtualId(), powerSupplyInfo(),
                             Structure(130).u8(1)}),
                      25);
    Reader reader(root);
    ASSERT_EQ(reader->scan(), 0);

    EXPECT_EQ(reader->getDmiBios()->romSizeKB, 1024);
    EXPECT_EQ(reader->getDmiSystem()->family, "Family X");
    EXPECT_EQ(reader->getDmiBaseBoard()->serialNumber, "S");
    EXPECT_EQ(reader->getDmiChassis()->skuNumber, "CSKU");
    EXPECT_EQ(reader->getDmiOemStrings()->productId, "XYZ-1");
    EXPECT_TRUE(reader->getQKZRedundantROM()->available);
    EXPECT_EQ(reader->getQKZServerSystemId()->serverSystemIdStr, "ServerID-1");
    EXPECT_EQ(reader->getQKZRackLocation()->rackName, "Rack A");
    EXPECT_EQ(reader->getQKMacInfo()->numberOfMacAddresses, 2);
    EXPECT_EQ(reader->getQKZBladePortMap()->gbxConnectors.size(), 2u);
    EXPECT_EQ(reader->getQKZTPMStatus()->tpmStatus, 3);
    EXPECT_EQ(reader->getQKVirtualID()->virtualSerialNumber, "ABC");

    std::vector<DmiProcessor*> processors;
    std::vector<DmiCache*> caches;
    std::vector<DmiSystemSlot*> slots;
    std::vector<DmiPhysMemoryArray*> arrays;
    std::vector<DmiMemoryDevice*> devices;
    std::vector<DmiMemoryArrayMappedAddress*> arrayMaps;
    std::vector<DmiMemoryDeviceMappedAddress*> deviceMaps;
    std::vector<DmiSystemPowerSupply*> supplies;
    std::vector<DmiQKZCPUInfo*> cpuInfos;
    std::vector<DmiQKZDIMMLocation*> dimms;
    std::vector<DmiQKZCRU64Info*> romServices;
    std::vector<DmiQKZPowerSupplyInfo*> supplyInfos;
    reader->getProcessors(processors);
    reader->getCaches(caches);
    reader->getSystemSlots(slots);
    reader->getPhysMemoryArrays(arrays);
    reader->getMemoryDevices(devices);
    reader->getMemoryArrayMappedAddresses(arrayMaps);
    reader->getMemoryDeviceMappedAddresses(deviceMaps);
    reader->getSystemPowerSupplies(supplies);
    reader->getQKCPUInfo(cpuInfos);
    reader->getQKZDIMMLocations(dimms);
    reader->getQKZCRU64Info(romServices);
    reader->getQKZPowerSupplyInfo(supplyInfos);
    ASSERT_EQ(processors.size() + caches.size() + slots.size() + arrays.size() + devices.size() +
                  arrayMaps.size() + deviceMaps.size() + supplies.size() + cpuInfos.size() +
                  dimms.size() + romServices.size() + supplyInfos.size(),
              12u);
    EXPECT_EQ(processors[0]->coreCount, 8u);
    EXPECT_EQ(caches[0]->associativityText, "8-Way Associative");
    EXPECT_EQ(slots[0]->busNum, 59);
    EXPECT_EQ(arrays[0]->numberOfMemoryDevices, 24);
    EXPECT_EQ(devices[0]->memoryTypeText, "DDR3");
    EXPECT_EQ(arrayMaps[0]->partitionWidth, 2);
    EXPECT_EQ(deviceMaps[0]->memDeviceHandle, 0x1100);
    EXPECT_EQ(supplies[0]->revisionLevel, "PSRev");
    EXPECT_EQ(cpuInfos[0]->processorMaxWattage, 130);
    EXPECT_EQ(dimms[0]->processorNumber, 2);
    EXPECT_TRUE(romServices[0]->isQKZCRU());
    EXPECT_EQ(supplyInfos[0]->fruAccessMethodText, "PYM");

    // print() walks every class; spot-check the lines others read by eye.
    const std::string printed = reader.printed();
    // Each fragment must appear somewhere in the output. The first pins the heading, with the
    // version and the stated count. 0x0300 is the chassis handle, and 19 is the length of both the
    // cache and the device-mapped structures.
    for (const char* line :
         {"SMBIOS 2.7 present\n25 structures found\n====================\n\nBIOS (type: 0)\n",
          "   Handle                     : 0x0300\n", "   Length                     : 19\n",
          "Rack Mount Chassis (23)", "   Socket Populated           : yes\n",
          "   Number Of MAC Addresses    : 2\n", "   MAC[1] = AA:BB:CC:DD:EE:0F\n",
          "   GbXTableVersion            : 0x102\n", "   GbXConnectorEntries Count  : 2\n",
          " GbXConnector 0 portMap[0]:\n   MEZZ Port Number   3\n   Switch Port Connects to MEZZ# 2\n"
          "   Port Offset from SVB bay   5\n   Bay Width:  Double Wide\n",
          "   Not Connected\n", "   Reserved Value\n",
          "   Switch Port Connects to Embedded Device on Virtual MEZZ\n",
          "Unknown (type: 130)\n"}) {
        EXPECT_NE(printed.find(line), std::string::npos) << line;
    }
}

} // namespace
