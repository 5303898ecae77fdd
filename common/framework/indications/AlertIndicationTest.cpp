// Alert indications and the system-identity helpers over the small CIMOM: a
// test plug-in serves the endpoints the alerts read their addresses from and
// sends alerts; SMBIOS fixtures and the simulated BMC stand for the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <sys/utsname.h>
#include <vector>

#include "CIMAlertIndication.h"
#include "CapturedLog.h"
#include "ComputerSystemMRA.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "MakerModels.h"
#include "ObjectArena.h"
#include "QDTConstants.h"
#include "QDTUtil.h"
#include "ScratchDirectory.h"
#include "QKAlertIndication.h"
#include "SimulatedBmc.h"
#include "SystemAdapters.h"
#include "testing/AlertFixtures.h"
#include "testing/NoSystemAdapters.h"

using namespace CmpiCpp;
using namespace AlertFixtures;
using QDT::CIMAlertIndication;
using QDT::QDTUtil;
using QDT::QKAlertIndication;
using QDT::SystemAdapters;
using Names = std::vector<std::string>;

namespace {

// The thirteen properties a plain alert lists, in the order its instance lists them; the maker
// alert's expected lists begin with these.
const Names BaseProperties = {"IndicationIdentifier", "PerceivedSeverity", "IndicationTime",
                              "Description",          "EventID",           "EventTime",
                              "AlertType",            "ProviderName",      "RecommendedActions",
                              "SystemName",           "SystemCreationClassName", "AlertingManagedElement",
                              "AlertingElementFormat"};

// Takes `a` by value, so the caller's list stays as it was; the result is `a` followed by `b`.
Names concat(Names a, const Names& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each search resumes one character past the start of the previous match, so overlapping matches
// count: "aaa" holds "aa" twice.
size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The release of the running kernel, or the empty text if uname fails; the alerts' OSVersion is
// compared with it.
std::string kernelRelease()
{
    struct utsname names;
    return uname(&names) == 0 ? names.release : "";
}

using QDT::testing::noBlade;
using QDT::testing::noComputerSystem;

// A computer-system adapter whose every read fails.
class FailingComputerSystem : public ComputerSystemMRA {
public:
    // Every read returns 1. The helpers treat a non-zero return as a failed read.
    FailingComputerSystem() : ComputerSystemMRA(nullptr) {}
    int getFirstData(bool, ComputerSystemMRADataObject&) override { return 1; }
    int getNextData(bool, ComputerSystemMRADataObject&) override { return 1; }
    int commitSet(ComputerSystemMRADataObject&) override { return 1; }
    int getFirstChassisData(bool, ComputerSystemChassisMRADataObject&) override { return 1; }
    int getNextChassisData(bool, ComputerSystemChassisMRADataObject&) override { return 1; }
    int getFirstBladeData(bool, ComputerSystemChassisMRADataObject&) override { return 1; }
    int getNextBladeData(bool, ComputerSystemChassisMRADataObject&) override { return 1; }
    // The tests of a failing adapter expect the caller's vector unchanged. This {99} must
    // therefore never reach the caller, because the helper stops at the failed read first.
    void getComputerSystemChassisBladeNumArray(std::vector<unsigned int>& numbers) override { numbers = {99}; }
};

// Has the shape of a computer-system factory and gives a new failing adapter on each call.
ComputerSystemMRA* failingComputerSystem(Logger&)
{
    return new FailingComputerSystem;
}

// The adapters' own factories again when it ends.
struct AdapterFactories {
    // The factories stay installed for this object's lifetime.
    AdapterFactories(SystemAdapters::ComputerSystemFactory computerSystem, SystemAdapters::BladeFactory blade)
    {
        SystemAdapters::setFactoriesForTests(computerSystem, blade);
    }
    // Null for both restores the adapters' own factories. This also happens when an expectation in
    // the test failed, so the next test starts from the defaults.
    ~AdapterFactories() { SystemAdapters::setFactoriesForTests(nullptr, nullptr); }
};

// The small CIMOM with the test plug-in, its broker as the framework's, and
// a request under way.
class Alerts : public ::testing::Test {
protected:
    // Starts the small CIMOM on the test plug-in directory. Its broker then becomes the
    // framework's, because QDTUtil builds every path and instance through it.
    Alerts()
    {
        EXPECT_TRUE(cimom.start(QDT_INDICATIONS_TEST_PLUGINS));
        EXPECT_TRUE(cimom.errors().empty());
        // The last store wins, so this broker replaces the one any earlier test set.
        QDTUtil::setBroker(CmpiBroker(Cimom::Host::broker()));
    }
    // Clears the broker again. AlertsWithoutBroker, which has no fixture, relies on finding no
    // broker.
    ~Alerts() override { QDTUtil::setBroker(CmpiBroker()); }

    // The instance of an alert built with the given setters (none by default).
    CmpiInstance build(const std::function<void(QKAlertIndication&)>& set = {})
    {
        // The class, namespace and severity 5 are the same for every build. The setters run before
        // getInstance, so the instance reflects them.
        QKAlertIndication alert(log.logger, "QDT_FanIndication", QDT::ProviderNameSpace, 5);
        if (set)
            set(alert);
        return alert.getInstance();
    }

    // Calls the test plug-in's SetFailing method. The endpoint query made by setNetworkIPAddress
    // then fails, or works again when `failing` is false.
    void setEndpointsFailing(bool failing)
    {
        Cimom::CimArgs in;
        in.set("Failing", Cimom::CimValue::boolean(failing));
        const Cimom::Answer answer =
            cimom.invokeMethod(Cimom::CimObjectPath("root/qkz", "QDT_TestIPProtocolEndpoint"), "SetFailing", in);
        EXPECT_TRUE(answer.ok()) << answer.status.message;
    }

    // The members are built in this order and destroyed in reverse. The request and its context
    // therefore end before the CIMOM does.
    Cimom::Host cimom;
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    // Valid because cimContext is declared, and so built, before it.
    CmpiContext context{cimContext.cmpi()};
    // Captures the logger's output; the tests search its text.
    CapturedLog log;
};

// ---- Base classes ----

TEST_F(Alerts, AnAlertLeftAtItsDefaultsListsTheThirteenPropertiesInOrder)
{
    // A severity above 65535 shows how the value is narrowed to uint16.
    CIMAlertIndication alert(log.logger, "QDT_FanIndication", "root/qkz", 65541);
    const CmpiInstance instance = alert.getInstance();
    EXPECT_EQ(propertyNames(instance), BaseProperties);
    // The identifier is "QDT:", the class, ":" and the alert's own id.
    const std::string id = "QDT:QDT_FanIndication:" + std::to_string(alert.getId());
    const std::pair<const char*, std::string> expected[] = {
        {"IndicationIdentifier", "string " + id},
        {"PerceivedSeverity", "uint16 5"},  // 65541: the low 16 bits
        {"Description", "string unknown"},
        {"EventID", "string 0"},
        {"AlertType", "uint16 1"},
        {"ProviderName", "string unknown"},
        {"RecommendedActions", "string[] {none}"},
        {"SystemName", "string " + QDTUtil::getHostName()},
        {"SystemCreationClassName", "string unknown"},
        {"AlertingManagedElement", "string "},
        {"AlertingElementFormat", "uint16 0"},
    };
    // Every property but the two times is compared as typed text. The times are checked only by
    // type, because their values depend on the clock.
    for (const auto& [name, value] : expected)
        EXPECT_EQ(typedValue(instance, name), value) << name;
    EXPECT_EQ(CmpiData::typeToString(instance.getProperty("IndicationTime").getType()), "dateTime");
    EXPECT_EQ(CmpiData::typeToString(instance.getProperty("EventTime").getType()), "dateTime");

    const CmpiObjectPath path = instance.getPath();
    EXPECT_EQ(path.getClassName().str(), "QDT_FanIndication");
    EXPECT_EQ(path.getNameSpace().str(), "root/qkz");
    EXPECT_EQ(path.getHost().str(), QDTUtil::getHostName());
    // An indication's path has no keys.
    EXPECT_EQ(path.getKeyCount(), 0u);

    const std::string text = log.text();
    // The base class's constructor logs before the alert's own.
    const size_t cxtor = text.find("[Info] CIMIndication cxtor()");
    EXPECT_NE(cxtor, std::string::npos) << text;
    EXPECT_GT(text.find("[Info] CIMAlertIndication cxtor()"), cxtor);
    EXPECT_NE(text.find("[Info] CIMIndication.addProperties()"), std::string::npos);
    EXPECT_NE(text.find("[Info] CIMAlertIndication.addProperties()"), std::string::npos);
}

TEST_F(Alerts, SettersAreSentAsTheyStandAndEachInstanceKeepsTheIdentifier)
{
    CIMAlertIndication alert(log.logger, "QDT_CPUIndication", "root/qkz", 7);
    alert.setDescription("Processor failed");
    alert.setEventID("12");
    // 65539 becomes uint16 3, as 65541 became 5: 65539 − 65536 = 3.
    alert.setAlertType(65539);
    alert.setProviderName("QDT_CPUProvider");
    alert.setRecommendedActions("");
    alert.setSystemCreationClassName("QDT_ComputerSystem");
    alert.setAlertingManagedElement("QDT_Processor.DeviceID=\"0\"");
    alert.setAlertingElementFormat(2);
    // Two instances of one alert are built to show that the identifier belongs to the alert, not
    // to each getInstance call.
    const CmpiInstance first = alert.getInstance();
    const CmpiInstance second = alert.getInstance();
    for (const CmpiInstance* instance : {&first, &second}) {
        EXPECT_EQ(propertyNames(*instance), BaseProperties);
        EXPECT_EQ(typedValue(*instance, "IndicationIdentifier"),
                  "string QDT:QDT_CPUIndication:" + std::to_string(alert.getId()));
        EXPECT_EQ(typedValue(*instance, "PerceivedSeverity"), "uint16 7");
        EXPECT_EQ(typedValue(*instance, "Description"), "string Processor failed");
        EXPECT_EQ(typedValue(*instance, "EventID"), "string 12");
        EXPECT_EQ(typedValue(*instance, "AlertType"), "uint16 3");
        EXPECT_EQ(typedValue(*instance, "RecommendedActions"), "string[] {}");  // one element, empty
        EXPECT_EQ(instance->getProperty("RecommendedActions").operator CmpiArray().getSize(), 1u);
        EXPECT_EQ(typedValue(*instance, "AlertingManagedElement"), "string QDT_Processor.DeviceID=\"0\"");
        EXPECT_EQ(typedValue(*instance, "AlertingElementFormat"), "uint16 2");
    }
}

TEST_F(Alerts, AFailingHostNameStandsInThePathAndSystemName)
{
    // A source that returns -1 stands for a failing gethostname.
    QDTUtil::setHostNameSourceForTests([](char*, size_t) { return -1; });
    CIMAlertIndication alert(log.logger, "QDT_FanIndication", "root/qkz", 5);
    const CmpiInstance instance = alert.getInstance();
    // Restored straight after building and before any check, so later tests read the real name.
    QDTUtil::setHostNameSourceForTests(nullptr);
    // The path's host and SystemName both come from getHostName, so both carry the fallback text.
    EXPECT_EQ(instance.getPath().getHost().str(), "Host Name Not Defined!");
    EXPECT_EQ(typedValue(instance, "SystemName"), "string Host Name Not Defined!");
}

// No fixture has set a broker here, so creating the instance fails and throws a CmpiStatus.
TEST(AlertsWithoutBroker, BuildingFailsWithAStatus)
{
    CapturedLog log;
    QKAlertIndication alert(log.logger, "QDT_FanIndication", "root/qkz", 5);
    EXPECT_THROW(alert.getInstance(), CmpiStatus);
}

// ---- The maker alert's own properties ----

const Names MakerDefaults = {"Summary", "EventCategory", "ProbableCause", "ProbableCauseDescription",
                             "ProviderVersion"};

// Neither adapter exists. The maker alert then sends its defaults and logs one error for each
// adapter.
TEST_F(Alerts, WithoutAdaptersTheAlertCarriesItsDefaultsAndLogsTwoErrors)
{
    AdapterFactories none(noComputerSystem, noBlade);
    const CmpiInstance instance = build();
    // The maker defaults follow the base properties, and ImpactedDomain comes last.
    EXPECT_EQ(propertyNames(instance), concat(concat(BaseProperties, MakerDefaults), {"ImpactedDomain"}));
    EXPECT_EQ(typedValue(instance, "Summary"), "string unknown");
    EXPECT_EQ(typedValue(instance, "EventCategory"), "uint32 0");
    EXPECT_EQ(typedValue(instance, "ProbableCause"), "uint16 0");
    EXPECT_EQ(typedValue(instance, "ProbableCauseDescription"), "string unknown");
    EXPECT_EQ(typedValue(instance, "ProviderVersion"), "string 3.1.0.32");
    // 4 is the domain sent when no blade enclosure is known; on a blade, 3 is sent.
    EXPECT_EQ(typedValue(instance, "ImpactedDomain"), "uint16 4");
    const std::string text = log.text();
    EXPECT_EQ(count(text, "[Error]"), 2u) << text;
    EXPECT_EQ(count(text, "[Error] failed to _computerSystemMRA::getFirstData()"), 1u) << text;
    EXPECT_EQ(count(text, "[Error] failed to _BladeMRA::getFirstData()"), 1u) << text;
    EXPECT_NE(text.find("[Info] QKAlertIndication cxtor()"), std::string::npos);
    EXPECT_NE(text.find("[Info] QKAlertIndication.addProperties()"), std::string::npos);
}

TEST_F(Alerts, AComputerSystemAdapterThatCannotReadLeavesTheIdentityOutSilently)
{
    // Only the blade adapter is missing. The failing computer-system adapter's reads add no error,
    // and its identity properties are simply not sent.
    AdapterFactories failing(failingComputerSystem, noBlade);
    const CmpiInstance instance = build();
    EXPECT_EQ(propertyNames(instance), concat(concat(BaseProperties, MakerDefaults), {"ImpactedDomain"}));
    EXPECT_EQ(count(log.text(), "[Error]"), 1u) << log.text();  // the blade adapter's only
}

TEST_F(Alerts, MakerPropertiesFollowTheirSetters)
{
    AdapterFactories none(noComputerSystem, noBlade);
    struct Case {
        const char* what;
        std::function<void(QKAlertIndication&)> set;
        std::vector<std::pair<std::string, std::string>> expected;  // property, typed value ("absent")
    };
    const Case cases[] = {
        {"empty texts and sub-category 0 are left out",
         [](QKAlertIndication& a) {
             // Sub-category 0 and the empty texts leave their properties out entirely; they are
             // not sent as empty values.
             a.setEventSubCategory(0);
             // Each setter is called through a pointer to member with the empty text.
             for (auto setter : {&QKAlertIndication::setHWLogicalLocation, &QKAlertIndication::setHWFirmwareVersion,
                                 &QKAlertIndication::setHWManufacturer, &QKAlertIndication::setHWSerialNumber,
                                 &QKAlertIndication::setHWPartNumber, &QKAlertIndication::setDeviceModel,
                                 &QKAlertIndication::setHWPhysicalLocation,
                                 &QKAlertIndication::setHWEncodingPhysicalLocation,
                                 &QKAlertIndication::setDeviceControllerLogicalLocation,
                                 &QKAlertIndication::setUserComment})
                 (a.*setter)("");
         },
         {{"EventSubCategory", "absent"}, {"HWLogicalLocation", "absent"}, {"HWFirmwareVersion", "absent"},
          {"UserComment", "absent"}, {"NetworkAddresses", "absent"}, {"VariableNames", "absent"}}},
        {"event texts and numbers",
         [](QKAlertIndication& a) {
             a.setSummary("Fan failed. Id:");
             // -1 and -2 become uint32 4294967295 and 4294967294 (2^32 − 1 and 2^32 − 2).
             a.setEventCategory(-1);
             a.setEventSubCategory(-2);
             // 65536 + 49 is narrowed to uint16 49.
             a.setProbableCause(65536 + 49);
             a.setProbableCauseDescription("Fan failure");
         },
         {{"Summary", "string Fan failed. Id:"},
          {"EventCategory", "uint32 4294967295"},
          {"EventSubCategory", "uint32 4294967294"},
          {"ProbableCause", "uint16 49"},
          {"ProbableCauseDescription", "string Fan failure"}}},
        {"thresholds",
         [](QKAlertIndication& a) { a.setTemperatureVariables(85, 72.5); },
         {{"VariableNames", "string[] {UpperThresholdCritical, UpperThresholdFatal}"},
          {"VariableTypes", "uint16[] {9, 9}"},
          {"VariableValues", "string[] {85, 72.5}"}}},
        {"hardware texts",
         [](QKAlertIndication& a) {
             a.setHWLogicalLocation("Slot 2");
             // Firmware version and serial number are expected as two-element arrays with an empty
             // second element; the logical locations as one-element arrays.
             a.setHWFirmwareVersion("2.50");
             a.setHWManufacturer("Maker");
             a.setHWSerialNumber("SN-9");
             a.setHWPartNumber("PN-1");
             a.setDeviceModel("Array 5");
             a.setHWPhysicalLocation("Bay 3");
             a.setHWEncodingPhysicalLocation("00020003");
             a.setDeviceControllerLogicalLocation("Controller 1");
             a.setUserComment("checked");
         },
         {{"HWLogicalLocation", "string[] {Slot 2}"},
          {"HWPhysicalLocation", "string Bay 3"},
          {"HWEncodingPhysicalLocation", "string 00020003"},
          {"HWFirmwareVersion", "string[] {2.50, }"},
          {"HWManufacturer", "string Maker"},
          {"HWSerialNumber", "string[] {SN-9, }"},
          {"HWPartNumber", "string PN-1"},
          {"DeviceModel", "string Array 5"},
          {"DeviceControllerLogicalLocation", "string[] {Controller 1}"},
          {"UserComment", "string checked"}}},
        {"an event row's fields, the console's names and no sub-category",
         [](QKAlertIndication& a) {
             // The expected list checks the fields the row sets or leaves out.
             // SystemCreationClassName becomes QDT_ComputerSystem.
             a.setFromEventRow(QDT::IndDBRec("QDT_FanIndication", 4, "QDT_FanProvider", "1204", 6, "Fan 2 failed",
                                             "Fan failed", 3, 7, "Fan title", 5, "", "", 49, "Fan failure",
                                             "Replace the fan"));
         },
         {{"Description", "string Fan 2 failed"},
          {"EventID", "string 1204"},
          {"AlertType", "uint16 5"},
          {"ProviderName", "string QDT_FanProvider"},
          {"RecommendedActions", "string[] {Replace the fan}"},
          {"SystemCreationClassName", "string QDT_ComputerSystem"},
          {"Summary", "string Fan failed"},
          {"EventCategory", "uint32 3"},
          {"ProbableCause", "uint16 49"},
          {"ProbableCauseDescription", "string Fan failure"},
          {"EventSubCategory", "absent"},
          {"PerceivedSeverity", "uint16 5"}}},  // the constructor's, not the row's
        {"provider version and other category change nothing",
         [](QKAlertIndication& a) {
             // Neither setter changes the sent instance: the version stays the default.
             a.setProviderVersion("9.9.9");
             a.setOtherEventCategory("other");
         },
         {{"ProviderVersion", "string 3.1.0.32"}}},
    };
    // The names sent without any setter; every case's order is checked against this.
    const Names untouched = propertyNames(build());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CmpiInstance instance = build(c.set);
        Names added;
        for (const auto& [name, value] : c.expected) {
            EXPECT_EQ(typedValue(instance, name), value) << name;
            // Only names that appear and were not already in the default list count as added.
            // Summary, for example, keeps its place.
            if (value != "absent" && std::find(untouched.begin(), untouched.end(), name) == untouched.end())
                added.push_back(name);
        }
        // What a case sets sits between ProviderVersion and ImpactedDomain, in
        // the order of the cases' lists; the rest is as without setters.
        const Names names = propertyNames(instance);
        // Drops the last default, ImpactedDomain, appends the added names, then ImpactedDomain
        // again. For the thresholds case the list ends ProviderVersion, VariableNames,
        // VariableTypes, VariableValues, ImpactedDomain.
        Names expectedNames(untouched.begin(), untouched.end() - 1);
        expectedNames = concat(concat(expectedNames, added), {"ImpactedDomain"});
        EXPECT_EQ(names, expectedNames);
    }
}

// ---- The server's identity ----

TEST_F(Alerts, TheComputerSystemBlockCarriesTheServersIdentity)
{
    struct Case {
        const char* what;
        std::vector<Structure> smbios;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // Read once for both cases.
    const std::string release = kernelRelease();
    // A serial number of three spaces arrives as the empty text, so it is trimmed and still sent.
    // With a virtual identity, the virtual values become SystemSerialNumber and SystemGUID, and
    // the physical ones move to the arrays SystemVirtualSerialNumber and SystemVirtualUUID.
    const Case cases[] = {
        {"an empty serial number is still sent; empty virtual values are not",
         {bios(), system("Rack Server", "   "), oemStrings("Product ID: 123456-B21")},
         {{"OSType", "uint16 36"},
          {"OSVersion", "string " + release},
          {"SystemFirmwareVersion", "string[] {2009.05.21}"},
          {"SystemSerialNumber", "string "},
          {"SystemProductID", "string 123456-B21"},
          {"SystemModel", "string Model 9"},
          {"SystemGUID", std::string("string ") + SystemUuid}}},
        {"virtual identity",
         {bios(), system("Rack Server", "SN1"), virtualId("VSN", 0x99), oemStrings("Product ID: 123456-B21")},
         {{"OSType", "uint16 36"},
          {"OSVersion", "string " + release},
          {"SystemFirmwareVersion", "string[] {2009.05.21}"},
          {"SystemSerialNumber", "string VSN"},
          {"SystemVirtualSerialNumber", "string[] {SN1}"},
          {"SystemProductID", "string 123456-B21"},
          {"SystemModel", "string Model 9"},
          {"SystemGUID", std::string("string ") + VirtualUuid},
          {"SystemVirtualUUID", std::string("string[] {") + SystemUuid + "}"}}},
    };
    // Without an enclosure the domain stays 4 in both cases.
    BmcSimulation bmc;  // no enclosure
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new root for each case, so one case's records never show in the next. The adapter
        // reads them again at each build.
        SmBiosRoot root;
        root.place(c.smbios);
        const CmpiInstance instance = build();
        // The expected names are exactly the defaults, the case's list in order, and
        // ImpactedDomain. Any property the case does not list, such as the virtual ones in the
        // first case, must be absent.
        Names expectedNames = concat(BaseProperties, MakerDefaults);
        for (const auto& [name, value] : c.expected) {
            EXPECT_EQ(typedValue(instance, name), value) << name;
            expectedNames.push_back(name);
        }
        expectedNames.push_back("ImpactedDomain");
        EXPECT_EQ(propertyNames(instance), expectedNames);
        EXPECT_EQ(typedValue(instance, "ImpactedDomain"), "uint16 4");
    }
    // Both adapters read successfully, so no error is logged at all.
    EXPECT_EQ(log.text().find("[Error]"), std::string::npos) << log.text();
}

TEST_F(Alerts, OnABladeTheEnclosureIsSentAndTheDomainStaysBlade)
{
    SmBiosRoot root;
    root.place({bios(), system("Rack Server", "SN1")});
    BmcSimulation bmc;
    bmc->setEnclosure(enclosureRecord());
    // The adapters' own factories read the placed SMBIOS records and the simulated BMC.
    QKAlertIndication alert(log.logger, "QDT_FanIndication", QDT::ProviderNameSpace, 5);
    const CmpiInstance first = alert.getInstance();
    const std::pair<const char*, const char*> expected[] = {
        {"EnclosureName", "string Enclosure North"}, {"RackName", "string Rack 12"},
        {"RackUUID", "string RACK-UID-12"},           {"BladeName", "string blade-7"},
        {"BladeBay", "string 7"},                     {"ImpactedDomain", "uint16 3"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(typedValue(first, name), value) << name;
    const Names names = propertyNames(first);
    // Guards the iterator arithmetic below, which needs at least six names.
    ASSERT_GE(names.size(), 6u);
    // The five enclosure properties come right before ImpactedDomain, which is last.
    EXPECT_EQ(Names(names.end() - 6, names.end()),
              (Names{"EnclosureName", "RackName", "RackUUID", "BladeName", "BladeBay", "ImpactedDomain"}));

    // The enclosure can no longer be read: nothing of it is sent, the domain stays.
    bmc->clearEnclosure();
    // The same alert is built again and reads the enclosure anew, so the cleared enclosure shows
    // at once.
    const CmpiInstance second = alert.getInstance();
    for (const char* name : {"EnclosureName", "RackName", "RackUUID", "BladeName", "BladeBay"})
        EXPECT_EQ(typedValue(second, name), "absent") << name;
    EXPECT_EQ(typedValue(second, "ImpactedDomain"), "uint16 3");
}

// ---- Network addresses ----

TEST_F(Alerts, NetworkAddressesComeFromTheEndpointsAndAFailedQueryEmptiesThem)
{
    AdapterFactories none(noComputerSystem, noBlade);
    QKAlertIndication alert(log.logger, "QDT_FanIndication", QDT::ProviderNameSpace, 5);
    // Queries the endpoints through the context and keeps the addresses on the alert; getInstance
    // sends what is kept.
    alert.setNetworkIPAddress(context);
    const CmpiInstance found = alert.getInstance();
    EXPECT_EQ(typedValue(found, "NetworkAddresses"), "string[] {192.0.2.7, 2001:db8::7}");
    const Names names = propertyNames(found);
    // The addresses sit right after ProviderVersion, the last maker default.
    EXPECT_EQ(std::find(names.begin(), names.end(), "NetworkAddresses") - names.begin(),
              static_cast<long>(BaseProperties.size() + MakerDefaults.size()));

    // The query fails only for this second call, then the plug-in is reset. The failure empties
    // the addresses kept by the first call.
    setEndpointsFailing(true);
    alert.setNetworkIPAddress(context);
    setEndpointsFailing(false);
    EXPECT_EQ(typedValue(alert.getInstance(), "NetworkAddresses"), "absent");
    EXPECT_NE(log.text().find("[Error] setNetworkIPAddress: caught CmpiStatus exception: "), std::string::npos)
        << log.text();
}

// ---- Delivery ----

TEST_F(Alerts, DeliverSendsTheInstanceWithTheSendersOwnPropertiesIntoTheAlertsNamespace)
{
    AdapterFactories none(noComputerSystem, noBlade);
    // The capture starts before the deliveries, so both are caught.
    Cimom::IndicationCapture capture(cimom);
    QKAlertIndication alert(log.logger, "QDT_FanIndication", QDT::ProviderNameSpace, 5);
    // The callback adds UserComment to this instance before it is sent.
    EXPECT_TRUE(alert.deliver(context, [](CmpiInstance& instance) { instance.addProperty("UserComment", "added"); }));
    EXPECT_TRUE(alert.deliver(context));
    // Waits up to ten seconds for both deliveries to arrive.
    const auto delivered = capture.waitFor(2, std::chrono::seconds(10));
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].nameSpace, QDT::ProviderNameSpace);
    const CmpiInstance first = CmpiInstance::borrow(delivered[0].instance.cmpi());
    const CmpiInstance second = CmpiInstance::borrow(delivered[1].instance.cmpi());
    // The first instance has the second's properties plus UserComment at the end. The callback's
    // property therefore was not kept on the alert for the next delivery.
    EXPECT_EQ(propertyNames(first), concat(propertyNames(second), {"UserComment"}));
    EXPECT_EQ(typedValue(first, "UserComment"), "string added");
    EXPECT_EQ(count(log.text(), "indication send failure"), 0u) << log.text();
}

TEST(AlertsWithoutBroker, DeliverLogsTheStatusAndSaysNothingWasSent)
{
    CapturedLog log;
    QKAlertIndication alert(log.logger, "QDT_FanIndication", "root/qkz", 5);
    bool finished = false;
    // With a null context and no broker, deliver returns false, never calls the callback, and logs
    // one error.
    EXPECT_FALSE(alert.deliver(CmpiContext(nullptr), [&](CmpiInstance&) { finished = true; }));
    EXPECT_FALSE(finished);
    EXPECT_EQ(count(log.text(), "[Error] indication send failure: "), 1u) << log.text();
}

TEST(NetworkAddressesWithoutEndpoints, TheMissingProviderIsLoggedAndNoAddressIsSent)
{
    // An empty plug-in directory: the CIMOM starts with no provider registered.
    const ScratchDirectory noPlugins("qdt-no-plugins");
    Cimom::Host cimom;
    ASSERT_TRUE(cimom.start(noPlugins.path()));
    // No fixture here, so the broker is set and cleared by hand.
    QDTUtil::setBroker(CmpiBroker(Cimom::Host::broker()));
    {
        Cimom::RequestScope request;
        Cimom::CimContext cimContext;
        CapturedLog log;
        AdapterFactories none(noComputerSystem, noBlade);
        QKAlertIndication alert(log.logger, "QDT_FanIndication", QDT::ProviderNameSpace, 5);
        alert.setNetworkIPAddress(CmpiContext(cimContext.cmpi()));
        EXPECT_EQ(typedValue(alert.getInstance(), "NetworkAddresses"), "absent");
        EXPECT_NE(log.text().find("setNetworkIPAddress: caught CmpiStatus exception: "), std::string::npos);
        // Nothing registered: the object manager holds no "root/qkz" at all.
        EXPECT_NE(log.text().find("CMPI_RC_ERR_INVALID_NAMESPACE: no namespace root/qkz"), std::string::npos)
            << log.text();
    }
    QDTUtil::setBroker(CmpiBroker());
    cimom.stop();
}

// ---- Sent by a plug-in on this machine ----

TEST_F(Alerts, APluginDeliversAnAlertWithThisMachinesIdentity)
{
    // What the adapters read of this machine, as the alert should carry it.
    ComputerSystemMRADataObject machine(log.logger);
    // Reads this machine through the adapters' own factories, as the plug-in's alert does; a
    // return of 0 means the read worked.
    ASSERT_EQ(std::unique_ptr<ComputerSystemMRA>(computerSystemMRAFactory(log.logger))->getFirstData(false, machine),
              0);
    BladeMRADataObject enclosure(log.logger);
    // The enclosure is read only to decide which domain to expect; the return of that read is not
    // checked.
    std::unique_ptr<BladeMRA>(BladeMRAFactory(log.logger))->getEnclosureData(&enclosure);

    Cimom::IndicationCapture capture(cimom);
    const Cimom::Answer sent =
        cimom.invokeMethod(Cimom::CimObjectPath("root/qkz", "QDT_TestAlertSender"), "SendAlert");
    ASSERT_TRUE(sent.ok()) << sent.status.message;
    const auto delivered = capture.waitFor(1, std::chrono::seconds(10));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].nameSpace, "root/qkz");
    const CmpiInstance alert = CmpiInstance::borrow(delivered[0].instance.cmpi());
    EXPECT_EQ(alert.getClassName().str(), "QDT_TestAlertIndication");

    // Calls one getter of the machine's data and gives its text, ignoring the getter's return.
    auto text = [&](int (ComputerSystemMRADataObject::*getter)(std::string&) const) {
        std::string value;
        (machine.*getter)(value);
        return value;
    };
    EXPECT_EQ(typedValue(alert, "OSType"), "uint16 36");
    EXPECT_EQ(typedValue(alert, "OSVersion"), "string " + kernelRelease());
    EXPECT_EQ(typedValue(alert, "SystemFirmwareVersion"),
              "string[] {" + text(&ComputerSystemMRADataObject::getBiosReleaseDate) + "}");
    EXPECT_EQ(typedValue(alert, "SystemSerialNumber"),
              "string " + text(&ComputerSystemMRADataObject::getSystemSerialNumber));
    EXPECT_EQ(typedValue(alert, "SystemProductID"), "string " + text(&ComputerSystemMRADataObject::getSystemProductID));
    EXPECT_EQ(typedValue(alert, "SystemModel"), "string " + text(&ComputerSystemMRADataObject::getSystemProductName));
    EXPECT_EQ(typedValue(alert, "SystemGUID"), "string " + text(&ComputerSystemMRADataObject::getSystemUUID));
    EXPECT_EQ(typedValue(alert, "NetworkAddresses"), "string[] {192.0.2.7, 2001:db8::7}");
    const char* const bladeProperties[] = {"EnclosureName", "RackName", "RackUUID", "BladeName", "BladeBay"};
    // On a blade only the domain is checked, since the enclosure's values differ from machine to
    // machine.
    if (enclosure.isBlade()) {
        EXPECT_EQ(typedValue(alert, "ImpactedDomain"), "uint16 3");
    } else {
        for (const char* name : bladeProperties)
            EXPECT_EQ(typedValue(alert, name), "absent") << name;
        EXPECT_EQ(typedValue(alert, "ImpactedDomain"), "uint16 4");
    }
    // SendAlert answers with one item, the alert's id as uint64, which ends the identifier.
    ASSERT_EQ(sent.items.size(), 1u);
    EXPECT_EQ(typedValue(alert, "IndicationIdentifier"),
              "string QDT:QDT_TestAlertIndication:" + std::to_string(sent.items[0].scalar().uint64));
}

