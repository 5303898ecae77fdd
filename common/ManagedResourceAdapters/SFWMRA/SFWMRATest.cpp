/*
 * Tests the system-firmware adapter against SMBIOS tables built with SmBiosImage's helpers and
 * placed in a FirmwareRoot, and romDate on its own. Each fixture test lays out structures with
 * firmware(), points SmBios at them, builds a fresh adapter and walks it as a caller would;
 * records are read back through the data object's getters, and release dates compared by their
 * local calendar day so the expectations hold in any time zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "RomDate.h"
#include "SFWMRA.h"
#include "SmBios.h"
#include "SmBiosImage.h"

using namespace SmBiosTesting;

namespace {

// The BIOS structure the adapter reads, with the version and release date as its strings.
Structure bios(const std::string& version, const std::string& date)
{
    return Structure(0, 0x0000).str("Maker").str(version).u16(0xF000).str(date).u8(0x0F).u64(0).u8(0).u8(0);
}

// A BIOS structure that names no release-date string.
Structure biosWithoutDate(const std::string& version)
{
    return Structure(0, 0x0000).str("Maker").str(version).u16(0xF000).u8(0).u8(0x0F).u64(0).u8(0).u8(0);
}

// The first date is the one listed for the redundant ROM; available decides whether it is listed
// at all.
Structure redundantRom(bool available, const std::string& date)
{
    return Structure(193, 0xC100).u8(available ? 0x80 : 0x00).str(date).str("02/02/2009");
}

// A system structure, so a table holds more than the BIOS entry.
Structure system()
{
    return Structure(1, 0x0001).str("Maker Inc").str("Model 9").str("Rev A").str("SN1");
}

// The calendar day of a release date in local time, and whether it is midnight.
struct Day {
    int year;
    int month;
    int day;
    bool midnight;
    bool operator==(const Day& o) const
    {
        return year == o.year && month == o.month && day == o.day && midnight == o.midnight;
    }
};

std::ostream& operator<<(std::ostream& out, const Day& d)
{
    return out << d.year << "-" << d.month << "-" << d.day << (d.midnight ? " 00:00:00" : " (not midnight)");
}

// Goes back through localtime_r, the inverse of mktime, so the check matches romDate's local
// midnight in whatever zone the tests run.
Day localDay(int64_t releaseDate)
{
    const time_t seconds = static_cast<time_t>(releaseDate);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0};
}

struct Record {
    std::string caption, name, identity, version;
    bool active = false;
    int64_t releaseDate = 0;
};

// Each getter must answer 0; a failure is reported without stopping the test.
Record recordOf(const SFWMRADataObject& data)
{
    Record r;
    EXPECT_EQ(data.getSFWCaption(r.caption), 0);
    EXPECT_EQ(data.getSFWElementName(r.name), 0);
    EXPECT_EQ(data.getSFWIdentityInfo(r.identity), 0);
    EXPECT_EQ(data.getSFWVersion(r.version), 0);
    EXPECT_EQ(data.getSFWActive(r.active), 0);
    EXPECT_EQ(data.getSFWReleaseDate(r.releaseDate), 0);
    return r;
}

// Counts overlapping hits too, since each search restarts one past the last hit.
size_t count(const std::string& log, const std::string& line)
{
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++n;
    return n;
}

class SystemRoms : public ::testing::Test {
protected:
    // Resets the root with an empty path so no later test inherits this one's table.
    ~SystemRoms() override { SmBios::setDefaultRootForTests(""); }

    // Replaces any earlier root, so a test may call it twice to change the firmware.
    void firmware(const std::vector<Structure>& structures)
    {
        _root = std::make_unique<FirmwareRoot>();
        _root->placeLegacy(table(structures), static_cast<uint16_t>(structures.size()));
        SmBios::setDefaultRootForTests(_root->path());
    }

    // Each call builds a new adapter, so it reads the firmware placed at that moment and walks
    // until the first non-zero answer.
    std::vector<Record> records()
    {
        std::unique_ptr<SFWMRA> adapter(sfwMRAFactory(log.logger));
        SFWMRADataObject data(log.logger);
        std::vector<Record> found;
        for (int r = adapter->getFirstData(&data); r == 0; r = adapter->getNextData(&data))
            found.push_back(recordOf(data));
        return found;
    }

    CapturedLog log;

private:
    std::unique_ptr<FirmwareRoot> _root;
};

TEST_F(SystemRoms, ActiveRomOnly)
{
    firmware({bios("X10", "06/29/2009"), system()});
    std::unique_ptr<SFWMRA> adapter(sfwMRAFactory(log.logger));
    SFWMRADataObject data(log.logger);
    ASSERT_EQ(adapter->getFirstData(&data), 0);
    const Record r = recordOf(data);
    EXPECT_EQ(r.name, "System ROM Firmware-X10 (Active)");
    EXPECT_EQ(r.caption, r.name);
    EXPECT_EQ(r.identity, "QKZ:X10");
    EXPECT_EQ(r.version, "2009.06.29");
    EXPECT_TRUE(r.active);
    EXPECT_EQ(localDay(r.releaseDate), (Day{2009, 6, 29, true}));

    // Calls past the end keep answering 2 and leave the last record in the object.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(adapter->getNextData(&data), 2);
    EXPECT_EQ(recordOf(data).version, "2009.06.29");
    // The adapter's log source must end in ":SFWMRA".
    EXPECT_NE(log.text().find(":SFWMRA][Info] cxtor()"), std::string::npos) << log.text();
    EXPECT_EQ(count(log.text(), "[Error]"), 0u) << log.text();
}

TEST_F(SystemRoms, RedundantRomWhenItsFlagIsSet)
{
    firmware({bios("X10", "06/29/2009"), redundantRom(true, "11/02/2008")});
    const std::vector<Record> found = records();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(found[0].active);
    EXPECT_EQ(found[0].name, "System ROM Firmware-X10 (Active)");
    const Record& r = found[1];
    EXPECT_EQ(r.name, "System ROM Firmware-X10 (Redundant)");
    EXPECT_EQ(r.caption, r.name);
    EXPECT_EQ(r.identity, "QKZ:X10");
    EXPECT_EQ(r.version, "2008.11.02");
    EXPECT_FALSE(r.active);
    EXPECT_EQ(localDay(r.releaseDate), (Day{2008, 11, 2, true}));

    // With the flag cleared the same date gives no redundant record.
    firmware({bios("X10", "06/29/2009"), redundantRom(false, "11/02/2008")});
    ASSERT_EQ(records().size(), 1u);
}

TEST_F(SystemRoms, TwoDigitYearsAreNineteenHundreds)
{
    const struct {
        const char* date;
        const char* version;
        Day day;
    } cases[] = {{"12/31/99", "1999.12.31", {1999, 12, 31, true}}, {"01/15/05", "1905.01.15", {1905, 1, 15, true}}};
    for (const auto& c : cases) {
        firmware({bios("X10", c.date)});
        const std::vector<Record> found = records();
        ASSERT_EQ(found.size(), 1u) << c.date;
        EXPECT_EQ(found[0].version, c.version);
        EXPECT_EQ(localDay(found[0].releaseDate), c.day) << c.date;
    }
}

TEST(RomDate, DatesThatCannotBeCut)
{
    const struct {
        const char* text;
        const char* version;
    } asWritten[] = {
        {"", ""},
        {"06/2", "06/2"},
        {"12345", "12345"},
        {"06/29/", "06/29/"},          // no year
        {"Undefined", "Undefined"},    // the reader's text for a missing string
        {"6/29/2009", "6/29/2009"},    // month "6/"
        {"06/2x/2009", "06/2x/2009"},
        {"06/29/20a9", "06/29/20a9"},
        {"06/29/-209", "06/29/-209"},
        {"06/29/99999999999", "06/29/99999999999"},  // beyond any int
    };
    // Each case fails the length or number check, so the text comes back unchanged with release
    // date 0.
    for (const auto& c : asWritten) {
        const QDT::RomDate date = QDT::romDate(c.text);
        EXPECT_EQ(date.version, c.version) << c.text;
        EXPECT_EQ(date.releaseDate, 0) << c.text;
    }
    // The separators are not looked at; a year of another length is taken as written.
    EXPECT_EQ(QDT::romDate("06-29-2009").version, "2009.06.29");
    // A three-digit year is kept as "209", not widened.
    EXPECT_EQ(QDT::romDate("06/29/209").version, "209.06.29");
    // A leap day must reach mktime unchanged.
    EXPECT_EQ(localDay(QDT::romDate("02/29/2008").releaseDate), (Day{2008, 2, 29, true}));
}

// The local midnight, not the one of UTC: a zone five and a half hours east.
TEST(RomDate, ReleaseDateIsLocalMidnight)
{
    const char* previous = getenv("TZ");
    const std::string saved = previous ? previous : "";
    // A POSIX TZ with a negative offset lies east of UTC, so local midnight of 29 June 2009 is
    // five and a half hours before 1246233600, its UTC midnight.
    setenv("TZ", "QDT-05:30", 1);
    tzset();
    const int64_t releaseDate = QDT::romDate("06/29/2009").releaseDate;
    // TZ is restored before the check, so a failed expectation does not leave the zone changed.
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(releaseDate, 1246233600 - (5 * 3600 + 30 * 60));
}

TEST_F(SystemRoms, DateWithoutStringStillGivesTheRecord)
{
    firmware({biosWithoutDate("X10")});
    const std::vector<Record> found = records();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "System ROM Firmware-X10 (Active)");
    // "Undefined" has nine characters, so its year is "ned", which readNumber refuses, and the
    // text stays as version.
    EXPECT_EQ(found[0].version, "Undefined");
    EXPECT_EQ(found[0].releaseDate, 0);
}

TEST_F(SystemRoms, NullObjectIsRefusedAndTheCursorKept)
{
    firmware({bios("X10", "06/29/2009"), redundantRom(true, "11/02/2008")});
    std::unique_ptr<SFWMRA> adapter(sfwMRAFactory(log.logger));
    SFWMRADataObject data(log.logger);
    ASSERT_EQ(adapter->getFirstData(&data), 0);
    // A refused null keeps the cursor, so the next call still gets the redundant record.
    EXPECT_EQ(adapter->getNextData(nullptr), 3);
    ASSERT_EQ(adapter->getNextData(&data), 0);
    EXPECT_FALSE(recordOf(data).active);

    // getFirstData starts over even when it refuses the object.
    EXPECT_EQ(adapter->getFirstData(nullptr), 3);
    ASSERT_EQ(adapter->getNextData(&data), 0);
    EXPECT_TRUE(recordOf(data).active);
    EXPECT_EQ(count(log.text(), ":SFWMRA][Error] Passed in object is not expected type"), 2u) << log.text();
}

TEST_F(SystemRoms, NoBiosStructureGivesNoRecords)
{
    firmware({system()});
    // Two adapters over the same table; each logs the empty list.
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<SFWMRA> adapter(sfwMRAFactory(log.logger));
        SFWMRADataObject data(log.logger);
        EXPECT_EQ(adapter->getFirstData(&data), 2);
        EXPECT_EQ(adapter->getNextData(&data), 2);
    }
    // A table that is there but lacks the structure is told every time.
    EXPECT_EQ(count(log.text(), ":SFWMRA][Error] Array of SFWs is empty"), 2u) << log.text();
}

TEST_F(SystemRoms, NoTableGivesNoRecords)
{
    // An empty root holds no SMBIOS table, so the scan fails before any record is built.
    FirmwareRoot empty;
    SmBios::setDefaultRootForTests(empty.path());
    std::unique_ptr<SFWMRA> adapter(sfwMRAFactory(log.logger));
    SFWMRADataObject data(log.logger);
    EXPECT_EQ(adapter->getFirstData(&data), 2);
    EXPECT_EQ(adapter->getNextData(&data), 2);
    EXPECT_EQ(count(log.text(), "Array of SFWs is empty"), 1u) << log.text();
}

}  // namespace
