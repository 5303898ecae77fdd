// The management processor, its firmware identity and the four associations,
// over the small CIMOM's broker and an adapter whose answers the test sets.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Broker.h"
#include "CapturedLog.h"
#include "MPAssociations.h"
#include "ObjectArena.h"
#include "QDTUtil.h"
#include "QDT_MPFirmware.h"
#include "QDT_ManagementProcessor.h"
#include "ScriptedMPMRA.h"

using namespace CmpiCpp;
using namespace QDT;

namespace {

using Names = std::vector<std::string>;

// Each property as "Name=value"; a reference shows its class and first key value.
std::string label(const CmpiObjectPath& path)
{
    // Gives the class name and the value of the path's last key, enough to tell the ends apart in
    // expected texts.
    if (path.empty())
        return "(empty)";
    CmpiName key;
    const CmpiData value = path.getKeyAt(path.getKeyCount() - 1, key);
    return path.getClassName().str() + ":" + value.str();
}

// Each property's value as text, keyed by name; the map loses the order, which propertyNames
// keeps.
std::map<std::string, std::string> propertyMap(const CmpiInstance& instance)
{
    std::map<std::string, std::string> properties;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiName name;
        const CmpiData value = instance.getPropertyAt(i, name);
        // References are shown through label, so expected texts give the class and key rather than
        // the whole path.
        properties[name.str()] = value.getType() == CMPI_ref ? label(value) : value.str();
    }
    return properties;
}

Names propertyNames(const CmpiInstance& instance)
{
    Names names;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiName name;
        instance.getPropertyAt(i, name);
        names.push_back(name.str());
    }
    return names;
}

Names keyNames(const CmpiObjectPath& path)
{
    Names names;
    for (unsigned i = 0; i < path.getKeyCount(); ++i) {
        CmpiName name;
        path.getKeyAt(i, name);
        names.push_back(name.str());
    }
    return names;
}

// A property's text, or "(absent)".
std::string valueOf(const std::map<std::string, std::string>& properties, const std::string& name)
{
    const auto found = properties.find(name);
    return found == properties.end() ? "(absent)" : found->second;
}

// Each test runs against the small CIMOM's broker within one request scope, with the log captured
// and a scripted adapter whose NIC and firmware answers the test sets.
class MPClassesTest : public ::testing::Test {
protected:
    Cimom::Broker cimom;
    Cimom::RequestScope request;
    CapturedLog log;
    // Declared after log, whose logger it uses, so it is built after the log and destroyed before
    // it.
    ScriptedMPMRA adapter{log.logger};

    // QDTUtil paths and instances use this broker; the destructor clears it so that no later test
    // reaches a destroyed one.
    MPClassesTest() { QDTUtil::setBroker(CmpiBroker(cimom.toCMPI())); }
    ~MPClassesTest() override { QDTUtil::setBroker(CmpiBroker()); }

    // Wraps the data in the record the classes are built from.
    MPMRADataObject record(mpData data)
    {
        MPMRADataObject object(log.logger);
        object.setMPData(data);
        return object;
    }
    // Namespace root/qkz; the number ends the processor's Name key, so different numbers give
    // different paths.
    std::unique_ptr<QDT_ManagementProcessor> processor(const mpData& data, const std::string& number = "1")
    {
        return std::make_unique<QDT_ManagementProcessor>(log.logger, "root/qkz", record(data), number, &adapter);
    }
    std::unique_ptr<QDT_MPFirmware> firmware(const mpData& data, const std::string& number = "1")
    {
        return std::make_unique<QDT_MPFirmware>(log.logger, "root/qkz", record(data), number, &adapter);
    }
};

// ---- the management processor ----

