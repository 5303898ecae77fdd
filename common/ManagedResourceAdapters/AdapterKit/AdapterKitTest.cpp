/*
 * Tests the adapter kit's helpers. `OwnedListWalk` is checked both when it copies records and when
 * it points at them, `AbsenceNotice` and the absence predicates are checked with their codes, and
 * the names-of-family matchers are checked in exact and case-blind form. The `RxlLog` fixture
 * builds its `BmcSimulation` with the fixture, opens a BMC session in `SetUp` and closes it in
 * `TearDown`. Tests add entries, override answers and inject failures through the simulation, and
 * count `RxlGetEntry` calls to prove how many reads a walk makes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbsentHardware.h"
#include "MakerModels.h"
#include "OwnedListWalk.h"
#include "RxlWalk.h"
#include "SimulatedBmc.h"
#include "SmBios.h"

using QDT::OwnedListWalk;
using QDT::RxlWalk;

namespace {

// ---- First/next walk over an owned list ----

TEST(OwnedListWalk, CopiesRecordsInOrderAndStartsOverWithFirst)
{
    OwnedListWalk<std::string> walk;
    std::string out = "untouched";
    // An empty list answers `NoMore` (2) from both `first` and `next` and leaves the target as it
    // was.
    EXPECT_EQ(walk.first(out), 2);
    EXPECT_EQ(walk.next(out), 2);
    EXPECT_EQ(out, "untouched");

    for (const char* text : {"a", "b", "c"})
        walk.add(text);
    // The cursor stays at the start while records are added.
    EXPECT_EQ(walk.next(out), 0);
    EXPECT_EQ(out, "a");

    std::vector<std::string> seen;
    // The loop ends at the first non-zero answer, which here is `NoMore` after "c".
    for (int r = walk.first(out); r == 0; r = walk.next(out))
        seen.push_back(out);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    out = "after";
    // Past the end, `next` keeps answering `NoMore` without touching `out`, while `first` starts
    // over at "a".
    EXPECT_EQ(walk.next(out), 2);
    EXPECT_EQ(out, "after");
    EXPECT_EQ(walk.first(out), 0);
    EXPECT_EQ(out, "a");

    // `passAll` sets the cursor to 3, the record count, so `next` answers `NoMore` although three
    // records are still held.
    walk.passAll();
    EXPECT_EQ(walk.next(out), 2);
    walk.clear();
    EXPECT_EQ(walk.cursor(), 0u);
    EXPECT_EQ(walk.first(out), 2);
}

struct Base {
    virtual ~Base() = default;
    int value = 0;
};
struct Derived : Base {};

TEST(OwnedListWalk, PointsAtRecordsItKeeps)
{
    // The template `first` and `next` deduce `Base` from the `Base**` argument, and the `Derived*`
    // record address converts to `Base*`.
    OwnedListWalk<Derived> walk;
    Base* out = nullptr;
    EXPECT_EQ(walk.first(&out), 2);
    EXPECT_EQ(out, nullptr);
    walk.add(Derived());
    walk.add(Derived());
    ASSERT_EQ(walk.first(&out), 0);
    // `out` is the address inside the list's vector, not a copy. Such pointers stay valid only
    // while the vector is not grown.
    EXPECT_EQ(out, &walk.items()[0]);
    ASSERT_EQ(walk.next(&out), 0);
    EXPECT_EQ(out, &walk.items()[1]);
    // At the end, `next` leaves the last pointer in place.
    EXPECT_EQ(walk.next(&out), 2);
    EXPECT_EQ(out, &walk.items()[1]);
}

// ---- Absent hardware ----

TEST(AbsentHardware, ReportsAnAbsenceOnceAndEveryFault)
{
    QDT::AbsenceNotice notice;
    // A fault is always reported and does not mark the notice as given.
    EXPECT_TRUE(notice.shouldReport(false));
    EXPECT_FALSE(notice.given());
    // The first absence is reported and marks the notice. The second is not reported, but later
    // faults still are.
    EXPECT_TRUE(notice.shouldReport(true));
    EXPECT_TRUE(notice.given());
    EXPECT_FALSE(notice.shouldReport(true));
    EXPECT_TRUE(notice.shouldReport(false));

    // Only `BMC_E_NO_DEVICE` counts as absence; a timeout or success does not.
    EXPECT_TRUE(QDT::bmcAbsent(BMC_E_NO_DEVICE));
    EXPECT_FALSE(QDT::bmcAbsent(BMC_E_TIMEOUT));
    EXPECT_FALSE(QDT::bmcAbsent(0));
    EXPECT_TRUE(QDT::smbiosAbsent<SmBios>(SmBios::ScanUnreadable));
    EXPECT_TRUE(QDT::smbiosAbsent<SmBios>(SmBios::ScanNoAnchor));
    // A bad checksum means a table that is present but malformed, so it is a fault and not an
    // absence.
    EXPECT_FALSE(QDT::smbiosAbsent<SmBios>(SmBios::ScanBadChecksum));
    EXPECT_FALSE(QDT::smbiosAbsent<SmBios>(SmBios::ScanOk));
}

// ---- RXL walk ----

RXL_entry_t rxlEntry(uint32_t index, uint16_t eventClass = 1)
{
    RXL_entry_t entry{};
    entry.index = index;
    entry.event_class = eventClass;
    return entry;
}

class RxlLog : public ::testing::Test {
protected:
    // `sim` is a fixture member and so exists before `SetUp` opens the session.
    void SetUp() override { ASSERT_EQ(BMC_open(&session, 0, BMC_OPEN_LOCATION), 0); }
    void TearDown() override { BMC_close(&session); }

    // Runs `forEachRxlEntry` on the fixture's session and collects the delivered indexes. The
    // walk's result is stored only when a pointer is given.
    std::vector<uint32_t> walked(int* result = nullptr)
    {
        std::vector<uint32_t> indexes;
        const int r = QDT::forEachRxlEntry(&session, [&](const RXL_entry_t& e) { indexes.push_back(e.index); });
        if (result)
            *result = r;
        return indexes;
    }

    BmcSimulation sim;
    BMC_t session{};
};

TEST_F(RxlLog, WalksFromTheIndexDelivered)
{
    int result = -1;
    // An empty log gives no entries and result 0.
    EXPECT_TRUE(walked(&result).empty());
    EXPECT_EQ(result, 0);

    for (uint32_t index : {0u, 2u, 5u})
        sim->addRxlEntry(rxlEntry(index));
    // Reads are counted as a difference, so the earlier empty walk's reads are left out.
    const int before = sim->calls(SimulatedBmc::Call::RxlGetEntry);
    EXPECT_EQ(walked(&result), (std::vector<uint32_t>{0, 2, 5}));
    EXPECT_EQ(result, 0);
    // Reads: 0, 1 (gives 2), 3 (gives 5), 6 (the end).
    EXPECT_EQ(sim->calls(SimulatedBmc::Call::RxlGetEntry) - before, 4);
}

TEST_F(RxlLog, EndsWhereTheLibraryGoesBackwardsOrNoIndexIsLeft)
{
    sim->addRxlEntry(rxlEntry(0));
    sim->addRxlEntry(rxlEntry(4));
    // Asked for 5, the library answers with entry 1: read on and it never ends.
    sim->setRxlAnswer(5, rxlEntry(1));
    EXPECT_EQ(walked(), (std::vector<uint32_t>{0, 4}));

    BmcSimulation last;
    BMC_t other{};
    ASSERT_EQ(BMC_open(&other, 0, BMC_OPEN_LOCATION), 0);
    // After delivering `RXL_INDEX_NONE`-1, the next index would be `RXL_INDEX_NONE`, so the walk
    // ends without a second read, hence exactly one call.
    last->addRxlEntry(rxlEntry(RXL_INDEX_NONE - 1));
    std::vector<uint32_t> indexes;
    QDT::forEachRxlEntry(&other, [&](const RXL_entry_t& e) { indexes.push_back(e.index); });
    EXPECT_EQ(indexes, (std::vector<uint32_t>{RXL_INDEX_NONE - 1}));
    EXPECT_EQ(last->calls(SimulatedBmc::Call::RxlGetEntry), 1);
    BMC_close(&other);
}

TEST_F(RxlLog, StopsAtAFailedReadWithItsResult)
{
    for (uint32_t index : {0u, 1u, 2u})
        sim->addRxlEntry(rxlEntry(index));
    RxlWalk walk(&session);
    RXL_entry_t entry;
    ASSERT_EQ(walk.first(entry), RxlWalk::Step::Entry);
    // One read fails with `BMC_E_TIMEOUT`. The walk answers `Failed` and keeps the library's
    // result in `failure()`.
    sim->failCall(SimulatedBmc::Call::RxlGetEntry, BMC_E_TIMEOUT, 1);
    EXPECT_EQ(walk.next(entry), RxlWalk::Step::Failed);
    EXPECT_EQ(walk.failure(), BMC_E_TIMEOUT);
    // Asked again, the same index is read.
    ASSERT_EQ(walk.next(entry), RxlWalk::Step::Entry);
    EXPECT_EQ(entry.index, 1u);

    // Failing the first read gives no entries, and `forEachRxlEntry` returns that read's result.
    sim->failCall(SimulatedBmc::Call::RxlGetEntry, BMC_E_TIMEOUT, 1);
    int result = 0;
    EXPECT_TRUE(walked(&result).empty());
    EXPECT_EQ(result, BMC_E_TIMEOUT);
}

// ---- Maker model identifiers ----

TEST(MakerModels, TalvorenIsExactAndBrisvaleIgnoresCase)
{
    using namespace QDT::MakerModels;
    // Each Talvoren text matches only exactly: its lowercase form (when that differs) and the text
    // with a trailing space are rejected, and it is never a Brisvale text.
    for (const char* text : TalvorenFamilyTexts) {
        EXPECT_TRUE(isTalvorenFamily(text)) << text;
        std::string lower = text;
        for (char& c : lower)
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        // A text that is already lowercase equals its lowered form, so the rejection check would
        // not apply.
        if (lower != text) {
            EXPECT_FALSE(isTalvorenFamily(lower)) << lower;
        }
        EXPECT_FALSE(isTalvorenFamily(std::string(text) + " ")) << text;
        EXPECT_FALSE(isBrisvaleFamily(text));
    }
    // Brisvale texts match whatever their case and are never Talvoren texts.
    for (const char* text : BrisvaleFamilyTexts) {
        EXPECT_TRUE(isBrisvaleFamily(text)) << text;
        std::string upper = text;
        for (char& c : upper)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(isBrisvaleFamily(upper)) << upper;
        EXPECT_FALSE(isTalvorenFamily(text));
    }
    // The empty string belongs to neither family.
    EXPECT_FALSE(isTalvorenFamily(""));
    EXPECT_FALSE(isBrisvaleFamily(""));
}

}  // namespace
