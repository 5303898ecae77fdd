// The event table: which rows a table of each class holds on each machine,
// lookups, the placeholder table, and the invariants every row of both sets
// keeps.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/utsname.h>
#include <utility>
#include <vector>

#include "CapturedLog.h"
#include "EventRows.h"
#include "IndicationDB.h"
#include "testing/MachineType.h"

using QDT::IndDBRec;
using QDT::IndicationDB;
using QDT::EventRows::EventRow;
using QDT::EventRows::EventSet;

namespace {

// Exposes the rows, which the table keeps to its derived classes.
class Table : public IndicationDB {
public:
    using IndicationDB::IndicationDB;
    // A reference into the table, valid only while the table lives.
    const std::vector<IndDBRec>& records() const { return _records; }
};

std::vector<IndDBRec> rowsOf(const std::string& indicationClass)
{
    Logger logger;
    // The temporary table lives to the end of the full expression, so its rows are copied into the
    // returned vector before it is destroyed; the machine type in effect at the call decides the
    // set.
    return Table(logger, indicationClass).records();
}

std::vector<int> eventNumbers(const std::vector<IndDBRec>& rows)
{
    std::vector<int> numbers;
    for (const IndDBRec& row : rows)
        numbers.push_back(row.getEventID());
    return numbers;
}

// Inclusive at both ends: range(1, 5) gives 1, 2, 3, 4, 5; a first above last gives an empty
// vector.
std::vector<int> range(int first, int last)
{
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

// Concatenates in the given order, so join({{100, 2, 3, 1}, range(4, 15), {201}}) gives 17 numbers
// starting 100, 2, 3, 1 and ending 15, 201.
std::vector<int> join(std::vector<std::vector<int>> parts)
{
    std::vector<int> numbers;
    for (const std::vector<int>& part : parts)
        numbers.insert(numbers.end(), part.begin(), part.end());
    return numbers;
}

bool isPlaceholder(const IndDBRec& row)
{
    // Matches the row placeholderRow builds, field by field; a default IndDBRec fails it, since
    // its severity and alert type are 0 and its console names empty rather than 2, 5 and "NONE".
    return row.getProviderName() == "NONE" && row.getEventID() == 0 && row.getWBEMProviderName() == "NONE" &&
           row.getWBEMEventID() == "NONE" && row.getSeverity() == 2 && row.getDescription().empty() &&
           row.getSummary().empty() && row.getEventCategory() == 0 && row.getEventSubCategory() == 0 &&
           row.getAlertType() == 5 && row.getProbableCause() == 0 && row.getProbableCauseDescription().empty() &&
           row.getRecommendedActions().empty();
}

void expectSameRecord(const IndDBRec& expected, const IndDBRec& actual)
{
    // Compares every field that has a getter except the event title.
    EXPECT_EQ(expected.getProviderName(), actual.getProviderName());
    EXPECT_EQ(expected.getEventID(), actual.getEventID());
    EXPECT_EQ(expected.getWBEMProviderName(), actual.getWBEMProviderName());
    EXPECT_EQ(expected.getWBEMEventID(), actual.getWBEMEventID());
    EXPECT_EQ(expected.getSeverity(), actual.getSeverity());
    EXPECT_EQ(expected.getDescription(), actual.getDescription());
    EXPECT_EQ(expected.getSummary(), actual.getSummary());
    EXPECT_EQ(expected.getEventCategory(), actual.getEventCategory());
    EXPECT_EQ(expected.getEventSubCategory(), actual.getEventSubCategory());
    EXPECT_EQ(expected.getAlertType(), actual.getAlertType());
    EXPECT_EQ(expected.getProbableCause(), actual.getProbableCause());
    EXPECT_EQ(expected.getProbableCauseDescription(), actual.getProbableCauseDescription());
    EXPECT_EQ(expected.getRecommendedActions(), actual.getRecommendedActions());
}

// Every row of a set with the name of its class.
std::vector<std::pair<std::string, EventRow>> allRows(const EventSet& set)
{
    std::vector<std::pair<std::string, EventRow>> rows;
    for (std::size_t c = 0; c < set.count; ++c) {
        for (std::size_t r = 0; r < set.classes[c].count; ++r)
            rows.emplace_back(set.classes[c].className, set.classes[c].rows[r]);
    }
    return rows;
}

// The general set first, then ia64; the invariant tests below walk both.
const std::vector<const EventSet*> bothSets = {&QDT::EventRows::generalSet(), &QDT::EventRows::ia64Set()};

// The event numbers of each class in table order; empty where the set lacks the class.
struct ClassCase {
    const char* className;
    std::vector<int> general;
    std::vector<int> ia64;
};

const std::vector<ClassCase>& classCases()
{
    // Built once, on first call. Summing the list lengths gives the per-machine totals the next
    // test expects: 130 rows for the general set (Fan 10, PowerSupply 12, BaseServer 14 and so on)
    // and 72 for ia64; a class with an empty list has no rows in that set and counts 0 there.
    static const std::vector<ClassCase> cases = {
        {"QDT_FanIndication", {1, 2, 3, 4, 5, 6, 8, 9, 10, 100}, {100}},
        {"QDT_PowerSupplyIndication", {1, 2, 3, 4, 5, 6, 8, 9, 20, 21, 100, 201}, {100, 201}},
        {"QDT_BaseServerIndication", {1, 2, 3, 4, 20, 100, 101, 102, 103, 200, 201, 202, 203, 204},
         {1, 100, 101, 102, 103}},
        {"QDT_CPUIndication", {1, 2, 3, 100}, {100}},
        {"QDT_MemoryIndication", {1, 2, 3, 4, 100}, {100}},
        {"QDT_OrbalIndication", {1, 2, 6, 7, 8, 9, 10, 11, 100}, {1, 2, 6, 7, 8, 9, 10, 11, 100}},
        {"QDT_OrbalStorageVolumeIndication", {1, 2, 3}, {1, 2, 3}},
        {"QDT_OrbalDiskDriveIndication", range(1, 5), range(1, 5)},
        {"QDT_OrbalStorageEnclosureIndication", range(1, 9), range(1, 9)},
        {"QDT_MCARecordLogIndication", {}, {1}},
        {"QDT_SELRecordLogIndication", {1}, {1}},
        {"QDT_SensorIndication", {1, 2, 100}, {100}},
        {"QDT_ConfigRecordLogIndication", {100, 201}, {100, 201}},
        {"QDT_EthernetIndication", join({{100, 2, 3, 1}, range(4, 15), {201}}), join({{100}, range(1, 15), {201}})},
        {"QDT_SASIndication", join({{1, 2, 101, 102, 103, 201, 202, 203, 204}, range(301, 309)}), {}},
        {"QDT_MPIndication", {100, 1, 2, 3, 4}, {100, 1, 2, 3, 4}},
        {"QDT_FCHBAIndication", {100, 1, 2, 3, 4, 5, 6, 7, 8}, {100, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"QDT_SCSIIndication", {2, 3, 100}, {}},
        {"QDT_SCInstallerIndication", {100}, {}},
    };
    return cases;
}

}  // namespace

TEST(IndDBRec, DefaultRecordIsNamedNoneWithEmptyTextsAndZeroNumbers)
{
    const IndDBRec record;
    EXPECT_EQ("NONE", record.getProviderName());
    EXPECT_EQ(0, record.getEventID());
    EXPECT_EQ(0, record.getSeverity());
    EXPECT_EQ(0u, record.getEventCategory());
    EXPECT_EQ(0u, record.getAlertType());
    EXPECT_EQ(0u, record.getProbableCause());
    for (const std::string& text : {record.getWBEMProviderName(), record.getWBEMEventID(), record.getDescription(),
                                    record.getSummary(), record.getProbableCauseDescription(),
                                    record.getRecommendedActions()})
        EXPECT_EQ("", text);
}

// Each class on a general machine (two spellings of one) and on ia64: its
// event numbers in table order, every row carrying the class argument; a
// class the set lacks gets the placeholder table.
TEST(IndicationDB, EachClassHoldsItsEventsInTableOrderOnEitherMachine)
{
    const struct {
        const char* machine;
        bool ia64;
        std::size_t total;
    } machines[] = {{"x86_64", false, 130}, {"aarch64", false, 130}, {"ia64", true, 72}};
    for (const auto& m : machines) {
        SCOPED_TRACE(m.machine);
        MachineType machine(std::string(m.machine));
        std::size_t total = 0;
        for (const ClassCase& c : classCases()) {
            SCOPED_TRACE(c.className);
            const std::vector<int>& expected = m.ia64 ? c.ia64 : c.general;
            const std::vector<IndDBRec> rows = rowsOf(c.className);
            // An empty expectation means the class is absent from this set, so its one row is the
            // placeholder and adds nothing to the total.
            if (expected.empty()) {
                ASSERT_EQ(1u, rows.size());
                EXPECT_TRUE(isPlaceholder(rows[0]));
                continue;
            }
            // The vectors must match element by element, so the table must keep the set's row
            // order.
            EXPECT_EQ(expected, eventNumbers(rows));
            for (const IndDBRec& row : rows)
                EXPECT_EQ(c.className, row.getProviderName());
            total += rows.size();
        }
        EXPECT_EQ(m.total, total);
    }
}

TEST(IndicationDB, UnknownClassesAndFailedUnameGiveThePlaceholderTable)
{
    {
        MachineType machine(std::string("x86_64"));
        // Matching is exact: a lower-cased name, a trailing space and the empty string all miss.
        for (const char* name : {"QDT_PCIIndication", "qdt_fanindication", "QDT_FanIndication ", ""}) {
            SCOPED_TRACE(name);
            const std::vector<IndDBRec> rows = rowsOf(name);
            ASSERT_EQ(1u, rows.size());
            EXPECT_TRUE(isPlaceholder(rows[0]));
        }
    }
    // A machine type that cannot be read gives the placeholder even for every known class, since
    // the constructor returns before any class lookup.
    MachineType failing(std::nullopt);
    for (const ClassCase& c : classCases()) {
        SCOPED_TRACE(c.className);
        const std::vector<IndDBRec> rows = rowsOf(c.className);
        ASSERT_EQ(1u, rows.size());
        EXPECT_TRUE(isPlaceholder(rows[0]));
    }
}

TEST(IndicationDB, GetRecordCopiesTheRowOrLeavesTheRecordUntouched)
{
    MachineType machine(std::string("x86_64"));
    Logger logger;
    Table fans(logger, "QDT_FanIndication");

    IndDBRec out;
    // Looking the same event up twice yields the same copy; event 3 sits at index 2 because the
    // general fan numbers start 1, 2, 3.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_EQ(0, fans.getRecord(3, out));
        expectSameRecord(fans.records()[2], out);
        EXPECT_EQ("Fan failed", out.getSummary());
    }

    const IndDBRec before = out;
    // Event 7 is absent from the general fan list and 0 from every real table; both return 4 and
    // leave out equal to the last copy.
    EXPECT_EQ(IndicationDB::NoSuchEvent, fans.getRecord(7, out));
    EXPECT_EQ(4, fans.getRecord(0, out));
    expectSameRecord(before, out);

    Table unknown(logger, "QDT_PCIIndication");
    EXPECT_EQ(4, unknown.getRecord(100, out));
    expectSameRecord(before, out);
    // The placeholder table answers only event 0, with the placeholder row itself.
    ASSERT_EQ(0, unknown.getRecord(0, out));
    EXPECT_TRUE(isPlaceholder(out));
}

TEST(IndicationDB, Ia64FanTableLacksEventOne)
{
    MachineType machine(std::string("ia64"));
    Logger logger;
    const IndicationDB fans(logger, "QDT_FanIndication");
    IndDBRec out;
    // The ia64 fan table holds only event 100, so event 1 misses with 4.
    EXPECT_EQ(4, fans.getRecord(1, out));
    EXPECT_EQ(0, fans.getRecord(100, out));
    EXPECT_EQ("Fan Heart Beat indication Id:", out.getSummary());
}

TEST(IndicationDB, SetsDifferInTheirOwnRows)
{
    const struct {
        const char* className;
        int eventID;
        const char* general;
        const char* ia64;
        // Pointer to the getter whose text differs between the sets for that event.
        std::string (IndDBRec::*text)() const;
    } cases[] = {
        {"QDT_EthernetIndication", 2, "The Network interface has lost connectivity.",
         "Network interface lost connectivity", &IndDBRec::getSummary},
        {"QDT_EthernetIndication", 3, "Network Interface Connectivity Restored", "Network Connectivity now Restored",
         &IndDBRec::getProbableCauseDescription},
        {"QDT_BaseServerIndication", 101, "This is an Informational Test Event. ",
         "This is an Informational Test Event", &IndDBRec::getDescription},
        {"QDT_BaseServerIndication", 103, "This is a Critical Test Event. ", "This is a Critical Test Event",
         &IndDBRec::getDescription},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.eventID));
        for (const char* name : {"x86_64", "ia64"}) {
            MachineType machine(std::string{name});
            Logger logger;
            const IndicationDB table(logger, c.className);
            IndDBRec out;
            ASSERT_EQ(0, table.getRecord(c.eventID, out));
            // The same class and event number read under each machine type must give each set's
            // own text.
            EXPECT_EQ(std::string(name) == "ia64" ? c.ia64 : c.general, (out.*c.text)());
        }
    }
    // The ia64 MP rows 2 and 3 name the collection without the plural "s".
    const auto pcd = [](const EventSet& set, int eventID) {
        for (const auto& [name, row] : allRows(set)) {
            if (name == "QDT_MPIndication" && row.eventID == eventID)
                return std::string(row.probableCauseDescription);
        }
        return std::string();
    };
    for (int eventID : {2, 3}) {
        // pcd returns an empty string when no row matches, which makes the find below fail the
        // assertion.
        std::string general = pcd(QDT::EventRows::generalSet(), eventID);
        const std::size_t plural = general.find("QK_GroupSystemSpecificCollections ");
        ASSERT_NE(std::string::npos, plural);
        // Erases the one character right after the singular name, the plural "s", and what remains
        // must equal the ia64 text.
        EXPECT_EQ(general.erase(plural + strlen("QK_GroupSystemSpecificCollection"), 1),
                  pcd(QDT::EventRows::ia64Set(), eventID));
    }
}

