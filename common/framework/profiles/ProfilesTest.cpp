// The registered-profile and data-collection tables: the records, reading by
// index, the invariants that hold over each whole table, and the two paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Broker.h"
#include "ObjectArena.h"
#include "ProfileDB.h"
#include "ProfileDC.h"
#include "QDTUtil.h"

using QDT::PRPDBRec;
using QDT::PRPDCRec;
using QDT::ProfileDB;
using QDT::ProfileDC;

namespace {

// Sizes the result from getNumRecords and reads each index back, expecting 0. A failed read leaves
// that slot default-built and records a test failure instead of stopping.
template <class Table, class Record>
std::vector<Record> allRecords(const Table& table)
{
    std::vector<Record> rows(table.getNumRecords());
    for (unsigned i = 0; i < rows.size(); ++i)
        EXPECT_EQ(0, table.getRecord(i, rows[i]));
    return rows;
}

// Each call builds a fresh logger and table, so the rows are copied out before both are destroyed.
std::vector<PRPDBRec> profileRows()
{
    Logger logger;
    ProfileDB db(logger);
    EXPECT_EQ(0, db.initialize());
    return allRecords<ProfileDB, PRPDBRec>(db);
}

std::vector<PRPDCRec> collectionRows()
{
    Logger logger;
    ProfileDC dc(logger);
    EXPECT_EQ(0, dc.initialize());
    return allRecords<ProfileDC, PRPDCRec>(dc);
}

// compare stops at the end of text, so a text shorter than the prefix compares unequal and gives
// false; an empty prefix matches everything.
bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Exposes the table's log source, which the table keeps to itself.
class SourceOfProfileDB : public ProfileDB {
public:
    using ProfileDB::ProfileDB;
    // Reads the logger member of the table's base; the source it reports is the logger's name
    // joined to "ProfileDB" with a colon.
    std::string source() const { return logger.getLogSource(); }
};

}  // namespace

// Traces copying up to the terminator: someIds {3,1,0,9} stops at the 0, so 9 is dropped; noIds
// starts with 0, so the 7 after it is never read.
TEST(ProfileRecords, ListsAreCopiedUpToTheirTerminators)
{
    const char* names[] = {"A", "B", nullptr};
    const int noIds[] = {0, 7, 0};
    const int someIds[] = {3, 1, 0, 9};
    PRPDBRec profile(5, 1, "QK WBEM TC", "N", "1.0.0a", names, names, nullptr, someIds, noIds);
    // Changing the caller's array after construction must not reach the record, which still holds
    // "A".
    names[0] = "changed";  // the record keeps its own copies
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), profile.centralClassNames);
    EXPECT_TRUE(profile.implementationProfiles.empty());  // a null list counts as empty
    EXPECT_EQ((std::vector<int>{3, 1}), profile.referencedProfiles);
    EXPECT_TRUE(profile.extendedProfiles.empty());

    const char* types[] = {"Instance", "Association", nullptr};
    const int levels[] = {0, 4, -1, 2};
    const int noLevels[] = {-1, 0};
    // levels {0,4,-1,2} gives {0,4}: 0 is kept as a level and the 2 after -1 is ignored. noLevels
    // starts with -1, so it gives an empty list.
    EXPECT_EQ((std::vector<int>{0, 4}), PRPDCRec(100, "P", "root/qkz", names, types, levels).classLevels);
    EXPECT_TRUE(PRPDCRec(100, "P", "root/qkz", names, types, noLevels).classLevels.empty());
}

// Row index 1 is id 110. The copy constructor and assignment must both carry the user-filled
// collection lists, not only the fixed candidate lists.
TEST(ProfileRecords, CopiesKeepTheCollectionLists)
{
    PRPDCRec found = collectionRows().at(1);
    found.collectionClassNames = {"QDT_Memory"};
    found.collectionClassTypes = {"Instance"};
    found.collectionClassLevels = {2};

    PRPDCRec constructed(found);
    PRPDCRec assigned;
    assigned = found;
    for (const PRPDCRec* copy : {&constructed, &assigned}) {
        EXPECT_EQ(110, copy->id);
        EXPECT_EQ(found.classNames, copy->classNames);
        EXPECT_EQ(found.collectionClassNames, copy->collectionClassNames);
        EXPECT_EQ(found.collectionClassTypes, copy->collectionClassTypes);
        EXPECT_EQ(found.collectionClassLevels, copy->collectionClassLevels);
    }
}

