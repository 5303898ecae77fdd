// The Ethernet collection, its memberships and its place in the computer
// system, over ports and teams built in the test: the roll-up of the group
// status, the Included flag a client changes and the store that keeps it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EthernetAssociations.h"
#include "EthernetClassTesting.h"
#include "QDT_EthernetCollection.h"
#include "QDT_EthernetMemberOfCollection.h"
#include "QDT_EthernetPort.h"
#include "QDT_EthernetTeam.h"

using namespace EthernetClassTesting;
using QDT::QDT_EthernetCollection;
using QDT::QDT_EthernetMemberOfCollection;
using QDT::QDT_EthernetPort;
using QDT::QDT_EthernetTeam;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A store in memory that counts writes and refuses those it is told to.
class MemoryStore : public QDT::DataStore {
public:
    std::map<std::string, std::string> values;
    int writes = 0;
    // While set, storeString returns -1 and leaves both values and writes untouched; this is how
    // the tests make a persistent write fail.
    bool refuseWrites = false;

    int storeString(const std::string& key, const std::string& value) override
    {
        if (refuseWrites)
            return -1;
        // Only successful writes are counted, so writes shows whether a modify reached the store.
        ++writes;
        values[key] = value;
        return 0;
    }
    std::string fetchString(const std::string& key) override { return exists(key) ? values[key] : ""; }
    bool remove(const std::string& key) override { return values.erase(key) > 0; }
    bool exists(const std::string& key) override { return values.count(key) > 0; }
    int storeUint64(const std::string& key, uint64_t value) override { return storeString(key, std::to_string(value)); }
    uint64_t fetchUint64(const std::string& key) override { return std::stoull("0" + fetchString(key)); }
    int storeTimeT(const std::string& key, time_t value) override { return storeString(key, std::to_string(value)); }
    time_t fetchTimeT(const std::string&) override { return -1; }
    // Booleans are stored as "1" or "0". The tests put these same texts into values and read them
    // back from it.
    int storeBool(const std::string& key, bool value) override { return storeString(key, value ? "1" : "0"); }
    // True only for exactly "1", so a missing key or a stored "0" reads false.
    bool fetchBool(const std::string& key) override { return fetchString(key) == "1"; }
};

// Each test gets a fresh collection and instance list. Ports and teams made through port() and
// team() live in instances until the test ends or clears it.
class EthernetCollectionClasses : public EthernetClassTest {
protected:
    // A port numbered `number` that reports `status` and never refreshes.
    QDT_EthernetPort* port(int number, QDT::operationalStatus status)
    {
        EthernetPort data;
        data.setPortStatus(status);
        // The last argument is a no-op refresh callback, so the port keeps the status it was given
        // in data.
        return own(std::make_unique<QDT_EthernetPort>(log.logger, "root/qkz", number, 1, BMC_physloc_NULL, "", data,
                                                      [](EthernetPort&) {}));
    }
    QDT_EthernetTeam* team(int number, QDT::operationalStatus status)
    {
        EthernetTeamDataObject data;
        data.setTeamStatus(status);
        return own(std::make_unique<QDT_EthernetTeam>(log.logger, "root/qkz", number, data,
                                                      [](EthernetTeamDataObject&) {}));
    }
    template <class T>
    T* own(std::unique_ptr<T> instance)
    {
        // The raw pointer is taken before the move and stays valid only while instances holds the
        // object; instances.clear() ends it.
        T* raw = instance.get();
        instances.emplace_back(std::move(instance));
        return raw;
    }
    // One full pass, as the provider runs it.
    void rollUp(bool modified = false)
    {
        // Without the reset, the previous pass's status would carry over, since manageDynamic can
        // only worsen what it finds.
        collection.resetStatus();
        // Ports and teams alike go through in creation order; the Degraded-then-Error and
        // Error-then-Degraded cases show the order does not change the result.
        for (const auto& instance : instances)
            collection.manageDynamic(instance.get(), modified);
    }
    std::string groupStatus()
    {
        const CmpiCpp::CmpiInstance instance = collection.getInstance();
        // Joins the two typed values, giving for example "uint16[] {3} string[] {Degraded}" after
        // a Degraded roll-up.
        return typedValue(instance, "GroupOperationalStatus") + " " + typedValue(instance, "GroupStatusDescriptions");
    }
    // A client's instance of the membership with Included as given.
    CmpiCpp::CmpiInstance clientInstance(QDT_EthernetMemberOfCollection& membership, const CmpiCpp::CmpiData& value)
    {
        // Included is passed as CmpiData so a test can send a value of the wrong type and see it
        // refused.
        CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, membership.getPath());
        instance.addProperty("Included", value);
        return instance;
    }

    QDT_EthernetCollection collection{log.logger, "root/qkz"};
    std::vector<std::unique_ptr<QDT::CmpiManagedInstance>> instances;
};

