// The Ethernet port class over ports built in the test: the served instance,
// the status it reports around the checks, and the alerts a status change
// calls for. The port's refresh is the test's own, so that any status can be
// read; one test refreshes from a fixture host as production does, and one
// sends a check's alerts through the alert sender over the small CIMOM.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EthernetClassTesting.h"
#include "EthernetFixtureHost.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "QDT_EthernetPort.h"
#include "SimulatedBmc.h"
#include "testing/MachineType.h"
#include "testing/WorkerTestHost.h"

using namespace EthernetClassTesting;
using QDT::EthernetAlert;
using QDT::QDT_EthernetPort;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// An I/O slot: kind 5, slot 3.
const physloc_t SlotLocation = {{0x05, 0x00, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
// Both are checked verbatim in alerts: the part number as HWPartNumber and the link message as the
// alert's user comment.
const char* const PartNumber = "AB123-456";
const char* const LinkMessage = "e1000e: eth1 NIC Link is Down";

// Wall-clock seconds, the scale TimeOfLastStateChange is compared against once divided down from
// its binary format.
std::time_t now()
{
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

// Port 2 of its adapter, linked.
EthernetPort fullPort()
{
    // Every field the instance shows is set, so the full case can check each property. The status
    // starts OK, and portAt or the refresh hook overrides it.
    EthernetPort port;
    port.setPortPciProductStr("NC382i Dual Port Multifunction Gigabit Server Adapter");
    port.setPermanentAddress("00:1A:4B:CC:DD:EE");
    port.addNetworkAddress("00:1a:4b:cc:dd:ee");
    // Cast from a raw number so the test shows it passes through unchanged as PortType.
    port.setPortType(static_cast<EthPortTypeEnum>(52));
    port.setPortLinkType(ethPortLinkEthernet);
    port.setPortNumber(2);
    port.setVirtualPortNumber(1);
    port.setPortSupportedSpeed(1000000000);
    // Speed is set below the supported speed so that MaxSpeed and Speed are told apart in the
    // instance.
    port.setPortSpeed(100000000);
    // The one frame size feeds both MTU properties, supported and active.
    port.setPortMaxFrameSize(9000);
    port.setFullDuplex(true);
    port.setAutoSense(false);
    // Three capabilities with one enabled; in the instance the third one's description comes out
    // as Unknown.
    port.addCapabilities(ethPortCapabilityAlertOnLan);
    port.addCapabilities(ethPortCapabilityWakeOnLan);
    port.addCapabilities(ethPortCapabilityFailOver);
    port.addEnabledCapabilities(ethPortCapabilityWakeOnLan);
    port.setPortLinkMessage(LinkMessage);
    port.setPortStatus(QDT::OpStatusOK);
    return port;
}

// Every port it builds counts its refreshes and takes its status from linkStatus, so a test can
// change what the next get or check reads.
class EthernetPortClass : public EthernetClassTest {
protected:
    // The port's status as the next refresh reads it; none: left as it is.
    std::optional<QDT::operationalStatus> linkStatus;
    int refreshes = 0;

    // The hook replaces the host read. With linkStatus unset it only counts, leaving the copy's
    // status as constructed.
    std::unique_ptr<QDT_EthernetPort> portInstance(const EthernetPort& port, int instance = 1, int controller = 1)
    {
        return std::make_unique<QDT_EthernetPort>(log.logger, "root/qkz", instance, controller, SlotLocation,
                                                  PartNumber, port, [this](EthernetPort& copy) {
                                                      ++refreshes;
                                                      if (linkStatus)
                                                          copy.setPortStatus(*linkStatus);
                                                  });
    }
    // A full port whose status at construction, and thus the first status seen, is the given one.
    std::unique_ptr<QDT_EthernetPort> portAt(QDT::operationalStatus status)
    {
        EthernetPort port = fullPort();
        port.setPortStatus(status);
        return portInstance(port);
    }

    // Joins the three status properties into one line so a case compares them in one expectation.
    static std::string reported(const CmpiCpp::CmpiInstance& instance)
    {
        return typedValue(instance, "OperationalStatus") + " " + typedValue(instance, "StatusDescriptions") + " " +
               typedValue(instance, "HealthState");
    }
};

// ---- the served instance ----

TEST_F(EthernetPortClass, PathKeysAndDeviceID)
{
    // Instance number 7 shows up as the DeviceID suffix, so the key is built from the instance
    // number.
    const CmpiCpp::CmpiObjectPath path = portInstance(fullPort(), 7)->getPath();
    EXPECT_EQ(path.getClassName().str(), "QDT_EthernetPort");
    EXPECT_EQ(path.getNameSpace().str(), "root/qkz");
    EXPECT_EQ(path.getHost().str(), HostName);
    EXPECT_THAT(keyNames(path), ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID"));
    EXPECT_EQ(static_cast<std::string>(path.getKey("DeviceID")), "QKZ:QDT_EthernetPort:7");
    EXPECT_EQ(static_cast<std::string>(path.getKey("SystemName")), HostName);
    EXPECT_EQ(static_cast<std::string>(path.getKey("SystemCreationClassName")), "QDT_ComputerSystem");
}

TEST_F(EthernetPortClass, InstanceOfAFullPortAndOfABarePort)
{
    EthernetPort bare;  // nothing discovered: every fallback
    const struct {
        const char* title;
        EthernetPort port;
        std::vector<std::pair<const char*, std::string>> expected;
    } cases[] = {
        {"full port: colons dropped from the MAC everywhere",
         fullPort(),
         {{"Caption", "string NC382i Dual Port Multifunction Gigabit Server Adapter"},
          {"ElementName", "string NC382i Dual Port Multifunction Gigabit Server Adapter"},
          {"PermanentAddress", "string 001A4BCCDDEE"},
          {"Name", "string 001A4BCCDDEE"},
          {"NetworkAddresses", "string[] {001a4bccddee}"},
          {"PortType", "uint16 52"},
          {"LinkTechnology", "uint16 2"},
          {"PortNumber", "uint16 2"},
          {"VirtualPortNumber", "uint16 1"},
          {"Description", "string Ethernet port 2 on ethernet controller 3"},
          {"MaxSpeed", "uint64 1000000000"},
          {"Speed", "uint64 100000000"},
          {"SupportedMaximumTransmissionUnit", "uint64 9000"},
          {"ActiveMaximumTransmissionUnit", "uint64 9000"},
          {"FullDuplex", "boolean true"},
          {"AutoSense", "boolean false"},
          {"RequestedState", "uint16 12"},
          {"EnabledState", "uint16 5"},
          {"Capabilities", "uint16[] {2, 3, 4}"},
          {"CapabilityDescriptions", "string[] {Alert On LAN, Wake On LAN, Unknown}"},
          {"EnabledCapabilities", "uint16[] {3}"},
          {"OperationalStatus", "uint16[] {2}"},
          {"StatusDescriptions", "string[] {OK}"},
          {"HealthState", "uint16 5"}}},
        {"bare port: caption fallback, no Name, empty lists as one element",
         bare,
         {{"Caption", "string Ethernet Port"},
          {"ElementName", "string Ethernet Port"},
          {"PermanentAddress", "string "},
          {"Name", "absent"},
          {"NetworkAddresses", "string[] {}"},
          {"PortType", "uint16 0"},
          {"LinkTechnology", "uint16 0"},
          {"PortNumber", "uint16 0"},
          {"Description", "string Ethernet port on ethernet controller 3"},
          {"MaxSpeed", "uint64 0"},
          {"Speed", "uint64 0"},
          {"SupportedMaximumTransmissionUnit", "uint64 0"},
          {"ActiveMaximumTransmissionUnit", "uint64 0"},
          {"Capabilities", "uint16[] {0}"},
          {"CapabilityDescriptions", "string[] {Unknown}"},
          {"EnabledCapabilities", "uint16[] {0}"},
          {"OperationalStatus", "uint16[] {0}"},
          {"StatusDescriptions", "string[] {Unknown}"},
          {"HealthState", "uint16 0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Instance 4 on controller 3 keeps the two numbers apart: DeviceID ends in 4, while
        // Description names controller 3.
        const CmpiCpp::CmpiInstance instance = portInstance(c.port, 4, 3)->getInstance();
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(typedValue(instance, name), value) << name;
        EXPECT_EQ(typedValue(instance, "DeviceID"), "string QKZ:QDT_EthernetPort:4");
        EXPECT_EQ(typedValue(instance, "SystemName"), std::string("string ") + HostName);
        // One address, or one empty text for none.
        EXPECT_EQ(static_cast<CmpiCpp::CmpiArray>(instance.getProperty("NetworkAddresses")).getSize(), 1u);
        // No change seen yet: a zero interval.
        EXPECT_EQ(typedValue(instance, "TimeOfLastStateChange"), "dateTime 00000000000000.000000:000");
    }
}

TEST_F(EthernetPortClass, PropertiesInTheirOrder)
{
    const CmpiCpp::CmpiInstance instance = portInstance(fullPort())->getInstance();
    // ElementsAre fails on any reordered, missing or extra property, so the order of the
    // addProperty calls is pinned.
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "SystemName", "SystemCreationClassName", "DeviceID", "Caption",
                            "ElementName", "TimeOfLastStateChange", "PermanentAddress", "Name", "PortType",
                            "LinkTechnology", "PortNumber", "VirtualPortNumber", "Description", "MaxSpeed", "Speed",
                            "SupportedMaximumTransmissionUnit", "ActiveMaximumTransmissionUnit", "FullDuplex",
                            "AutoSense", "RequestedState", "EnabledState", "Capabilities", "CapabilityDescriptions",
                            "EnabledCapabilities", "NetworkAddresses", "HealthState", "OperationalStatus",
                            "StatusDescriptions"));
}

TEST_F(EthernetPortClass, PortSentenceLeavesOutPortNumberZero)
{
    // With 0 the number and its space drop out; 65535 shows the whole 16-bit range printed.
    EXPECT_EQ(QDT_EthernetPort::portSentence(0, 1), "Ethernet port on ethernet controller 1");
    EXPECT_EQ(QDT_EthernetPort::portSentence(2, 1), "Ethernet port 2 on ethernet controller 1");
    EXPECT_EQ(QDT_EthernetPort::portSentence(65535, 12), "Ethernet port 65535 on ethernet controller 12");
}

TEST_F(EthernetPortClass, EveryGetRefreshesThePort)
{
    auto port = portAt(QDT::OpStatusOK);
    port->getInstance();
    port->getInstance();
    // Two gets, two refreshes: nothing is cached between gets.
    EXPECT_EQ(refreshes, 2);
    // With linkStatus unset the refresh keeps the copy's OK (2); setting Dormant makes the very
    // next get report 15.
    EXPECT_EQ(typedValue(port->getInstance(), "OperationalStatus"), "uint16[] {2}");
    linkStatus = QDT::OpStatusDormant;
    EXPECT_EQ(typedValue(port->getInstance(), "OperationalStatus"), "uint16[] {15}");
}

// ---- the reported status ----

TEST_F(EthernetPortClass, DegradedShowsAsErrorBetweenTheFirstGetAndTheCheck)
{
    auto port = portAt(QDT::OpStatusOK);
    EXPECT_EQ(reported(port->getInstance()), "uint16[] {2} string[] {OK} uint16 5");
    linkStatus = QDT::OpStatusDegraded;
    // The first get has ended the first pass, so Degraded read now is shown as Error 6 with
    // HealthState 20, and the recorded status stays OK.
    EXPECT_EQ(reported(port->getInstance()), "uint16[] {6} string[] {Error} uint16 20");
    EXPECT_EQ(port->status(), QDT::OpStatusOK);  // a get changes nothing
    bool visible = false;
    port->manageDynamic(visible, true, true);
    EXPECT_EQ(port->status(), QDT::OpStatusDegraded);
    // Once the check records Degraded as last seen, the same read is no longer a change and shows
    // as Degraded 3, health 10.
    EXPECT_EQ(reported(port->getInstance()), "uint16[] {3} string[] {Degraded} uint16 10");
}

TEST_F(EthernetPortClass, FirstPassReportsTheStatusAsRead)
{
    // Degraded already at the first get, or at the first get after a check.
    auto port = portAt(QDT::OpStatusOK);
    linkStatus = QDT::OpStatusDegraded;
    // This get is the port's first, so it reports Degraded as read and also ends the first pass.
    EXPECT_EQ(reported(port->getInstance()), "uint16[] {3} string[] {Degraded} uint16 10");

    auto checked = portAt(QDT::OpStatusOK);
    bool visible = false;
    linkStatus = QDT::OpStatusOK;
    checked->manageDynamic(visible, true, true);  // no change, but the first pass is over
    linkStatus = QDT::OpStatusDegraded;
    // OK was last seen at the check, so Degraded now differs from it and shows as Error 6.
    EXPECT_EQ(typedValue(checked->getInstance(), "OperationalStatus"), "uint16[] {6}");
}

// ---- the change check ----

TEST_F(EthernetPortClass, AlertsOfEachStatusChange)
{
    const QDT::operationalStatus Unknown = QDT::OpStatusUnknown, OK = QDT::OpStatusOK,
                                 Degraded = QDT::OpStatusDegraded, Error = QDT::OpStatusError,
                                 Dormant = QDT::OpStatusDormant;
    // The rows say which changes alert. Leaving OK for Degraded or Error is a lost event. Reaching
    // Error from Degraded, or Degraded from Unknown, is a failed event. Back to OK from Error or
    // Degraded is restored, and Dormant has its own events each way. Unknown to or from OK raises
    // none and logs both values. The last three rows each turn off one switch.
    const struct {
        QDT::operationalStatus from, to;
        bool monitorPorts, included, indicationsEnabled;
        int event;  // 0: none
        const char* line;
    } cases[] = {
        {OK, Degraded, true, true, true, QDT::EthStatusLostEvent, "Send ethernet port connectivity lost indication"},
        {OK, Error, true, true, true, QDT::EthStatusLostEvent, "Send ethernet port connectivity lost indication"},
        {Degraded, Error, true, true, true, QDT::EthStatusFailedEvent, "Send ethernet port failed indication"},
        {Unknown, Degraded, true, true, true, QDT::EthStatusFailedEvent, "Send ethernet port failed indication"},
        {Error, OK, true, true, true, QDT::EthStatusRestoredEvent, "Send ethernet port connectivity restored"},
        {Degraded, OK, true, true, true, QDT::EthStatusRestoredEvent, "Send ethernet port connectivity restored"},
        {Dormant, OK, true, true, true, QDT::EthDormantRestoredEvent, "Send ethernet port activated indication"},
        {OK, Dormant, true, true, true, QDT::EthDormantEvent, "Send ethernet port deactivated indication"},
        {Unknown, OK, true, true, true, 0, "Unknown indication type status(2)  _status(0)"},
        {OK, Unknown, true, true, true, 0, "Unknown indication type status(0)  _status(2)"},
        {OK, Degraded, false, true, true, 0,
         "EthEventSettings MonitorPorst is 0; Port Status filter Included prop is 1. No Indications sent."},
        {OK, Degraded, true, false, true, 0,
         "EthEventSettings MonitorPorst is 1; Port Status filter Included prop is 0. No Indications sent."},
        {OK, Degraded, true, true, false, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + ", monitor " +
                     std::to_string(c.monitorPorts) + ", included " + std::to_string(c.included) + ", enabled " +
                     std::to_string(c.indicationsEnabled));
        // A log per case, so each row's expected line is counted once, untouched by other rows.
        CapturedLog caseLog;
        EthernetPort data = fullPort();
        data.setPortStatus(c.from);
        QDT_EthernetPort port(caseLog.logger, "root/qkz", 1, 1, SlotLocation, PartNumber, data,
                              [&](EthernetPort& copy) { copy.setPortStatus(c.to); });
        // Set before the check, which decides on the flag while it runs.
        port.setIncluded(c.included);

        bool visible = false;
        // Reading the clock before and after the check bounds the recorded change time.
        const std::time_t before = now();
        const std::vector<EthernetAlert> alerts = port.manageDynamic(visible, c.indicationsEnabled, c.monitorPorts);
        const std::time_t after = now();

        EXPECT_TRUE(visible);
        // A check returns at most one alert, so the whole vector is compared.
        EXPECT_EQ(eventsOf(alerts), c.event ? std::vector<int>{c.event} : std::vector<int>{});
        if (c.line) {
            EXPECT_EQ(count(caseLog.text(), c.line), 1u) << caseLog.text();
        } else {
            EXPECT_THAT(caseLog.text(), Not(HasSubstr("No Indications sent.")));
        }
        if (!alerts.empty()) {
            const EthernetAlert& alert = alerts[0];
            // Each alert carries the port's own path as alerting element, its port sentence as
            // detail, and the location, part number and link message given at construction. The
            // location is compared byte for byte.
            EXPECT_EQ(alert.alertingElement, port.getPath().str());
            EXPECT_EQ(alert.detail, "Ethernet port 2 on ethernet controller 1");
            EXPECT_EQ(alert.subCategory, QDT::EthPortSubCategory);
            EXPECT_EQ(std::memcmp(&alert.location, &SlotLocation, sizeof SlotLocation), 0);
            EXPECT_EQ(alert.partNumber, PartNumber);
            EXPECT_EQ(alert.userComment, LinkMessage);
        }
        // The change is recorded with the time of the check, alert or not.
        EXPECT_EQ(port.status(), c.to);
        // A recorded change is an absolute time, not the zero interval of an unset one; dividing
        // its binary format by 1000000 gives seconds to check against the bracket.
        const CmpiCpp::CmpiDateTime changed = port.getInstance().getProperty("TimeOfLastStateChange");
        EXPECT_FALSE(changed.isInterval());
        const std::time_t seconds = static_cast<std::time_t>(changed.getBinaryFormat() / 1000000);
        EXPECT_GE(seconds, before);
        EXPECT_LE(seconds, after);
    }
}

TEST_F(EthernetPortClass, NoChangeNoAlertAndTheTimeStaysUnset)
{
    auto port = portAt(QDT::OpStatusDegraded);  // down already at start: nothing until it changes
    bool visible = false;
    linkStatus = QDT::OpStatusDegraded;
    // The same status read as at construction: no alert, yet the check logs old and new status 3
    // and still sets visible.
    EXPECT_THAT(port->manageDynamic(visible, true, true), IsEmpty());
    EXPECT_TRUE(visible);
    EXPECT_THAT(log.text(), HasSubstr("old status: 3"));
    EXPECT_THAT(log.text(), HasSubstr("new status: 3"));
    // With no change seen, TimeOfLastStateChange stays the zero interval.
    EXPECT_EQ(typedValue(port->getInstance(), "TimeOfLastStateChange"), "dateTime 00000000000000.000000:000");

    // A change absorbed while alerts are off raises nothing later.
    linkStatus = QDT::OpStatusOK;
    // indicationsEnabled false only withholds the alert; the status still moves to OK here, so the
    // enabled check after it compares OK with OK.
    EXPECT_THAT(port->manageDynamic(visible, false, true), IsEmpty());
    EXPECT_THAT(port->manageDynamic(visible, true, true), IsEmpty());
    EXPECT_EQ(port->status(), QDT::OpStatusOK);
}

// The production refresh: ethtool's link read through the fixture host's runner.
TEST_F(EthernetPortClass, RefreshFromTheHostSeesTheLinkGo)
{
    EthernetTesting::EthernetFixtureHost host;
    EthernetTesting::ScriptedInterface eth1{"eth1", {"192.0.2.10"}};
    host.script(eth1);
    EthernetPort data = fullPort();
    data.setOsDeviceName("eth1");
    // No hook given, so the default refresh reads the port from the scripted host by its OS device
    // name eth1.
    QDT_EthernetPort port(log.logger, "root/qkz", 1, 1, SlotLocation, PartNumber, data);

    bool visible = false;
    // The first check reads the link up, the same OK the port started with, so no alert.
    EXPECT_THAT(port.manageDynamic(visible, true, true), IsEmpty());
    eth1.link = "no";
    // Rescripted with the link down, the next refresh reads Degraded, which from OK is a lost
    // event.
    host.script(eth1);
    EXPECT_THAT(eventsOf(port.manageDynamic(visible, true, true)), ElementsAre(QDT::EthStatusLostEvent));
    EXPECT_EQ(port.status(), QDT::OpStatusDegraded);
}

// ---- sent through the alert sender ----

class EthernetPortAlerts : public ::testing::Test {
protected:
    // Checks a port going from one status to another and sends what the check returns.
    std::vector<Cimom::IndicationCapture::Indication> change(QDT::operationalStatus from, QDT::operationalStatus to)
    {
        EthernetPort data = fullPort();
        data.setPortStatus(from);
        QDT_EthernetPort port(log.logger, "root/qkz", 1, 1, SlotLocation, PartNumber, data,
                              [to](EthernetPort& copy) { copy.setPortStatus(to); });
        bool visible = false;
        const std::vector<EthernetAlert> alerts = port.manageDynamic(visible, true, true);
        // Anything captured before sending is dropped, so the return holds only what this send
        // produced.
        host.capture().takeNew();
        // The check only returns alerts; this separate call delivers them in the request's
        // context.
        QDT::QDT_EthernetIndication(log.logger, "root/qkz").sendIndications(alerts, context);
        return host.capture().takeNew();
    }

    // Members are built in declaration order: markers and cimom exist before host, which is built
    // from both, and context wraps cimContext, which comes before it.
    MachineType machine{std::string("x86_64")};
    BmcSimulation bmc;
    QDT::testing::ScopedMarkerDirectory markers{"ethernet-port"};
    QDT::testing::FixedHostName hostName{HostName};
    Cimom::Host cimom;
    // Started on the marker directory, still empty: no plug-ins.
    QDT::testing::WorkerTestHost host{cimom, markers.path().string()};
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiCpp::CmpiContext context{cimContext.cmpi()};
    CapturedLog log;
};

TEST_F(EthernetPortAlerts, LostLinkCarriesThePortSentenceAndSubCategory)
{
    // OK to Degraded is the lost-link case, expected to send exactly one indication.
    const auto sent = change(QDT::OpStatusOK, QDT::OpStatusDegraded);
    ASSERT_EQ(sent.size(), 1u) << log.text();
    const CmpiCpp::CmpiInstance alert = CmpiCpp::CmpiInstance::borrow(sent[0].instance.cmpi());
    EXPECT_EQ(typedValue(alert, "EventID"), "string 2");
    // The sent indication carries the port sentence in its description, the port path as alerting
    // element, and the part number and link message given at construction.
    EXPECT_EQ(typedValue(alert, "EventSubCategory"), "uint32 11");
    EXPECT_THAT(typedValue(alert, "Description"), HasSubstr("(Ethernet port 2 on ethernet controller 1)"));
    EXPECT_THAT(typedValue(alert, "AlertingManagedElement"), HasSubstr("QKZ:QDT_EthernetPort:1"));
    EXPECT_EQ(typedValue(alert, "HWPartNumber"), std::string("string ") + PartNumber);
    EXPECT_EQ(typedValue(alert, "UserComment"), std::string("string ") + LinkMessage);
}

TEST_F(EthernetPortAlerts, ActivatedPortHasNoEventRecord)
{
    // The check logs the activated alert, yet nothing is sent, and the log instead shows no record
    // for its event ID.
    EXPECT_THAT(change(QDT::OpStatusDormant, QDT::OpStatusOK), IsEmpty());
    EXPECT_EQ(count(log.text(), "Send ethernet port activated indication"), 1u);
    EXPECT_EQ(count(log.text(), "No DB record for EventID: 20"), 1u);
}

}  // namespace