// Before initialize() the table is empty, and getRecord answers 4 for index 0. An out-of-range
// read leaves the output unchanged, which the -1 sentinel shows.
TEST(ProfileTables, ReadByIndexWithinBounds)
{
    Logger logger("ProfilesTest");
    SourceOfProfileDB db(logger);
    EXPECT_EQ("ProfilesTest:ProfileDB", db.source());

    PRPDBRec out;
    out.id = -1;
    EXPECT_EQ(0u, db.getNumRecords());
    EXPECT_EQ(4, db.getRecord(0, out));
    EXPECT_EQ(-1, out.id);

    ASSERT_EQ(0, db.initialize());
    // 45 rows means indices 0 to 44. Index 44 is id 50, and index 45 is still out of range.
    ASSERT_EQ(45u, db.getNumRecords());
    EXPECT_EQ(4, db.getRecord(45, out));
    EXPECT_EQ(-1, out.id);  // untouched
    EXPECT_EQ(0, db.getRecord(44, out));
    EXPECT_EQ(50, out.id);

    // A second initialize() appends rather than replaces, so index 45 becomes the first row of the
    // second set, id 1.
    ASSERT_EQ(0, db.initialize());  // appends the whole set again
    EXPECT_EQ(90u, db.getNumRecords());
    EXPECT_EQ(0, db.getRecord(45, out));
    EXPECT_EQ(1, out.id);

    ProfileDC dc(logger);
    PRPDCRec row;
    EXPECT_EQ(4, dc.getRecord(0, row));
    ASSERT_EQ(0, dc.initialize());
    EXPECT_EQ(20u, dc.getNumRecords());
    EXPECT_EQ(4, dc.getRecord(20, row));
    EXPECT_EQ(0, dc.getRecord(19, row));
    EXPECT_EQ(199, row.id);
}

// The expected ids skip 27, 28, 31, 34 and 36, so row position and id agree only for the first 26
// rows.
TEST(ProfileTables, RegisteredProfilesHoldTogether)
{
    const std::vector<PRPDBRec> rows = profileRows();
    const std::vector<int> expectedIds = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                          16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 29, 30, 32, 33,
                                          35, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
    ASSERT_EQ(expectedIds.size(), rows.size());

    std::map<int, const PRPDBRec*> byId;
    for (const PRPDBRec& row : rows)
        EXPECT_TRUE(byId.emplace(row.id, &row).second) << "id " << row.id << " twice";

    for (size_t i = 0; i < rows.size(); ++i) {
        const PRPDBRec& row = rows[i];
        SCOPED_TRACE("id " + std::to_string(row.id));
        EXPECT_EQ(expectedIds[i], row.id);
        // DMTF (through "Base Server"), then SNIA, then the maker's own.
        EXPECT_EQ(i < 14 ? 2 : i < 24 ? 11 : 1, row.registeredOrganization);
        EXPECT_EQ(row.registeredOrganization == 1 ? "QK WBEM TC" : "", row.otherRegisteredOrganization);
        EXPECT_FALSE(row.registeredName.empty());
        EXPECT_FALSE(row.registeredVersion.empty());

        // Every referenced or extended id must name a row of this same table, so removing a row
        // breaks any row that lists it.
        for (const std::vector<int>* list : {&row.referencedProfiles, &row.extendedProfiles})
            for (int id : *list)
                EXPECT_TRUE(byId.count(id)) << "names missing profile " << id;
        // Only maker rows extend a profile, each extends exactly one, and that one is a DMTF or
        // SNIA profile.
        if (!row.extendedProfiles.empty()) {
            ASSERT_EQ(1u, row.extendedProfiles.size());
            EXPECT_EQ(1, row.registeredOrganization);
            const int extended = byId.at(row.extendedProfiles[0])->registeredOrganization;
            EXPECT_TRUE(extended == 2 || extended == 11);
        }

        EXPECT_EQ(row.centralClassNames.size(), row.centralClassNameSpaces.size());
        for (const std::string& nameSpace : row.centralClassNameSpaces)
            EXPECT_EQ("root/qkz", nameSpace);
        // Only id 50 lists an implementation profile, and that profile is its own name.
        if (row.id == 50)
            EXPECT_EQ(std::vector<std::string>{row.registeredName}, row.implementationProfiles);
        else
            EXPECT_TRUE(row.implementationProfiles.empty());
    }

    // Row 13 (id 14, "Base Server") references ids 1 to 13, which are every DMTF row before it,
    // and has no central classes of its own.
    EXPECT_EQ(10u, rows[0].centralClassNames.size());
    EXPECT_EQ("Base Server", rows[13].registeredName);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), rows[13].referencedProfiles);
    EXPECT_TRUE(rows[13].centralClassNames.empty());
    EXPECT_EQ((std::vector<int>{2, 15, 16, 1, 17, 18, 19, 20, 21}), rows[21].referencedProfiles);
    EXPECT_EQ("1.0.0a", rows[1].registeredVersion);
    EXPECT_EQ("1.0.0f", rows[4].registeredVersion);
    EXPECT_EQ("1.0.0c", rows[5].registeredVersion);
}