// ---- System-identity helpers ----

class Helpers : public ::testing::Test {
protected:
    // Each test starts with a simulated BMC and an SMBIOS root that is empty until it places
    // records.
    BmcSimulation bmc;
    SmBiosRoot root;
    CapturedLog log;
};

TEST_F(Helpers, WithoutAReadableServerTheAnswersAreNeutral)
{
    struct Case {
        const char* what;
        SystemAdapters::ComputerSystemFactory factory;  // null: the adapter's own, without SMBIOS
        bool vectorKept;
    };
    const Case cases[] = {
        {"no SMBIOS", nullptr, false},
        {"no adapter", noComputerSystem, true},
        {"the adapter cannot read", failingComputerSystem, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null blade factory keeps the blade adapter's own factory. In the first case the
        // computer-system adapter is the default one too.
        AdapterFactories factories(c.factory, nullptr);
        EXPECT_EQ(QDTUtil::getSystemUUID(log.logger), "");
        EXPECT_FALSE(QDTUtil::isTalvoren(log.logger));
        std::vector<unsigned int> numbers = {5, 6};
        QDTUtil::getComputerSystemChassisBladeNumArray(log.logger, numbers);
        // With no SMBIOS the adapter exists and replaces the content with nothing. With no
        // adapter, or one that cannot read, {5, 6} stays as it was.
        EXPECT_EQ(numbers, c.vectorKept ? (std::vector<unsigned int>{5, 6}) : std::vector<unsigned int>{});
        // 99 is the number FailingComputerSystem's list would give, so false there shows that list
        // is never consulted.
        for (unsigned char number : {0, 7, 99})
            EXPECT_FALSE(QDTUtil::existBladeNum(log.logger, number)) << int(number);
    }
}

TEST_F(Helpers, ATalvorenServerGivesItsUUIDAndBladeNumbers)
{
    // A model text of the Talvoren family, with two chassis records carrying blade numbers 7 and
    // 0.
    root.place({bios(), system(QDT::MakerModels::TalvorenFamilyTexts[0], "SN1"), chassis(0x0300, 7),
                chassis(0x0301, 0)});
    EXPECT_EQ(QDTUtil::getSystemUUID(log.logger), SystemUuid);
    EXPECT_TRUE(QDTUtil::isTalvoren(log.logger));
    std::vector<unsigned int> numbers = {5, 6};
    QDTUtil::getComputerSystemChassisBladeNumArray(log.logger, numbers);
    // {5, 6} is replaced by the records' numbers in record order.
    EXPECT_EQ(numbers, (std::vector<unsigned int>{7, 0}));
    const unsigned char seven = 7;
    EXPECT_TRUE(QDTUtil::existBladeNum(log.logger, seven));
    // Blade number 0 counts as present like any other.
    EXPECT_TRUE(QDTUtil::existBladeNum(log.logger, 0));
    EXPECT_FALSE(QDTUtil::existBladeNum(log.logger, 6));
    // existBladeNum takes its number by reference; this check shows it leaves the number
    // unchanged.
    EXPECT_EQ(seven, 7);
}

TEST_F(Helpers, AnotherServerHasNoBladeNumbers)
{
    // Not a Talvoren model: even with a chassis record holding 7, the blade list is emptied and no
    // number is found.
    root.place({bios(), system("Rack Server", "SN1"), chassis(0x0300, 7)});
    EXPECT_EQ(QDTUtil::getSystemUUID(log.logger), SystemUuid);
    EXPECT_FALSE(QDTUtil::isTalvoren(log.logger));
    std::vector<unsigned int> numbers = {5};
    QDTUtil::getComputerSystemChassisBladeNumArray(log.logger, numbers);
    EXPECT_TRUE(numbers.empty());
    EXPECT_FALSE(QDTUtil::existBladeNum(log.logger, 0));
    EXPECT_FALSE(QDTUtil::existBladeNum(log.logger, 7));
}

}  // namespace
