// Tests of the memory adapters' common state: the memory service's load and
// events, the shared BMC session, location matching, the SPD decoders and
// the nullable values.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MemoryBmcSession.h"
#include "MemoryMRA.h"
#include "MemoryMRAPlatform.h"
#include "MemoryPhysloc.h"
#include "MemorySpd.h"
#include "Property.h"
#include "ScriptedResMemory.h"
#include "SimulatedBmc.h"

using namespace ResMemTesting;

namespace {

// The memory service a test scripts, loaded for the life of the object.
struct LoadedScript {
    // The maker captures the script by value, so the service built at load reads this copy even if
    // the caller's script changes or goes away; the load must answer 0.
    explicit LoadedScript(const MemoryScript& script)
    {
        memoryMRA_setResMemoryMakerForTests([script](Logger& logger) { return makeScriptedResMemory(logger, script); });
        EXPECT_EQ(memoryMRA_LoadMRI(), 0);
    }
    // Unloads before clearing the maker, so the next test's load falls back to the default maker
    // rather than this script.
    ~LoadedScript()
    {
        memoryMRA_UnloadMRI();
        memoryMRA_setResMemoryMakerForTests(nullptr);
    }
    // Valid only while the loaded service is the one the scripted maker built.
    ScriptedResMemory& service() { return static_cast<ScriptedResMemory&>(*gResMemMRI); }
};

// Fills c.byte from its first byte in order; every caller here passes eight values.
physloc_t code(std::initializer_list<unsigned char> bytes)
{
    physloc_t c;
    std::copy(bytes.begin(), bytes.end(), c.byte);
    return c;
}

}  // namespace

TEST(MemoryState, ProtectionModeTexts)
{
    // Codes 1 to 4 each have their own text; 0 and the out-of-range 5 both give "Unknown".
    const std::pair<unsigned short, const char*> cases[] = {
        {0, "Unknown"}, {1, "Advanced ECC"}, {2, "RAID"}, {3, "Mirrored"}, {4, "Online Spare"}, {5, "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetQMGModeStringFromTOS(c.first), c.second) << c.first;
}

// The updated flag is read-and-clear: one reported event makes the first query true and the next
// false. Events reported just before the unload are not seen afterwards, and a second unload with
// nothing loaded does nothing.
TEST(MemoryState, MemoryEventsAreReportedOnlyWhileTheServiceIsLoaded)
{
    EXPECT_FALSE(gIsMemoryUpdated());
    {
        MemoryScript script;
        script.family = "Family X";
        LoadedScript loaded(script);
        EXPECT_TRUE(gZOZDriverIsLoaded);
        EXPECT_TRUE(gSystemIsQMG);
        loaded.service().reportEvents(1);
        EXPECT_TRUE(gIsMemoryUpdated());
        EXPECT_FALSE(gIsMemoryUpdated());
        loaded.service().reportEvents(1);
    }
    EXPECT_EQ(gResMemMRI, nullptr);
    EXPECT_FALSE(gIsMemoryUpdated());
    memoryMRA_UnloadMRI(); // again: nothing to do
}

TEST(MemoryState, NoServiceObjectGives255)
{
    // A maker that returns an empty pointer makes the load answer 255 and leaves no service; the
    // maker is reset so later tests get the default one.
    memoryMRA_setResMemoryMakerForTests([](Logger&) { return std::unique_ptr<ResMemory>(); });
    EXPECT_EQ(memoryMRA_LoadMRI(), 255);
    EXPECT_EQ(gResMemMRI, nullptr);
    memoryMRA_setResMemoryMakerForTests(nullptr);
}

// ---- The shared BMC session ----

TEST(MemoryBmcSession, OpensOnTheFirstAcquisitionAndClosesOnTheLastRelease)
{
    BmcSimulation bmc;
    // Two acquisitions share one session, opened once with option 98.
    EXPECT_EQ(acquireBmcSession(), 0);
    EXPECT_EQ(acquireBmcSession(), 0);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Open), 1);
    EXPECT_EQ(bmc->lastOpenOption(), 98u);
    // Only the last release closes; a release past zero answers 0, closes nothing and leaves the
    // count at 0 rather than below.
    releaseBmcSession();
    EXPECT_NE(memoryBmcSession(), nullptr);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Close), 0);
    releaseBmcSession();
    EXPECT_EQ(memoryBmcSession(), nullptr);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Close), 1);
    EXPECT_EQ(releaseBmcSession(), 0);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Close), 1);
    EXPECT_EQ(memoryBmcSessionReferences(), 0);
}