// Each pair is checked against the row at the same position, so reordering the table fails here
// even when the ids are unchanged.
TEST(ProfileTables, DataCollectionHoldsTogether)
{
    const std::vector<PRPDCRec> rows = collectionRows();
    // Id and entry count of each row, in table order.
    const std::vector<std::pair<int, size_t>> expected = {
        {105, 13}, {110, 4},  {106, 21},  {108, 6},  {111, 36}, {114, 4},   {109, 7},
        {127, 7},  {100, 6},  {125, 20},  {101, 15}, {119, 70}, {121, 186}, {117, 60},
        {124, 12}, {113, 9},  {135, 5},   {122, 140}, {123, 28}, {199, 16}};
    ASSERT_EQ(expected.size(), rows.size());

    // Old prefix and the prefix of its successor; only these rows differ from QK_ for QDT_.
    const std::map<int, std::pair<std::string, std::string>> prefixes = {
        {119, {"QKFCHBA_", "QDT_FCHBA"}}, {121, {"QKOL_", "QDT_OL"}}, {122, {"QKSAS_", "QDT_SAS"}}};
    // Pairs whose successor has another name.
    const std::set<std::pair<std::string, std::string>> renamed = {
        {"QK_UseOfLog", "QDT_SELUseOfLog"},
        {"QK_CommonRecordLog", "QDT_SELRecordLog"},
        {"QK_SoftwareInstallationServiceCapabilities", "QDT_SCInstallationServiceCapabilities"},
        {"QK_SoftwareInstallationService", "QDT_SCInstallationService"},
        {"QK_SoftwareIdentity", "QDT_QDTSoftwareIdentity"},
        {"QK_RemoteAccessAvailableToIPEndpoint", "QDT_EthernetRemoteAccessAvailableToIPEndpoint"},
        {"QK_RemoteServiceAccessPoint", "QDT_EthernetRemoteServiceAccessPoint"},
        {"QK_RemoteServiceHostedAccessPoint", "QDT_EthernetRemoteServiceHostedAccessPoint"},
        {"QK_ElementLocation", "QDT_ProcessorElementLocation"},
        {"QK_Location", "QDT_ProcessorLocation"},
        {"QK_ConsolidatedStatusView", "QDT_MPConsolidatedStatusView"},
        {"QK_ScopedConsolidatedStatusView", "QDT_MPScopedConsolidatedStatusView"},
        {"QK_GroupSystemSpecificCollection", "QDT_ProcessorCollection"},
        {"QK_GroupHostedCollection", "QDT_BladeEnclosureGroupHostedCollection"}};

    std::set<std::string> makerProfiles;
    for (const PRPDBRec& profile : profileRows())
        if (profile.registeredOrganization == 1)
            makerProfiles.insert(profile.registeredName);

    std::set<int> ids;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PRPDCRec& row = rows[i];
        SCOPED_TRACE("id " + std::to_string(row.id));
        EXPECT_EQ(expected[i].first, row.id);
        EXPECT_TRUE(ids.insert(row.id).second);
        EXPECT_TRUE(row.id >= 100 && row.id <= 199);
        EXPECT_EQ(row.id == 100 ? "root/interop" : "root/qkz", row.nameSpace);
        // Every row except 123 and 199 must name a maker profile registered in the profile table;
        // those two must not.
        EXPECT_EQ(row.id != 123 && row.id != 199, makerProfiles.count(row.profileName) == 1) << row.profileName;

        const size_t count = row.classNames.size();
        EXPECT_EQ(expected[i].second, count);
        ASSERT_EQ(count, row.classTypes.size());
        ASSERT_EQ(count, row.classLevels.size());
        EXPECT_TRUE(row.collectionClassNames.empty() && row.collectionClassTypes.empty() &&
                    row.collectionClassLevels.empty());

        // Rows 119, 121 and 122 use their own prefix pairs, and every other row uses QK_ to QDT_.
        // For example, in row 119 an entry "QKFCHBA_X" must be followed by "QDT_FCHBAX".
        const auto rule = prefixes.count(row.id) ? prefixes.at(row.id) : std::make_pair("QK_", "QDT_");
        for (size_t k = 0; k < count; ++k) {
            const std::string& name = row.classNames[k];
            EXPECT_TRUE(row.classTypes[k] == "Instance" || row.classTypes[k] == "Association") << name;
            const int level = row.classLevels[k];
            EXPECT_TRUE(level == 0 || level == 1 || level == 2 || level == 4) << name;
            // A QDT_ entry needs no partner; only old-prefix entries are paired.
            if (startsWith(name, "QDT_"))
                continue;
            // An old-prefix entry comes right before its successor, with its type and level.
            ASSERT_LT(k + 1, count) << name << " ends the row";
            const std::string& successor = row.classNames[k + 1];
            EXPECT_EQ(row.classTypes[k], row.classTypes[k + 1]) << name;
            EXPECT_EQ(level, row.classLevels[k + 1]) << name;
            const bool sameStem = startsWith(name, rule.first) && startsWith(successor, rule.second) &&
                                  name.substr(rule.first.size()) == successor.substr(rule.second.size());
            EXPECT_TRUE(sameStem || renamed.count({name, successor})) << name << " before " << successor;
            // Skips the successor so that it is not checked again as an old entry.
            ++k;
        }
    }

    // The largest row has 186 entries (id 121 in the expected list).
    EXPECT_EQ(186u, std::max_element(rows.begin(), rows.end(), [](const PRPDCRec& a, const PRPDCRec& b) {
                        return a.classNames.size() < b.classNames.size();
                    })->classNames.size());
    // Row 6 is id 109; its levels show that 4, 0 and 4 can mix within one row.
    EXPECT_EQ((std::vector<int>{4, 4, 4, 0, 0, 0, 4}), rows[6].classLevels);
}

