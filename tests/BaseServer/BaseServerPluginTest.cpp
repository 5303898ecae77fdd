// The base-server plug-in loaded by the small CIMOM on the machine of this
// test program (this machine, or one whose SMBIOS table is a fixture;
// MachineUnderTest.h): the one provider name it answers to, a provider built
// with the plug-in, its worker registration as the executive finds it, its
// answers to requests, compared with what the SMBIOS reader finds in the
// machine's table, methods, cleanup and a host rename. Providers live as long
// as the process, so each test reads only the log lines written since it began.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

#include "CimArray.h"
#include "CimText.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "Logger.h"
#include "MachineUnderTest.h"
#include "MakerModels.h"
#include "PluginDirectory.h"
#include "PluginTestEnvironment.h"
#include "ProviderLog.h"
#include "QDTUtil.h"
#include "SmBios.h"

using namespace Cimom;
using QDT::testing::BuildPlugins;
using QDT::testing::PluginDirectory;
using QDT::testing::PluginScratch;
using QDT::testing::PluginTestEnvironment;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

// Library file names inside the build's plug-in directory. PluginDir copies the named libraries
// and their registration lines.
const char* const BaseServerLibrary = "libQDTBaseServerProvider.so";
const char* const ExecutiveLibrary = "libQDTExecutiveProvider.so";

// The machine the tests read, made before the scratch environment and gone after it.
class MachineEnvironment : public ::testing::Environment {
public:
    // Runs once for the whole program, before the first test.
    void SetUp() override { _machine = makeMachineUnderTest(); }
    void TearDown() override { _machine.reset(); }

private:
    std::unique_ptr<MachineUnderTest> _machine;
};

// Registration happens during static initialisation. The scratch environment is installed after
// this line in the same file, so gtest sets the machine up first and tears it down last.
const auto* const machine = ::testing::AddGlobalTestEnvironment(new MachineEnvironment);

// Markers, the providers' log files and the root of the machine's files (the
// worker's boot-history files go there, never into "/var/log").
const PluginScratch& scratchPaths = PluginTestEnvironment::install(
    "qdt-base-server-plugin", PluginTestEnvironment::LogFiles | PluginTestEnvironment::FileRoot);

// Every test reaches the same scratch paths through this function, including the file root that
// the boot-history check reads.
const PluginScratch& scratch()
{
    return scratchPaths;
}

// The lines of the base server's log (without their times) written after the
// reader was made (from the start with true).
class ProviderLog : public QDT::testing::ProviderLog {
public:
    // Start reads the log from its beginning. Now skips everything written before this reader was
    // made, so a test sees only its own lines.
    explicit ProviderLog(bool fromStart = false)
        : QDT::testing::ProviderLog("QDTBaseServer", fromStart ? Start : Now)
    {
    }
    // Times are stripped so that whole lines can be compared with fixed strings.
    std::vector<std::string> messages() const { return untimed(); }
};

// A plug-in directory holding the given plug-ins of the build (with their
// registrations) and any further registration lines.
class PluginDir : public PluginDirectory {
public:
    // The extra lines are added to the copied registrations. BaseServerPlugin uses them to
    // register two more class names against the base-server library.
    explicit PluginDir(std::vector<std::string> libraries, const std::string& extraRegistrations = {})
        : PluginDirectory(BuildPlugins{QDT_PLUGIN_DIR, std::move(libraries), extraRegistrations},
                          "qdt-base-server-plugins")
    {
    }
};

std::string statusText(const Answer& answer)
{
    return Cimom::statusText(answer.status);
}

const CimValue* property(const CimInstance& instance, const char* name)
{
    return instance.properties().find(name);
}

// Returns an empty list when the property is missing or is not an array, so size checks fail
// instead of dereferencing null.
std::vector<std::string> texts(const CimInstance& instance, const char* name)
{
    std::vector<std::string> values;
    const CimValue* value = property(instance, name);
    const CimArray* array = value ? value->as<CimArray>() : nullptr;
    for (size_t i = 0; array && i < array->size(); ++i)
        values.push_back(*array->at(i).text());
    return values;
}