TEST(IndicationDB, RealUnameOnThisMachineGivesTheGeneralSet)
{
    struct utsname names;
    ASSERT_EQ(0, uname(&names));
    // On an ia64 host uname would pick the ia64 set, whose fan table holds only event 100.
    if (std::string(names.machine) == "ia64")
        GTEST_SKIP() << "an ia64 machine";
    // Null makes the constructor ask uname again.
    IndicationDB::setMachineTypeSourceForTests(nullptr);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 100}), eventNumbers(rowsOf("QDT_FanIndication")));
}

TEST(IndicationDB, LogsItsChoicesUnderItsOwnSource)
{
    CapturedLog captured;
    // The table's own logger shows the caller's source followed by ":IndicationDB", as the first
    // expected line spells out.
    captured.logger.setLogSource("Sender");
    {
        MachineType machine(std::string("x86_64"));
        IndicationDB table(captured.logger, "QDT_PCIIndication");
        IndDBRec out;
        // Both lookups are on the placeholder table: 100 misses and 0 finds the placeholder row.
        table.getRecord(100, out);
        table.getRecord(0, out);
    }
    {
        MachineType machine(std::string("ia64"));
        IndicationDB table(captured.logger, "QDT_FanIndication");
    }
    {
        MachineType machine(std::nullopt);
        IndicationDB table(captured.logger, "QDT_FanIndication");
    }
    const std::string log = captured.text();
    std::size_t at = 0;
    for (const char* line :
         {"[Sender:IndicationDB][Info] cxtor()", "making DB for non-corvane",
          "making empty DB for unrecognized provider name QDT_PCIIndication", "getRecord for event 100",
          "No record found.", "getRecord for event 0", "Found record", "dxtor()", "making DB for corvane",
          "making empty DB for failed uname"}) {
        SCOPED_TRACE(line);
        // Each line is searched from where the previous one matched, so the lines must appear in
        // this order; once one is missing, at becomes npos and every later search fails too.
        at = log.find(line, at);
        EXPECT_NE(std::string::npos, at);
    }
}

