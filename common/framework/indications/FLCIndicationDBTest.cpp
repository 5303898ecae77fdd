// The management console's event catalogue on both machine sets: names,
// event checks by class and by console name, the full listing, row copies,
// and the console lists under concurrent use.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "FLCIndicationDB.h"
#include "testing/MachineType.h"

using QDT::IndDBRec;

namespace {

const char* const General = "x86_64";
const char* const Ia64 = "ia64";

// A row no table holds, to see that a refused lookup leaves it alone.
IndDBRec sentinelRow()
{
    // The description "untouched" marks this row; after refused calls, the tests compare it to
    // show that nothing was copied out.
    return IndDBRec("Sentinel", 999, "S", "999", 7, "untouched", "", 0, 0, "", 1, "", "", 0, "", "");
}

TEST(FLCIndicationDB, HasIndNameKnowsClassesAndConsoleNamesAndSetsTheFlag)
{
    struct Case {
        const char* name;
        bool known;
        bool consoleName;  // the flag when known
    };
    const Case cases[] = {
        {"QDT_FanIndication", true, false},
        {"QDT_SCInstallerIndication", true, false},
        {"QK_Cooling", true, true},
        {"QK_SC_Installer", true, true},
        {"QK Cooling", false, false},
        {"QK_MP", false, false},
        {"QDT_SASIndication", false, false},
        {"QDT_PCIIndication", false, false},
        {"qdt_fanindication", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        // Each name runs with the flag cleared and with it set beforehand, so a refused name must
        // be seen to leave either value in place.
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (before ? ", flag set before" : ", flag clear before"));
            FLCIndicationDB::_isWBEMProviderName = before;
            EXPECT_EQ(FLCIndicationDB::hasIndName(c.name), c.known);
            // Known names force the flag to their kind; unknown names must leave the prior value.
            EXPECT_EQ(FLCIndicationDB::_isWBEMProviderName.load(), c.known ? c.consoleName : before);
        }
    }
}

TEST(FLCIndicationDB, ReplaceSpaceTurnsEveryBlankIntoAnUnderscore)
{
    // A leading blank, a double blank and a trailing tab: each blank changes on its own, so the
    // double blank gives two underscores and the tab stays.
    std::string text = " QK Configuration Record  Log\t";
    FLCIndicationDB::replaceSpace(text);
    EXPECT_EQ(text, "_QK_Configuration_Record__Log\t");
}

TEST(FLCIndicationDB, ValidEventsByClassAndNumberOnEitherMachine)
{
    struct Case {
        const char* name;
        int eventID;
        bool general;
        bool ia64;
    };
    const Case cases[] = {
        {"QDT_FanIndication", 1, true, false},
        {"QDT_FanIndication", 100, true, true},
        {"QDT_FanIndication", 7, false, false},
        {"QDT_FanIndication", 0, false, false},
        {"QDT_FanIndication", -1, false, false},
        {"QK_Cooling", 1, false, false},  // a console name has no table of its own
        {"QDT_SASIndication", 1, false, false},
    };
    // The MachineType guard selects the set the tables are built for; fan event 1 exists only on
    // the general set, while event 100 exists on both.
    for (const auto& [machine, onIa64] : {std::pair{General, false}, std::pair{Ia64, true}}) {
        MachineType type(machine);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(machine) + " " + c.name + " " + std::to_string(c.eventID));
            EXPECT_EQ(FLCIndicationDB::isValidEvent(c.name, c.eventID), onIa64 ? c.ia64 : c.general);
        }
    }
}

TEST(FLCIndicationDB, ValidEventsByClassAndEventText)
{
    MachineType type(General);
    // Each text reads as event 8: leading blanks or a tab, a plus sign and trailing letters are
    // all accepted, and eventText must come back unchanged.
    for (const char* text : {"8", " 8", "\t+8", "8abc"}) {
        SCOPED_TRACE(std::string("'") + text + "'");
        std::string eventText = text;
        IndDBRec row = sentinelRow();
        ASSERT_TRUE(FLCIndicationDB::isValidEvent("QDT_FanIndication", eventText, row));
        EXPECT_EQ(row.getProviderName(), "QDT_FanIndication");
        EXPECT_EQ(row.getEventID(), 8);
        EXPECT_EQ(row.getDescription(), "Cooling redundancy has been restored for a cooling redundancy set. "
                                        "Cooling Redundancy Set ");
        EXPECT_EQ(eventText, text);
    }
    // "abc" and "" read as 0, "-8" is negative, 7 is no fan event, and the long digit run
    // saturates at INT_MAX, which no row holds.
    for (const char* text : {"abc", "", "-8", "7", "99999999999999999999"}) {
        SCOPED_TRACE(std::string("'") + text + "'");
        std::string eventText = text;
        IndDBRec row = sentinelRow();
        EXPECT_FALSE(FLCIndicationDB::isValidEvent("QDT_FanIndication", eventText, row));
        EXPECT_EQ(row.getDescription(), "untouched");
    }
}