const char* renamedHost = "renamed-base-host";

int renamedHostName(char* name, size_t length)
{
    // snprintf truncates the name to fit the buffer and ends it with a terminator, as long as
    // length is not zero.
    snprintf(name, length, "%s", renamedHost);
    return 0;
}

std::string localHostName()
{
    // The buffer starts zeroed and gethostname is given one byte less, so the result stays
    // terminated even if a long name is cut short.
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

// For "host1" this parses
// root/qkz:QDT_ComputerSystem.CreationClassName="QDT_ComputerSystem",Name="host1", the path the
// provider is expected to answer to.
CimObjectPath computerSystemNamed(const std::string& name)
{
    return parseObjectPath("root/qkz:QDT_ComputerSystem.CreationClassName=\"QDT_ComputerSystem\",Name=\"" + name +
                           "\"");
}

class BaseServerPlugin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The failure message shows only how many errors the host reported.
        ASSERT_TRUE(host.start(plugins.path())) << host.errors().size();
        // The provider takes its log source from the name that first made it:
        // make it under its own spelling, whichever test runs first.
        ASSERT_TRUE(host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_AutoStartBaseServer")).ok());
    }
    void TearDown() override { host.stop(); }

    // Two extra classes point at the base-server library. One is registered under a differently
    // cased spelling of its name and the other under a different name, which the first test relies
    // on.
    PluginDir plugins{{BaseServerLibrary},
                      "QDT_BaseServerAliasThing  qdtBASEserver  libQDTBaseServerProvider.so  instance  root/qkz  "
                      "CIM_ManagedElement\n"
                      "QDT_BaseServerOtherThing  QDTBaseServerX  libQDTBaseServerProvider.so  instance  root/qkz  "
                      "CIM_ManagedElement\n"};
    Host host;
};

TEST_F(BaseServerPlugin, OnlyItsOwnNameAsCimNamesCompareYieldsAProvider)
{
    // The provider name QDTBaseServerX differs from the plug-in's own, so the host finds no
    // provider for this class.
    const Answer other = host.enumerateInstances(parseObjectPath("root/qkz:QDT_BaseServerOtherThing"));
    EXPECT_FALSE(other.ok());
    EXPECT_THAT(other.status.message, ::testing::HasSubstr("returned no provider")) << statusText(other);

    // The name differs only in case, so a provider is found. It serves no instances of this class,
    // so the answer succeeds but is empty.
    const Answer alias = host.enumerateInstances(parseObjectPath("root/qkz:QDT_BaseServerAliasThing"));
    EXPECT_TRUE(alias.ok()) << statusText(alias);
    EXPECT_TRUE(alias.instances().empty());
}

TEST_F(BaseServerPlugin, ProviderAndInstancesExistOnceThePlugInIsCreated)
{
    // Whichever request made the provider, the computer system was built inside its construction.
    const std::vector<std::string> lines = ProviderLog(true).messages();
    // The constructor's start and end lines bound the search. Both must be present before the
    // lines between them are searched.
    const auto made = std::find(lines.begin(), lines.end(), "[QDTBaseServer][Info] provider cxtor()");
    const auto done = std::find(lines.begin(), lines.end(), "[QDTBaseServer][Info] returned from provider cxtor()");
    ASSERT_NE(made, lines.end());
    ASSERT_NE(done, lines.end());
    // Searching only between made and done shows that the computer system and the version line
    // were written during construction.
    EXPECT_NE(std::find(made, done, "[QDTBaseServer:QDT_ComputerSystem][Info] cxtor()"), done);
    EXPECT_NE(std::find(made, done, "[QDTBaseServer][Info] QDT Providers Version:3.1.0.32"), done);
}

TEST_F(BaseServerPlugin, ServesThisMachinesComputerSystem)
{
    const Answer answer = host.enumerateInstances(parseObjectPath("root/qkz:QDT_ComputerSystem"));
    ASSERT_TRUE(answer.ok()) << statusText(answer);
    ASSERT_EQ(answer.instances().size(), 1u);
    const CimInstance& system = *answer.instances()[0];
    // All four naming properties are expected to equal the machine's host name.
    for (const char* named : {"Name", "ElementName", "Description", "Caption"})
        EXPECT_EQ(*property(system, named)->text(), localHostName()) << named;
    EXPECT_EQ(*property(system, "NameFormat")->text(), "DNSName");
    const std::vector<std::string> info = texts(system, "OtherIdentifyingInfo");
    ASSERT_EQ(info.size(), 7u);
    // The second identifying entry must be six pairs of upper-case hex digits joined by colons,
    // for example 00:1A:2B:3C:4D:5E.
    EXPECT_TRUE(std::regex_match(info[1], std::regex("([0-9A-F]{2}:){5}[0-9A-F]{2}"))) << info[1];
    EXPECT_EQ(info[6], "x86-standalone");
    EXPECT_EQ(property(system, "ResetCapability")->scalar().uint16, 4);
    EXPECT_FALSE(property(system, "IncludedInSolution")->scalar().boolean);

    const Answer got = host.getInstance(computerSystemNamed(localHostName()));
    EXPECT_EQ(got.instances().size(), 1u) << statusText(got);
}

// Object managers that keep the provider loaded clone what it hands over,
// and some corrupt the arrays of a clone changed afterwards: the group status
// is set on the instance as it is built, so every get answers the same arrays.
TEST_F(BaseServerPlugin, TheComputerSystemsArraysStayTheSameFromGetToGet)
{
    const char* const arrays[] = {"Dedicated",         "IdentifyingDescriptions",     "OtherIdentifyingInfo",
                                  "OperationalStatus", "OperationalStatusClassNames", "StatusDescriptions"};
    const CimObjectPath system = computerSystemNamed(localHostName());
    std::vector<std::string> first;
    // Ten gets are made. Each one checks that all six arrays are present and not empty, but only
    // gets 2 and 10 are compared with the first.
    for (int get = 1; get <= 10; ++get) {
        const Answer answer = host.getInstance(system);
        ASSERT_EQ(answer.instances().size(), 1u) << statusText(answer);
        std::vector<std::string> seen;
        for (const char* name : arrays) {
            const CimValue* value = property(*answer.instances()[0], name);
            const CimArray* array = value ? value->as<CimArray>() : nullptr;
            ASSERT_TRUE(array && array->size() > 0) << name << " on get " << get;
            // Each array is compared by its printed text, so a change in any element or in the
            // length shows up as a mismatch.
            seen.push_back(value->toString());
        }
        if (get == 1)
            first = seen;
        else if (get == 2 || get == 10)
            EXPECT_EQ(seen, first) << "get " << get;
    }
}

std::string keyText(const CimObjectPath& path, const char* key)
{
    const CimValue* value = path.keys().find(key);
    // Gives an empty string when the key is missing or is not text, so a missing key fails the
    // equality check readably.
    return value && value->text() ? *value->text() : std::string();
}

TEST_F(BaseServerPlugin, ServesThisMachinesOperatingSystemOnTheComputerSystem)
{
    struct utsname kernel {};
    // uname supplies the kernel release and version that the OS instance is expected to report.
    ASSERT_EQ(uname(&kernel), 0);
    const Answer answer = host.enumerateInstances(parseObjectPath("root/qkz:QDT_OperatingSystem"));
    ASSERT_TRUE(answer.ok()) << statusText(answer);
    ASSERT_EQ(answer.instances().size(), 1u);
    const CimInstance& os = *answer.instances()[0];
    EXPECT_EQ(keyText(os.path(), "Name"), "Linux");
    EXPECT_EQ(keyText(os.path(), "CSName"), localHostName());
    EXPECT_EQ(*property(os, "Version")->text(), kernel.release);
    EXPECT_EQ(*property(os, "Description")->text(), kernel.version);
    EXPECT_EQ(property(os, "OSType")->scalar().uint16, 36);
    EXPECT_NE(property(os, "LocalDateTime"), nullptr);
    // Caption is expected exactly when one of these two release files can be read.
    const bool releaseFile = access("/etc/redhat-release", R_OK) == 0 || access("/etc/SuSE-release", R_OK) == 0;
    EXPECT_EQ(property(os, "Caption") != nullptr, releaseFile);

    const CimObjectPath system = computerSystemNamed(localHostName());
    // Both associations must lead from the computer system to the same single OS path.
    for (const char* association : {"QDT_RunningOS", "QDT_InstalledOS"}) {
        const Answer ends = host.associatorNames(system, association);
        ASSERT_EQ(ends.paths().size(), 1u) << association << " " << statusText(ends);
        EXPECT_EQ(pathText(*ends.paths()[0]), pathText(os.path())) << association;
    }
}

TEST_F(BaseServerPlugin, ServesOneChassisPackagingTheComputerSystem)
{
    const CimObjectPath system = computerSystemNamed(localHostName());
    const Answer chassis = host.associatorNames(system, "QDT_ComputerSystemPackage");
    ASSERT_EQ(chassis.paths().size(), 1u) << statusText(chassis);
    // The chassis path is fixed text, with Tag "1".
    EXPECT_EQ(pathText(*chassis.paths()[0]),
              "root/qkz:QDT_ComputerSystemChassis.CreationClassName=\"QDT_ComputerSystemChassis\",Tag=\"1\"");
    const Answer got = host.getInstance(*chassis.paths()[0]);
    ASSERT_EQ(got.instances().size(), 1u) << statusText(got);
    EXPECT_EQ(*property(*got.instances()[0], "Caption")->text(), "Physical Package for this system");
}

TEST_F(BaseServerPlugin, ServesTheProviderPackageInstalledOnTheComputerSystem)
{
    const Answer answer = host.enumerateInstances(parseObjectPath("root/qkz:QDT_QDTSoftwareIdentity"));
    ASSERT_TRUE(answer.ok()) << statusText(answer);
    ASSERT_EQ(answer.instances().size(), 1u);
    const CimInstance& software = *answer.instances()[0];
    EXPECT_EQ(pathText(software.path()),
              "root/qkz:QDT_QDTSoftwareIdentity.InstanceID=\"QKZ:QDT_QDTSoftwareIdentity-1\"");
    EXPECT_EQ(*property(software, "VersionString")->text(), "3.1.0.32");
    for (const auto& [name, value] : {std::pair<const char*, uint16_t>{"MajorVersion", 3},
                                      {"MinorVersion", 1},
                                      {"RevisionNumber", 0}})
        EXPECT_EQ(property(software, name)->scalar().uint16, value) << name;
    const CimArray* targets = property(software, "TargetOSTypes")->as<CimArray>();
    ASSERT_TRUE(targets && targets->size() == 1);
    EXPECT_EQ(targets->at(0).scalar().uint16, 36);

    const Answer system = host.associatorNames(software.path(), "QDT_QDTInstalledSoftwareIdentity");
    ASSERT_EQ(system.paths().size(), 1u) << statusText(system);
    EXPECT_EQ(pathText(*system.paths()[0]), pathText(computerSystemNamed(localHostName())));
}

// What the machine's SMBIOS table says, read by the reader the adapters use.
// Without a table there is no system ROM and the product's keys are empty texts.
struct TableFacts {
    // Empty when the table has no BIOS record or the scan failed.
    std::vector<std::string> romNames;  // the firmware's ElementName, in table order
    // Each product key's text; none where it cannot be known from the table
    // alone (a maker's blade platform names its product by the blade's records).
    std::map<std::string, std::optional<std::string>> productKeys{
        {"Vendor", ""}, {"Name", ""}, {"SKUNumber", ""}, {"IdentifyingNumber", ""}, {"Version", ""}};
};

// Uses the same SMBIOS reader as the adapters, so the expected values come from the machine's
// table and are not hard-coded.
TableFacts readTable()
{
    Logger quiet;
    quiet.setFilter(0);
    SmBios table(quiet);
    TableFacts facts;
    // A failed scan returns the defaults: no ROM names and five empty product keys.
    if (table.scan() != SmBios::ScanOk)
        return facts;
    if (const DmiBios* bios = table.getDmiBios()) {
        // A BIOS version of 2.10 would give "System ROM Firmware-2.10 (Active)".
        facts.romNames.push_back("System ROM Firmware-" + bios->version + " (Active)");
        const DmiQKZRedundantROM* redundant = table.getQKZRedundantROM();
        // The redundant ROM is listed only when its record exists and is marked available. It
        // takes the same version text as the active one.
        if (redundant && redundant->available)
            facts.romNames.push_back("System ROM Firmware-" + bios->version + " (Redundant)");
    }
    if (const DmiSystem* system = table.getDmiSystem()) {
        facts.productKeys["Vendor"] = system->manufacturer;
        // For these two families every key but Vendor becomes unknown, and the test below skips
        // those keys.
        if (QDT::MakerModels::isTalvorenFamily(system->family) || QDT::MakerModels::isBrisvaleFamily(system->family)) {
            for (const char* key : {"Name", "SKUNumber", "IdentifyingNumber", "Version"})
                facts.productKeys[key] = std::nullopt;
        } else {
            const DmiChassis* chassis = table.getDmiChassis();
            facts.productKeys["Name"] = system->productName;
            facts.productKeys["SKUNumber"] = system->skuNumber;
            // Without a chassis record the identifying number is expected to be an empty text.
            facts.productKeys["IdentifyingNumber"] = chassis ? chassis->serialNumber : "";
            facts.productKeys["Version"] = system->version;
        }
    }
    return facts;
}

TEST_F(BaseServerPlugin, ServesTheProductAndTheSystemRomsTheSmBiosTableGives)
{
    const TableFacts table = readTable();
    const Answer firmware = host.enumerateInstances(parseObjectPath("root/qkz:QDT_SystemFirmware"));
    ASSERT_TRUE(firmware.ok()) << statusText(firmware);
    std::vector<std::string> romNames;
    for (const CimInstance* rom : firmware.instances())
        romNames.push_back(*property(*rom, "ElementName")->text());
    // Compared as ordered lists, so the active ROM must come before the redundant one.
    EXPECT_EQ(romNames, table.romNames);

    const Answer products = host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_ServerProduct"));
    ASSERT_EQ(products.paths().size(), 1u) << statusText(products);
    const CimObjectPath& product = *products.paths()[0];
    // Only keys whose text the table determines are compared. The exact key count is required only
    // when all five are known.
    size_t known = 0;
    for (const auto& [key, text] : table.productKeys)
        if (text) {
            ++known;
            EXPECT_EQ(keyText(product, key.c_str()), *text) << key;
        }
    if (known == table.productKeys.size()) {
        EXPECT_EQ(product.keys().size(), known);
    }
    const Answer chassis = host.associatorNames(product, "QDT_ServerProductPhysicalComponent");
    ASSERT_EQ(chassis.paths().size(), 1u) << statusText(chassis);
    EXPECT_EQ(pathText(*chassis.paths()[0]),
              "root/qkz:QDT_ComputerSystemChassis.CreationClassName=\"QDT_ComputerSystemChassis\",Tag=\"1\"");
    // No aggregate product instances are expected on this machine.
    EXPECT_TRUE(host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_AggregateProduct")).paths().empty());
}

TEST_F(BaseServerPlugin, RenamedHostMovesTheOperatingSystemAndItsAssociations)
{
    // The renamed source is set only around the requests and cleared before any ASSERT can return
    // early, so later tests always see the real host name.
    QDT::QDTUtil::setHostNameSourceForTests(&renamedHostName);
    const Answer os = host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_OperatingSystem"));
    const Answer running = host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_RunningOS"));
    const Answer ends = host.associatorNames(computerSystemNamed(renamedHost), "QDT_InstalledOS");
    QDT::QDTUtil::setHostNameSourceForTests(nullptr);

    ASSERT_EQ(os.paths().size(), 1u) << statusText(os);
    EXPECT_EQ(keyText(*os.paths()[0], "CSName"), renamedHost);
    ASSERT_EQ(running.paths().size(), 1u) << statusText(running);
    // RunningOS's Dependent key must itself be a path naming the computer system by its new name.
    const CimValue* dependent = running.paths()[0]->keys().find("Dependent");
    ASSERT_TRUE(dependent && dependent->as<CimObjectPath>());
    EXPECT_EQ(pathText(*dependent->as<CimObjectPath>()), pathText(computerSystemNamed(renamedHost)));
    ASSERT_EQ(ends.paths().size(), 1u) << statusText(ends);
    EXPECT_EQ(pathText(*ends.paths()[0]), pathText(*os.paths()[0]));
}

TEST_F(BaseServerPlugin, UnknownPathAndUnknownMethodFail)
{
    // A computer system under an unknown host name is not found. An unknown method and PostStatus
    // without arguments fail with different codes.
    EXPECT_EQ(host.getInstance(computerSystemNamed("no-such-host")).status.rc, CMPI_RC_ERR_NOT_FOUND);
    const CimObjectPath system = computerSystemNamed(localHostName());
    EXPECT_EQ(host.invokeMethod(system, "Shutdown").status.rc, CMPI_RC_ERR_METHOD_NOT_FOUND);
    EXPECT_EQ(host.invokeMethod(system, "PostStatus").status.rc, CMPI_RC_ERR_INVALID_PARAMETER);  // no arguments

    // The worker method on the base server's registration returns 0 when it succeeds.
    const Answer work = host.invokeMethod(
        parseObjectPath("root/qkz:QDT_AutoStartBaseServer.ProviderName=\"QDTBaseServer\""), "PerformWork");
    ASSERT_TRUE(work.ok()) << statusText(work);
    ASSERT_EQ(work.items.size(), 1u);
    EXPECT_EQ(work.items[0].scalar().uint32, 0u);
}

// Like texts, but reads each element as a uint16. It returns an empty list when the property is
// missing or not an array.
std::vector<uint16_t> numbers(const CimInstance& instance, const char* name)
{
    std::vector<uint16_t> values;
    const CimValue* value = property(instance, name);
    const CimArray* array = value ? value->as<CimArray>() : nullptr;
    for (size_t i = 0; array && i < array->size(); ++i)
        values.push_back(array->at(i).scalar().uint16);
    return values;
}

TEST_F(BaseServerPlugin, StatusPostedThroughTheCimomShowsAsTheComputerSystemsGroupStatus)
{
    const CimObjectPath system = parseObjectPath("root/qkz:QDT_ComputerSystem");
    // Memory is posted with status 2 and processor with status 6, in that order. The group arrays
    // list the posts after the computer system's own entry.
    for (const auto& [className, status] : {std::pair<const char*, uint16_t>{"QDT_MemoryCollection", 2},
                                            {"QDT_ProcessorCollection", 6}}) {
        CimArgs in;
        in.set("ClassName", CimValue::string(className));
        in.set("Status", CimValue::uint16(status));
        const Answer posted = host.invokeMethod(system, "PostStatus", in);
        ASSERT_TRUE(posted.ok()) << statusText(posted);
        ASSERT_EQ(posted.items.size(), 1u);
        EXPECT_EQ(posted.items[0].scalar().uint32, 0u);
    }
    const Answer answer = host.enumerateInstances(system);
    ASSERT_EQ(answer.instances().size(), 1u) << statusText(answer);
    const CimInstance& computer = *answer.instances()[0];
    // The first entry, for QDT_ComputerSystem itself, is 6, the same as the worst value posted
    // here.
    EXPECT_THAT(numbers(computer, "OperationalStatus"), ElementsAre(6, 2, 6));
    EXPECT_THAT(texts(computer, "OperationalStatusClassNames"),
                ElementsAre("QDT_ComputerSystem", "QDT_MemoryCollection", "QDT_ProcessorCollection"));
    EXPECT_EQ(*property(computer, "Status")->text(), "Error");
}

// Each request sends its alert while it runs, with no poll: a long-lived
// object manager that never starts the executive delivers it all the same.
TEST_F(BaseServerPlugin, EveryRequestedTestAlertGoesOutAtOnceAndTheBootHistoryStaysBelowTheFileRoot)
{
    IndicationCapture capture(host);
    CimArgs in;
    // Event 101 is requested. The matcher picks the captured alerts by their Description text.
    in.set("EventID", CimValue::uint32(101));
    const auto test = propertyIs("Description", "This is an Informational Test Event. ");
    for (size_t request = 1; request <= 2; ++request) {
        const Answer requested = host.invokeMethod(computerSystemNamed(localHostName()), "SendTestIndication", in);
        ASSERT_TRUE(requested.ok()) << statusText(requested);
        ASSERT_EQ(requested.items.size(), 1u);
        EXPECT_EQ(requested.items[0].scalar().uint32, 0u);
        // A zero wait means each alert must already have arrived when the method returns. The
        // count is cumulative, so it reaches 1 and then 2.
        EXPECT_EQ(capture.waitFor(request, std::chrono::milliseconds(0), test).size(), request);
    }

    const Answer work = host.invokeMethod(
        parseObjectPath("root/qkz:QDT_AutoStartBaseServer.ProviderName=\"QDTBaseServer\""), "PerformWork");
    ASSERT_TRUE(work.ok()) << statusText(work);
    // After PerformWork the two boot-history files must exist under the scratch file root with 8
    // bytes each. file_size throws if either file is missing.
    for (const char* file : {"QDT-start-up.log", "QDT-shutdown.log"})
        EXPECT_EQ(std::filesystem::file_size(scratch().files / "var" / "log" / file), 8u) << file;
}

TEST_F(BaseServerPlugin, StoppingTheCimomSendsProvidersStoppedToItsSubscribers)
{
    // Made before the stop, so it reads only the lines the stop writes.
    ProviderLog log;
    IndicationCapture capture(host);
    host.stop();  // every provider cleaned up with indications still enabled
    // The stop is not known to deliver at once, so the capture waits up to ten seconds for the
    // single alert with EventID 20.
    const auto stopped = capture.waitFor(1, std::chrono::seconds(10), propertyIs("EventID", "20"));
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].nameSpace, "root/qkz");
    EXPECT_EQ(stopped[0].instance.path().className(), "QDT_BaseServerIndication");
    EXPECT_THAT(*property(stopped[0].instance, "Summary")->text(),
                ::testing::MatchesRegex("WBEM Providers stoped indication Id:[0-9]+"));
    EXPECT_THAT(log.messages(), Contains("[QDTBaseServer][Info] cleanup(terminating=1)"));
}

TEST_F(BaseServerPlugin, StoppingWithIndicationsDisabledSendsNothing)
{
    // The provider lives as long as the process, and an earlier test may have
    // stopped its CIMOM with indications enabled: a subscriber that comes and
    // goes leaves them disabled, whatever ran before.
    { IndicationCapture leaving(host); }
    ProviderLog log;
    host.stop();
    EXPECT_THAT(log.messages(), Contains("[QDTBaseServer][Info] cleanup(terminating=1)"));
    // The check looks for the base server's indication log line, not for a captured alert, because
    // no subscriber is left to capture one.
    EXPECT_THAT(log.messages(), ::testing::Not(Contains("[QDTBaseServer:QDT_BaseServerIndication][Info] Send base server indication: 20")));
}

TEST_F(BaseServerPlugin, RenamedHostFindsTheComputerSystemByItsNewPath)
{
    const std::string original = localHostName();
    QDT::QDTUtil::setHostNameSourceForTests(&renamedHostName);
    const Answer renamed = host.getInstance(computerSystemNamed(renamedHost));
    // Looked up while the rename is still in effect. The old host name must then no longer be
    // found.
    const Answer old = host.getInstance(computerSystemNamed(original));
    const Answer names = host.enumerateInstanceNames(parseObjectPath("root/qkz:QDT_ComputerSystem"));
    QDT::QDTUtil::setHostNameSourceForTests(nullptr);

    ASSERT_EQ(renamed.instances().size(), 1u) << statusText(renamed);
    EXPECT_EQ(*property(*renamed.instances()[0], "Name")->text(), renamedHost);
    EXPECT_EQ(old.status.rc, CMPI_RC_ERR_NOT_FOUND);
    ASSERT_EQ(names.paths().size(), 1u);
    EXPECT_EQ(pathText(*names.paths()[0]), pathText(computerSystemNamed(renamedHost)));
}