// ---------------------------------------------------------------------------
// What every row of both sets keeps.
// ---------------------------------------------------------------------------

TEST(EventRows, EveryRowStaysWithinTheDefinedValues)
{
    // Every numeric field must be one of these listed values; adding a row with a new category,
    // cause or alert type means extending the matching set.
    const std::set<int> severities = {2, 3, 4, 5, 6, 7};
    const std::set<unsigned> categories = {1, 2, 3, 4, 6, 9, 11, 16, 17, 23, 24};
    const std::set<unsigned> subCategories = {0, 1, 12};
    const std::set<unsigned> alertTypes = {2, 5, 7};
    const std::set<unsigned> probableCauses = {1, 2, 7, 8, 24, 35, 47, 51, 52, 86, 88, 89, 92, 94, 99, 111};
    const std::set<std::string> titled = {"Consolidated Status Policy Changed", "Consolidated Status Changed",
                                          "Consolidated Class Status Changed"};
    std::set<std::string> consoleProviders;
    for (const EventSet* set : bothSets) {
        for (std::size_t c = 0; c < set->count; ++c) {
            // Event numbers must be unique within one class of one set only; the same number
            // recurs across classes and sets.
            std::set<int> seen;
            for (std::size_t r = 0; r < set->classes[c].count; ++r) {
                const EventRow& row = set->classes[c].rows[r];
                SCOPED_TRACE(std::string(set->classes[c].className) + " " + std::to_string(row.eventID));
                EXPECT_TRUE(seen.insert(row.eventID).second) << "event number twice in one class";
                EXPECT_GT(row.eventID, 0);
                EXPECT_EQ(1u, severities.count(row.severity));
                EXPECT_EQ(1u, categories.count(row.eventCategory));
                EXPECT_EQ(1u, subCategories.count(row.eventSubCategory));
                EXPECT_EQ(1u, alertTypes.count(row.alertType));
                EXPECT_EQ(1u, probableCauses.count(row.probableCause));
                const std::string id = row.wbemEventID;
                // The console event id must be non-empty and all decimal digits, so "201" passes
                // while "20a" or "" fails.
                EXPECT_TRUE(!id.empty() && id.find_first_not_of("0123456789") == std::string::npos) << id;
                for (const char* text : {row.wbemProviderName, row.summary, row.description,
                                         row.probableCauseDescription, row.recommendedActions})
                    EXPECT_STRNE("", text);
                // A title, when present, must be one of the three titles; the check after ties
                // having one to the console provider "QK Consolidated Status".
                if (*row.eventTitle) {
                    EXPECT_EQ(1u, titled.count(row.eventTitle)) << row.eventTitle;
                }
                EXPECT_EQ(std::string(row.wbemProviderName) == "QK Consolidated Status", *row.eventTitle != '\0');
                consoleProviders.insert(row.wbemProviderName);
            }
        }
    }
    // 23 distinct console provider names across the union of both sets.
    EXPECT_EQ(23u, consoleProviders.size());
}

