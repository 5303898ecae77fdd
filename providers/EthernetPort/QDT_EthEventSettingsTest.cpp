// The Ethernet event settings over the small CIMOM's broker: the first start
// on an empty store directory, stored values read back (unreadable ones
// replaced by defaults), a store that cannot be opened, and a table of
// client modifications over a store that counts and can refuse writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Broker.h"
#include "CapturedLog.h"
#include "DataStore.h"
#include "ObjectArena.h"
#include "QDTUtil.h"
#include "QDT_EthEventSettings.h"
#include "ScratchDirectory.h"

using CmpiCpp::CmpiInstance;
using QDT::QDT_EthEventSettings;
using ::testing::HasSubstr;
namespace Eth = QDT::Ethernet;

namespace {

// A store in memory that counts the writes of each key and refuses those of
// the keys it is told to.
class CountingStore : public QDT::DataStore {
public:
    // Each value is kept as text under the setting's name.
    std::map<std::string, std::string> values;
    // Counts accepted writes per key; refused writes are not counted.
    std::map<std::string, int> writes;
    // Keys whose writes are refused; set by the table test after construction.
    std::set<std::string> refused;

    int storeString(const std::string& key, const std::string& value) override
    {
        // A refusal returns nonzero without touching the value, and _store passes that on to
        // modifyInstance.
        if (refused.count(key))
            return -1;
        ++writes[key];
        values[key] = value;
        return 0;
    }
    std::string fetchString(const std::string& key) override { return exists(key) ? values[key] : ""; }
    bool remove(const std::string& key) override { return values.erase(key) > 0; }
    bool exists(const std::string& key) override { return values.count(key) > 0; }
    // Numbers are kept as decimal text, the form parseStoredNumber reads back.
    int storeUint64(const std::string& key, uint64_t value) override { return storeString(key, std::to_string(value)); }
    uint64_t fetchUint64(const std::string& key) override
    {
        return std::strtoull(fetchString(key).c_str(), nullptr, 10);
    }
    int storeTimeT(const std::string& key, time_t value) override { return storeString(key, std::to_string(value)); }
    time_t fetchTimeT(const std::string& key) override { return std::strtoll(fetchString(key).c_str(), nullptr, 10); }
    // Switches are written as "1" or "0", and any text other than "0" reads back as true.
    int storeBool(const std::string& key, bool value) override { return storeString(key, value ? "1" : "0"); }
    bool fetchBool(const std::string& key) override { return fetchString(key) != "0"; }
};

// Every setting as "name=value" in setting order, from the object's own values.
std::string settingsText(const QDT_EthEventSettings& settings)
{
    std::string text;
    for (size_t setting = 0; setting < Eth::SettingCount; ++setting) {
        text += std::string(text.empty() ? "" : " ") + Eth::settingNames[setting] + "=";
        // to_string of a bool gives "0" or "1", the form Defaults uses for switches.
        text += setting < Eth::NumberSettingCount ? std::to_string(settings._settingValue[setting].load())
                                                  : std::to_string(settings._settingEnabled[setting].load());
    }
    return text;
}

// The values of a settingsText by name.
std::map<std::string, std::string> valuesOf(const std::string& text)
{
    std::map<std::string, std::string> values;
    std::istringstream words(text);
    std::string word;
    while (words >> word)
        values[word.substr(0, word.find('='))] = word.substr(word.find('=') + 1);
    return values;
}

// Numbers 200, 10 and 100; only MonitorPorts and MonitorRedundancySets are on.
const char* const Defaults =
    "PollInterval=200 FloodThreshold=10 MaxFloodLevel=100 ActiveAdapterCountChanged=0 MemberRoleChanged=0 "
    "MemberStatusChanged=0 MemberJoinedTeam=0 MemberLeftTeam=0 InterfaceAvailable=0 InterfaceUnAvailable=0 "
    "MonitorPorts=1 MonitorLANEndpoints=0 MonitorRedundancySets=1";

class EventSettings : public ::testing::Test {
protected:
    EventSettings()
    {
        // Points stores at the fresh scratch directory, with a trailing slash, so each test starts
        // from an empty store.
        QDT::setDataStoreDirectoryForTests(_directory.path() + "/");
        // Lets getPath and getInstance build objects through this broker.
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker(cimom.toCMPI()));
    }
    ~EventSettings() override
    {
        // Undone here so that a later test uses neither this broker nor this directory.
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
        QDT::setDataStoreDirectoryForTests("");
    }

    // Opens the store name the class uses, to seed it before construction or inspect it
    // afterwards.
    std::unique_ptr<QDT::DataStore> openStore()
    {
        return std::unique_ptr<QDT::DataStore>(QDT::makeDataStore("QDT_EthEventSettings"));
    }