// ---- beside the executive ----

TEST(BaseServerBesideTheExecutive, ExecutiveFindsTheWorkerRegistration)
{
    // This directory also holds the executive's library, so the executive can list the base
    // server's worker registration.
    PluginDir plugins({BaseServerLibrary, ExecutiveLibrary});
    Host host;
    ASSERT_TRUE(host.start(plugins.path()));
    const Answer registrations = host.enumerateInstances(parseObjectPath("root/qkz:QDT_AutoStart"));
    ASSERT_EQ(registrations.instances().size(), 1u) << statusText(registrations);
    const CimInstance& registration = *registrations.instances()[0];
    EXPECT_EQ(registration.path().className(), "QDT_AutoStartBaseServer");
    EXPECT_EQ(*property(registration, "ProviderName")->text(), "QDTBaseServer");
    EXPECT_EQ(*property(registration, "WorkerMethodNameSpace")->text(), "root/qkz");
    for (const auto& [name, value] : {std::pair<const char*, uint16_t>{"WorkerPollInterval", 30},
                                      {"WorkerPollIntervalStagger", 13}}) {
        // Each interval is checked for its CMPI type as well as its value, so a different integer
        // type fails even when the number matches.
        EXPECT_EQ(property(registration, name)->type(), static_cast<CMPIType>(CMPI_uint16)) << name;
        EXPECT_EQ(property(registration, name)->scalar().uint16, value) << name;
    }

    // The executive's scheduler starts with indications and finds the worker on its first tick.
    std::vector<std::string> workers;
    {
        IndicationCapture capture(host);
        // Polls the executive's status every 100 ms for up to ten seconds while a subscriber keeps
        // indications enabled.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (workers.empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const Answer status = host.enumerateInstances(parseObjectPath("root/qkz:QDT_ExecutiveStatus"));
            // The worker list is taken only when exactly one status instance is present. The loop
            // stops as soon as the list is not empty.
            if (status.instances().size() == 1)
                workers = texts(*status.instances()[0], "WorkerProviderName");
        }
    }
    // The host is stopped after the capture block has closed. The expectation then checks that the
    // base server was the only worker found.
    host.stop();
    EXPECT_THAT(workers, ElementsAre("QDTBaseServer"));
}

}  // namespace