TEST(FLCIndicationDB, ValidEventsByConsoleNameAndIdentifier)
{
    MachineType type(General);
    std::string one = "1";
    IndDBRec row = sentinelRow();
    // Three classes file an event under this pair; the power supply comes first.
    ASSERT_TRUE(FLCIndicationDB::isValidEvent("QK_Consolidated_Status", one, row));
    EXPECT_EQ(row.getProviderName(), "QDT_PowerSupplyIndication");
    EXPECT_EQ(row.getEventID(), 201);
    // The flag reflects the console name classification that hasIndName made during the check.
    EXPECT_TRUE(FLCIndicationDB::_isWBEMProviderName.load());

    std::string hundred = "100";
    // The same row is reused: a successful check overwrites the previous copy.
    ASSERT_TRUE(FLCIndicationDB::isValidEvent("QK_Cooling", hundred, row));
    EXPECT_EQ(row.getProviderName(), "QDT_FanIndication");
    EXPECT_EQ(row.getEventID(), 100);

    struct Refused {
        const char* name;
        const char* text;
    };
    // Each refused pair must leave the sentinel row unchanged, whether the name, the class or the
    // identifier is the reason for refusal.
    const Refused refused[] = {
        {"QK_SAS", "1"},                     // the SAS class is not catalogued
        {"QK_Cooling", "7"},                 // no such fan event
        {"QK_Cooling", " 1"},                // console identifiers are compared whole
        {"QK_MP", "1"},                      // no console name of the list
        {"QK_Configuration_Record_Log", ""},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(std::string(r.name) + " '" + r.text + "'");
        std::string text = r.text;
        IndDBRec untouched = sentinelRow();
        EXPECT_FALSE(FLCIndicationDB::isValidEvent(r.name, text, untouched));
        EXPECT_EQ(untouched.getDescription(), "untouched");
    }
}

TEST(FLCIndicationDB, AllRecordsListEveryCataloguedEventClassByClass)
{
    // The general set has 112 catalogued events and ia64 has 72; the sentinel placed first checks
    // that getAllRecords empties the list before filling it.
    for (const auto& [machine, expected] : {std::pair{General, 112u}, std::pair{Ia64, 72u}}) {
        SCOPED_TRACE(machine);
        MachineType type(machine);
        std::vector<IndDBRec> records = {sentinelRow()};
        ASSERT_TRUE(FLCIndicationDB::getAllRecords(records));
        ASSERT_EQ(records.size(), expected);
        EXPECT_EQ(records.front().getProviderName(), "QDT_FanIndication");
        // Rows come in the catalogue's class order, and only real events.
        int classIndex = 0;
        for (const IndDBRec& record : records) {
            EXPECT_GT(record.getEventID(), 0) << record.getProviderName();
            // classIndex only moves forward, so a row whose class precedes the previous row's
            // class runs it past ClassCount and fails.
            while (classIndex < FLCIndicationDB::ClassCount &&
                   record.getProviderName() != FLCIndicationDB::_indicationClassNames[classIndex])
                ++classIndex;
            ASSERT_LT(classIndex, FLCIndicationDB::ClassCount) << "out of order: " << record.getProviderName();
        }
    }
}

TEST(FLCIndicationDB, GetINDBRecordCopiesOnlyARowTheCatalogueAccepts)
{
    MachineType type(Ia64);
    IndDBRec row = sentinelRow();
    EXPECT_FALSE(FLCIndicationDB::getINDBRecord("QDT_FanIndication", 1, row));  // not on ia64
    EXPECT_FALSE(FLCIndicationDB::getINDBRecord("QDT_SASIndication", 1, row));
    // Event 0 is refused by the number check even though the class is catalogued; all three
    // refusals leave the sentinel row in place.
    EXPECT_FALSE(FLCIndicationDB::getINDBRecord("QDT_FanIndication", 0, row));
    EXPECT_EQ(row.getDescription(), "untouched");
    ASSERT_TRUE(FLCIndicationDB::getINDBRecord("QDT_FanIndication", 100, row));
    EXPECT_EQ(row.getDescription(), "Fan Heart Beat test indication");
}