// Senders use the enclosure descriptions 7 to 9 as formats for the
// enclosure's name; any other "%" would be read as a conversion.
TEST(EventRows, OnlyEnclosureTemperatureDescriptionsHoldAConversion)
{
    const auto percents = [](const char* text) { return std::string(text).find('%') != std::string::npos; };
    for (const EventSet* set : bothSets) {
        for (const auto& [className, row] : allRows(*set)) {
            SCOPED_TRACE(className + " " + std::to_string(row.eventID));
            // Enclosure descriptions 7 to 9 must hold exactly one "%", which opens "%s"; every
            // other description and every other text field must hold none.
            const bool formatted =
                className == "QDT_OrbalStorageEnclosureIndication" && row.eventID >= 7 && row.eventID <= 9;
            if (formatted) {
                const std::string description = row.description;
                const std::size_t first = description.find('%');
                ASSERT_NE(std::string::npos, first);
                EXPECT_EQ("%s", description.substr(first, 2));
                // Searching past the first "%" rules out a second conversion such as "%s ... %d".
                EXPECT_EQ(std::string::npos, description.find('%', first + 1));
            } else {
                EXPECT_FALSE(percents(row.description));
            }
            for (const char* text : {row.wbemProviderName, row.wbemEventID, row.eventTitle, row.summary,
                                     row.probableCauseDescription, row.recommendedActions})
                EXPECT_FALSE(percents(text)) << text;
        }
    }
}