    // A client's instance of the settings path carrying the given values.
    CmpiInstance clientInstance(QDT_EthEventSettings& settings,
                                const std::vector<std::pair<const char*, CmpiCpp::CmpiData>>& values)
    {
        // Built on the settings' own path, so the instance carries key InstanceId "QKZ:0".
        CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(cimom.toCMPI()), settings.getPath());
        for (const auto& [name, value] : values)
            instance.addProperty(name, value);
        return instance;
    }

    ScratchDirectory _directory{"qdt-eth-settings"};
    Cimom::Broker cimom;
    Cimom::RequestScope request;
    CapturedLog log;
};

TEST_F(EventSettings, AFirstStartStoresAndServesTheDefaults)
{
    // The store starts empty, so every key is missing and every default is served and stored.
    QDT_EthEventSettings settings(log.logger, "root/qkz");
    EXPECT_EQ(settingsText(settings), Defaults);
    EXPECT_FALSE(settings._pollingDisabled);
    // Building the settings created the store's file in the scratch directory.
    EXPECT_TRUE(std::filesystem::is_regular_file(_directory.path("QDT_EthEventSettings.tdb")));

    const std::unique_ptr<QDT::DataStore> store = openStore();
    std::string stored;
    for (const char* name : Eth::settingNames)
        stored += std::string(stored.empty() ? "" : " ") + name + "=" + store->fetchString(name);
    EXPECT_EQ(stored, Defaults);

    const CmpiCpp::CmpiObjectPath path = settings.getPath();
    EXPECT_EQ(path.getClassName().str(), "QDT_EthEventSettings");
    EXPECT_EQ(path.getNameSpace().str(), "root/qkz");
    EXPECT_EQ(path.getHost().str(), QDT::QDTUtil::getHostName());
    ASSERT_EQ(path.getKeyCount(), 1u);
    EXPECT_EQ(static_cast<std::string>(path.getKey("InstanceId")), "QKZ:0");
    EXPECT_EQ(settings.getClassName().str(), "QDT_EthEventSettings");

    const CmpiInstance instance = settings.getInstance();
    std::vector<std::string> properties;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        const CmpiCpp::CmpiData value = instance.getPropertyAt(i, name);
        properties.push_back(name.str() + ":" + CmpiCpp::CmpiData::typeToString(value.getType()) + "=" + value.str());
    }
    const std::string caption = "string=QK Ethernet Event Provider configurable settings";
    // ElementsAre also checks order: key, captions, then settings by index.
    EXPECT_THAT(properties,
                ::testing::ElementsAre(
                    "InstanceId:string=QKZ:0", "ElementName:" + caption, "Caption:" + caption,
                    "Description:" + caption, "PollInterval:uint32=200", "FloodThreshold:uint32=10",
                    "MaxFloodLevel:uint32=100", "ActiveAdapterCountChanged:boolean=false",
                    "MemberRoleChanged:boolean=false", "MemberStatusChanged:boolean=false",
                    "MemberJoinedTeam:boolean=false", "MemberLeftTeam:boolean=false",
                    "InterfaceAvailable:boolean=false", "InterfaceUnAvailable:boolean=false",
                    "MonitorPorts:boolean=true", "MonitorLANEndpoints:boolean=false",
                    "MonitorRedundancySets:boolean=true"));
}

TEST_F(EventSettings, ALaterStartReadsTheStoreAndReplacesUnreadableNumbers)
{
    {
        // Seeded in an inner scope, so this handle is destroyed before the settings open the same
        // store.
        const std::unique_ptr<QDT::DataStore> store = openStore();
        store->storeString("PollInterval", "0");
        store->storeString("FloodThreshold", "4294967296");  // one past 32 bits: not cut to 0
        // Digits followed by text: parsing stops early and the default is used.
        store->storeString("MaxFloodLevel", "12abc");
        store->storeString("MonitorPorts", "0");
        store->storeString("MemberLeftTeam", "1");
    }
    QDT_EthEventSettings settings(log.logger, "root/qkz");
    // Set from the stored PollInterval "0".
    EXPECT_TRUE(settings._pollingDisabled);
    EXPECT_EQ(settingsText(settings),
              "PollInterval=0 FloodThreshold=10 MaxFloodLevel=100 ActiveAdapterCountChanged=0 MemberRoleChanged=0 "
              "MemberStatusChanged=0 MemberJoinedTeam=0 MemberLeftTeam=1 InterfaceAvailable=0 "
              "InterfaceUnAvailable=0 MonitorPorts=0 MonitorLANEndpoints=0 MonitorRedundancySets=1");
    EXPECT_THAT(log.text(), HasSubstr("stored FloodThreshold \"4294967296\" is not a 32-bit number"));
    EXPECT_THAT(log.text(), HasSubstr("stored MaxFloodLevel \"12abc\" is not a 32-bit number"));
    // The store now holds what is served.
    const std::unique_ptr<QDT::DataStore> store = openStore();
    // The replaced numbers were written back as their defaults.
    EXPECT_EQ(store->fetchString("FloodThreshold"), "10");
    EXPECT_EQ(store->fetchString("MaxFloodLevel"), "100");
    EXPECT_EQ(store->fetchString("PollInterval"), "0");
}