class ProfilePaths : public ::testing::Test {
protected:
    // Installs the test broker and a host-name source that always writes "blade7" and reports
    // success, so every built path carries a known host.
    void SetUp() override
    {
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker(broker.toCMPI()));
        QDT::QDTUtil::setHostNameSourceForTests([](char* name, size_t length) {
            std::strncpy(name, "blade7", length);
            return 0;
        });
        ASSERT_EQ(0, db.initialize());
    }
    // Restores the default broker and host-name source so that later tests do not see this
    // fixture's values.
    void TearDown() override
    {
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
    }

    Cimom::Broker broker;
    // Members are built in declaration order (broker, request, logger, db) and destroyed in
    // reverse, so the table goes before the broker.
    Cimom::RequestScope request;
    Logger logger;
    ProfileDB db{logger};
};

TEST_F(ProfilePaths, RegisteredProfileLookUp)
{
    struct Case {
        int organization;
        const char* other;
        const char* name;
        const char* version;
        const char* instanceID;  // null: no row matches
    };
    // The cases cover an empty-version wildcard, a near-miss version, the wrong organisation, a
    // missing other-organisation, and a lower-case name, which fails because matching is
    // case-sensitive.
    const Case cases[] = {
        {2, "", "Base Server", "", "QKZ:14"},
        {2, "", "Base Server", "1.0.0a", "QKZ:14"},
        {2, "", "Base Server", "1.0.0", nullptr},
        {11, "", "Base Server", "", nullptr},
        {1, "QK WBEM TC", "QK Base Server", "", "QKZ:26"},
        {1, "", "QK Base Server", "", nullptr},
        {1, "QK WBEM TC", "QK Configuration Data Collection", "3.0.0", "QKZ:50"},
        {2, "", "base server", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.version);
        const CmpiCpp::CmpiObjectPath path = db.getECTPpath(c.organization, c.other, c.name, c.version);
        // A null instanceID marks a case where no row matches, so only emptiness is checked.
        if (!c.instanceID) {
            EXPECT_TRUE(path.empty());
            continue;
        }
        ASSERT_FALSE(path.empty());
        EXPECT_EQ("blade7", path.getHost().str());
        EXPECT_EQ("root/interop", path.getNameSpace().str());
        EXPECT_EQ("QDT_RegisteredProfile", path.getClassName().str());
        // A registered-profile path carries only the InstanceID key.
        EXPECT_EQ(1u, path.getKeyCount());
        EXPECT_EQ(c.instanceID, path.getKey("InstanceID").str());
    }
}

