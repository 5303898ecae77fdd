// Simulated alerts over the small CIMOM: the alert built for a catalogued
// event and for one the catalogue lacks, and a plug-in's worker run that
// serves a simulation file on this machine.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <utility>

#include "CapturedLog.h"
#include "FLCAlertIndication.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "QDTUtil.h"
#include "ScratchDirectory.h"
#include "SystemAdapters.h"
#include "testing/AlertFixtures.h"
#include "testing/MachineType.h"
#include "testing/NoSystemAdapters.h"

using namespace CmpiCpp;
using AlertFixtures::typedValue;
using QDT::QDTUtil;
using QDT::SystemAdapters;

namespace {

using Expected = std::vector<std::pair<std::string, std::string>>;

// The encoded physical location given to setLocation and written on the simulation file's first
// line; the two heartbeats must carry it back as HWEncodingPhysicalLocation.
const std::string Code = "01-02-03-04-05-06-07-08";

// What every simulated alert carries whatever its event.
const Expected SimulatedHardware = {
    {"ProviderVersion", "string 3.1.0.32"},
    {"HWFirmwareVersion", "string[] {3.0.1, }"},
    {"HWManufacturer", "string Simulated alert: no hardware involved"},
    {"HWSerialNumber", "string[] {showmethemoney, }"},
    {"DeviceModel", "string Simulated_Indication_V1"},
    {"DeviceControllerLogicalLocation", "string[] {nowhere}"},
    {"HWLogicalLocation", "absent"},
    {"HWPhysicalLocation", "absent"},
    {"HWPartNumber", "absent"},
    {"UserComment", "absent"},
    {"VariableNames", "absent"},
};

// Fan row 100 of either machine set.
const Expected FanHeartBeat = {
    {"PerceivedSeverity", "uint16 2"},
    {"Description", "string Fan Heart Beat test indication"},
    {"EventID", "string 100"},
    {"AlertType", "uint16 5"},
    {"ProviderName", "string QK Cooling"},
    {"RecommendedActions", "string[] {No action is recommended}"},
    {"SystemCreationClassName", "string QDT_ComputerSystem"},
    {"EventCategory", "uint32 1"},
    {"EventSubCategory", "absent"},
    {"ProbableCause", "uint16 1"},
    {"ProbableCauseDescription", "string Fan Heart Beat"},
};

// An expected value of "absent" requires the property to be missing, since typedValue returns that
// text when getProperty throws; streaming the name tags each failure with its property.
void expectProperties(const CmpiInstance& instance, const Expected& expected)
{
    for (const auto& [name, value] : expected)
        EXPECT_EQ(typedValue(instance, name), value) << name;
}

// The fan heartbeat's summary ends in "Id:" completed with the alert's own number.
void expectFanHeartBeatSummary(const CmpiInstance& instance)
{
    // The sequence number is the text after the identifier's last ':', as in "x:42" giving "42";
    // with no colon, rfind's npos plus one wraps to 0 and the whole identifier is compared.
    const std::string identifier = typedValue(instance, "IndicationIdentifier");
    EXPECT_EQ(typedValue(instance, "Summary"),
              "string Fan Heart Beat indication Id:" + identifier.substr(identifier.rfind(':') + 1));
}

// Should uname fail, the release is empty and the OSVersion check expects just "string ".
std::string kernelRelease()
{
    struct utsname names;
    return uname(&names) == 0 ? names.release : "";
}

using QDT::testing::noBlade;
using QDT::testing::noComputerSystem;

// The small CIMOM with the test plug-in, its broker as the framework's, a
// request under way, and a private marker directory for the simulation file.
class SimulatedAlerts : public ::testing::Test {
protected:
    // The host must be started before its broker is handed to QDTUtil, and the private marker
    // directory keeps the simulation file to this test alone.
    SimulatedAlerts()
    {
        EXPECT_TRUE(cimom.start(QDT_INDICATIONS_TEST_PLUGINS));
        QDTUtil::setBroker(CmpiBroker(Cimom::Host::broker()));
        QDTUtil::setMarkerDirectoryForTests(_markers.path());
    }
    // Undoes the constructor's settings and puts back the adapters' own factories, which nulls
    // select, so a later test starts from the defaults.
    ~SimulatedAlerts() override
    {
        QDTUtil::setMarkerDirectoryForTests("");
        QDTUtil::setBroker(CmpiBroker());
        SystemAdapters::setFactoriesForTests(nullptr, nullptr);
    }