TEST_F(MPClassesTest, StatusFollowsTheEnabledStateAndTheNicConditionReadAtEachRequest)
{
    // Per case: the record's enabled state and held condition, the adapter's answer, and the
    // expected properties and getOpStatus result.
    const struct {
        int enabled;
        std::optional<mpNICCondEnum> answer;  // none: the NIC query goes unanswered
        int held;                             // the condition the record holds before
        const char* operationalStatus;
        const char* descriptions;
        const char* health;
        const char* nicCondition;
        const char* caption;
        int opStatus;
        const char* opText;
    } cases[] = {
        {3, mpNICFailed, 2, "{2}", "{Management Processor Status: OK}", "5", "{6}", "Pym Console 4 (Pym 4) (Inactive)",
         2, "OK"},
        {2, mpNICSharedWithHost, 2, "{2, 15}",
         "{Management Processor Status: OK, Management Processor NIC Status: Not in use, MP is utilizing host NIC}",
         "5", "{4}", "Pym Console 4 (Pym 4) (Active)", 2, "OK"},
        {5, mpNICOK, 0, "{2, 2}", "{Management Processor Status: OK, Management Processor NIC Status: OK}", "5", "{2}",
         "Pym Console 4 (Pym 4) (Inactive)", 2, "OK"},
        {2, mpNICDisabled, 2, "{2, 10}",
         "{Management Processor Status: OK, Management Processor NIC Status: NIC is disabled}", "5", "{3}",
         "Pym Console 4 (Pym 4) (Active)", 2, "OK"},
        {2, mpNICDisconnected, 2, "{3, 3}",
         "{Management Processor Status: Degraded, Management Processor NIC Status: NIC disconnected}", "10", "{5}",
         "Pym Console 4 (Pym 4) (Active)", 3, "Degraded"},
        {2, mpNICFailed, 2, "{6, 6}",
         "{Management Processor Status: Error, Management Processor NIC Status: NIC failed}", "20", "{6}", "Pym Console 4 (Pym 4) (Active)", 6, "Error"},
        {2, mpNICUnknown, 2, "{0, 0}",
         "{Management Processor Status: Unknown, Management Processor NIC Status: Unknown}", "0", "{0}",
         "Pym Console 4 (Pym 4) (Active)", 0, "Unknown"},
        {2, static_cast<mpNICCondEnum>(1), 2, "{0, 0}",
         "{Management Processor Status: Unknown, Management Processor NIC Status: Unknown}", "0", "{1}",
         "Pym Console 4 (Pym 4) (Active)", 0, "Unknown"},
        // Unanswered: the condition held stays.
        {2, std::nullopt, 5, "{3, 3}",
         "{Management Processor Status: Degraded, Management Processor NIC Status: NIC disconnected}", "10", "{5}",
         "Pym Console 4 (Pym 4) (Active)", 3, "Degraded"},
    };
    // In the table, enabled 3 is Inactive with a single status entry and no NIC description even
    // though the NIC failed. Enabled 5 is Inactive but keeps the NIC status, and enabled 2 is
    // Active. Health 5, 10, 20 and 0 go with status 2, 3, 6 and 0. An answer of 1 shows as the
    // NICCondition but counts as unknown.
    for (const auto& c : cases) {
        SCOPED_TRACE("enabled " + std::to_string(c.enabled) + ", held " + std::to_string(c.held));
        mpData data = scriptedProcessor();
        data.mpEnabled = static_cast<mpEnabledEnum>(c.enabled);
        data.mpNICCondition = static_cast<mpNICCondEnum>(c.held);
        // Set before the processor is built; each getInstance and getOpStatus refreshes the NIC
        // condition from the adapter.
        adapter.setNicAnswer(c.answer);
        auto mp = processor(data);

        const auto properties = propertyMap(mp->getInstance());
        EXPECT_EQ(valueOf(properties, "OperationalStatus"), c.operationalStatus);
        EXPECT_EQ(valueOf(properties, "StatusDescriptions"), c.descriptions);
        EXPECT_EQ(valueOf(properties, "HealthState"), c.health);
        EXPECT_EQ(valueOf(properties, "NICCondition"), c.nicCondition);
        EXPECT_EQ(valueOf(properties, "Caption"), c.caption);
        EXPECT_EQ(valueOf(properties, "ElementName"), c.caption);
        EXPECT_EQ(valueOf(properties, "EnabledState"), std::to_string(c.enabled));

        int status = -1;
        std::string text;
        // getOpStatus gives the first OperationalStatus entry, as a number and as text.
        mp->getOpStatus(status, text);
        EXPECT_EQ(status, c.opStatus);
        EXPECT_EQ(text, c.opText);
    }
}

TEST_F(MPClassesTest, TheNicConditionIsKeptBetweenRequestsAndLoggedEachTime)
{
    auto mp = processor(scriptedProcessor());
    adapter.setNicAnswer(mpNICDisconnected);
    int status = 0;
    std::string text;
    // First refresh: the disconnected answer is stored in the processor.
    mp->getOpStatus(status, text);
    EXPECT_EQ(status, 3);
    // Connected again: the next request sees it; then no answer keeps it.
    adapter.setNicAnswer(mpNICOK);
    EXPECT_EQ(valueOf(propertyMap(mp->getInstance()), "OperationalStatus"), "{2, 2}");
    // With no answer, the condition from the previous refresh, OK, is kept and reported.
    adapter.setNicAnswer(std::nullopt);
    EXPECT_EQ(valueOf(propertyMap(mp->getInstance()), "NICCondition"), "{2}");
    mp->getOpStatus(status, text);
    EXPECT_EQ(status, 2);
    // Two getOpStatus calls and two getInstance calls, each refreshing once.
    EXPECT_EQ(adapter.nicRefreshes(), 4);
    Names logged;
    const std::string written = log.text();
    const std::string line = "[:QDT_ManagementProcessor][Info] nicCond from mpMRA is ";
    // Takes the single character after each logged prefix: 5 for the disconnected answer, then 2
    // for OK three times, the kept condition included.
    for (size_t at = written.find(line); at != std::string::npos; at = written.find(line, at + 1))
        logged.push_back(written.substr(at + line.size(), 1));
    EXPECT_EQ(logged, (Names{"5", "2", "2", "2"}));
}

TEST_F(MPClassesTest, PropertiesComeInTheirOrderAndOptionalOnesOnlyWhenKnown)
{
    mpData data = scriptedProcessor();
    // Every optional field is set so that the full property order can be checked.
    data.mpIPv6Addr = "2001:db8::10";
    data.mpIPv6SubnetPrefixLength = 64;
    data.mpIPv4GatewayAddr = "192.0.2.1";
    data.mpIPv6GatewayAddr = "2001:db8::1";
    data.mpProtocols = {static_cast<mpProtoEnum>(3), static_cast<mpProtoEnum>(9)};
    data.mpLicense = static_cast<mpActivLicenseEnum>(3);
    data.mpLicenseKey = "ABCDE-FGHIJ-KLMNO-PQRST-UVWXY";
    auto mp = processor(data, "2");
    const CmpiInstance instance = mp->getInstance();
    // The optional properties keep their places among the others when present.
    EXPECT_EQ(propertyNames(instance),
              (Names{"Caption", "Description", "ElementName", "HealthState", "EnabledState", "RequestedState",
                     "EnabledDefault", "CreationClassName", "Name", "ResetCapability", "ControllerType",
                     "OperationalStatus", "StatusDescriptions", "Dedicated", "HardwareVersion", "UniqueIdentifier",
                     "HostName", "IPv6Address", "IPv6SubnetPrefixLength", "IPAddress", "IPv4Address",
                     "IPv4SubnetMask", "PermanentAddress", "GatewayIPAddresses", "URL", "SupportedProtocols",
                     "NICCondition", "ActiveLicense", "LicenseKey"}));
    const auto properties = propertyMap(instance);
    EXPECT_EQ(valueOf(properties, "Description"), "QK Management Processor - Pym Console 4 (Pym 4)");
    EXPECT_EQ(valueOf(properties, "Name"), "QKZ:QDT_ManagementProcessor:2");
    EXPECT_EQ(valueOf(properties, "ControllerType"), "11");
    // Fixed values of every processor, joined so that one comparison checks them all.
    EXPECT_EQ(valueOf(properties, "RequestedState") + " " + valueOf(properties, "EnabledDefault") + " " +
                  valueOf(properties, "ResetCapability") + " " + valueOf(properties, "Dedicated"),
              "12 2 4 {14}");
    // IPAddress and IPv4Address carry the same IPv4 address.
    EXPECT_EQ(valueOf(properties, "IPAddress"), "192.0.2.10");
    EXPECT_EQ(valueOf(properties, "IPv4Address"), "192.0.2.10");
    EXPECT_EQ(valueOf(properties, "IPv6SubnetPrefixLength"), "64");
    EXPECT_EQ(valueOf(properties, "GatewayIPAddresses"), "{192.0.2.1, 2001:db8::1}");
    EXPECT_EQ(valueOf(properties, "SupportedProtocols"), "{3, 9}");
    EXPECT_EQ(valueOf(properties, "ActiveLicense"), "3");
    // Only the last five characters of the key remain, and the plain key must not appear in the
    // log either.
    EXPECT_EQ(valueOf(properties, "LicenseKey"), "*****-*****-*****-*****-UVWXY");
    EXPECT_EQ(log.text().find("ABCDE"), std::string::npos) << "the key reached the log";

    const CmpiObjectPath path = mp->getPath();
    // Two keys only, so the Name value alone tells two processors apart.
    EXPECT_EQ(keyNames(path), (Names{"CreationClassName", "Name"}));
    EXPECT_EQ(path.getHost(), QDTUtil::getHostName());
    EXPECT_EQ(path.getNameSpace(), "root/qkz");
    EXPECT_EQ(processor(data, "1")->getPath().getKey("Name").str(), "QKZ:QDT_ManagementProcessor:1");

    // The least a processor reports: empty texts, no prefix, no protocols, no gateway, no key.
    mpData bare;
    // An enabled processor of an unknown type with no other fields set.
    bare.mpEnabled = mpEnabled;
    bare.mpType = static_cast<mpTypeEnum>(10);
    const auto least = propertyMap(processor(bare)->getInstance());
    // Empty texts and a missing prefix, gateway and key leave these properties out entirely.
    for (const char* absent : {"HostName", "IPv6Address", "IPv6SubnetPrefixLength", "IPAddress", "IPv4Address",
                               "IPv4SubnetMask", "PermanentAddress", "GatewayIPAddresses", "URL", "LicenseKey"})
        EXPECT_EQ(valueOf(least, absent), "(absent)") << absent;
    // UniqueIdentifier is present even when empty; no protocols give an empty array, and no
    // license gives 0.
    EXPECT_EQ(valueOf(least, "UniqueIdentifier"), "");
    EXPECT_EQ(valueOf(least, "SupportedProtocols"), "{}");
    EXPECT_EQ(valueOf(least, "ActiveLicense"), "0");
    // The unknown type shows as Unknown in the caption, followed by the Active state.
    EXPECT_EQ(valueOf(least, "Caption"), "Unknown (Active)");
}

TEST_F(MPClassesTest, GatewaysAreListedOnlyWhenOneIsKnown)
{
    const struct {
        const char* ipv4;
        const char* ipv6;
        const char* gateways;
    } cases[] = {
        {"", "", "(absent)"},
        {"", "2001:db8::1", "{2001:db8::1}"},
        {"192.0.2.1", "", "{192.0.2.1}"},
        {"192.0.2.1", "2001:db8::1", "{192.0.2.1, 2001:db8::1}"},
    };
    // Both gateways are listed, IPv4 first; an empty one is skipped, and with both empty the
    // property is absent.
    for (const auto& c : cases) {
        mpData data = scriptedProcessor();
        data.mpIPv4GatewayAddr = c.ipv4;
        data.mpIPv6GatewayAddr = c.ipv6;
        EXPECT_EQ(valueOf(propertyMap(processor(data)->getInstance()), "GatewayIPAddresses"), c.gateways)
            << c.ipv4 << " / " << c.ipv6;
    }
}

TEST_F(MPClassesTest, TheLicenseKeyShowsOnlyItsLastFiveCharacters)
{
    const struct {
        const char* key;
        const char* shown;
    } cases[] = {
        {"ABCDE-FGHIJ-KLMNO-PQRST-UVWXY", "*****-*****-*****-*****-UVWXY"},  // 25 characters
        {"A-BCDEF", "*-BCDEF"},                                              // 6
        {"ABCDE", "*****"},                                                  // 5
        {"AB-CD", "**-**"},
        {"X", "*"},
        {"ABCDEFGH", "***DEFGH"},
    };
    // Dashes are kept and every other character is masked, except the last five when the key is
    // longer than five characters.
    for (const auto& c : cases)
        EXPECT_EQ(QDT_ManagementProcessor::maskedLicenseKey(c.key), c.shown) << c.key;

    mpData data = scriptedProcessor();
    data.mpLicenseKey = "A-BCDEF";
    // The instance shows the masked key, checked here for a seven-character key and a
    // five-character key.
    EXPECT_EQ(valueOf(propertyMap(processor(data)->getInstance()), "LicenseKey"), "*-BCDEF");
    data.mpLicenseKey = "ABCDE";
    EXPECT_EQ(valueOf(propertyMap(processor(data)->getInstance()), "LicenseKey"), "*****");
}

// ---- the firmware identity ----

TEST_F(MPClassesTest, FirmwareVersionsAreSplitOnlyWhenValid)
{
    const struct {
        const char* version;
        const char* major;
        const char* minor;
    } cases[] = {
        {"1.50", "1", "50"},  {"2.05", "2", "5"},         {"1.20b", "1", "20"},         {"T.3.1", "3", "1"},
        {"7", "7", "(absent)"}, {"", "(absent)", "(absent)"}, {"1-2", "(absent)", "(absent)"},
    };
    // One identity is reused; each getInstance asks the adapter for the version afresh.
    auto identity = firmware(scriptedProcessor());
    // The cases expect the part before the first dot as the major and the number after it as the
    // minor, with leading zeros and trailing letters dropped. A leading part with no digits is
    // skipped, and a text without a dot gives only the major. An empty or non-numeric text gives
    // neither.
    for (const auto& c : cases) {
        // A release date of 0 stands for no date, so ReleaseDate stays absent.
        adapter.setFirmwareAnswer(ScriptedMPMRA::Firmware{c.version, 0});
        const auto properties = propertyMap(identity->getInstance());
        EXPECT_EQ(valueOf(properties, "VersionString"), c.version);
        EXPECT_EQ(valueOf(properties, "MajorVersion"), c.major) << c.version;
        EXPECT_EQ(valueOf(properties, "MinorVersion"), c.minor) << c.version;
        EXPECT_EQ(valueOf(properties, "ReleaseDate"), "(absent)") << "no date known";
    }
}