TEST(FLCIndicationDB, HasEventNeedsANumberAboveZero)
{
    MachineType type(General);
    Logger logger;
    IndDBRec row = sentinelRow();
    // QDT_PCIIndication is not catalogued but still builds a table, whose only row has event 0;
    // hasEvent refuses it by the number check alone.
    FLCIndicationDB placeholder(logger, "QDT_PCIIndication");  // only event 0
    EXPECT_FALSE(placeholder.hasEvent(0, row));
    EXPECT_FALSE(placeholder.hasEvent(0));
    FLCIndicationDB fans(logger, "QDT_FanIndication");
    EXPECT_FALSE(fans.hasEvent(7, row));
    EXPECT_EQ(row.getDescription(), "untouched");
    EXPECT_TRUE(fans.hasEvent(3, row));
    EXPECT_EQ(row.getSummary(), "Fan failed");
}

TEST(FLCIndicationDB, ConsoleListsAreBuiltWholeAndSearchedAsTheyStand)
{
    MachineType type(General);
    {
        std::lock_guard<std::mutex> lock(FLCIndicationDB::_arrayMutex);
        // The lists are emptied under the lock, so this test starts from unbuilt lists whatever
        // earlier tests left.
        FLCIndicationDB::_providerNameArray.clear();
        FLCIndicationDB::_eventIDArray.clear();
        FLCIndicationDB::_WBEMProviderNameArray.clear();
        FLCIndicationDB::_WBEMEventIDArray.clear();
    }
    std::string className = "kept";
    int eventID = -5;
    std::string identifier = "3";
    // With empty lists the lookup fails and both outputs must keep their prior values.
    EXPECT_FALSE(findProNameByWBEMProName("QK_Cooling", identifier, className, eventID));  // not built yet
    EXPECT_EQ(className, "kept");
    EXPECT_EQ(eventID, -5);

    FLCIndicationDB::getProNameEventIDArray();
    // Building twice must still give 112 entries per list.
    FLCIndicationDB::getProNameEventIDArray();  // rebuilt, not appended
    {
        std::lock_guard<std::mutex> lock(FLCIndicationDB::_arrayMutex);
        ASSERT_EQ(FLCIndicationDB::_providerNameArray.size(), 112u);
        EXPECT_EQ(FLCIndicationDB::_eventIDArray.size(), 112u);
        EXPECT_EQ(FLCIndicationDB::_WBEMEventIDArray.size(), 112u);
        ASSERT_EQ(FLCIndicationDB::_WBEMProviderNameArray.size(), 112u);
        for (const std::string& name : FLCIndicationDB::_WBEMProviderNameArray)
            EXPECT_EQ(name.find(' '), std::string::npos) << name;
    }
    // Identifier "3" under QK_Cooling maps to fan event 3 of the first matching entry.
    ASSERT_TRUE(findProNameByWBEMProName("QK_Cooling", identifier, className, eventID));
    EXPECT_EQ(className, "QDT_FanIndication");
    EXPECT_EQ(eventID, 3);
    // The console name of the row has blanks; the list has underscores.
    identifier = "20";
    ASSERT_TRUE(findProNameByWBEMProName("QK_Configuration_Record_Log", identifier, className, eventID));
    EXPECT_EQ(className, "QDT_ConfigRecordLogIndication");
    EXPECT_EQ(eventID, 201);
    // The blank spelling no longer matches, because the lists hold only underscored names.
    EXPECT_FALSE(findProNameByWBEMProName("QK Cooling", identifier, className, eventID));
}

TEST(FLCIndicationDB, ChecksFromSeveralThreadsAgree)
{
    MachineType type(General);
    // Each thread mixes console checks, which rebuild the lists under the lock, with hasIndName
    // calls that flip the flag both ways; every result must hold under any interleaving.
    auto check = [] {
        for (int i = 0; i < 20; ++i) {
            std::string one = "1";
            IndDBRec row;
            EXPECT_TRUE(FLCIndicationDB::isValidEvent("QK_Consolidated_Status", one, row));
            EXPECT_EQ(row.getEventID(), 201);
            EXPECT_TRUE(FLCIndicationDB::hasIndName(i % 2 ? "QK_Power" : "QDT_CPUIndication"));
            EXPECT_TRUE(FLCIndicationDB::isValidEvent("QDT_FanIndication", 3));
        }
    };
    std::vector<std::thread> threads;
    // Four threads of twenty rounds each overlap rebuilds and searches of the shared lists.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(check);
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace
