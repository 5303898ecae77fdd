// The blade-enclosure plug-in. Its provider objects are built directly (one
// per scenario) over a simulated BMC and SMBIOS fixtures, with the small
// CIMOM running a stub base server that receives the posted statuses; then
// the built plug-in is loaded into the CIMOM as on this machine, which has
// no BMC, and meets an enclosure later.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BladeMRA.h"
#include "CapturedLog.h"
#include "CimContext.h"
#include "CimInstance.h"
#include "CimResult.h"
#include "CimText.h"
#include "CmpiCpp.h"
#include "Host.h"
#include "Logger.h"
#include "MakerModels.h"
#include "ObjectArena.h"
#include "PluginTestEnvironment.h"
#include "QDTCarrelonLiteProvider.h"
#include "QDTUtil.h"
#include "QDT_BladeEnclosureCS.h"
#include "SimulatedBmc.h"
#include "SmBios.h"
#include "SmBiosImage.h"

using namespace Cimom;
using QDT::testing::PluginScratch;
using QDT::testing::PluginTestEnvironment;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

namespace {

// ---- scratch directories: log markers, logs, and the plug-in directory ----

const PluginScratch& scratchPaths = PluginTestEnvironment::install(
    "qdt-carrelon-test", PluginTestEnvironment::LogFiles,
    {QDT_CARRELON_PLUGIN, QDT_CARRELON_REGISTRATION, QDT_CARRELON_STUB_PLUGIN, QDT_CARRELON_STUB_REGISTRATION});

// Returns the scratch installed once for the whole program: its plug-in directory holds the
// Carrelon plug-in, the stub base server and both registrations, and its logs directory receives
// the plug-in's log file.
const PluginScratch& scratch()
{
    return scratchPaths;
}

// ---- log lines "[time][source][level] message" ----

struct LogLine {
    // Only the level and the message are kept; the time and the source are dropped.
    std::string level, message;
};

// Splits the text at newlines and keeps each line that has all three markers. For example,
// "[t][s][Error] failed to get data!" finds "][" after "t", the next "][" after "s", and then "] "
// after "Error", which gives the level "Error" and the message "failed to get data!". A last line
// without a newline is still read.
std::vector<LogLine> logLines(const std::string& text)
{
    std::vector<LogLine> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        // After the last line, start becomes size + 1, which ends the loop. An empty text gives no
        // lines.
        start = end + 1;
        const size_t source = line.find("][");
        // Each search starts after the previous marker, and a missing marker carries npos forward,
        // so a line without the full shape is skipped and never indexed.
        const size_t level = source == std::string::npos ? source : line.find("][", source + 2);
        const size_t message = level == std::string::npos ? level : line.find("] ", level + 2);
        if (message != std::string::npos)
            out.push_back({line.substr(level + 2, message - level - 2), line.substr(message + 2)});
    }
    return out;
}

// The levels at which a message was written, in order.
Strings levelsOf(const std::string& text, const std::string& message)
{
    // Only exact matches count, so a message with more text after it is not collected. The order
    // of the levels is the order in the log.
    Strings levels;
    for (const LogLine& line : logLines(text))
        if (line.message == message)
            levels.push_back(line.level);
    return levels;
}

std::string fileText(const std::filesystem::path& path)
{
    // A missing file reads as an empty string, so the log checks that follow fail as expectations
    // rather than throw.
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- BMC and SMBIOS fixtures ----

template <size_t N> void setText(char (&field)[N], const std::string& text)
{
    // Zeroing first, then copying at most N - 1 bytes, keeps every field NUL-terminated and cuts
    // text that is too long. For N = 8, "enc-north" keeps its first 7 bytes.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The marked entry is the one the enclosure expectations show as ManagementIPv6Address; unmarked
// entries appear in ManagementAddresses.
BMC_ipv6_entry_t ipv6Entry(const std::string& text, bool marked = false)
{
    BMC_ipv6_entry_t entry{};
    entry.flags = marked ? BMC_IPV6_ENCLOSURE_ADDRESS : 0;
    // inet_pton returns 1 only for a valid address. On any other result the test records a failure
    // but still returns the entry with a zeroed address.
    EXPECT_EQ(inet_pton(AF_INET6, text.c_str(), entry.address), 1) << text;
    return entry;
}

// The record every scenario starts from. The expected property values quote its texts: dns_name is
// the enclosure's Name and enclosurePath's default, serial_number is SerialNumber,
// firmware_version is "2.60".
BMC_enclosure_t enclosureRecord()
{
    BMC_enclosure_t record{};
    setText(record.blade_name, "blade-7");
    record.bay = 7;
    setText(record.name, "Rack1");
    setText(record.model, "BX Enclosure");
    setText(record.serial_number, "ENC0001");
    const uint8_t ipv4[4] = {192, 0, 2, 10};
    std::memcpy(record.ipv4, ipv4, sizeof ipv4);
    record.ipv6[0] = ipv6Entry("2001:db8::1", true);
    record.ipv6[1] = ipv6Entry("fe80::2");
    setText(record.rack_name, "Rack 12");
    setText(record.dns_name, "enc-north.example");
    setText(record.rack_uid, "RACK-UID-12");
    setText(record.product_id, "PID-77");
    setText(record.firmware_version, "2.60");
    return record;
}

// The sensor the status tests add before building; the enclosure's status follows this sensor's
// readings.
BMC_SDR_t statusSensorRecord()
{
    BMC_SDR_t sdr{};
    sdr.record_type = BMC_SDR_FULL;
    sdr.sensor_type = 0x28;
    sdr.event_reading_type = 0x6F;
    return sdr;
}

// Four reading bytes with the given bits in the third byte. The status cases set 0x01, 0x02, 0x04
// or 0x06 there.
std::array<uint8_t, 4> stateBits(uint8_t bits)
{
    return {0, 0, bits, 0};
}

// The last string, the family, is what placeTalvorenBays fills with a Talvoren family text.
SmBiosTesting::Structure systemRecord(const std::string& family)
{
    return SmBiosTesting::Structure(1, 0x0001)
        .str("Maker")
        .str("Server")
        .str("1")
        .str("SN1")
        .raw(std::vector<uint8_t>(16, 0x11))
        .u8(6)
        .str("SKU")
        .str(family);
}

// A blade chassis record of the Talvoren platform: the bay is the top byte of the OEM-defined value.
SmBiosTesting::Structure bladeChassis(uint8_t bay)
{
    // The bay is shifted into the top byte of the 32-bit field, so bay 3 gives 0x03000000 and the
    // lower three bytes stay zero.
    return SmBiosTesting::Structure(3, 0x0300)
        .str("Maker")
        .u8(0x1C)  // Blade
        .str("V1")
        .str("CSN")
        .str("Tag")
        .u8(3)
        .u8(3)
        .u8(3)
        .u8(3)
        .u32(static_cast<uint32_t>(bay) << 24)
        .u8(0)
        .u8(1)
        .u8(0)
        .u8(0);
}

// Redirects SMBIOS reads to a private root while it lives. Tests that place no bays expect the
// enclosure record's bay, 7.
class SmBiosFixture {
public:
    SmBiosFixture() { SmBios::setDefaultRootForTests(_root.path()); }
    // Clears the redirection in the destructor body, before _root is destroyed.
    ~SmBiosFixture() { SmBios::setDefaultRootForTests(""); }

    // Duplicate bays are kept in the table, so the provider's own handling is tested: {3, 4, 3} is
    // served as bays 3 and 4.
    void placeTalvorenBays(const std::vector<uint8_t>& bays)
    {
        std::vector<SmBiosTesting::Structure> structures{systemRecord(QDT::MakerModels::TalvorenFamilyTexts[0])};
        for (uint8_t bay : bays)
            structures.push_back(bladeChassis(bay));
        _root.placeLegacy(SmBiosTesting::table(structures), static_cast<uint16_t>(structures.size() + 1));
    }

private:
    SmBiosTesting::FirmwareRoot _root;
};

// ---- reading what a provider delivers ----

// Property names in the order set, and each value as MOF text.
struct Properties {
    // names keeps every name in order, repeats included; values keeps the last value for a
    // repeated name.
    Strings names;
    std::map<std::string, std::string> values;

    bool has(const std::string& name) const { return values.count(name) != 0; }
    // A missing property reads as "<absent>", the marker the case tables use for a property that
    // is left out.
    std::string operator[](const std::string& name) const
    {
        const auto found = values.find(name);
        return found == values.end() ? "<absent>" : found->second;
    }
};

// valueText gives MOF text, so strings come quoted and arrays braced, exactly as the expectations
// write them.
Properties propertiesOf(const CimInstance& instance)
{
    Properties out;
    for (const NamedValues::Entry& entry : instance.properties().entries()) {
        out.names.push_back(entry.name);
        out.values[entry.name] = valueText(entry.value);
    }
    return out;
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The server's host name is the key of the QDT_ComputerSystem path and the bay's
// ElementLocationTag.
std::string hostName()
{
    return QDT::QDTUtil::getHostName();
}

const char* const Collection = "QDT_BladeEnclosureCollection";
// The key ends in ":1", and the provider serves only this one collection.
const std::string CollectionPath =
    "root/qkz:QDT_BladeEnclosureCollection.InstanceID=\"QKZ:QDT_BladeEnclosureCollection:1\"";
const std::string FirmwarePath = "root/qkz:QDT_BladeEnclosureFW.InstanceID=\"QKZ:QDT_BladeEnclosureFW:1\"";

// The key is the enclosure's DNS name. The empty-DNS case passes "" to get Name="".
std::string enclosurePath(const std::string& dnsName = "enc-north.example")
{
    return "root/qkz:QDT_BladeEnclosureCS.CreationClassName=\"QDT_BladeEnclosureCS\",Name=\"" + dnsName + "\"";
}

std::string serverPath()
{
    return "root/qkz:QDT_ComputerSystem.CreationClassName=\"QDT_ComputerSystem\",Name=\"" + hostName() + "\"";
}

// Both keys carry the bay number; bay "7" gives Name "QKZ:QDT_BladeCSLocation:7" and
// PhysicalPosition "7".
std::string bayPath(const std::string& bay)
{
    return "root/qkz:QDT_BladeCSLocation.Name=\"QKZ:QDT_BladeCSLocation:" + bay + "\",PhysicalPosition=\"" + bay +
           "\"";
}

// A reference property's MOF text: the quoted path.
std::string refText(const std::string& path)
{
    // A reference is compared as its quoted path text, the same form valueText gives a reference
    // property.
    return valueText(CimValue::string(path));
}

// ---- the provider, driven directly ----

class CarrelonProvider : public ::testing::Test {
protected:
    using Provider = QDT::QDTCarrelonLiteProvider;

    void SetUp() override
    {
        // Classes built without a provider make their paths on the process-wide
        // broker, which otherwise only a provider's construction installs.
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker(Host::broker()));
        // The host loads the scratch plug-in directory, so the stub base server is in place to
        // receive the statuses that PerformWork posts.
        ASSERT_TRUE(host.start(scratch().plugins.string()));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of setup: the host stops before the process-wide
        // broker is reset to an empty one.
        host.stop();
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
    }

    // Each call builds a fresh provider that reads the current sim and SMBIOS fixture during
    // construction, so each test sets the enclosure before calling this. Its log goes to the
    // captured logger.
    std::unique_ptr<Provider> build()
    {
        return std::make_unique<Provider>(CmpiCpp::CmpiBroker(Host::broker()), log.logger);
    }

    // Wraps the fixture's context, which lives as long as the test.
    CmpiCpp::CmpiContext context() { return CmpiCpp::CmpiContext(_context.cmpi()); }
    static CmpiCpp::CmpiObjectPath classPath(const std::string& className)
    {
        return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(Host::broker()), "root/qkz", className);
    }
    // Parses MOF path text into the CMPI path that the association calls take.
    static CmpiCpp::CmpiObjectPath objectPath(const std::string& text)
    {
        return CmpiCpp::CmpiObjectPath(parseObjectPath(text).cmpi());
    }

    // Calls the provider directly, not through the CIMOM, with no property filter, and collects
    // the delivered instances in delivery order.
    std::vector<CimInstance> enumerate(Provider& provider, const std::string& className)
    {
        CimResult sink;
        CmpiCpp::CmpiInstanceResult result(sink.cmpi());
        provider.enumInstances(context(), classPath(className), nullptr, result);
        std::vector<CimInstance> out;
        for (const CimValue& item : sink.items())
            out.push_back(*item.as<CimInstance>());
        return out;
    }
    // Exactly one instance is expected. When there is none, the test records a failure and returns
    // empty Properties, so every lookup reads "<absent>" instead of indexing nothing.
    Properties only(Provider& provider, const std::string& className)
    {
        const std::vector<CimInstance> all = enumerate(provider, className);
        EXPECT_EQ(all.size(), 1u) << className;
        return all.empty() ? Properties() : propertiesOf(all.front());
    }
    Strings names(Provider& provider, const std::string& className)
    {
        CimResult sink;
        CmpiCpp::CmpiObjectPathResult result(sink.cmpi());
        provider.enumInstanceNames(context(), classPath(className), result);
        Strings out;
        for (const CimValue& item : sink.items())
            out.push_back(pathText(*item.as<CimObjectPath>()));
        return out;
    }
    // The result class, role and result role are empty names, so only the association class
    // narrows the result.
    Strings associatorNames(Provider& provider, const std::string& path, const std::string& assocClass)
    {
        CimResult sink;
        CmpiCpp::CmpiObjectPathResult result(sink.cmpi());
        provider.associatorNames(context(), objectPath(path), assocClass, CmpiCpp::CmpiName(), CmpiCpp::CmpiName(),
                                 CmpiCpp::CmpiName(), result);
        Strings out;
        for (const CimValue& item : sink.items())
            out.push_back(pathText(*item.as<CimObjectPath>()));
        return out;
    }
    // Invokes PerformWork on the worker registration class, as a scheduled pass does. It expects a
    // single uint32 and returns ~0u when nothing came back, so an expected 0 then fails.
    uint32_t performWork(Provider& provider)
    {
        CimResult sink;
        CmpiCpp::CmpiMethodResult result(sink.cmpi(), nullptr);
        provider.invokeMethod(context(), classPath("QDT_AutoStartCarrelon"), "PerformWork", CmpiCpp::CmpiArgs(),
                              result);
        const std::vector<CimValue> items = sink.items();
        EXPECT_EQ(items.size(), 1u);
        EXPECT_EQ(items.empty() ? 0 : items[0].type(), static_cast<CMPIType>(CMPI_uint32));
        return items.empty() ? ~0u : items[0].scalar().uint32;
    }
    // What the stub base server was sent since the last call.
    std::string takePosted()
    {
        // The stub clears what it returns, so each call gives only the posts made since the
        // previous call, and "" when the answer has no text.
        const Answer answer = host.invokeMethod(parseObjectPath("root/qkz:QDT_ComputerSystem"), "TakePostedStatuses");
        EXPECT_TRUE(answer.ok()) << statusText(answer.status);
        return answer.items.empty() || !answer.items[0].text() ? "" : *answer.items[0].text();
    }
    // While the stub refuses, every PostStatus fails in the stub.
    void basePosts(bool accept)
    {
        EXPECT_TRUE(host.invokeMethod(parseObjectPath("root/qkz:QDT_ComputerSystem"),
                                      accept ? "AcceptPosts" : "RefusePosts")
                        .ok());
    }

    Host host;
    RequestScope _scope;
    CimContext _context;
    // sim and smbios are constructed with the fixture, before SetUp starts the host and before any
    // build(). They are destroyed before the host object.
    BmcSimulation sim;
    SmBiosFixture smbios;
    // Holds the provider's log text that levelsOf and HasSubstr examine.
    CapturedLog log;
};

// ---- the instance set ----

TEST_F(CarrelonProvider, OneBayGivesTheInstancesInBuildOrder)
{
    // Must come before build(), which reads the enclosure while constructing its instances.
    sim->setEnclosure(enclosureRecord());
    const std::unique_ptr<Provider> provider = build();

    Strings classes;
    // instances() lists the managed instances in the order the provider built them; ten when an
    // enclosure is present.
    QDT::CmpiManagedInstanceCollection& instances = provider->instances();
    for (unsigned i = 0; i < instances.size(); ++i)
        classes.push_back(instances.getManagedInstance(i)->getClassName().str());
    EXPECT_THAT(classes, ElementsAre("QDT_BladeEnclosureCS", "QDT_BladeEnclosureFW", "QDT_BladeEnclosureCollection",
                                     "QDT_BladeEnclosureGroupHostedCollection",
                                     "QDT_MemberOfBladeEnclosureCollection", "QDT_BladeEnclosureElementFWIdentity",
                                     "QDT_BladeEnclosureInstalledFWIdentity", "QDT_BladeCSLocation",
                                     "QDT_BladeCSElementLocation", "QDT_CarrelonComponent"));

    EXPECT_THAT(names(*provider, "QDT_BladeEnclosureCS"), ElementsAre(enclosurePath()));
    EXPECT_THAT(names(*provider, Collection), ElementsAre(CollectionPath));
    EXPECT_THAT(names(*provider, "QDT_BladeCSLocation"), ElementsAre(bayPath("7")));

    const Properties bay = only(*provider, "QDT_BladeCSLocation");
    EXPECT_THAT(bay.names, ElementsAre("Description", "ElementName", "Caption", "Name", "PhysicalPosition",
                                       "ElementLocationTag", "ElementLocationTagDesc", "LocationInformation",
                                       "LocationInfoDesc"));
    EXPECT_EQ(bay["Description"], quoted("Blade Computer System Bay Location 7"));
    EXPECT_EQ(bay["Name"], quoted("QKZ:QDT_BladeCSLocation:7"));
    EXPECT_EQ(bay["ElementLocationTag"], quoted(hostName()));
    EXPECT_EQ(bay["ElementLocationTagDesc"], "24");
    EXPECT_EQ(bay["LocationInformation"], "{\"7\"}");
    EXPECT_EQ(bay["LocationInfoDesc"], "{14}");

    const Properties group = only(*provider, Collection);
    EXPECT_THAT(group.names, ElementsAre("Description", "ElementName", "InstanceID", "Caption",
                                         "GroupOperationalStatus", "GroupStatusDescriptions"));
    EXPECT_EQ(group["GroupOperationalStatus"], "{2}");
    EXPECT_EQ(group["GroupStatusDescriptions"], "{\"Server Blade Enclosure and Baywarden status: OK\"}");
    // Every BMC session opened during the build was closed again.
    EXPECT_EQ(sim->openSessions(), 0);
}

TEST_F(CarrelonProvider, BaysThreeAndFourGiveTwoLocationsAndOneComponent)
{
    // Bay 3 named twice: it is served once.
    smbios.placeTalvorenBays({3, 4, 3});
    sim->setEnclosure(enclosureRecord());
    const std::unique_ptr<Provider> provider = build();

    // Bays are served in first-seen order, 3 then 4, and the repeated 3 is dropped.
    EXPECT_THAT(names(*provider, "QDT_BladeCSLocation"), ElementsAre(bayPath("3"), bayPath("4")));
    const std::vector<CimInstance> placed = enumerate(*provider, "QDT_BladeCSElementLocation");
    ASSERT_EQ(placed.size(), 2u);
    // The element locations follow the bay order: the first points at bay 3, the second at bay 4,
    // and both have the server as their Element.
    for (size_t i = 0; i < placed.size(); ++i) {
        const Properties p = propertiesOf(placed[i]);
        EXPECT_THAT(p.names, ElementsAre("Element", "PhysicalLocation"));
        EXPECT_EQ(p["Element"], refText(serverPath()));
        EXPECT_EQ(p["PhysicalLocation"], refText(bayPath(i == 0 ? "3" : "4")));
    }
    // One component joins the enclosure and the server, however many bays there are.
    const Properties component = only(*provider, "QDT_CarrelonComponent");
    EXPECT_THAT(component.names, ElementsAre("GroupComponent", "PartComponent"));
    EXPECT_EQ(component["GroupComponent"], refText(enclosurePath()));
    EXPECT_EQ(component["PartComponent"], refText(serverPath()));
}

// ---- the enclosure computer system ----

// Enclosure readings some of whose fields cannot be read.
class PartlyUnreadable : public QDT::EnclosureReadings {
public:
    // A getter returns 1, taken as a failed read, for each field named in the set, either "name"
    // or "serial". Other fields come from the real readings.
    PartlyUnreadable(const BladeMRADataObject& enclosure, std::set<std::string> unreadable)
        : EnclosureReadings(enclosure), _unreadable(std::move(unreadable))
    {
    }
    int getEnclosureName(std::string& out) const override
    {
        return _unreadable.count("name") ? 1 : EnclosureReadings::getEnclosureName(out);
    }
    int getEnclosureSerial(std::string& out) const override
    {
        return _unreadable.count("serial") ? 1 : EnclosureReadings::getEnclosureSerial(out);
    }

private:
    std::set<std::string> _unreadable;
};

TEST_F(CarrelonProvider, EnclosurePropertiesInTheirOrder)
{
    sim->setEnclosure(enclosureRecord());
    const std::unique_ptr<Provider> provider = build();
    const Properties cs = only(*provider, "QDT_BladeEnclosureCS");
    EXPECT_THAT(cs.names,
                ElementsAre("EnclosureName", "Caption", "Description", "ElementName", "OperationalStatus",
                            "StatusDescriptions", "HealthState", "EnabledState", "RequestedState", "EnabledDefault",
                            "CreationClassName", "Dedicated", "OtherDedicatedDescriptions", "ProductID",
                            "SerialNumber", "IdentifyingDescriptions", "OtherIdentifyingInfo", "Name", "NameFormat",
                            "ManagementIPAddress", "ManagementURL", "ManagementIPv6Address", "ManagementAddresses",
                            "RackName", "RackUID"));
    // The caption texts are built from the enclosure name, and OtherIdentifyingInfo joins the
    // model and the serial as "BX Enclosure:ENC0001".
    const std::map<std::string, std::string> expected = {
        {"EnclosureName", quoted("Rack1")},
        {"Caption", quoted("QK Carrelon enclosure Rack1")},
        {"Description", quoted("QK Carrelon enclosure Rack1")},
        {"ElementName", quoted("QK Carrelon enclosure Rack1")},
        {"OperationalStatus", "{2}"},
        {"StatusDescriptions", "{\"Server Blade Enclosure and Baywarden status: OK\"}"},
        {"HealthState", "5"},
        {"EnabledState", "5"},
        {"RequestedState", "12"},
        {"EnabledDefault", "2"},
        {"Dedicated", "{2}"},
        {"OtherDedicatedDescriptions", "{\"Modular\"}"},
        {"ProductID", quoted("PID-77")},
        {"SerialNumber", quoted("ENC0001")},
        {"IdentifyingDescriptions", "{\"QKZ:ProductID\", \"CIM:Model:SerialNumber\"}"},
        {"OtherIdentifyingInfo", "{\"PID-77\", \"BX Enclosure:ENC0001\"}"},
        {"Name", quoted("enc-north.example")},
        {"NameFormat", quoted("DNSName")},
        {"ManagementIPAddress", quoted("192.0.2.10")},
        {"ManagementURL", quoted("https://192.0.2.10")},
        {"ManagementIPv6Address", quoted("2001:db8::1")},
        {"ManagementAddresses", "{\"fe80::2\"}"},
        {"RackName", quoted("Rack 12")},
        {"RackUID", quoted("RACK-UID-12")},
    };
    // Values are checked by name here; their order was checked above.
    for (const auto& [name, value] : expected)
        EXPECT_EQ(cs[name], value) << name;
}

// The enclosure class is built straight from BladeMRA data rather than through a provider, so its
// readings can be replaced with PartlyUnreadable.
TEST_F(CarrelonProvider, EnclosureEdgeCases)
{
    struct Case {
        const char* what;
        std::function<void(BMC_enclosure_t&)> record;
        std::set<std::string> unreadable;
        std::map<std::string, std::string> expected;  // "<absent>" for a property left out
        std::string path;
    };
    // Clears every IPv6 entry, marked or not, so neither address property has a source.
    const auto noAddresses = [](BMC_enclosure_t& r) {
        for (BMC_ipv6_entry_t& entry : r.ipv6)
            entry = BMC_ipv6_entry_t{};
    };
    // Each case lists only the properties it changes; the others are not checked.
    const Case cases[] = {
        {"unreadable name",
         [](BMC_enclosure_t&) {},
         {"name"},
         {{"EnclosureName", "<absent>"},
          {"Caption", quoted("QK Carrelon enclosure")},
          {"Description", quoted("QK Carrelon enclosure")},
          {"ElementName", quoted("QK Carrelon enclosure")}},
         enclosurePath()},
        {"empty DNS name",
         [](BMC_enclosure_t& r) { setText(r.dns_name, ""); },
         {},
         {{"Name", quoted("")}},
         enclosurePath("")},
        {"no IPv6 address and no further addresses",
         noAddresses,
         {},
         {{"ManagementIPv6Address", "<absent>"}, {"ManagementAddresses", "<absent>"}},
         enclosurePath()},
        {"IPv4 address not converted",
         [](BMC_enclosure_t& r) { std::memset(r.ipv4, 0, sizeof r.ipv4); },
         {},
         {{"ManagementIPAddress", quoted("0.0.0.0")}, {"ManagementURL", quoted("https://0.0.0.0")}},
         enclosurePath()},
        {"unreadable serial number",
         [](BMC_enclosure_t&) {},
         {"serial"},
         {{"SerialNumber", "<absent>"}, {"OtherIdentifyingInfo", "{\"PID-77\", \"BX Enclosure:Unknown\"}"}},
         enclosurePath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh record, and setEnclosure replaces the previous case's
        // record, so no edit carries over.
        BMC_enclosure_t record = enclosureRecord();
        c.record(record);
        sim->setEnclosure(record);
        BladeMRADataObject data(log.logger);
        // Reads the enclosure over the simulated BMC; 0 means success. The unique_ptr deletes the
        // factory's object at the end of the statement.
        ASSERT_EQ(std::unique_ptr<BladeMRA>(BladeMRAFactory(log.logger))->getEnclosureData(&data), 0);
        QDT::QDT_BladeEnclosureCS cs(log.logger, "root/qkz",
                                     std::make_unique<PartlyUnreadable>(data, c.unreadable));
        // The path's key follows the DNS name, so the empty DNS name case expects Name="".
        EXPECT_EQ(pathText(*CimObjectPath::from(cs.getPath().toCMPI())), c.path);
        const Properties p = propertiesOf(*CimInstance::from(cs.getInstance().toCMPI()));
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(p[name], value) << name;
    }
}

// ---- status ----

TEST_F(CarrelonProvider, StatusFollowsTheSensorAndIsPostedOnEveryPass)
{
    // The sensor is added before the build, so the provider finds it.
    const uint16_t sensor = sim->addSensor(statusSensorRecord());
    sim->setEnclosure(enclosureRecord());
    const std::unique_ptr<Provider> provider = build();
    // Drops anything posted during construction, so each case sees only its own pass.
    takePosted();

    struct Case {
        const char* what;
        std::array<uint8_t, 4> reading;
        int result;
        const char* status;
        const char* health;
        const char* text;
    };
    // A failed read gives 0, 0 and Unknown. Bit 1 alone degrades (3, 10). Bit 0 or bit 2 is an
    // error (6, 20), and the error wins when bits 1 and 2 are both set.
    const Case cases[] = {
        {"read fails", stateBits(0), BMC_E_TIMEOUT, "0", "0", "Unknown"},
        {"no fault", stateBits(0), 0, "2", "5", "OK"},
        {"bit 0", stateBits(0x01), 0, "6", "20", "Error"},
        {"bit 1", stateBits(0x02), 0, "3", "10", "Degraded"},
        {"bit 2", stateBits(0x04), 0, "6", "20", "Error"},
        {"bits 1 and 2", stateBits(0x06), 0, "6", "20", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No rebuild happens between cases, so the enumerations below must read the sensor again
        // on each call to see the new reading.
        sim->setSensorReading(sensor, c.reading, c.result);
        const std::string description = std::string("{\"Server Blade Enclosure and Baywarden status: ") + c.text + "\"}";
        const Properties cs = only(*provider, "QDT_BladeEnclosureCS");
        EXPECT_EQ(cs["OperationalStatus"], std::string("{") + c.status + "}");
        EXPECT_EQ(cs["HealthState"], c.health);
        EXPECT_EQ(cs["StatusDescriptions"], description);
        const Properties group = only(*provider, Collection);
        EXPECT_EQ(group["GroupOperationalStatus"], std::string("{") + c.status + "}");
        EXPECT_EQ(group["GroupStatusDescriptions"], description);

        // Each pass posts the collection's status, for example "QDT_BladeEnclosureCollection=6"
        // for bit 0.
        EXPECT_EQ(performWork(*provider), 0u);
        EXPECT_EQ(takePosted(), std::string(Collection) + "=" + c.status);
    }

    // A base server that refuses: logged, and the pass still answers 0.
    basePosts(false);
    // The post fails in the stub, yet the pass still returns 0.
    EXPECT_EQ(performWork(*provider), 0u);
    basePosts(true);
    // The refused post was not kept, so nothing is waiting.
    EXPECT_EQ(takePosted(), "");
    EXPECT_THAT(log.text(), HasSubstr("ignoring exception thrown in invokeMethod() upcall in QDTUtil::postStatus()"));
    // The provider held its instances throughout, so no pass logged a reload.
    EXPECT_THAT(levelsOf(log.text(), "QDT_BladeEnclosureCS instances = 0, perform MRA reload."), IsEmpty());
    EXPECT_EQ(sim->openSessions(), 0);
}

// ---- firmware ----

TEST_F(CarrelonProvider, FirmwareVersionIsReadAgainAndKeptWhenTheReadFails)
{
    sim->setEnclosure(enclosureRecord());
    const std::unique_ptr<Provider> provider = build();
    EXPECT_THAT(names(*provider, "QDT_BladeEnclosureFW"), ElementsAre(FirmwarePath));

    Properties fw = only(*provider, "QDT_BladeEnclosureFW");
    EXPECT_THAT(fw.names, ElementsAre("Caption", "Description", "ElementName", "Name", "OperationalStatus",
                                      "StatusDescriptions", "HealthState", "InstanceID", "Manufacturer",
                                      "IdentityInfoValue", "IdentityInfoType", "Classifications",
                                      "ClassificationDescriptions", "VersionString", "MajorVersion",
                                      "MinorVersion"));
    EXPECT_EQ(fw["Name"], quoted("QK Carrelon enclosure Rack1"));
    EXPECT_EQ(fw["StatusDescriptions"], "{\"Server Blade Enclosure Firmware status: OK\"}");
    EXPECT_EQ(fw["InstanceID"], quoted("QKZ:QDT_BladeEnclosureFW:1"));
    EXPECT_EQ(fw["HealthState"], "5");
    EXPECT_EQ(fw["Classifications"], "{10}");
    EXPECT_EQ(fw["IdentityInfoType"], "{\"CIM:SoftwareFamily\"}");
    EXPECT_EQ(fw["VersionString"], quoted("2.60"));
    // "2.60" splits at the dot into major "2" and minor "60".
    EXPECT_EQ(fw["MajorVersion"], "2");
    EXPECT_EQ(fw["MinorVersion"], "60");

    struct Case {
        const char* what;
        const char* version;  // null: the read fails
        const char* versionString;
        const char* major;
        const char* minor;
    };
    // The cases run in order against one provider. A failed read keeps the previous case's "3.1".
    // "3.1-beta" is kept as text but gives no major or minor number.
    for (const Case& c : {Case{"new version", "3.1", "3.1", "3", "1"},
                          Case{"read fails", nullptr, "3.1", "3", "1"},
                          Case{"not a version", "3.1-beta", "3.1-beta", "<absent>", "<absent>"}}) {
        SCOPED_TRACE(c.what);
        if (c.version) {
            BMC_enclosure_t record = enclosureRecord();
            setText(record.firmware_version, c.version);
            sim->setEnclosure(record);
        } else {
            // Only the next BMC open fails (count 1), so only this enumeration's read fails.
            sim->failCall(SimulatedBmc::Call::Open, BMC_E_TIMEOUT, 1);
        }
        // Each enumeration reads the firmware version again.
        fw = only(*provider, "QDT_BladeEnclosureFW");
        EXPECT_EQ(fw["VersionString"], quoted(c.versionString));
        EXPECT_EQ(fw["MajorVersion"], c.major);
        EXPECT_EQ(fw["MinorVersion"], c.minor);
        // Healthy whatever the enclosure.
        EXPECT_EQ(fw["OperationalStatus"], "{2}");
    }
}

// ---- associations ----

TEST_F(CarrelonProvider, AssociationEndsAndReferenceOrder)
{
    sim->setEnclosure(enclosureRecord());
    const std::unique_ptr<Provider> provider = build();

    // roles lists every property in order. The first two roles are the references to the two ends,
    // in the same order as ends.
    struct Row {
        const char* className;
        Strings roles;
        Strings ends;
        std::map<std::string, std::string> further;
    };
    const Row rows[] = {
        {"QDT_BladeEnclosureGroupHostedCollection", {"Antecedent", "Dependent"}, {serverPath(), CollectionPath}, {}},
        {"QDT_MemberOfBladeEnclosureCollection", {"Collection", "Member"}, {CollectionPath, enclosurePath()}, {}},
        {"QDT_BladeEnclosureElementFWIdentity",
         {"Antecedent", "Dependent", "UpgradeCondition", "ElementSoftwareStatus"},
         {FirmwarePath, enclosurePath()},
         {{"UpgradeCondition", "3"}, {"ElementSoftwareStatus", "{6, 2}"}}},
        {"QDT_BladeEnclosureInstalledFWIdentity", {"System", "InstalledSoftware"}, {enclosurePath(), FirmwarePath}, {}},
        {"QDT_BladeCSElementLocation", {"Element", "PhysicalLocation"}, {serverPath(), bayPath("7")}, {}},
        {"QDT_CarrelonComponent", {"GroupComponent", "PartComponent"}, {enclosurePath(), serverPath()}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.className);
        const Properties p = only(*provider, row.className);
        EXPECT_THAT(p.names, ElementsAreArray(row.roles));
        EXPECT_EQ(p[row.roles[0]], refText(row.ends[0]));
        EXPECT_EQ(p[row.roles[1]], refText(row.ends[1]));
        for (const auto& [name, value] : row.further)
            EXPECT_EQ(p[name], value) << name;
        // Each end leads to the other.
        EXPECT_THAT(associatorNames(*provider, row.ends[0], row.className), ElementsAre(row.ends[1]));
        EXPECT_THAT(associatorNames(*provider, row.ends[1], row.className), ElementsAre(row.ends[0]));
    }
    // A bay location is no end of the component association.
    EXPECT_THAT(associatorNames(*provider, bayPath("7"), "QDT_CarrelonComponent"), IsEmpty());
    // The collection end of the membership leads only to the enclosure.
    EXPECT_THAT(associatorNames(*provider, CollectionPath, "QDT_MemberOfBladeEnclosureCollection"),
                ElementsAre(enclosurePath()));
    // The firmware is no end of the membership, so nothing is returned.
    EXPECT_THAT(associatorNames(*provider, FirmwarePath, "QDT_MemberOfBladeEnclosureCollection"), IsEmpty());
}

// ---- rebuild ----

TEST_F(CarrelonProvider, RebuildsEachPassUntilAnEnclosureAppears)
{
    // No enclosure is set, so the provider builds with no instances.
    const std::unique_ptr<Provider> provider = build();
    EXPECT_EQ(provider->instances().size(), 0u);
    const char* const reload = "QDT_BladeEnclosureCS instances = 0, perform MRA reload.";
    for (int pass = 1; pass <= 2; ++pass) {
        EXPECT_EQ(performWork(*provider), 0u);
        // Each pass with zero instances logs the reload message once, so the count equals the pass
        // number.
        EXPECT_EQ(levelsOf(log.text(), reload).size(), static_cast<size_t>(pass));
        EXPECT_THAT(names(*provider, "QDT_BladeEnclosureCS"), IsEmpty());
    }
    // The same failure on every pass: at error level once.
    EXPECT_THAT(levelsOf(log.text(), "failed to get data!"), ElementsAre("Error", "Info", "Info"));
    // Nothing is posted while the provider has no instances.
    EXPECT_EQ(takePosted(), "");

    sim->setEnclosure(enclosureRecord());
    // With the enclosure present, this pass rebuilds all ten instances. It logs the reload for the
    // third time.
    EXPECT_EQ(performWork(*provider), 0u);
    EXPECT_THAT(names(*provider, "QDT_BladeEnclosureCS"), ElementsAre(enclosurePath()));
    EXPECT_EQ(provider->instances().size(), 10u);

    // Held now: no further rebuild, the status is posted.
    EXPECT_EQ(performWork(*provider), 0u);
    // Still three: the pass that rebuilt was the last to log the reload.
    EXPECT_EQ(levelsOf(log.text(), reload).size(), 3u);
    EXPECT_EQ(provider->instances().size(), 10u);
    EXPECT_EQ(takePosted(), std::string(Collection) + "=2");

    // The enclosure leaves: still served, as built.
    sim->clearEnclosure();
    EXPECT_EQ(performWork(*provider), 0u);
    // The instances remain, so no reload is logged and the count stays three.
    EXPECT_EQ(levelsOf(log.text(), reload).size(), 3u);
}

TEST_F(CarrelonProvider, OtherMethodsAreNotFound)
{
    const std::unique_ptr<Provider> provider = build();
    CimResult sink;
    CmpiCpp::CmpiMethodResult result(sink.cmpi(), nullptr);
    try {
        provider->invokeMethod(context(), classPath("QDT_BladeEnclosureCS"), "RequestStateChange",
                               CmpiCpp::CmpiArgs(), result);
        // Reached only when invokeMethod returns without throwing a status.
        ADD_FAILURE() << "no status thrown";
    } catch (const CmpiCpp::CmpiStatus& status) {
        // The status must be METHOD_NOT_FOUND and its text must name the method.
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_METHOD_NOT_FOUND);
        EXPECT_THAT(status.str(), HasSubstr("RequestStateChange"));
    }
}

// ---- the built plug-in in the CIMOM ----

const char* const AllClasses[] = {
    "QDT_BladeEnclosureCS",       "QDT_BladeEnclosureFW",
    "QDT_BladeEnclosureCollection", "QDT_BladeCSLocation",
    "QDT_BladeEnclosureGroupHostedCollection", "QDT_MemberOfBladeEnclosureCollection",
    "QDT_BladeEnclosureElementFWIdentity", "QDT_BladeEnclosureInstalledFWIdentity",
    "QDT_BladeCSElementLocation", "QDT_CarrelonComponent",
};

// True when any of the three IPMI device nodes exists. The test below is then skipped, because it
// expects no enclosure data on this machine.
bool machineHasBmc()
{
    for (const char* device : {"/dev/ipmi0", "/dev/ipmi/0", "/dev/ipmidev/0"})
        if (access(device, F_OK) == 0)
            return true;
    return false;
}

// One scenario: the plug-in's provider lives as long as the process.
TEST(CarrelonPlugin, OnThisMachineAnswersEmptyThenServesAnEnclosureThatAppears)
{
    if (machineHasBmc())
        GTEST_SKIP() << "this machine has a BMC";
    Host host;
    ASSERT_TRUE(host.start(scratch().plugins.string()));
    ASSERT_THAT(host.errors(), IsEmpty());
    const std::filesystem::path logFile = scratch().logs / "QDTCarrelonLite.log";
    // PerformWork is invoked on this worker registration path, the way the scheduler reaches the
    // worker.
    const CimObjectPath registration =
        parseObjectPath("root/qkz:QDT_AutoStartCarrelon.ProviderName=\"QDTCarrelonLite\"");

    const Answer workers = host.enumerateInstances(parseObjectPath("root/qkz:QDT_AutoStart"));
    ASSERT_TRUE(workers.ok()) << statusText(workers.status);
    ASSERT_EQ(workers.instances().size(), 1u);
    const Properties worker = propertiesOf(*workers.instances()[0]);
    EXPECT_EQ(worker["ProviderName"], quoted("QDTCarrelonLite"));
    // The worker's schedule as read from the registration.
    EXPECT_EQ(worker["WorkerPollInterval"], "30");
    EXPECT_EQ(worker["WorkerPollIntervalStagger"], "4");
    EXPECT_EQ(worker["WorkerMethodNameSpace"], quoted("root/qkz"));

    for (const char* className : AllClasses) {
        SCOPED_TRACE(className);
        const Answer all = host.enumerateInstances(parseObjectPath(std::string("root/qkz:") + className));
        EXPECT_TRUE(all.ok()) << statusText(all.status);
        EXPECT_THAT(all.items, IsEmpty());
        const Answer names = host.enumerateInstanceNames(parseObjectPath(std::string("root/qkz:") + className));
        EXPECT_TRUE(names.ok()) << statusText(names.status);
        EXPECT_THAT(names.items, IsEmpty());
    }
    // With no enclosure, a get of a known path answers NOT_FOUND rather than an empty success.
    EXPECT_EQ(host.getInstance(parseObjectPath(CollectionPath)).status.rc, CMPI_RC_ERR_NOT_FOUND);
    EXPECT_EQ(host.getInstance(parseObjectPath(enclosurePath())).status.rc, CMPI_RC_ERR_NOT_FOUND);

    // Two passes, each of which finds no instances and logs a reload.
    for (int pass = 0; pass < 2; ++pass) {
        const Answer work = host.invokeMethod(registration, "PerformWork");
        ASSERT_TRUE(work.ok()) << statusText(work.status);
        ASSERT_EQ(work.items.size(), 1u);
        EXPECT_EQ(work.items[0].type(), static_cast<CMPIType>(CMPI_uint32));
        EXPECT_EQ(work.items[0].scalar().uint32, 0u);
    }
    // Only the worker registration carries the method.
    EXPECT_EQ(host.invokeMethod(parseObjectPath(enclosurePath()), "PerformWork").status.rc,
              CMPI_RC_ERR_METHOD_NOT_FOUND);
    const Answer other = host.invokeMethod(parseObjectPath(enclosurePath()), "RequestStateChange");
    EXPECT_EQ(other.status.rc, CMPI_RC_ERR_METHOD_NOT_FOUND);
    EXPECT_THAT(other.status.message, HasSubstr("RequestStateChange"));

    const std::string text = fileText(logFile);
    // Three failures in all, from the provider's load and the two passes: the first is logged at
    // Error, the later ones at Info.
    EXPECT_THAT(levelsOf(text, "failed to get data!"), ElementsAre("Error", "Info", "Info"));
    EXPECT_EQ(levelsOf(text, "QDT_BladeEnclosureCS instances = 0, perform MRA reload.").size(), 2u);

    // An enclosure appears: served after the next pass.
    BmcSimulation sim;
    sim->setEnclosure(enclosureRecord());
    ASSERT_TRUE(host.invokeMethod(registration, "PerformWork").ok());
    const Answer served = host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_BladeEnclosureCS"));
    ASSERT_TRUE(served.ok()) << statusText(served.status);
    ASSERT_EQ(served.paths().size(), 1u);
    EXPECT_EQ(pathText(*served.paths()[0]), enclosurePath());
    const Answer group = host.getInstance(parseObjectPath(CollectionPath));
    ASSERT_TRUE(group.ok()) << statusText(group.status);
    EXPECT_EQ(propertiesOf(*group.instances()[0])["GroupOperationalStatus"], "{2}");

    // The next pass posts the group status to the base server (which other tests' providers used before).
    ASSERT_TRUE(host.invokeMethod(parseObjectPath("root/qkz:QDT_ComputerSystem"), "TakePostedStatuses").ok());
    ASSERT_TRUE(host.invokeMethod(registration, "PerformWork").ok());
    const Answer posted = host.invokeMethod(parseObjectPath("root/qkz:QDT_ComputerSystem"), "TakePostedStatuses");
    ASSERT_TRUE(posted.ok());
    ASSERT_EQ(posted.items.size(), 1u);
    // The group's healthy status, 2, as posted by the pass.
    EXPECT_EQ(*posted.items[0].text(), std::string(Collection) + "=2");
    // Stops the host before sim is destroyed at the end of the scope.
    host.stop();
}

}  // namespace