// Row 100 of every class but SCSI is built from the class's area words.
TEST(EventRows, HeartbeatRowsFollowTheAreaWordPattern)
{
    const std::string suffix = " Heart Beat indication Id:";
    std::size_t heartbeats = 0;
    for (const EventSet* set : bothSets) {
        for (const auto& [className, row] : allRows(*set)) {
            if (row.eventID != 100)
                continue;
            SCOPED_TRACE(className);
            const std::string summary = row.summary;
            // SCSI's row 100 is checked for its summary only and, skipping the increment, is not
            // counted.
            if (className == "QDT_SCSIIndication") {
                EXPECT_EQ("SCSI Heart Beat test indication", summary);
                continue;
            }
            // The summary must be longer than the suffix, so an area of at least one character
            // precedes it.
            ASSERT_GT(summary.size(), suffix.size());
            ASSERT_EQ(suffix, summary.substr(summary.size() - suffix.size()));
            // The area is the summary minus the suffix: "Fan Heart Beat indication Id:" gives
            // "Fan", so the description must be "Fan Heart Beat test indication" and the probable
            // cause description "Fan Heart Beat".
            const std::string area = summary.substr(0, summary.size() - suffix.size());
            EXPECT_EQ(area + " Heart Beat test indication", row.description);
            EXPECT_EQ(area + " Heart Beat", row.probableCauseDescription);
            EXPECT_STREQ("No action is recommended", row.recommendedActions);
            EXPECT_STREQ("100", row.wbemEventID);
            EXPECT_EQ(2, row.severity);
            EXPECT_EQ(1u, row.eventCategory);
            EXPECT_EQ(0u, row.eventSubCategory);
            EXPECT_EQ(1u, row.probableCause);
            // Ethernet and MP heartbeats carry alert types 2 and 7; every other class uses 5.
            const unsigned alertType =
                className == "QDT_EthernetIndication" ? 2 : className == "QDT_MPIndication" ? 7 : 5;
            EXPECT_EQ(alertType, row.alertType);
            ++heartbeats;
        }
    }
    // Twelve classes of the general set and eleven of the ia64 set.
    EXPECT_EQ(12u + 11u, heartbeats);
}

