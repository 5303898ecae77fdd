// Every plug-in that sends alerts, end to end as a management agent meets
// them: the build's plug-ins loaded into the small CIMOM (the array,
// management-processor and SCSI plug-ins over their simulated devices, the
// memory plug-in over a scripted firmware memory service, the Fibre Channel
// plug-in over a card in the HBA API's sysfs tree, the Ethernet plug-in over
// a dual-port card in the same PCI tree and scripted commands, the processor
// plug-in over a simulated server with two processors), a subscriber, the
// heartbeat marker in a private marker directory, and the executive running
// every worker on its schedule, stepped by hand. Each plug-in's heartbeat
// reaches the subscriber with its class and its number, and so does a real
// alert of each plug-in's simulated device: changed between two rounds of
// the workers (through the fixture plug-ins' simulation classes where the
// device lives in the plug-in), or bad from the start where the plug-in
// alerts only on that.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CPUServer.h"
#include "CimText.h"
#include "EthernetServerFixture.h"
#include "FcHbaFixtureHost.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "Logger.h"
#include "MemoryMRA.h"
#include "MemoryMRAPlatform.h"
#include "PhyslocSettings.h"
#include "PluginTestEnvironment.h"
#include "QDTExecutiveProvider.h"
#include "ScriptedResMemory.h"
#include "SteppedTicker.h"

using namespace Cimom;
using ::testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

// Production plug-ins replaced by their fixture (a library beside its registration).
const char* const Fixtures[][2] = {
    {"libQDTOrbalProvider.so", QDT_ORBAL_FIXTURE},
    {"libQDTMPLiteProvider.so", QDT_MPLITE_FIXTURE},
    {"libQDTSCSIHBAProvider.so", QDT_SCSIHBA_FIXTURE},
};
// The executive runs in the test, stepped by hand, instead of from its plug-in.
const char* const ExecutiveLibrary = "libQDTExecutiveProvider.so";

std::string registrationOf(const fs::path& library)
{
    return library.stem().string().substr(3) + ".reg";  // "libX.so" is registered in "X.reg"
}

bool listed(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A registration file that names one of the libraries.
bool namesAny(const fs::path& registration, const std::vector<std::string>& libraries)
{
    std::ifstream in(registration);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& library : libraries)
        if (content.find(library) != std::string::npos)
            return true;
    return false;
}

// The build's plug-ins and registrations, the fixtures in place of the
// production plug-ins they stand for, the executive's left out.
std::vector<fs::path> alertPluginFiles()
{
    std::vector<std::string> replaced{ExecutiveLibrary};
    std::vector<fs::path> files;
    for (const auto& fixture : Fixtures) {
        replaced.push_back(fixture[0]);
        files.emplace_back(fixture[1]);
        files.push_back(fs::path(fixture[1]).parent_path() / registrationOf(fixture[1]));
    }
    for (const auto& entry : fs::directory_iterator(QDT_SYSTEM_PLUGINS)) {
        const bool library = entry.path().extension() == ".so";
        const bool registration = entry.path().extension() == ".reg";
        if ((library && !listed(replaced, entry.path().filename().string())) ||
            (registration && !namesAny(entry.path(), replaced)))
            files.push_back(entry.path());
    }
    return files;
}

using QDT::testing::PluginTestEnvironment;
const QDT::testing::PluginScratch& scratch = PluginTestEnvironment::install(
    "qdt-plugin-alerts", PluginTestEnvironment::PrivateStores | PluginTestEnvironment::NoFirmware, alertPluginFiles());

std::string text(const CimInstance& instance, const char* name)
{
    const CimValue* value = instance.properties().find(name);
    if (!value)
        return "(absent)";
    return value->text() ? *value->text() : valueText(*value);
}

// The number at the end of "QDT:<class>:<number>".
std::string numberOf(const CimInstance& alert)
{
    const std::string identifier = text(alert, "IndicationIdentifier");
    return identifier.substr(identifier.rfind(':') + 1);
}

// The firmware's memory service: one board whose second DIMM it calls degraded.
class ScriptedMemoryService {
public:
    explicit ScriptedMemoryService(const std::string& noFirmware)
    {
        const ResMemTesting::MemoryScript script = ResMemTesting::MemoryScript::oneDegradedDimm();
        memoryMRA_setSmBiosRootForTests(noFirmware);
        memoryMRA_setMachineNameForTests("x86_64");
        memoryMRA_setResMemoryMakerForTests(
            [script](Logger& logger) { return ResMemTesting::makeScriptedResMemory(logger, script); });
    }
    ~ScriptedMemoryService()
    {
        memoryMRA_setResMemoryMakerForTests(nullptr);
        memoryMRA_setMachineNameForTests("");
        memoryMRA_setSmBiosRootForTests("");
    }
    ScriptedMemoryService(const ScriptedMemoryService&) = delete;
    ScriptedMemoryService& operator=(const ScriptedMemoryService&) = delete;
};