    std::string simulationFile() const { return _markers.path("QDT.Simulate"); }

    Cimom::Host cimom;
    Cimom::RequestScope request;
    CapturedLog log;

private:
    // Members are built before the constructor body runs, so _markers.path() is valid there even
    // though it is declared last.
    ScratchDirectory _markers{"qdt-simulated-alerts"};
};

TEST_F(SimulatedAlerts, ACataloguedEventGivesItsRowsTextsWithTheSimulatedHardware)
{
    // The test's adapter factories stand in for the real ones, so getInstance reads no computer
    // system or blade of this machine.
    SystemAdapters::setFactoriesForTests(noComputerSystem, noBlade);
    // Row 100 must give the same texts under both machine types.
    for (const char* machine : {"x86_64", "ia64"}) {
        SCOPED_TRACE(machine);
        MachineType type(machine);
        FLCAlertIndication alert(log.logger, "QDT_FanIndication", 100);
        const CmpiInstance instance = alert.getInstance();
        EXPECT_EQ(instance.getPath().getClassName().str(), "QDT_FanIndication");
        EXPECT_EQ(instance.getPath().getNameSpace().str(), "root/qkz");
        expectProperties(instance, FanHeartBeat);
        expectFanHeartBeatSummary(instance);
        expectProperties(instance, SimulatedHardware);
        // 4 is kept because no blade enclosure was found.
        EXPECT_EQ(typedValue(instance, "ImpactedDomain"), "uint16 4");
    }
    // A row's "%s" takes the location given, "Unknown" before one is.
    MachineType type("x86_64");
    FLCAlertIndication enclosure(log.logger, "QDT_OrbalStorageEnclosureIndication", 7);
    const std::string changed = ") Temperature sensor status has changed to from non-OK to OK.";
    EXPECT_EQ(typedValue(enclosure.getInstance(), "Description"), "string A Storage Enclosure(Unknown" + changed);
    enclosure.setLocation(Code, "Bay 7");
    EXPECT_EQ(typedValue(enclosure.getInstance(), "Description"), "string A Storage Enclosure(Bay 7" + changed);
    // The constructor must log this Info line.
    EXPECT_NE(log.text().find("[Info] FLCAlertIndication cxtor()"), std::string::npos) << log.text();
}

TEST_F(SimulatedAlerts, AnEventTheCatalogueLacksKeepsTheDefaults)
{
    SystemAdapters::setFactoriesForTests(noComputerSystem, noBlade);
    // The values an alert keeps when no row fills it, the header's "unknown" defaults among them.
    const Expected defaults = {
        {"PerceivedSeverity", "uint16 0"},
        {"Description", "string unknown"},
        {"EventID", "string 0"},
        {"AlertType", "uint16 1"},
        {"ProviderName", "string unknown"},
        {"RecommendedActions", "string[] {none}"},
        {"SystemCreationClassName", "string unknown"},
        {"Summary", "string unknown"},
        {"EventCategory", "uint32 0"},
        {"ProbableCause", "uint16 0"},
        {"ProbableCauseDescription", "string unknown"},
    };
    MachineType type("x86_64");
    // Each pair names an event the catalogue has no row for; every one must give the same
    // defaults.
    const std::pair<const char*, int> unknown[] = {
        {"QDT_FanIndication", 7}, {"QDT_SASIndication", 1}, {"QK_Cooling", 1}, {"", 0}};
    for (const auto& [indicationClass, eventID] : unknown) {
        SCOPED_TRACE(std::string(indicationClass) + " " + std::to_string(eventID));
        FLCAlertIndication alert(log.logger, indicationClass, eventID);
        const CmpiInstance instance = alert.getInstance();
        expectProperties(instance, defaults);
        expectProperties(instance, SimulatedHardware);
    }
}

TEST_F(SimulatedAlerts, AWorkerRunDeliversTheAlertsOfTheSimulationFile)
{
    // Two fan heart beats and a failed fan; the unknown event stops the
    // check, so the line after it is not sent.
    std::ofstream(simulationFile()) << "QDT_FanIndication 100 2 " << Code << "\n"
                                    << "QDT_FanIndication 3 1 short\n"
                                    << "QDT_FanIndication 7 1\n"
                                    << "QDT_FanIndication 1 1\n";
    // Gives the file to root (uid and gid 0); this needs rights to change ownership, and the test
    // stops if the call fails.
    ASSERT_EQ(chown(simulationFile().c_str(), 0, 0), 0);

    // The capture is set up before the method is invoked, so no delivery is missed.
    Cimom::IndicationCapture capture(cimom);
    const Cimom::Answer answer =
        cimom.invokeMethod(Cimom::CimObjectPath("root/qkz", "QDT_TestSimulatedAlerts"), "PerformWork");
    ASSERT_TRUE(answer.ok()) << answer.status.message;
    ASSERT_EQ(answer.items.size(), 1u);
    // 3 comes from the file: line one sends event 100 twice, line two sends event 3 once (2 + 1),
    // and event 7 stops the check before line four.
    EXPECT_EQ(answer.items[0].scalar().uint32, 3u);
    struct stat info;
    // lstat failing shows the worker removed the file after serving it.
    EXPECT_NE(lstat(simulationFile().c_str(), &info), 0) << "the file is deleted";

    // Waits for the three deliveries for at most ten seconds.
    const auto delivered = capture.waitFor(3, std::chrono::seconds(10));
    ASSERT_EQ(delivered.size(), 3u);
    const std::string release = kernelRelease();
    for (size_t i = 0; i < delivered.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(delivered[i].nameSpace, "root/qkz");
        // A view of the instance held in delivered, which outlives this loop.
        const CmpiInstance alert = CmpiInstance::borrow(delivered[i].instance.cmpi());
        EXPECT_EQ(alert.getClassName().str(), "QDT_FanIndication");
        expectProperties(alert, SimulatedHardware);
        EXPECT_EQ(typedValue(alert, "OSVersion"), "string " + release);
        // The addresses the small CIMOM lists for the endpoint look-up.
        EXPECT_EQ(typedValue(alert, "NetworkAddresses"), "string[] {192.0.2.7, 2001:db8::7}");
    }
    // The first two deliveries are the heartbeats, in the order the file gives them.
    for (size_t i = 0; i < 2; ++i) {
        const CmpiInstance alert = CmpiInstance::borrow(delivered[i].instance.cmpi());
        expectProperties(alert, FanHeartBeat);
        expectFanHeartBeatSummary(alert);
        EXPECT_EQ(typedValue(alert, "HWEncodingPhysicalLocation"), "string " + Code);
    }
    // The third comes from event 3; its encoded location is not the file's "short" text.
    const CmpiInstance failed = CmpiInstance::borrow(delivered[2].instance.cmpi());
    expectProperties(failed, {{"Description", "string A fan has failed. Fan "},
                              {"Summary", "string Fan failed"},
                              {"PerceivedSeverity", "uint16 5"},
                              {"ProbableCause", "uint16 94"},
                              {"HWEncodingPhysicalLocation", "string 02-00-FF-01-01-FF-0B-74"}});

    // The request was served once.
    const Cimom::Answer again =
        cimom.invokeMethod(Cimom::CimObjectPath("root/qkz", "QDT_TestSimulatedAlerts"), "PerformWork");
    // The second run finds no simulation file and reports 0 alerts.
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.items[0].scalar().uint32, 0u);
}

}  // namespace