TEST(EventRows, SpotChecks)
{
    const EventSet& general = QDT::EventRows::generalSet();
    const auto row = [](const EventSet& set, const std::string& className, int eventID) -> const EventRow& {
        for (std::size_t c = 0; c < set.count; ++c) {
            if (className != set.classes[c].className)
                continue;
            for (std::size_t r = 0; r < set.classes[c].count; ++r) {
                if (set.classes[c].rows[r].eventID == eventID)
                    return set.classes[c].rows[r];
            }
        }
        // A missing row throws; Google Test reports the exception as a failure of this test.
        throw std::runtime_error("no row " + className + " " + std::to_string(eventID));
    };

    // Only one event of the whole table is fatal.
    for (const EventSet* set : bothSets) {
        for (const auto& [className, r] : allRows(*set))
            EXPECT_EQ(className == "QDT_BaseServerIndication" && r.eventID == 2, r.severity == 7)
                << className << " " << r.eventID;
    }

    // The consolidated-status policy row, shared but for its probable cause.
    const EventRow& policy = row(general, "QDT_PowerSupplyIndication", 201);
    for (const auto& [className, eventID] :
         {std::pair<std::string, int>{"QDT_EthernetIndication", 201}, {"QDT_MPIndication", 1}}) {
        for (const EventSet* set : bothSets) {
            SCOPED_TRACE(className);
            const EventRow& other = row(*set, className, eventID);
            EXPECT_STREQ("QK Consolidated Status", other.wbemProviderName);
            EXPECT_STREQ("1", other.wbemEventID);
            EXPECT_EQ(policy.severity, other.severity);
            EXPECT_EQ(policy.eventCategory, other.eventCategory);
            EXPECT_EQ(policy.eventSubCategory, other.eventSubCategory);
            EXPECT_EQ(policy.alertType, other.alertType);
            EXPECT_EQ(policy.probableCause, other.probableCause);
            EXPECT_STREQ(policy.eventTitle, other.eventTitle);
            EXPECT_STREQ(policy.summary, other.summary);
            EXPECT_STREQ(policy.description, other.description);
            EXPECT_STREQ(policy.recommendedActions, other.recommendedActions);
            // Every shared field must match, but the probable cause description must differ from
            // the power supply's.
            EXPECT_STRNE(policy.probableCauseDescription, other.probableCauseDescription);
        }
    }

    // Console ids of the array classes follow their area's hundred.
    const struct {
        const char* className;
        int offset;
        int last;
    } arrays[] = {{"QDT_OrbalIndication", 0, 1},
                  {"QDT_OrbalStorageVolumeIndication", 100, 3},
                  {"QDT_OrbalDiskDriveIndication", 200, 5},
                  {"QDT_OrbalStorageEnclosureIndication", 300, 9}};
    for (const auto& a : arrays) {
        for (int eventID = 1; eventID <= a.last; ++eventID)
            EXPECT_EQ(std::to_string(a.offset + eventID), row(general, a.className, eventID).wbemEventID)
                << a.className << " " << eventID;
    }

    // Config 201 maps to console id "20", and the SEL and MCA record rows both map to "201", so
    // the console id need not equal the event number.
    EXPECT_STREQ("20", row(general, "QDT_ConfigRecordLogIndication", 201).wbemEventID);
    EXPECT_STREQ("201", row(general, "QDT_SELRecordLogIndication", 1).wbemEventID);
    EXPECT_STREQ("201", row(QDT::EventRows::ia64Set(), "QDT_MCARecordLogIndication", 1).wbemEventID);
    EXPECT_STREQ("<Summary>", row(general, "QDT_SELRecordLogIndication", 1).summary);
}
