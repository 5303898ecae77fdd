// The production Fibre Channel HBA plug-in in the small CIMOM on this
// machine, which has no "/sys/class/fc_host": the worker registration is
// served without starting the provider; the provider, once started, serves
// only the HBA system; "PerformWork" answers 0; and the executive lists the
// provider among its workers. A plug-in keeps its providers as long as its
// library stays loaded, which is the whole process, so the test that needs
// the provider not yet made loads its own copy of the plug-in and reads only
// the log lines written since it began; the tests may run in any order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CimArray.h"
#include "CimText.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "Logger.h"
#include "PluginDirectory.h"
#include "PluginTestEnvironment.h"
#include "ProviderLog.h"
#include "QDTUtil.h"
#include "testing/AlertFixtures.h"

using namespace Cimom;
using QDT::testing::BuildPlugins;
using QDT::testing::PluginDirectory;
using QDT::testing::PluginTestEnvironment;
using QDT::testing::ProviderLog;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

const char* const FchbaLibrary = "libQDTFCHBAProvider.so";
const char* const ExecutiveLibrary = "libQDTExecutiveProvider.so";

const char* const ElementClasses[] = {
    "QDT_FCHBAPortController",    "QDT_FCHBAPhysicalPackage",     "QDT_FCHBAProduct",
    "QDT_FCHBALocation",          "QDT_FCHBASoftwareIdentityDrv", "QDT_FCHBAFirmwareIdentityFW",
    "QDT_FCHBAFirmwareIdentityBIOS", "QDT_FCHBAFCPort",           "QDT_FCHBAFCPortStatistics",
    "QDT_FCHBALogicalPortGroup",  "QDT_FCHBAGroupSystemSpecificCollection", "QDT_FCHBASCSIProtocolEndpoint",
    "QDT_FCHBASCSIProtocolController",
};

const char* const AssociationClasses[] = {
    "QDT_FCHBAComputerSystemPortController", "QDT_FCHBAPhysicalPackagePortController",
    "QDT_FCHBAProductPhysicalComponent", "QDT_FCHBAPhysicalElementLocation", "QDT_FCHBASystemPackaging",
    "QDT_FCHBAPortControllerFirmwareIdentityBIOS", "QDT_FCHBAPortControllerFirmwareIdentityFW",
    "QDT_FCHBASoftwareIdentityDrvPortController", "QDT_FCHBAComputerSystemSoftwareIdentityDrv",
    "QDT_FCHBAPortControllerFCPort", "QDT_FCHBAComputerSystemFCPort", "QDT_FCHBAFCPortFCPortStatistics",
    "QDT_FCHBAComputerSystemLogicalPortGroup", "QDT_FCHBAFCPortLogicalPortGroup", "QDT_FCHBAGroupHostedCollection",
    "QDT_FCHBAFCPortGroupSystemSpecific", "QDT_FCHBAComputerSystemSCSIProtocolController",
    "QDT_FCHBAFCPortSCSIProtocolEndpoint", "QDT_FCHBASCSIProtocolControllerFCPort",
    "QDT_FCHBASystemServiceAccessPoint", "QDT_FCHBAConcreteIdentity",
};

// Log markers and the providers' log files, made once for the whole run.
[[maybe_unused]] const auto& scratch =
    PluginTestEnvironment::install("qdt-fchba-plugin", PluginTestEnvironment::LogFiles);

// The provider's log, named by the provider before the process id joins its source.
std::string providerLog()
{
    return ProviderLog("QDTFCHBA", ProviderLog::Start).text();
}

// A plug-in directory holding the given plug-ins of the build with their registrations.
class PluginDir : public PluginDirectory {
public:
    enum Load { AsBuilt, Afresh };
    explicit PluginDir(std::vector<std::string> libraries, Load load = AsBuilt)
        : PluginDirectory(BuildPlugins{QDT_PLUGIN_DIR, std::move(libraries), {}, load == Afresh}, "qdt-fchba-plugins")
    {
    }
};

const CimValue* property(const CimInstance& instance, const char* name)
{
    return instance.properties().find(name);
}

std::vector<std::string> texts(const CimInstance& instance, const char* name)
{
    std::vector<std::string> values;
    const CimValue* value = property(instance, name);
    const CimArray* array = value ? value->as<CimArray>() : nullptr;
    for (size_t i = 0; array && i < array->size(); ++i)
        values.push_back(*array->at(i).text());
    return values;
}