// A server with two processors, the second one predicted to fail.
std::vector<CPUTesting::Socket> twoProcessorsOneFailing()
{
    CPUTesting::Socket failing;
    failing.predictedFailure = true;
    return {CPUTesting::Socket(), failing};
}

// One Fibre Channel card, its port online, in the HBA API's sysfs tree.
FcHbaTesting::FcHost fibreChannelCard()
{
    FcHbaTesting::FcHost card;
    card.serialNumber = "SIMFC0";
    return card;
}

class PluginAlerts : public ::testing::Test {
protected:
    void SetUp() override
    {
        fibreChannel.fc.addHost(fibreChannelCard());
        EthernetTesting::buildServer(ethernet);
        processors.place(twoProcessorsOneFailing());
        // The maker's controller, as the Fibre Channel card's host has it.
        processors.controller().setIdentity(0x20, QDT::PhyslocSettings::MakerManufacturerId, 0x0100);
        std::ofstream(scratch.markers / "QDT.heartbeats");  // read by each provider when it is made
        ASSERT_TRUE(host.start(scratch.plugins.string()));
        ASSERT_THAT(host.errors(), IsEmpty());
        capture = std::make_unique<IndicationCapture>(host);
        auto stepped = std::make_unique<ExecutiveTest::SteppedTicker>();
        ticker = stepped.get();
        executive = std::make_unique<QDT::QDTExecutiveProvider>(CmpiCpp::CmpiBroker(Host::broker()), executiveLog,
                                                                std::move(stepped));
    }
    void TearDown() override
    {
        if (executive)
            executive->cleanup(CmpiCpp::CmpiContext(context.cmpi()), true);
        executive.reset();
        capture.reset();
        host.stop();
    }

    // The request a management agent sends when it starts: the scheduler starts.
    void startExecutive()
    {
        CimResult sink;
        CmpiCpp::CmpiObjectPathResult result(sink.cmpi());
        executive->enumInstanceNames(CmpiCpp::CmpiContext(context.cmpi()),
                                     CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(Host::broker()), "interop",
                                                                 "QDT_AutoStartOrvantaInterop"),
                                     result);
    }
    void runTicks(int ticks)
    {
        for (int tick = 0; tick < ticks; ++tick)
            ASSERT_TRUE(ticker->advance(1)) << tick;
    }
    // The Ethernet worker polls on every run instead of every 200 seconds.
    void ethernetPollsAlways()
    {
        const Answer settings = host.enumerateInstances(CimObjectPath("root/qkz", "QDT_EthEventSettings"));
        ASSERT_EQ(settings.instances().size(), 1u) << statusText(settings.status);
        CimInstance changed(*settings.instances()[0]);
        changed.setProperty("PollInterval", CimValue::uint32(0));
        const char* names[] = {"PollInterval", nullptr};
        const Answer modified = host.modifyInstance(changed, names);
        ASSERT_TRUE(modified.ok()) << statusText(modified.status);
    }
    std::vector<CimInstance> alertsOf(const std::string& className) const
    {
        std::vector<CimInstance> alerts;
        for (const IndicationCapture::Indication& each : capture->received()) {
            EXPECT_EQ(each.nameSpace, "root/qkz");
            if (each.instance.path().className() == className)
                alerts.push_back(each.instance);
        }
        return alerts;
    }

    ScriptedMemoryService memoryService{(scratch.root / "no-firmware").string()};
    // Installed before the host starts, removed after it stopped.
    FcHbaTesting::FcHbaFixtureHost fibreChannel;
    // A dual-port card in the same PCI tree, its commands scripted.
    EthernetTesting::EthernetFixtureHost ethernet{fibreChannel.pci};
    // Its firmware tables and simulated BMC are every plug-in's (the memory
    // plug-in reads no tables); its BMC stands in for the card host's.
    CPUTesting::Server processors;
    Host host;
    std::unique_ptr<IndicationCapture> capture;
    RequestScope request;
    CimContext context;
    Logger executiveLog{"QDTExecutive"};
    ExecutiveTest::SteppedTicker* ticker = nullptr;  // owned by the executive
    std::unique_ptr<QDT::QDTExecutiveProvider> executive;
};

// Every worker runs within one interval (30 ticks) of the executive's start.
constexpr int OneRound = 31;

// What the test reaches the simulated devices through.
struct Devices {
    Host& host;
    FcHbaTesting::FcHbaFixtureHost& fibreChannel;
    EthernetTesting::EthernetFixtureHost& ethernet;
};

struct AlertingPlugIn {
    const char* indicationClass;
    // The heartbeat's summary, which ends in "Id:" completed with the alert's
    // number (the SCSI row's has no number).
    const char* heartbeatSummary;
    // What makes the simulated device raise a real alert after the first round, if anything.
    std::function<void(Devices& devices)> raise;
    const char* realEvent;  // the EventID of a real alert, null when none is raised
    const char* realClass = nullptr;  // the real alert's class, when not the heartbeat's
};

// The service reports a memory event: the next run rebuilds and finds the degraded DIMM.
void reportAMemoryEvent(Devices&)
{
    ASSERT_NE(gResMemMRI, nullptr) << "the memory provider has not loaded the service";
    static_cast<ResMemTesting::ScriptedResMemory*>(gResMemMRI)->reportEvents(1);
}