TEST(MemoryBmcSession, AFailedOpenCountsAndItsReleaseClosesNothing)
{
    BmcSimulation bmc;
    bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE, 1);
    // A failed open still takes a reference (result 1, count 1) with no session, so the caller
    // must still release; that release drops the count without a close.
    EXPECT_EQ(acquireBmcSession(), 1);
    EXPECT_EQ(memoryBmcSessionReferences(), 1);
    EXPECT_EQ(memoryBmcSession(), nullptr);
    releaseBmcSession();
    EXPECT_EQ(memoryBmcSessionReferences(), 0);
    EXPECT_EQ(bmc->calls(SimulatedBmc::Call::Close), 0);
}

TEST(MemoryBmcSession, AReferenceGivesBackOnlyWhatItTook)
{
    BmcSimulation bmc;
    MemoryBmcReference other;
    ASSERT_EQ(other.acquire(), 0);
    {
        // A reference destroyed without acquiring gives nothing back, so the other reference's
        // session stays open.
        MemoryBmcReference neverAcquired;
    }
    EXPECT_NE(memoryBmcSession(), nullptr);
    {
        MemoryBmcReference failed;
        // The open failure is never reached: acquire sees the session already open and answers 0,
        // and a repeated acquire through the same reference adds no second count; its destructor
        // then gives back its single reference.
        bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE, 1);
        EXPECT_EQ(failed.acquire(), 0); // the session is open already
        EXPECT_EQ(failed.acquire(), 0); // a second call takes no second reference
        EXPECT_EQ(memoryBmcSessionReferences(), 2);
    }
    EXPECT_EQ(memoryBmcSessionReferences(), 1);
    EXPECT_NE(memoryBmcSession(), nullptr);
    other.release();
    EXPECT_EQ(memoryBmcSession(), nullptr);
}

TEST(MemoryBmcSession, TheBladeModelsAreRecognisedAtOpen)
{
    const struct {
        uint32_t manufacturer;
        uint16_t product;
        bool blade;
    } cases[] = {{11, 4609, true}, {11, 4610, true}, {11, 4611, false}, {12, 4609, false}};
    for (const auto& c : cases) {
        BmcSimulation bmc;
        bmc->setIdentity(0, c.manufacturer, c.product);
        gIs_VQ212e_VQ214e = false;
        acquireBmcSession();
        releaseBmcSession();
        EXPECT_EQ(gIs_VQ212e_VQ214e, c.blade) << c.manufacturer << " " << c.product;
    }
    gIs_VQ212e_VQ214e = false;
}

// ---- Locations ----

TEST(MemoryLocation, MatchingTakesZeroFor255OnlyInBytesThreeToSeven)
{
    // base carries 0xFF in its last four bytes; 0 there still matches, while any other value there
    // (0x01) or any change in the first four bytes, including 0xFF against 0x01, does not.
    const physloc_t base = code({0x79, 0x01, 0x02, 0x03, 0xFF, 0xFF, 0xFF, 0xFF});
    struct Case {
        physloc_t other;
        bool matches;
    };
    const Case cases[] = {
        {base, true},
        {code({0x79, 0x01, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00}), true},
        {code({0x79, 0x01, 0x02, 0x03, 0x00, 0xFF, 0x00, 0x01}), false},
        {code({0x79, 0x01, 0x02, 0x04, 0xFF, 0xFF, 0xFF, 0xFF}), false},
        {code({0x79, 0x01, 0x00, 0x03, 0xFF, 0xFF, 0xFF, 0xFF}), false},
        {code({0x79, 0xFF, 0x02, 0x03, 0xFF, 0xFF, 0xFF, 0xFF}), false},
        {code({0x7A, 0x01, 0x02, 0x03, 0xFF, 0xFF, 0xFF, 0xFF}), false},
        {code({0x69, 0x01, 0x02, 0x03, 0xFF, 0xFF, 0xFF, 0xFF}), false},
    };
    // Each pair is checked both ways, so matching must be symmetric.
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        EXPECT_EQ(physlocMatches(base, cases[i].other), cases[i].matches) << i;
        EXPECT_EQ(physlocMatches(cases[i].other, base), cases[i].matches) << i;
    }
    // 0 against 255 is equal only in bytes 3 to 7.
    EXPECT_FALSE(physlocMatches(code({0x79, 0xFF, 0xFF, 0, 0, 0, 0, 0}), code({0x79, 0, 0, 0, 0, 0, 0, 0})));
    // BMC_physloc_NULL counts as null, but an unset socket location does not.
    EXPECT_TRUE(physlocIsNull(BMC_physloc_NULL));
    EXPECT_FALSE(physlocIsNull(MemoryLocation::unset(MemoryLocation::Socket)));
}