TEST(FCHBAOnThisMachine, ServesTheHbaSystemAloneAndAnswersPerformWork)
{
    ASSERT_FALSE(std::filesystem::exists("/sys/class/fc_host")) << "this machine has Fibre Channel adapters";
    // The log file is shared with the other test's copy of the plug-in.
    const ProviderLog sinceThisTest("QDTFCHBA");
    PluginDir plugins({FchbaLibrary}, PluginDir::Afresh);
    Host host;
    ASSERT_TRUE(host.start(plugins.path()));
    ASSERT_THAT(host.errors(), IsEmpty());

    // The registration, without starting the provider.
    const Answer registrations = host.enumerateInstances(parseObjectPath("root/qkz:QDT_AutoStartFCHBA"));
    ASSERT_TRUE(registrations.ok()) << statusText(registrations.status);
    ASSERT_EQ(registrations.instances().size(), 1u);
    const CimInstance& registration = *registrations.instances()[0];
    EXPECT_EQ(*property(registration, "ProviderName")->text(), "QDTFCHBA");
    EXPECT_EQ(*property(registration, "WorkerMethodNameSpace")->text(), "root/qkz");
    for (const auto& [name, value] : {std::pair<const char*, uint16_t>{"WorkerPollInterval", 30},
                                      {"WorkerPollIntervalStagger", 20}}) {
        EXPECT_EQ(property(registration, name)->type(), static_cast<CMPIType>(CMPI_uint16)) << name;
        EXPECT_EQ(property(registration, name)->scalar().uint16, value) << name;
    }
    EXPECT_THAT(sinceThisTest.text(), Not(HasSubstr("cxtor() loading provider")));

    // The HBA system, named by the server's UUID.
    const AlertFixtures::ServerSmBios smbios;
    const Answer systems = host.enumerateInstances(parseObjectPath("root/qkz:QDT_FCHBAComputerSystem"));
    ASSERT_TRUE(systems.ok()) << statusText(systems.status);
    ASSERT_EQ(systems.instances().size(), 1u);
    const CimInstance& system = *systems.instances()[0];
    EXPECT_EQ(*property(system, "Name")->text(), AlertFixtures::SystemUuid);
    EXPECT_THAT(texts(system, "StatusDescriptions"), ::testing::ElementsAre("Unknown"));
    EXPECT_THAT(providerLog(), HasSubstr("[QDTFCHBA:" + std::to_string(getpid()) + "][Info] cxtor() loading provider"));

    for (const char* className : ElementClasses) {
        const Answer none = host.enumerateInstances(parseObjectPath(std::string("root/qkz:") + className));
        EXPECT_TRUE(none.ok()) << className << ": " << statusText(none.status);
        EXPECT_THAT(none.instances(), IsEmpty()) << className;
    }
    for (const char* className : AssociationClasses) {
        const Answer none = host.enumerateInstances(parseObjectPath(std::string("root/qkz:") + className));
        EXPECT_TRUE(none.ok()) << className << ": " << statusText(none.status);
        EXPECT_THAT(none.providerFailures, IsEmpty()) << className;
        EXPECT_THAT(none.instances(), IsEmpty()) << className;
    }

    const Answer work =
        host.invokeMethod(parseObjectPath("root/qkz:QDT_AutoStartFCHBA.ProviderName=\"QDTFCHBA\""), "PerformWork");
    ASSERT_TRUE(work.ok()) << statusText(work.status);
    EXPECT_EQ(work.items.at(0).type(), static_cast<CMPIType>(CMPI_uint32));
    EXPECT_EQ(work.items.at(0).scalar().uint32, 0u);
    host.stop();
}

TEST(FCHBABesideTheExecutive, ExecutiveListsTheWorker)
{
    PluginDir plugins({FchbaLibrary, ExecutiveLibrary});
    Host host;
    ASSERT_TRUE(host.start(plugins.path()));
    std::vector<std::string> workers;
    {
        // The executive's scheduler starts with indications and finds the worker on its first tick.
        IndicationCapture capture(host);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (workers.empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const Answer status = host.enumerateInstances(parseObjectPath("root/qkz:QDT_ExecutiveStatus"));
            if (status.instances().size() == 1)
                workers = texts(*status.instances()[0], "WorkerProviderName");
        }
    }
    host.stop();
    EXPECT_THAT(workers, Contains("QDTFCHBA"));
}

}  // namespace