TEST_F(MPClassesTest, AFailedRefreshLeavesTheVersionOutUntilTheNextGoodOne)
{
    auto identity = firmware(scriptedProcessor());
    const Names versionProperties{"VersionString", "MajorVersion", "MinorVersion", "ReleaseDate"};
    const auto versions = [&] {
        const auto properties = propertyMap(identity->getInstance());
        std::string text;
        for (const std::string& name : versionProperties)
            text += valueOf(properties, name) + " ";
        return text;
    };
    adapter.setFirmwareAnswer(ScriptedMPMRA::Firmware{"1.50", 1'000'000'000});
    // A good answer gives all four; the date is the answer's seconds since the epoch, written as a
    // CIM datetime in UTC.
    EXPECT_EQ(versions(), "1.50 1 50 20010909014640.000000+000 ");
    adapter.setFirmwareAnswer(std::nullopt);
    // A failed refresh leaves out all four rather than keeping the earlier version.
    EXPECT_EQ(versions(), "(absent) (absent) (absent) (absent) ");
    adapter.setFirmwareAnswer(ScriptedMPMRA::Firmware{"2.05", 1'100'000'000});
    // The next good answer brings them back with its own values.
    EXPECT_EQ(versions(), "2.05 2 5 20041109113320.000000+000 ");
}

TEST_F(MPClassesTest, FirmwareIdentityIsAlwaysHealthyAndNamedByItsKind)
{
    // Number 2 ends the InstanceID, the only key.
    auto identity = firmware(scriptedProcessor(), "2");
    const CmpiInstance instance = identity->getInstance();
    EXPECT_EQ(propertyNames(instance),
              (Names{"Caption", "Description", "ElementName", "Name", "HealthState", "InstanceID", "Manufacturer",
                     "IdentityInfoValue", "IdentityInfoType", "OperationalStatus", "StatusDescriptions",
                     "VersionString", "MajorVersion", "MinorVersion", "Classifications",
                     "ClassificationDescriptions"}));
    const auto properties = propertyMap(instance);
    // Name and ElementName come from the processor's type; health and status are fixed.
    const std::map<std::string, std::string> expected{
        {"Caption", "Management Processor Firmware"},
        {"Description", "QK Management Processor Firmware"},
        {"ElementName", "TQ10"},
        {"Name", "Pym Console 4 (Pym 4)"},
        {"HealthState", "5"},
        {"InstanceID", "QKZ:QDT_MPFirmware:2"},
        {"Manufacturer", "Veltrane"},
        {"IdentityInfoValue", "{QKZ:TQ10}"},
        {"IdentityInfoType", "{CIM:SoftwareFamily}"},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{Management Processor Firmware Status: OK}"},
        {"Classifications", "{10}"},
        {"ClassificationDescriptions", "{QK Management Processor Firmware}"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(valueOf(properties, name), value) << name;
    EXPECT_EQ(keyNames(identity->getPath()), (Names{"InstanceID"}));
    EXPECT_EQ(identity->getPath().getKey("InstanceID").str(), "QKZ:QDT_MPFirmware:2");

    // Health stays fixed even when the processor itself fails.
    mpData failing = scriptedProcessor(static_cast<mpTypeEnum>(10));
    failing.mpNICCondition = mpNICFailed;
    const auto unknown = propertyMap(firmware(failing)->getInstance());
    EXPECT_EQ(valueOf(unknown, "Name"), "Unknown");
    EXPECT_EQ(valueOf(unknown, "ElementName"), "Unknown");
    EXPECT_EQ(valueOf(unknown, "IdentityInfoValue"), "{QKZ:Unknown}");
    EXPECT_EQ(valueOf(unknown, "HealthState"), "5");
    EXPECT_EQ(valueOf(unknown, "OperationalStatus"), "{2}");
}

// ---- the associations ----

TEST_F(MPClassesTest, EachAssociationLeadsFromEitherEndToTheOther)
{
    auto mp = processor(scriptedProcessor());
    auto identity = firmware(scriptedProcessor());
    // The collection is given by a path of its own, as no collection instance is built here.
    const CmpiObjectPath collectionPath = [] {
        CmpiObjectPath path = makeCmpiObjectPath(CmpiBroker(QDTUtil::getBroker()), "root/qkz", "QDT_MPCollection",
                                                 QDTUtil::getHostName());
        path.addKey("InstanceID", "QKZ:QDT_MPCollection:1");
        return path;
    }();
    const std::string system = "QDT_ComputerSystem:" + QDTUtil::getHostName();
    const std::string processorLabel = "QDT_ManagementProcessor:QKZ:QDT_ManagementProcessor:1";
    const std::string firmwareLabel = "QDT_MPFirmware:QKZ:QDT_MPFirmware:1";

    // Per association: its class, key order, properties in order and the labels of its two ends.
    const struct {
        std::shared_ptr<TwoEndedAssociation> association;
        const char* className;
        Names keys;
        Names properties;  // "Name=value" in order
        std::string firstEnd, secondEnd;
    } cases[] = {
        {std::make_shared<QDT_MPHostedCollection>(QDTUtil::getComputerSystemPath, [&] { return collectionPath; }),
         "QDT_MPHostedCollection",
         {"Antecedent", "Dependent"},
         {"Antecedent=" + system, "Dependent=QDT_MPCollection:QKZ:QDT_MPCollection:1"},
         system,
         "QDT_MPCollection:QKZ:QDT_MPCollection:1"},
        {std::make_shared<QDT_MPComponentCS>(QDTUtil::getComputerSystemPath, mp.get()),
         "QDT_MPComponentCS",
         {"GroupComponent", "PartComponent"},
         {"GroupComponent=" + system, "PartComponent=" + processorLabel},
         system,
         processorLabel},
        {std::make_shared<QDT_MPElementFirmwareIdentity>(identity.get(), mp.get()),
         "QDT_MPElementFirmwareIdentity",
         {"Antecedent", "Dependent"},
         {"Antecedent=" + firmwareLabel, "Dependent=" + processorLabel, "UpgradeCondition=3",
          "ElementSoftwareStatus={6, 2}"},
         firmwareLabel,
         processorLabel},
        {std::make_shared<QDT_MPInstalledFirmwareIdentity>(identity.get(), mp.get()),
         "QDT_MPInstalledFirmwareIdentity",
         {"System", "InstalledSoftware"},
         {"System=" + processorLabel, "InstalledSoftware=" + firmwareLabel},
         firmwareLabel,
         processorLabel},
    };
    // Candidate ends are the computer system, the collection, the processor and the firmware; each
    // association must reach exactly its own two.
    const CmpiObjectPath ends[] = {QDTUtil::getComputerSystemPath(), collectionPath, mp->getPath(),
                                   identity->getPath()};
    // A processor with another number, whose path matches no end.
    auto foreign = processor(scriptedProcessor(), "9");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        TwoEndedAssociation& association = *c.association;
        EXPECT_EQ(association.getClassName(), c.className);
        const CmpiObjectPath path = association.getPath();
        EXPECT_EQ(path.getClassName(), c.className);
        EXPECT_EQ(keyNames(path), c.keys);
        EXPECT_EQ(path.getHost(), QDTUtil::getHostName());
        EXPECT_EQ(path.getNameSpace(), "root/qkz");

        const CmpiInstance instance = association.getInstance();
        Names properties;
        for (const std::string& name : propertyNames(instance))
            properties.push_back(name + "=" + propertyMap(instance).at(name));
        EXPECT_EQ(properties, c.properties);

        // From each end to the other; from any other path, nowhere.
        std::map<std::string, std::string> reached;
        for (const CmpiObjectPath& end : ends) {
            // An empty path means the association does not lead from this end.
            const CmpiObjectPath other = association.getAssociatedPath(end);
            if (!other.empty())
                reached[label(end)] = label(other);
        }
        // Both directions and nothing else, so for the installed-firmware identity the first end
        // stays the firmware even though its keys name the processor first.
        EXPECT_EQ(reached, (std::map<std::string, std::string>{{c.firstEnd, c.secondEnd}, {c.secondEnd, c.firstEnd}}));
        EXPECT_TRUE(association.getAssociatedPath(foreign->getPath()).empty());
    }
}

// ---- concurrency ----

TEST_F(MPClassesTest, RefreshesAndInstanceBuildsOfOneProcessorMayRunAtOnce)
{
    // One processor shared by two refreshing threads, one building thread and the main thread,
    // which changes the NIC answer.
    auto mp = processor(scriptedProcessor());
    constexpr int Rounds = 200;
    const auto refresher = [&] {
        for (int i = 0; i < Rounds; ++i) {
            // Each thread opens its own request scope for every round.
            Cimom::RequestScope scope;
            int status = 0;
            std::string text;
            mp->getOpStatus(status, text);
            // The answer alternates between disconnected and OK, so only status 3 or 2 can be
            // seen.
            EXPECT_TRUE(status == 2 || status == 3) << status;
        }
    };
    std::vector<std::string> seen;
    std::thread builder([&] {
        for (int i = 0; i < Rounds; ++i) {
            Cimom::RequestScope scope;
            // seen is written only by this thread and read after join.
            seen.push_back(valueOf(propertyMap(mp->getInstance()), "OperationalStatus"));
        }
    });
    std::thread first(refresher), second(refresher);
    for (int i = 0; i < Rounds; ++i)
        adapter.setNicAnswer(i % 2 ? mpNICOK : mpNICDisconnected);
    first.join();
    second.join();
    builder.join();
    for (const std::string& status : seen)
        EXPECT_TRUE(status == "{2, 2}" || status == "{3, 3}") << status;
    // Each getOpStatus and each getInstance refreshes once: 200 rounds in each of three threads
    // give 600.
    EXPECT_EQ(adapter.nicRefreshes(), 3 * Rounds);
}

}  // namespace