// ---- SPD decoders ----

namespace {

// The defaults differ from anything a decoder writes, so each assertion shows the decoder set that
// field itself, as with type 0 and an empty part number for an empty record.
struct Decoded {
    unsigned char type = 0xEE;
    std::string part = "old";
    std::string serial = "old";
    int cycle = -1;
    int clock = -1;
    unsigned long capacity = 1;
    unsigned short width = 1;
};

using Decoder = int (*)(const BMC_FRU_t&, unsigned char&, std::string&, std::string&, int&, int&, unsigned long&,
                        unsigned short&);

// An empty vector gives a null spd pointer with length 0; the decoder must answer 0 on every
// record here, short or empty.
Decoded decode(Decoder decoder, std::vector<uint8_t> spd, uint64_t size = 0)
{
    BMC_FRU_t record{};
    record.spd = spd.empty() ? nullptr : spd.data();
    record.spd_length = static_cast<uint32_t>(spd.size());
    record.size_bytes = size;
    Decoded d;
    EXPECT_EQ(decoder(record, d.type, d.part, d.serial, d.cycle, d.clock, d.capacity, d.width), 0);
    return d;
}

// A 128-byte legacy record: byte 6 is 72 as the width, the part number starts at byte 73 (at most
// 25 bytes), and the serial number is stored low byte first in bytes 95 to 98.
std::vector<uint8_t> legacySpd(uint8_t byte2, uint8_t byte9, uint32_t serial = 0, const std::string& part = "")
{
    std::vector<uint8_t> spd(128, 0);
    spd[2] = byte2;
    spd[6] = 72;
    spd[9] = byte9;
    memcpy(&spd[73], part.data(), std::min<size_t>(part.size(), 25));
    for (int i = 0; i < 4; ++i)
        spd[95 + i] = static_cast<uint8_t>(serial >> (8 * i));
    return spd;
}

}  // namespace

TEST(MemorySpd, LegacyTimingTypeSerialAndPartNumber)
{
    const struct {
        uint8_t byte2, byte9;
        uint32_t serial;
        std::string part;
        unsigned char type;
        int cycle, clock;
        const char* serialText;
        const char* partText;
    } cases[] = {
        {8, 0x3D, 0x12AB, "PART-1", 21, 4, 266, "00000012ab", "PART-1"},
        {8, 0x50, 0, "", 21, 5, 200, "", ""},
        {12, 0x25, 0, "ABCDEFGHIJKLMNOPQRSTUVW", 0, 3, 400, "", "ABCDEFGHIJKLMNOPQR"},
        {4, 0x3A, 0xFFFFFFFF, "", 17, 4, 307, "00ffffffff", ""},
        {1, 0x00, 0, "", 2, 0, 0, "", ""},
    };
    // The serial number comes out as ten lowercase hex digits (0x12AB gives "00000012ab") and is
    // empty when zero; a 23-letter part number is cut to 18 letters; the capacity 2048 comes from
    // a size of 2048 << 20 bytes and the width 72 from byte 6.
    for (const auto& c : cases) {
        const Decoded d = decode(decodeLegacySpd, legacySpd(c.byte2, c.byte9, c.serial, c.part), 2048ULL << 20);
        SCOPED_TRACE(c.partText);
        EXPECT_EQ(d.type, c.type);
        EXPECT_EQ(d.cycle, c.cycle);
        EXPECT_EQ(d.clock, c.clock);
        EXPECT_EQ(d.serial, c.serialText);
        EXPECT_EQ(d.part, c.partText);
        EXPECT_EQ(d.capacity, 2048u);
        EXPECT_EQ(d.width, 72);
    }
}