TEST_F(EventSettings, AStoreThatCannotBeOpenedLeavesTheDefaultsInMemory)
{
    // A directory that does not exist, so opening the store fails.
    QDT::setDataStoreDirectoryForTests(_directory.path("absent") + "/");
    QDT_EthEventSettings settings(log.logger, "root/qkz");
    EXPECT_EQ(settingsText(settings), Defaults);
    // The first and last matches coincide, so together with the next check the message appears
    // exactly once.
    EXPECT_EQ(log.text().find("unable to open datastore"), log.text().rfind("unable to open datastore"));
    EXPECT_THAT(log.text(), HasSubstr("unable to open datastore QDT_EthEventSettings"));

    const char* list[] = {"MonitorPorts", nullptr};
    // With no store, _store returns 0 and the change is still applied in memory.
    settings.modifyInstance(clientInstance(settings, {{"MonitorPorts", false}}), list);
    EXPECT_FALSE(settings._settingEnabled[Eth::MonitorPorts]);
}

TEST_F(EventSettings, ModificationsAreCheckedWholeThenStoredAndApplied)
{
    using Values = std::vector<std::pair<const char*, CmpiCpp::CmpiData>>;
    // All thirteen, with PollInterval, MemberJoinedTeam and MonitorPorts changed.
    const Values all = {{"PollInterval", uint32_t(60)},      {"FloodThreshold", uint32_t(10)},
                        {"MaxFloodLevel", uint32_t(100)},    {"ActiveAdapterCountChanged", false},
                        {"MemberRoleChanged", false},        {"MemberStatusChanged", false},
                        {"MemberJoinedTeam", true},          {"MemberLeftTeam", false},
                        {"InterfaceAvailable", false},       {"InterfaceUnAvailable", false},
                        {"MonitorPorts", false},             {"MonitorLANEndpoints", false},
                        {"MonitorRedundancySets", true}};
    struct Case {
        const char* what;
        std::vector<const char*> list;  // empty: a null list
        Values values;
        int status;                     // 0: succeeds
        std::string after;              // the settings afterwards
        std::map<std::string, int> writes;
        std::set<std::string> refused = {};
    };
    const std::string monitorPortsOff =
        "PollInterval=200 FloodThreshold=10 MaxFloodLevel=100 ActiveAdapterCountChanged=0 MemberRoleChanged=0 "
        "MemberStatusChanged=0 MemberJoinedTeam=0 MemberLeftTeam=0 InterfaceAvailable=0 InterfaceUnAvailable=0 "
        "MonitorPorts=0 MonitorLANEndpoints=0 MonitorRedundancySets=1";
    // The refused case traces the order: MonitorPorts is listed first but is index 10, so
    // FloodThreshold is written, MaxFloodLevel is refused, and MonitorPorts is never reached.
    const Case cases[] = {
        {"a null list: every setting, only changes written", {}, all, 0,
         "PollInterval=60 FloodThreshold=10 MaxFloodLevel=100 ActiveAdapterCountChanged=0 MemberRoleChanged=0 "
         "MemberStatusChanged=0 MemberJoinedTeam=1 MemberLeftTeam=0 InterfaceAvailable=0 InterfaceUnAvailable=0 "
         "MonitorPorts=0 MonitorLANEndpoints=0 MonitorRedundancySets=1",
         {{"PollInterval", 1}, {"MemberJoinedTeam", 1}, {"MonitorPorts", 1}}},
        {"the list names one setting", {"MonitorPorts"}, all, 0, monitorPortsOff, {{"MonitorPorts", 1}}},
        {"a name twice", {"MonitorPorts", "MonitorPorts"}, all, 0, monitorPortsOff, {{"MonitorPorts", 1}}},
        {"an equal value", {"MonitorRedundancySets"}, {{"MonitorRedundancySets", true}}, 0, Defaults, {}},
        {"an unknown name", {"PollInterval", "NoSuchSetting"}, all, CMPI_RC_ERR_INVALID_PARAMETER, Defaults, {}},
        {"a name differing in case", {"pollInterval"}, all, CMPI_RC_ERR_INVALID_PARAMETER, Defaults, {}},
        {"PollInterval as uint16", {"PollInterval"}, {{"PollInterval", uint16_t(60)}},
         CMPI_RC_ERR_INVALID_PARAMETER, Defaults, {}},
        {"a switch as a number", {"MonitorPorts"}, {{"MonitorPorts", uint32_t(0)}}, CMPI_RC_ERR_INVALID_PARAMETER,
         Defaults, {}},
        {"a later wrong type changes no earlier setting", {"FloodThreshold", "MonitorPorts"},
         {{"FloodThreshold", uint32_t(5)}, {"MonitorPorts", "false"}}, CMPI_RC_ERR_INVALID_PARAMETER, Defaults, {}},
        {"a selected property missing", {"FloodThreshold", "MaxFloodLevel"}, {{"FloodThreshold", uint32_t(5)}},
         CMPI_RC_ERR_INVALID_PARAMETER, Defaults, {}},
        {"a refused write ends the request; earlier settings keep their change",
         {"MonitorPorts", "FloodThreshold", "MaxFloodLevel"},
         {{"FloodThreshold", uint32_t(5)}, {"MonitorPorts", false}, {"MaxFloodLevel", uint32_t(7)}},
         CMPI_RC_ERROR_SYSTEM,
         "PollInterval=200 FloodThreshold=5 MaxFloodLevel=100 ActiveAdapterCountChanged=0 MemberRoleChanged=0 "
         "MemberStatusChanged=0 MemberJoinedTeam=0 MemberLeftTeam=0 InterfaceAvailable=0 InterfaceUnAvailable=0 "
         "MonitorPorts=1 MonitorLANEndpoints=0 MonitorRedundancySets=1",
         {{"FloodThreshold", 1}}, {"MaxFloodLevel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = std::make_unique<CountingStore>();
        // A reference taken before the move lets the test inspect the store the settings now own.
        CountingStore& counted = *store;
        QDT_EthEventSettings settings(log.logger, "root/qkz", std::move(store));
        // Construction wrote all thirteen defaults to the empty store; clearing the counts here
        // leaves only the writes made by modifyInstance.
        counted.writes.clear();
        // Set after construction so that the defaults are still stored.
        counted.refused = c.refused;
        std::vector<const char*> list = c.list;
        // The null terminator modifyInstance looks for; an empty case list passes nullptr instead.
        list.push_back(nullptr);
        int status = 0;
        try {
            settings.modifyInstance(clientInstance(settings, c.values), c.list.empty() ? nullptr : list.data());
        } catch (const CmpiCpp::CmpiStatus& failure) {
            status = failure.getRC();
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(settingsText(settings), c.after);
        // Compared exactly, so writing any setting that did not change fails the case.
        EXPECT_EQ(counted.writes, c.writes);
        // What is stored is what is served.
        const std::map<std::string, std::string> served = valuesOf(c.after);
        // Each written key holds the text that is served, such as "0" for MonitorPorts after it is
        // switched off.
        for (const auto& [key, count] : counted.writes)
            EXPECT_EQ(counted.values[key], served.at(key)) << key;
    }
}

TEST_F(EventSettings, PollingStaysDisabledWhileOtherSettingsChange)
{
    QDT_EthEventSettings settings(log.logger, "root/qkz", std::make_unique<CountingStore>());
    const char* pollInterval[] = {"PollInterval", nullptr};
    const char* floodThreshold[] = {"FloodThreshold", nullptr};
    // PollInterval 0 disables polling.
    settings.modifyInstance(clientInstance(settings, {{"PollInterval", uint32_t(0)}}), pollInterval);
    EXPECT_TRUE(settings._pollingDisabled);
    // Selects only FloodThreshold, so the PollInterval branch is not taken and the flag stays set.
    settings.modifyInstance(clientInstance(settings, {{"FloodThreshold", uint32_t(5)}}), floodThreshold);
    EXPECT_TRUE(settings._pollingDisabled);
    EXPECT_EQ(settings._settingValue[Eth::FloodThreshold], 5u);
    // A non-zero interval enables polling again.
    settings.modifyInstance(clientInstance(settings, {{"PollInterval", uint32_t(30)}}), pollInterval);
    EXPECT_FALSE(settings._pollingDisabled);
    EXPECT_THAT(log.text(), HasSubstr("Change in PollInterval property detected..."));
}

}  // namespace