// The card's link goes down: the next run alerts on the port.
void takeTheFibreChannelLinkDown(Devices& devices)
{
    const FcHbaTesting::FcHost card = fibreChannelCard();
    devices.fibreChannel.fc.writeFile(
        "sys/devices/pci0000:00/" + card.pciFunction + "/host0/fc_host/host0/port_state", "Linkdown\n");
}

// The card's first port loses its link: the next poll alerts on the port.
void takeAnEthernetLinkDown(Devices& devices)
{
    EthernetTesting::ScriptedInterface port = EthernetTesting::serverPort(0);
    port.link = "no";
    devices.ethernet.script(port);
}

// A fixture plug-in's hook: its test class's method changes what the simulated device reports.
void simulate(Host& host, const char* simulationClass, const char* method, const CimArgs& in)
{
    const Answer set = host.invokeMethod(CimObjectPath("root/qkz", simulationClass), method, in);
    ASSERT_TRUE(set.ok()) << simulationClass << "." << method << ": " << statusText(set.status);
}

void swapScsiBoardForOneInError(Devices& devices)
{
    CimArgs in;
    in.set("Ioc", CimValue::uint32(0));
    in.set("Status", CimValue::uint32(3));
    in.set("Serial", CimValue::string("SWAPPED0"));
    simulate(devices.host, "QDT_SCSIHBASimulation", "SetController", in);
}

// A Data disk of the first controller's logical drive leaves service.
void failAnArrayDisk(Devices& devices)
{
    CimArgs in;
    in.set("Controller", CimValue::uint32(0));
    in.set("Drive", CimValue::uint32(1));
    simulate(devices.host, "QDT_OrbalSimulation", "FailDisk", in);
}

// The management processors' NIC, disconnected from the start, fails.
void failTheManagementProcessorsNic(Devices& devices)
{
    CimArgs in;
    in.set("Condition", CimValue::uint32(6));  // failed
    simulate(devices.host, "QDT_MPLiteSimulation", "SetNic", in);
}

const AlertingPlugIn AlertingPlugIns[] = {
    {"QDT_BaseServerIndication", "Base Server Heart Beat indication Id:", {}, "1"},  // providers started
    // The server's second processor is predicted to fail from the start.
    {"QDT_CPUIndication", "CPU Heart Beat indication Id:", {}, "3"},
    {"QDT_MemoryIndication", "Memory Heart Beat indication Id:", reportAMemoryEvent, "1"},  // module degraded
    {"QDT_MPIndication", "MP Heart Beat indication Id:", failTheManagementProcessorsNic, "4"},  // status Error
    {"QDT_FCHBAIndication", "FCHBA Heart Beat indication Id:", takeTheFibreChannelLinkDown, "6"},  // link down
    {"QDT_OrbalIndication", "Orbal Heart Beat indication Id:", failAnArrayDisk, "202",  // disk failed
     "QDT_OrbalDiskDriveIndication"},
    {"QDT_EthernetIndication", "Ethernet Heart Beat indication Id:", takeAnEthernetLinkDown, "2"},  // status lost
    {"QDT_SCSIIndication", "SCSI Heart Beat test indication", swapScsiBoardForOneInError, "3"},
};

TEST_F(PluginAlerts, EveryAlertingPlugInsHeartbeatAndRealAlertsReachTheSubscriber)
{
    ethernetPollsAlways();
    startExecutive();
    runTicks(OneRound);
    Devices devices{host, fibreChannel, ethernet};
    for (const AlertingPlugIn& plugIn : AlertingPlugIns)
        if (plugIn.raise)
            plugIn.raise(devices);
    runTicks(OneRound);

    for (const AlertingPlugIn& plugIn : AlertingPlugIns) {
        SCOPED_TRACE(plugIn.indicationClass);
        const std::vector<CimInstance> alerts = alertsOf(plugIn.indicationClass);
        std::vector<std::string> events;
        for (const CimInstance& alert : alerts)
            events.push_back(text(alert, "EventID"));
        const auto heartbeat = std::find(events.begin(), events.end(), "100");
        ASSERT_NE(heartbeat, events.end()) << "no heartbeat";
        const CimInstance& alert = alerts[static_cast<size_t>(heartbeat - events.begin())];
        const std::string summary = plugIn.heartbeatSummary;
        const bool numbered = summary.size() > 3 && summary.compare(summary.size() - 3, 3, "Id:") == 0;
        EXPECT_EQ(text(alert, "Summary"), numbered ? summary + numberOf(alert) : summary);
        if (!plugIn.realEvent)
            continue;
        std::vector<std::string> realEvents;
        for (const CimInstance& real : plugIn.realClass ? alertsOf(plugIn.realClass) : alerts)
            realEvents.push_back(text(real, "EventID"));
        EXPECT_THAT(realEvents, ::testing::Contains(plugIn.realEvent));
    }
}

}  // namespace