TEST_F(EthernetCollectionClasses, CollectionKeysAndProperties)
{
    EXPECT_EQ(collection.getPath().str(),
              std::string("//") + HostName + "/root/qkz:QDT_EthernetCollection.InstanceID=\"QKZ:QDT_EthernetCollection-1\"");
    const CmpiCpp::CmpiInstance instance = collection.getInstance();
    EXPECT_THAT(propertyNames(instance), ElementsAre("InstanceID", "Caption", "ElementName", "Description",
                                                     "GroupOperationalStatus", "GroupStatusDescriptions"));
    EXPECT_EQ(typedValue(instance, "Caption"), "string Ethernet Adapter Collection");
    EXPECT_EQ(typedValue(instance, "Description"), "string This is a collection of all Ethernet Ports.");
    // A collection that no pass has touched reports OK.
    EXPECT_EQ(groupStatus(), "uint16[] {2} string[] {OK}");
}

TEST_F(EthernetCollectionClasses, RollUpIsTheWorstOfTheVisibleIncludedPortsAndTheVisibleTeams)
{
    using S = QDT::operationalStatus;
    const struct {
        const char* name;
        std::vector<S> ports;
        std::vector<S> teams;
        const char* status;
    } cases[] = {
        {"all OK", {S::OpStatusOK, S::OpStatusOK}, {}, "uint16[] {2} string[] {OK}"},
        {"Degraded then Error", {S::OpStatusDegraded, S::OpStatusError}, {}, "uint16[] {6} string[] {Error}"},
        {"Error then Degraded", {S::OpStatusError, S::OpStatusDegraded}, {}, "uint16[] {6} string[] {Error}"},
        {"Degraded alone", {S::OpStatusOK, S::OpStatusDegraded}, {}, "uint16[] {3} string[] {Degraded}"},
        {"other statuses count for nothing", {S::OpStatusUnknown, S::OpStatusPredictedFailure, S::OpStatusStopped}, {},
         "uint16[] {2} string[] {OK}"},
        {"a team's Error", {S::OpStatusOK}, {S::OpStatusError}, "uint16[] {6} string[] {Error}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no instances. Numbering runs on across the ports and then the
        // teams.
        instances.clear();
        int number = 1;
        for (S status : c.ports)
            port(number++, status);
        for (S status : c.teams)
            team(number++, status);
        rollUp();
        EXPECT_EQ(groupStatus(), c.status);
    }
}

TEST_F(EthernetCollectionClasses, ExcludedOrHiddenPortsCountForNothingButAnExcludedTeamStillCounts)
{
    QDT_EthernetPort* failed = port(1, QDT::OpStatusError);
    QDT_EthernetPort* degraded = port(2, QDT::OpStatusDegraded);
    // The excluded Error port drops out, so only the Degraded port counts (3).
    failed->setIncluded(false);
    rollUp();
    EXPECT_EQ(groupStatus(), "uint16[] {3} string[] {Degraded}");
    // Hiding the last counted port leaves nothing to worsen the starting OK.
    degraded->setVisible(false);
    rollUp();
    EXPECT_EQ(groupStatus(), "uint16[] {2} string[] {OK}");

    QDT_EthernetTeam* failedTeam = team(1, QDT::OpStatusError);
    // A team's Included is ignored; while the team is visible its Error still wins.
    failedTeam->setIncluded(false);
    rollUp();
    EXPECT_EQ(groupStatus(), "uint16[] {6} string[] {Error}");
    EXPECT_FALSE(collection.policyChanged());
    // Only a pass run with modified raises the flag, and the flag stays up until it is cleared.
    rollUp(true);
    EXPECT_TRUE(collection.policyChanged());
    collection.clearPolicyChanged();
    EXPECT_FALSE(collection.policyChanged());
}

TEST_F(EthernetCollectionClasses, MembershipKeysIncludedAndEitherEnd)
{
    QDT_EthernetPort* member = port(1, QDT::OpStatusOK);
    QDT_EthernetMemberOfCollection membership(log.logger, member, &collection);
    const CmpiCpp::CmpiObjectPath path = membership.getPath();
    EXPECT_THAT(keyNames(path), ElementsAre("Member", "Collection"));
    const CmpiCpp::CmpiInstance instance = membership.getInstance();
    EXPECT_THAT(propertyNames(instance), ElementsAre("Member", "Collection", "Included"));
    EXPECT_EQ(typedValue(instance, "Included"), "boolean true");
    // The membership's Included follows the port's own flag, read afresh at each getInstance.
    member->setIncluded(false);
    EXPECT_EQ(typedValue(membership.getInstance(), "Included"), "boolean false");

    QDT::QDT_EthernetGroupHostedCollection hosted(QDT::QDTUtil::getComputerSystemPath, &collection);
    EXPECT_THAT(keyNames(hosted.getPath()), ElementsAre("Antecedent", "Dependent"));

    const CmpiCpp::CmpiObjectPath system = QDT::QDTUtil::getComputerSystemPath();
    // Each row gives an end and the expected other end. An empty expected path means the given
    // path is not an end of that association, so the answer must be empty.
    const struct {
        QDT::CmpiManagedInstanceAssociation* association;
        CmpiCpp::CmpiObjectPath end, other;
    } cases[] = {
        {&membership, member->getPath(), collection.getPath()},
        {&membership, collection.getPath(), member->getPath()},
        {&membership, system, CmpiCpp::CmpiObjectPath()},
        {&hosted, system, collection.getPath()},
        {&hosted, collection.getPath(), system},
        {&hosted, member->getPath(), CmpiCpp::CmpiObjectPath()},
    };
    for (const auto& c : cases) {
        const CmpiCpp::CmpiObjectPath answer = c.association->getAssociatedPath(c.end);
        if (c.other.empty())
            EXPECT_TRUE(answer.empty()) << c.end.str();
        else
            EXPECT_EQ(answer.str(), c.other.str());
    }
}

TEST_F(EthernetCollectionClasses, ModifyChecksThePropertyListAndTheType)
{
    QDT_EthernetPort* member = port(1, QDT::OpStatusOK);
    QDT_EthernetMemberOfCollection membership(log.logger, member, &collection);
    MemoryStore store;
    // Included is listed, but not first, and this list is refused. includedFirst below puts it
    // first and is the only list accepted, even with Caption after it.
    const char* other[] = {"Caption", "Included", nullptr};
    const char* empty[] = {nullptr};
    const char* includedFirst[] = {"Included", "Caption", nullptr};
    const struct {
        const char** properties;
        CmpiCpp::CmpiData value;
        // A refused modify throws a CmpiStatus with this code; 0 means nothing was thrown.
        int status;  // 0: accepted
    } cases[] = {
        {other, CmpiCpp::CmpiData(false), CMPI_RC_ERR_INVALID_PARAMETER},
        {empty, CmpiCpp::CmpiData(false), CMPI_RC_ERR_INVALID_PARAMETER},
        {nullptr, CmpiCpp::CmpiData(std::string("false")), CMPI_RC_ERR_INVALID_PARAMETER},
        {nullptr, CmpiCpp::CmpiData(uint16_t(0)), CMPI_RC_ERR_INVALID_PARAMETER},
        {includedFirst, CmpiCpp::CmpiData(false), 0},
    };
    for (const auto& c : cases) {
        // Each case starts from an included port, so a refused modify is seen to leave it true and
        // the accepted one to set it false.
        member->setIncluded(true);
        bool changed = true;
        int status = 0;
        try {
            // The store holds no key for the port, so the accepted case changes the flag in memory
            // only.
            membership.modifyInstance(clientInstance(membership, c.value), c.properties, &store, changed);
        } catch (const CmpiCpp::CmpiStatus& failure) {
            status = failure.getRC();
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(member->included(), c.status != 0);
    }
}

TEST_F(EthernetCollectionClasses, ModifyWritesOnlyAnExistingKeyAndAFailedWriteChangesNothing)
{
    QDT_EthernetPort* member = port(1, QDT::OpStatusOK);
    QDT_EthernetMemberOfCollection membership(log.logger, member, &collection);
    const std::string key = member->getPath().str();
    MemoryStore store;
    bool changed = false;

    // No key: the change holds in memory only.
    EXPECT_EQ(membership.modifyInstance(clientInstance(membership, false), nullptr, &store, changed).str(),
              collection.getPath().str());
    EXPECT_TRUE(changed);
    EXPECT_FALSE(member->included());
    EXPECT_EQ(store.writes, 0);

    // Once the port's path is a key in the store, a modify writes through it: "0" becomes "1" with
    // exactly one write.
    store.values[key] = "0";
    membership.modifyInstance(clientInstance(membership, true), nullptr, &store, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(store.values[key], "1");
    EXPECT_EQ(store.writes, 1);

    // The same value again: nothing changes, nothing is written.
    membership.modifyInstance(clientInstance(membership, true), nullptr, &store, changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(store.writes, 1);

    // A refused write throws a system error and undoes the change: changed is false, the port is
    // still included and the stored "1" is untouched.
    store.refuseWrites = true;
    try {
        membership.modifyInstance(clientInstance(membership, false), nullptr, &store, changed);
        ADD_FAILURE() << "a refused write succeeded";
    } catch (const CmpiCpp::CmpiStatus& failure) {
        EXPECT_EQ(failure.getRC(), CMPI_RC_ERROR_SYSTEM);
    }
    EXPECT_FALSE(changed);
    EXPECT_TRUE(member->included());
    EXPECT_EQ(store.values[key], "1");

    // Without a store: in memory, with a warning.
    membership.modifyInstance(clientInstance(membership, false), nullptr, nullptr, changed);
    EXPECT_FALSE(member->included());
    EXPECT_THAT(log.text(), HasSubstr("datastore not open, modify not persistent"));
}

TEST_F(EthernetCollectionClasses, ATeamMemberChangesInMemoryAndAnotherMemberNotAtAll)
{
    // A team member's Included changes on the team only; nothing is written even though a store is
    // given.
    QDT_EthernetTeam* member = team(1, QDT::OpStatusOK);
    QDT_EthernetMemberOfCollection membership(log.logger, member, &collection);
    MemoryStore store;
    bool changed = false;
    membership.modifyInstance(clientInstance(membership, false), nullptr, &store, changed);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(member->included());
    EXPECT_EQ(typedValue(membership.getInstance(), "Included"), "boolean false");
    EXPECT_EQ(store.writes, 0);

    // A member of any other class is always included and cannot be changed.
    QDT_EthernetMemberOfCollection odd(log.logger, &collection, &collection);
    EXPECT_EQ(typedValue(odd.getInstance(), "Included"), "boolean true");
    // A member that is neither a port nor a team gives back an empty path and leaves changed
    // false.
    EXPECT_TRUE(odd.modifyInstance(clientInstance(odd, false), nullptr, &store, changed).empty());
    EXPECT_FALSE(changed);
}

TEST_F(EthernetCollectionClasses, StoredFlagsApplyToDirectMemberPortsBeforeTheFirstPassOnly)
{
    QDT_EthernetPort* direct = port(1, QDT::OpStatusError);
    QDT_EthernetPort* teamed = port(2, QDT::OpStatusOK);  // joined to a team: no membership of its own
    QDT::CmpiManagedInstanceCollection all(log.logger);
    // Only direct gets a membership in all, which is the only way updateStatusFilter reaches a
    // port.
    all.createInstance(new QDT_EthernetMemberOfCollection(log.logger, direct, &collection));
    MemoryStore store;
    // Both ports have a stored "0", but only the one reached through a membership is excluded.
    store.values[direct->getPath().str()] = "0";
    store.values[teamed->getPath().str()] = "0";

    collection.updateStatusFilter(all, &store);
    EXPECT_FALSE(direct->included());
    EXPECT_TRUE(teamed->included());

    // One pass step clears the first state, so after direct is included again the stored "0" is
    // not applied a second time.
    collection.manageDynamic(direct, false);
    direct->setIncluded(true);
    collection.updateStatusFilter(all, &store);  // after the first pass: nothing
    EXPECT_TRUE(direct->included());

    // Without a store the warning is still logged, even though the first pass is over.
    collection.updateStatusFilter(all, nullptr);
    EXPECT_THAT(log.text(), HasSubstr("DataStore not open, update not persistent"));
}

}  // namespace