TEST_F(ProfilePaths, FirstMatchingRowWins)
{
    ProfileDB custom(logger);
    const int refs[] = {0};
    // A refs array of {0} gives empty id lists, and emptyString gives empty string lists. This row
    // is added before initialize(), so it precedes the fixed rows.
    custom.make(PRPDBRec(99, 2, "", "Base Server", "9.9", emptyString, emptyString, emptyString, refs, refs));
    ASSERT_EQ(0, custom.initialize());
    // The wildcard query finds row 99 first. The "1.0.0a" query skips it because its version is
    // "9.9", and reaches id 14.
    EXPECT_EQ("QKZ:99", custom.getECTPpath(2, "", "Base Server", "").getKey("InstanceID").str());
    EXPECT_EQ("QKZ:14", custom.getECTPpath(2, "", "Base Server", "1.0.0a").getKey("InstanceID").str());

    // SetUp has already initialised db, so this makes two identical sets, and id 14 from the first
    // set still answers.
    ASSERT_EQ(0, db.initialize());  // the set twice: the first set's row still answers
    EXPECT_EQ("QKZ:14", db.getECTPpath(2, "", "Base Server", "").getKey("InstanceID").str());
}

TEST_F(ProfilePaths, ComputerSystemIsKeyedByClassThenHost)
{
    const CmpiCpp::CmpiObjectPath path = db.getScopedPathToComputerSystem();
    EXPECT_EQ("blade7", path.getHost().str());
    EXPECT_EQ("root/qkz", path.getNameSpace().str());
    EXPECT_EQ("QDT_ComputerSystem", path.getClassName().str());
    // The keys come back in the order CreationClassName then Name, both read by position.
    ASSERT_EQ(2u, path.getKeyCount());
    CmpiCpp::CmpiName name;
    EXPECT_EQ("QDT_ComputerSystem", path.getKeyAt(0, name).str());
    EXPECT_EQ("CreationClassName", name.str());
    EXPECT_EQ("blade7", path.getKeyAt(1, name).str());
    EXPECT_EQ("Name", name.str());
}