// The DDR3 decoder reads the serial number low byte first from bytes 122 and 123 and the part
// number from byte 128, and leaves cycle, clock and width at 0 even though bytes 6 and 9 are set.
TEST(MemorySpd, Ddr3TakesTypeSerialAndPartNumberOnly)
{
    std::vector<uint8_t> spd(256, 0);
    spd[9] = 0x3D;
    spd[6] = 72;
    spd[122] = 0xAB;
    spd[123] = 0x12;
    memcpy(&spd[128], "DDR3-PART", 9);
    const Decoded d = decode(decodeDdr3Spd, spd, 4096ULL << 20);
    EXPECT_EQ(d.type, 24);
    EXPECT_EQ(d.serial, "00000012ab");
    EXPECT_EQ(d.part, "DDR3-PART");
    EXPECT_EQ(d.cycle, 0);
    EXPECT_EQ(d.clock, 0);
    EXPECT_EQ(d.width, 0);
    EXPECT_EQ(d.capacity, 4096u);
}

TEST(MemorySpd, AShortRecordGivesNoValueForFieldsPastItsEnd)
{
    // Up to byte 96: the serial number (95 to 98) is cut, the part number is
    // cut to what is there.
    std::vector<uint8_t> spd = legacySpd(8, 0x3D, 0x12AB, "PARTNUMBER-LONG-ONE");
    // At 80 bytes the part number field, from byte 73, holds only 7 bytes, "PARTNUM", and the
    // serial number field is gone entirely, so it stays empty.
    spd.resize(80);
    Decoded d = decode(decodeLegacySpd, spd);
    EXPECT_EQ(d.type, 21);
    EXPECT_EQ(d.clock, 266);
    EXPECT_EQ(d.serial, "");
    EXPECT_EQ(d.part, "PARTNUM");

    spd.resize(7); // byte 7 of the width and the timing are missing
    d = decode(decodeLegacySpd, spd);
    // The type still comes from byte 2, but the width and both timings drop to 0.
    EXPECT_EQ(d.type, 21);
    EXPECT_EQ(d.width, 0);
    EXPECT_EQ(d.cycle, 0);
    EXPECT_EQ(d.clock, 0);

    // An empty record gives type 0 and an empty part number rather than leaving the old values.
    d = decode(decodeLegacySpd, {});
    EXPECT_EQ(d.type, 0);
    EXPECT_EQ(d.part, "");

    std::vector<uint8_t> ddr3(125, 0x41); // the serial number lacks its last byte
    // A 125-byte record also ends before byte 128, so the part number is empty too.
    d = decode(decodeDdr3Spd, ddr3);
    EXPECT_EQ(d.serial, "");
    EXPECT_EQ(d.part, "");
}

// ---- Nullable values ----

TEST(MemoryProperty, CopiesKeepPresence)
{
    // A copy, by construction or by assignment, keeps whether a value is present, a present zero
    // included.
    Property<int> absent;
    Property<int> zero;
    zero.setValue(0);
    const Property<int> absentCopy = absent;
    Property<int> zeroCopy;
    zeroCopy = zero;
    const Property<int> copyOfCopy = zeroCopy;
    EXPECT_TRUE(absentCopy.isNull());
    EXPECT_FALSE(copyOfCopy.isNull());
    EXPECT_EQ(copyOfCopy.getValue(), 0);

    int out = 7;
    // get answers 1 and leaves out untouched when no value is present; otherwise it answers 0 and
    // writes the value.
    EXPECT_EQ(absentCopy.get(out), 1);
    EXPECT_EQ(out, 7);
    EXPECT_EQ(copyOfCopy.get(out), 0);
    EXPECT_EQ(out, 0);

    Property<std::string> text;
    // An absent string reads as empty, and setting the empty string still counts as present, so
    // presence cannot be judged from the value.
    EXPECT_EQ(text.getValue(), "");
    text.setValue("");
    EXPECT_FALSE(Property<std::string>(text).isNull());
}
