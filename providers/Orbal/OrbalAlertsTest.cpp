// The array alerts over the small CIMOM, which captures what is delivered:
// the four senders, the controller and element rules on controllers whose
// snapshots the test sets, the change detector, and delivery after the
// provider mutex is released.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "OrbalAlertRules.h"
#include "OrbalRecordBuilders.h"
#include "QDT_OLArrayController.h"
#include "SimulatedBmc.h"
#include "testing/AlertFixtures.h"
#include "testing/AlertTestCimom.h"
#include "testing/MachineType.h"
#include "testing/WorkerTestHost.h"

using AlertFixtures::typedValue;
using CmpiCpp::CmpiInstance;
using namespace QDT;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Given as the alerting element in every value set below, and compared against where a sender
// keeps it.
const char* const ElementPath = "//host/root/qkz:QDT_OLDiskDrive.DeviceID=\"X-1\"";

// The small CIMOM; refuses deliveries while told to, and runs onDeliver
// (a subscriber calling back into the plug-in) before it takes one.
class TestCimom : public Cimom::Host {
public:
    // Checked on every delivery; the refused-delivery test sets it and clears it again.
    std::atomic<bool> refuseDeliveries{false};
    std::function<void()> onDeliver;

    Cimom::CimStatus deliverIndication(const Cimom::CimContext& ctx, const char* nameSpace,
                                       const Cimom::CimInstance& indication) override
    {
        // Runs before the refusal check, so a callback happens even for a delivery that is then
        // refused.
        if (onDeliver)
            onDeliver();
        if (refuseDeliveries.load())
            return Cimom::CimStatus(CMPI_RC_ERR_FAILED, "no subscriber takes it");
        // Otherwise the base host takes the alert, and it shows up in the capture.
        return Host::deliverIndication(ctx, nameSpace, indication);
    }
};

size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    // Searching again from at + 1 counts overlapping matches: "aa" in "aaa" is found at 0 and 1,
    // giving 2.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class OrbalAlerts : public ::testing::Test {
protected:
    OrbalAlerts()
    {
        // The directory must exist before the store directory points at it, or makeDataStore has
        // nothing to open.
        std::filesystem::create_directory(storeDirectory());
        setDataStoreDirectoryForTests(storeDirectory());
    }
    // Resets the store directory to the empty path, so no later test opens stores inside this
    // test's scratch directory.
    ~OrbalAlerts() override { setDataStoreDirectoryForTests(""); }

    std::string storeDirectory() const { return (scratch.path() / "stores").string(); }

    // Delivers the alerts and gives those the CIMOM took.
    std::vector<CmpiInstance> deliver(OrbalPreparedAlerts& alerts)
    {
        // The count before delivery lets kept.keep return only the alerts this delivery added.
        const size_t before = host.capture().received().size();
        alerts.deliver(context, log.logger);
        return kept.keep(host.capture(), before);
    }
    template <class Sender, class Values>
    std::vector<CmpiInstance> send(int event, const Values& values)
    {
        OrbalPreparedAlerts alerts;
        // The sender is a temporary that is gone before the list is delivered, so every send also
        // shows that prepared alerts outlive their sender.
        Sender(log.logger, "root/qkz").prepareIndication(event, values, alerts);
        return deliver(alerts);
    }
    static std::vector<std::string> eventsOf(const std::vector<CmpiInstance>& alerts)
    {
        std::vector<std::string> events;
        for (const CmpiInstance& alert : alerts)
            events.push_back(typedValue(alert, "EventID"));
        return events;
    }

    MachineType machine{std::string("x86_64")};
    BmcSimulation bmc;
    // Markers, stores, and the CIMOM's plug-in directory, empty when it starts.
    QDT::testing::ScopedMarkerDirectory scratch{"orbal-alerts"};
    TestCimom cimom;
    QDT::testing::WorkerTestHost host{cimom, scratch.path().string()};
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiCpp::CmpiContext context{cimContext.cmpi()};
    CapturedLog log;
    QDT::testing::KeptAlerts kept;
};

// ---- Senders ----------------------------------------------------------------

QDT_OrbalIndication::Values controllerValues()
{
    QDT_OrbalIndication::Values v;
    // These values come back with each sender's prefix: firmwareVersion "1.62" appears as
    // HWFirmwareVersion "{Orbal Controller:1.62, }".
    v.firmwareVersion = "1.62";
    v.logicalLocation = "P410 in Slot 3";
    v.physicalLocation = "Slot 3";
    v.encodingPhysicalLocation = "85-FF-03-FF-FF-FF-FF-FF";
    v.manufacturer = "Maker";
    v.serialNumber = "P1234";
    v.partNumber = "PN-1";
    v.model = "P410";
    v.failureDescription = "ControllerStateChange";
    v.cacheSizeTotal = 4096;
    v.cacheSerialNumber = "C77";
    v.alertingManagedElement = ElementPath;
    return v;
}

QDT_OrbalDiskDriveIndication::Values diskValues()
{
    QDT_OrbalDiskDriveIndication::Values v;
    v.firmwareRevision = "HPD3";
    v.logicalLocation = "Physical Volume Port: 1I Box: 1 Bay: 4";
    v.physicalLocation = "4";
    v.controllerLogicalLocation = "P410 in Slot 3";
    v.serialNumber = "D-1";
    v.model = "DISK X";
    v.driveInterface = 3;
    v.lastFailureDescription = "Timeout(0x07)";
    v.userComment = "Timeout(0x07)";
    v.failureDescription = "DiskDriveStatusChange";
    v.alertingManagedElement = ElementPath;
    v.enclosureProductID = "MSA60";
    return v;
}

TEST_F(OrbalAlerts, EachSenderFillsItsFields)
{
    struct Case {
        const char* what;
        std::vector<CmpiInstance> sent;
        std::vector<std::pair<const char*, std::string>> expected;
    };
    // In order: logical location, previous status {2}, current status {3, 0x8004}, correlated
    // identifiers, failure description and element; 0x8004 is expected back as 32772.
    QDT_OrbalStorageVolumeIndication::Values volume{"Logical Volume 1 (RAID 5)", {2}, {3, 0x8004},
                                                    {"QDT:QDT_OrbalDiskDriveIndication:17"},
                                                    "StorageVolumeStateChange", ElementPath};
    QDT_OrbalStorageEnclosureIndication::Values enclosure{"Port: 1E Box: 1", "E9", "MSA60", ElementPath};
    // All four alerts are sent while the array is built, before any check. The event numbers show
    // each sender's offset: controller 2 gives "2", disk 5 gives "205", volume 3 gives "103",
    // enclosure 6 gives "306".
    const Case cases[] = {
        {"controller", send<QDT_OrbalIndication>(2, controllerValues()),
         {{"PerceivedSeverity", "uint16 5"},
          {"EventID", "string 2"},
          {"ProviderName", "string QK Orbal"},
          {"SystemCreationClassName", "string QDT_ComputerSystem"},
          {"Summary", "string Controller status Error"},
          {"AlertingManagedElement", std::string("string ") + ElementPath},
          {"AlertingElementFormat", "uint16 2"},
          {"HWLogicalLocation", "string[] {P410 in Slot 3}"},
          {"HWPhysicalLocation", "string Slot 3"},
          {"HWEncodingPhysicalLocation", "string 85-FF-03-FF-FF-FF-FF-FF"},
          {"HWFirmwareVersion", "string[] {Orbal Controller:1.62, }"},
          {"HWManufacturer", "string Maker"},
          {"HWSerialNumber", "string[] {Orbal Controller:P1234, }"},
          {"HWPartNumber", "string Orbal Controller:PN-1"},
          {"DeviceModel", "string P410"},
          {"VariableNames", "string[] {FailureDescription, CacheSizeTotal, CacheSerialNumber}"},
          {"VariableTypes", "uint16[] {1, 5, 1}"},
          {"VariableValues", "string[] {ControllerStateChange, 4096, C77}"}}},
        {"disk drive", send<QDT_OrbalDiskDriveIndication>(5, diskValues()),
         {{"EventID", "string 205"},
          {"HWLogicalLocation", "string[] {Physical Volume Port: 1I Box: 1 Bay: 4}"},
          {"HWPhysicalLocation", "string 4"},
          {"DeviceControllerLogicalLocation", "string[] {P410 in Slot 3}"},
          {"HWFirmwareVersion", "string[] {Orbal Physical Drive:HPD3, }"},
          {"HWSerialNumber", "string[] {Orbal Physical Disk:D-1, }"},
          {"HWPartNumber", "absent"},
          {"DeviceModel", "string DISK X"},
          {"UserComment", "string Timeout(0x07)"},
          {"VariableNames", "string[] {FailureDescription, DriveInterface, LastFailureDescription}"},
          {"VariableTypes", "uint16[] {1, 4, 1}"},
          {"VariableValues", "string[] {DiskDriveStatusChange, 3, Timeout(0x07)}"},
          {"HWProductID", "string[] {HWProductID[1] Enclosure:MSA60, HWProductID[2] NULL.}"}}},
        {"storage volume", send<QDT_OrbalStorageVolumeIndication>(3, volume),
         {{"EventID", "string 103"},
          {"HWLogicalLocation", "string[] {Logical Volume 1 (RAID 5)}"},
          {"HWSerialNumber", "absent"},
          {"VariableNames", "string[] {FailureDescription}"},
          {"DeviceOperationalStatus", "uint16[] {3, 32772}"},
          {"DeviceOperationalStatusPrevious", "uint16[] {2}"},
          {"CorrelatedIndications", "string[] {QDT:QDT_OrbalDiskDriveIndication:17}"}}},
        {"enclosure", send<QDT_OrbalStorageEnclosureIndication>(6, enclosure),
         {{"EventID", "string 306"},
          {"HWLogicalLocation", "string[] {Port: 1E Box: 1}"},
          {"HWSerialNumber", "string[] {Orbal Enclosure:E9, }"},
          {"DeviceModel", "string MSA60"},
          {"VariableNames", "absent"},
          {"Description", "string A Storage Enclosure Fan status has changed to Error. The enclosure fans no longer "
                          "provide adequate cooling. Action is required before loss of data occurs."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each send must yield exactly one alert; a failure here stops the whole test instead of
        // indexing an empty list.
        ASSERT_EQ(c.sent.size(), 1u);
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(typedValue(c.sent[0], name), value) << name;
    }
}

// Event 100 is the heartbeat. Although its values name an element, the alert leaves
// AlertingManagedElement empty and the format at 0.
TEST_F(OrbalAlerts, HeartbeatNumbersItsSummaryAndNamesNoElement)
{
    QDT_OrbalIndication::Values values;
    values.alertingManagedElement = ElementPath;
    values.cacheSizeTotal = 512;  // without a failure description: no variables
    const std::vector<CmpiInstance> sent = send<QDT_OrbalIndication>(100, values);
    ASSERT_EQ(sent.size(), 1u);
    const std::string identifier = static_cast<std::string>(sent[0].getProperty("IndicationIdentifier"));
    // The Summary ends with the identifier's last part: an identifier ending ":17" gives "Orbal
    // Heart Beat indication Id:17".
    EXPECT_EQ(typedValue(sent[0], "Summary"),
              "string Orbal Heart Beat indication Id:" + identifier.substr(identifier.rfind(':') + 1));
    EXPECT_EQ(typedValue(sent[0], "AlertingManagedElement"), "string ");
    EXPECT_EQ(typedValue(sent[0], "AlertingElementFormat"), "uint16 0");
    EXPECT_EQ(typedValue(sent[0], "VariableNames"), "absent");
}

TEST_F(OrbalAlerts, DiskSerialNumbersWithoutOneAreLeftOut)
{
    // The exact placeholder, the placeholder inside other text, and an empty serial all leave
    // HWSerialNumber out.
    for (const char* serial : {"NoSerialNum", "xxNoSerialNumyy", ""}) {
        SCOPED_TRACE(serial);
        QDT_OrbalDiskDriveIndication::Values values = diskValues();
        values.serialNumber = serial;
        const std::vector<CmpiInstance> sent = send<QDT_OrbalDiskDriveIndication>(2, values);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(typedValue(sent[0], "HWSerialNumber"), "absent");
    }
}

TEST_F(OrbalAlerts, DiskPartNumberComesFromTheModelStore)
{
    {
        // The store is written in its own scope, so the unique_ptr releases it before the sender
        // reads the same store.
        std::unique_ptr<DataStore> store(makeDataStore("DiskEnModelMatrix"));
        store->storeString("DISK X", "PN-507");
    }
    QDT_OrbalDiskDriveIndication::Values values = diskValues();
    std::vector<CmpiInstance> sent = send<QDT_OrbalDiskDriveIndication>(1, values);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(typedValue(sent[0], "HWPartNumber"), "string PN-507");
    EXPECT_THAT(log.text(), HasSubstr("Orbal indication part number: PN-507"));

    // A model with no entry leaves HWPartNumber out, and the log line ends with an empty value.
    values.model = "DISK Y";
    sent = send<QDT_OrbalDiskDriveIndication>(1, values);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(typedValue(sent[0], "HWPartNumber"), "absent");
    EXPECT_THAT(log.text(), HasSubstr("Orbal indication part number: \n"));

    // A store that cannot be opened: the alerts still go, the failure is logged once.
    setDataStoreDirectoryForTests((scratch.path() / "missing").string());
    // Two sends with the store unopenable: both alerts still go, but the count below expects the
    // failure line only once across them.
    for (int i = 0; i < 2; ++i) {
        sent = send<QDT_OrbalDiskDriveIndication>(1, diskValues());
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(typedValue(sent[0], "HWPartNumber"), "absent");
    }
    EXPECT_EQ(count(log.text(), "cannot open the store DiskEnModelMatrix"), 1u);
}

TEST_F(OrbalAlerts, TemperatureDescriptionsNameTheLocation)
{
    QDT_OrbalStorageEnclosureIndication::Values values{"Port: 1E Box: 2", "E9", "MSA60", ElementPath};
    // Events 8 and 7 are temperature alerts, whose descriptions carry the logical location, or
    // "Unknown" when it is empty.
    std::vector<CmpiInstance> sent = send<QDT_OrbalStorageEnclosureIndication>(8, values);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_THAT(typedValue(sent[0], "Description"), HasSubstr("A Storage Enclosure(Port: 1E Box: 2) Temperature"));
    values.logicalLocation = "";
    sent = send<QDT_OrbalStorageEnclosureIndication>(7, values);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_THAT(typedValue(sent[0], "Description"), HasSubstr("A Storage Enclosure(Unknown) Temperature"));

    const std::string longPlace(600, 'x');
    const std::string described = QDT_OrbalStorageEnclosureIndication::describeAt("At(%s) 100%% sure", longPlace);
    // describeAt caps its result at 511 characters: "At(" is 3 and 508 x's fill the rest, so ")
    // 100% sure" is cut off.
    EXPECT_EQ(described.size(), 511u);
    EXPECT_EQ(described, "At(" + std::string(508, 'x'));
    // Only the first %s is filled and "%%" becomes "%"; the second "%s" stays as literal text.
    EXPECT_EQ(QDT_OrbalStorageEnclosureIndication::describeAt("At(%s) 100%% %s", "B"), "At(B) 100% %s");
}

TEST_F(OrbalAlerts, EmptyListsUnknownEventsAndRefusedDeliveries)
{
    // No list is sent empty.
    std::vector<CmpiInstance> sent =
        send<QDT_OrbalStorageVolumeIndication>(1, QDT_OrbalStorageVolumeIndication::Values{});
    ASSERT_EQ(sent.size(), 1u);
    for (const char* name : {"DeviceOperationalStatus", "DeviceOperationalStatusPrevious", "CorrelatedIndications",
                             "VariableNames"})
        EXPECT_EQ(typedValue(sent[0], name), "absent") << name;

    // An event without a row: one line, nothing sent, no identifier.
    OrbalPreparedAlerts alerts;
    QDT_OrbalDiskDriveIndication disks(log.logger, "root/qkz");
    // A return of 0 means no identifier was drawn, and the list stays empty.
    EXPECT_EQ(disks.prepareIndication(42, diskValues(), alerts), 0u);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(count(log.text(), "No DB record for EventID: 42"), 1u);

    // A refused delivery: one error line, the identifier still given, the next alert still goes.
    cimom.refuseDeliveries = true;
    const uint64_t refused = disks.sendIndication(2, diskValues(), context);
    // A refused delivery still draws an identifier, and the next send gets refused + 1, so
    // numbering continues past failures.
    EXPECT_NE(refused, 0u);
    EXPECT_EQ(count(log.text(), "indication send failure"), 1u);
    cimom.refuseDeliveries = false;
    EXPECT_EQ(disks.sendIndication(2, diskValues(), context), refused + 1);
    // Two received: the storage volume alert at the start of the test and the last disk alert; the
    // refused one is not captured.
    EXPECT_EQ(host.capture().received().size(), 2u);
}

// A subscriber that calls back into the plug-in while an alert is delivered
// finds the provider mutex free: the alerts were prepared under it and are
// delivered after it was released.
TEST_F(OrbalAlerts, DeliveryCallingBackIntoTheProviderDoesNotWait)
{
    std::mutex providerMutex;
    int callbacksServed = 0;
    cimom.onDeliver = [&] {
        // try_lock succeeds only while nobody holds the mutex, so the callback is counted only
        // when delivery runs after the lock was released.
        if (providerMutex.try_lock()) {
            ++callbacksServed;
            providerMutex.unlock();
        }
    };
    OrbalPreparedAlerts alerts;
    {
        std::lock_guard<std::mutex> held(providerMutex);
        QDT_OrbalIndication(log.logger, "root/qkz").prepareIndication(2, controllerValues(), alerts);
        QDT_OrbalDiskDriveIndication(log.logger, "root/qkz").prepareIndication(5, diskValues(), alerts);
        // Preparing under the held mutex delivers nothing yet.
        EXPECT_EQ(host.capture().received().size(), 0u);
    }
    // Alerts are delivered in the order they were prepared, and both callbacks find the mutex
    // free.
    EXPECT_EQ(eventsOf(deliver(alerts)), (std::vector<std::string>{"string 2", "string 205"}));
    EXPECT_EQ(callbacksServed, 2);
    EXPECT_TRUE(alerts.empty());
}

// ---- Rules and the change detector ------------------------------------------

// A newest snapshot the test sets.
struct TestNewestData : OrbalNewestData {
    // The detector compares only when a count differs from the count the controller has consumed;
    // the data fields are what it then reads.
    uint32_t controllerDataCount = 0;
    OrbalControllerData data;
    uint32_t diskVectorCount = 0;
    std::vector<OrbalEnclosure> enclosures;
    std::vector<OrbalPhysicalDisk> disks;
    std::vector<OrbalLogicalDisk> logicalDisks;

    uint32_t getControllerDataCount() const override { return controllerDataCount; }
    OrbalControllerData getOLData() const override { return data; }
    uint32_t getDiskVectorCount() const override { return diskVectorCount; }
    std::vector<OrbalEnclosure> getAllEnclosures() const override { return enclosures; }
    std::vector<OrbalPhysicalDisk> getAllPhysicalDisks() const override { return disks; }
    std::vector<OrbalLogicalDisk> getAllLogicalDisks() const override { return logicalDisks; }
};

OrbalControllerData controllerData(controllerOperationalStatusEnum status, batteryStatusEnum battery,
                                   cacheStatusEnum cache)
{
    // Serial "P1" is the name the detector's log lines use, as in "OL P1 Data ...".
    OrbalControllerData data;
    data.setControllerSerialNumber("P1");
    data.setControllerOperationalStatus(status);
    data.setControllerStatus(controllerStatusOK);
    data.setBatteryStatus(battery);
    data.setCacheStatus(cache);
    return data;
}

OrbalPhysicalDisk disk(unsigned id, const std::string& serial, OrbalPhysicalDiskStatusEnum status,
                       const std::vector<std::string>& ports = {"1I"})
{
    OrbalPhysicalDisk d = testDisk(id, serial, 1, static_cast<int>(id));
    d.setStatus(status);
    d.setModel("DISK X");
    std::vector<OrbalPhysicalPath> paths;
    for (const std::string& port : ports)
        paths.push_back(testPath(port, 1));
    d.setPaths(paths);
    // Current and last paths are set equal, so a disk shows no path change unless a test gives it
    // one.
    d.setLastAllPhysicalPaths(paths);
    return d;
}

class OrbalDetector : public OrbalAlerts {
protected:
    OrbalDetector()
    {
        auto source = std::make_unique<TestNewestData>();
        // The raw pointer is taken before ownership moves into the array controller; tests then
        // change the snapshot through it.
        newest = source.get();
        array.setNewestDataForTests(std::move(source));
        // Nothing newer until a test says so.
        setLast(controllerData(controllerOpStatusOK, batteryStatusOK, cacheStatusOK));
        newest->data = controllerData(controllerOpStatusOK, batteryStatusOK, cacheStatusOK);
        controller.setConsumedControllerDataCount(0);
        controller.setConsumedDiskVectorCount(0);
    }

    void setLast(const OrbalControllerData& data) { controller.setLastOLData(data); }
    // The newest controller data, one rescan later.
    void rescanController(const OrbalControllerData& data)
    {
        newest->data = data;
        // Bumping the count is what makes the detector look; changing the data alone would go
        // unseen.
        ++newest->controllerDataCount;
    }
    void rescanDisks() { ++newest->diskVectorCount; }

    // Runs the detector and delivers what it raised; the events in order.
    std::vector<std::string> detect(bool enabled = true)
    {
        // Cleared each time, so the lists and alerts show only this call's results.
        changes.clear();
        array.manageDynamic(enabled, changes);
        return eventsOf(deliver(changes.alerts));
    }

    OrbalController controller;
    QDT_OLArrayController array{log.logger, "root/qkz", 1, &controller};
    TestNewestData* newest = nullptr;
    OrbalControllerChanges changes;
};

TEST_F(OrbalDetector, ControllerDataRules)
{
    // First-pass alerts are skipped, so only the data comparison raises events.
    array.endFirstPass();
    struct Case {
        const char* what;
        OrbalControllerData before;
        OrbalControllerData after;
        std::vector<std::string> events;
        const char* logged;
    };
    // Differs from the default only in its SCSI bus count: this is logged but raises no alert.
    OrbalControllerData moreBuses = controllerData(controllerOpStatusOK, batteryStatusOK, cacheStatusOK);
    moreBuses.setNumberOfSCSIBuses(2);
    // The first two cases raise a controller event with a battery or cache event (1 and 6, 2 and
    // 11). The bus case only logs. The last case moves the count with equal data, so only the
    // count line is logged.
    const Case cases[] = {
        {"battery charged", controllerData(controllerOpStatusDegraded, batteryStatusNotFullyCharged, cacheStatusOK),
         controllerData(controllerOpStatusOK, batteryStatusOK, cacheStatusOK), {"string 1", "string 6"},
         "Data Battery Status Change Old: Not Fully Charged (3), New: OK (1)"},
        {"cache disabled", controllerData(controllerOpStatusOK, batteryStatusOK, cacheStatusOK),
         controllerData(controllerOpStatusError, batteryStatusOK, cacheStatusPermanentlyDisabled),
         {"string 2", "string 11"}, "Data Cache Status Change Old: OK (1), New: Permanently Disabled (3)"},
        {"SCSI buses only", controllerData(controllerOpStatusOK, batteryStatusOK, cacheStatusOK), moreBuses, {},
         "OL P1 Data Number of SCSI Buses Change Old: 0, New: 2"},
        {"nothing differs", controllerData(controllerOpStatusOK, batteryStatusOK, cacheStatusOK),
         controllerData(controllerOpStatusOK, batteryStatusOK, cacheStatusOK), {},
         "Controller Data count changed: Old: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setLast(c.before);
        rescanController(c.after);
        const std::string before = log.text();
        EXPECT_EQ(detect(), c.events);
        const std::string logged = log.text().substr(before.size());
        EXPECT_THAT(logged, HasSubstr(c.logged));
        EXPECT_EQ(logged.find("Cache Status Change") != std::string::npos, std::string(c.what) == "cache disabled");
        // "Controller data changed" is logged whenever any field differs, including the bus-only
        // case.
        EXPECT_EQ(logged.find("Controller data changed") != std::string::npos, std::string(c.what) != "nothing differs");
        // The consumed count and the stored data advance to the newest even when nothing differed.
        EXPECT_EQ(controller.getConsumedControllerDataCount(), newest->controllerDataCount);
        OrbalControllerData stored;
        controller.getLastOLData(stored);
        EXPECT_EQ(stored.compare(c.after), 0u);
    }
}

TEST_F(OrbalDetector, FirstPassAlertsForPartsAlreadyBad)
{
    OrbalEnclosure enclosure = testEnclosure(1, "E1");
    enclosure.setModel("MSA60");
    // Fan Failed and temperature Warning are bad, so events 306 and 308 follow. Power supply
    // Redundant, like every status of the second enclosure, raises nothing.
    enclosure.setFanStatus(fanStatusFailed);
    enclosure.setPowerSupplyStatus(powerSupplyStatusRedundant);
    enclosure.setTempSensorStatus(tempSensorStatusWarning);
    OrbalEnclosure healthy = testEnclosure(2, "E2");
    healthy.setFanStatus(fanStatusOK);
    healthy.setPowerSupplyStatus(powerSupplyStatusNonRedundant);
    healthy.setTempSensorStatus(tempSensorStatusOK);
    controller.setLastAllEnclosures({enclosure, healthy});
    controller.setLastAllPhysicalDisks({disk(0, "D0", diskStatusPathInError), disk(1, "D1", diskStatusOK)});
    setLast(controllerData(controllerOpStatusUnknown, batteryStatusOK, cacheStatusOK));
    OrbalControllerData last;
    // The last data is read back, its controller status is set to Error, and it is stored again;
    // together with op status Unknown this raises event 2.
    controller.getLastOLData(last);
    last.setControllerStatus(controllerStatusError);
    setLast(last);

    // Controller first, then enclosures, then disks; only D0 (PathInError) raises 205, since D1 is
    // OK.
    EXPECT_EQ(detect(), (std::vector<std::string>{"string 2", "string 306", "string 308", "string 205"}));
    EXPECT_FALSE(array.isFirstPass());
    EXPECT_THAT(log.text(), HasSubstr("send OL Enclosure 0 Status bad indication Error (6)"));
    // Enclosures are logged by their index in the snapshot: the bad one is 0, the healthy one is
    // 1.
    EXPECT_THAT(log.text(), Not(HasSubstr("send OL Enclosure 1 Status bad")));
    // The disk keeps its alert's identifier in the snapshot.
    EXPECT_NE(controller.getLastAllPhysicalDisks()[0].getLastFailureIndicationIdentifier(), 0u);
    // Nothing newer: the current lists are the snapshot, the others empty.
    EXPECT_EQ(changes.currentEnclosures.size(), 2u);
    EXPECT_EQ(changes.currentPhysicalDisks.size(), 2u);
    EXPECT_TRUE(changes.newPhysicalDisks.empty());
    EXPECT_TRUE(changes.removedEnclosures.empty());
    // Once only.
    EXPECT_TRUE(detect().empty());
}

TEST_F(OrbalDetector, DiskAndLogicalDiskStatusChanges)
{
    array.endFirstPass();
    // D0 already failed with alert 17 and stays Error, so it raises nothing new. D1 going OK to
    // PathInError raises 205, and the volume going Ok to InterimRecovery raises 103.
    OrbalPhysicalDisk failed = disk(0, "D0", diskStatusError);
    failed.setLastFailureIndicationIdentifier(17);
    OrbalLogicalDisk volume = testLogicalDisk("600A");
    volume.addDataDiskId(0);
    volume.addDataDiskId(1);
    volume.setStatus(logicalStatusOk);
    controller.setLastAllPhysicalDisks({failed, disk(1, "D1", diskStatusOK)});
    controller.setLastLogicalDisks({volume});

    newest->disks = {disk(0, "D0", diskStatusError), disk(1, "D1", diskStatusPathInError)};
    volume.setStatus(logicalStatusInterimRecovery);
    newest->logicalDisks = {volume};
    rescanDisks();
    // The same as detect(), but it keeps the delivered instances so the volume alert's properties
    // can be read.
    const std::vector<CmpiInstance> sent = [&] {
        changes.clear();
        array.manageDynamic(true, changes);
        return deliver(changes.alerts);
    }();
    ASSERT_EQ(eventsOf(sent), (std::vector<std::string>{"string 205", "string 103"}));
    // Both members in a bad status: the earlier alert of the one and the new one of the other.
    const std::vector<OrbalPhysicalDisk> stored = controller.getLastAllPhysicalDisks();
    // Both members are bad, so both identifiers are listed: D0's earlier 17 and the one just drawn
    // for D1.
    EXPECT_EQ(typedValue(sent[1], "CorrelatedIndications"),
              "string[] {QDT:QDT_OrbalDiskDriveIndication:17, QDT:QDT_OrbalDiskDriveIndication:" +
                  std::to_string(stored[1].getLastFailureIndicationIdentifier()) + "}");
    EXPECT_EQ(typedValue(sent[1], "DeviceOperationalStatusPrevious"), "uint16[] {2}");
    EXPECT_EQ(typedValue(sent[1], "DeviceOperationalStatus"), "uint16[] {3, 32772}");
    // The identifier carried over, and the degraded disk's new one, stay in the snapshot.
    EXPECT_EQ(stored[0].getLastFailureIndicationIdentifier(), 17u);
    EXPECT_NE(stored[1].getLastFailureIndicationIdentifier(), 0u);
    EXPECT_EQ(controller.getConsumedDiskVectorCount(), newest->diskVectorCount);
    // One entry, for the one logical disk.
    ASSERT_EQ(changes.previousMembersOfCurrentLogicalDisks.size(), 1u);
}

TEST_F(OrbalDetector, NothingChangesWhileIndicationsAreDisabled)
{
    controller.setLastAllPhysicalDisks({disk(0, "D0", diskStatusOK), disk(1, "D1", diskStatusOK)});
    newest->disks = {disk(0, "D0", diskStatusOK), disk(2, "D2", diskStatusError)};
    rescanDisks();
    rescanController(controllerData(controllerOpStatusError, batteryStatusFailed, cacheStatusOK));
    // Preset so the test can show that a disabled call leaves this list as it was.
    changes.currentEnclosures = {testEnclosure(9)};  // left as it was

    const std::string before = log.text();
    array.manageDynamic(false, changes);
    EXPECT_TRUE(changes.alerts.empty());
    EXPECT_EQ(changes.currentEnclosures.size(), 1u);
    // While disabled the first pass does not end, no count is consumed and the snapshot stays D0
    // and D1.
    EXPECT_TRUE(array.isFirstPass());
    EXPECT_EQ(controller.getConsumedDiskVectorCount(), 0u);
    EXPECT_EQ(controller.getConsumedControllerDataCount(), 0u);
    EXPECT_EQ(serialsOf(controller.getLastAllPhysicalDisks()), (std::vector<std::string>{"D0", "D1"}));
    EXPECT_EQ(count(log.text().substr(before.size()), "\n"), 2u);  // "manageDynamic()" and the next
    EXPECT_THAT(log.text().substr(before.size()), HasSubstr("indications disabled"));

    // The first enabled call shows all of it at once: one disk removed, another added.
    // A new disk is not compared, so its bad status raises nothing here.
    EXPECT_EQ(detect(), (std::vector<std::string>{"string 2", "string 8"}));
    EXPECT_FALSE(array.isFirstPass());
    EXPECT_EQ(serialsOf(changes.removedPhysicalDisks), (std::vector<std::string>{"D1"}));
    EXPECT_EQ(serialsOf(changes.newPhysicalDisks), (std::vector<std::string>{"D2"}));
    EXPECT_THAT(log.text(), HasSubstr("OL P1 Removed Physical Disk: D1"));
    EXPECT_THAT(log.text(), HasSubstr("OL P1 Added Physical Disk: D2"));
    EXPECT_THAT(log.text(), Not(HasSubstr("Changed Physical Disk: D2")));
    EXPECT_EQ(serialsOf(controller.getLastAllPhysicalDisks()), (std::vector<std::string>{"D0", "D2"}));
}

TEST_F(OrbalDetector, PathChangeOnly)
{
    // The disk's status stays OK and only its ports grow from 1I to 1I and 2I.
    array.endFirstPass();
    controller.setLastAllPhysicalDisks({disk(0, "D0", diskStatusOK, {"1I"})});
    newest->disks = {disk(0, "D0", diskStatusOK, {"1I", "2I"})};
    rescanDisks();
    // A path change alone raises no alert, but it is logged once and listed with the paths the
    // disk had before.
    EXPECT_TRUE(detect().empty());
    EXPECT_EQ(count(log.text(), "OL P1 Changed Physical Disk: D0"), 1u);
    EXPECT_EQ(count(log.text(), "OL Physical Disk Path Change Old: Port: 1I Box: 1, New: Port: 1I Box: 1,Port: 2I Box: 1"),
              1u);
    ASSERT_EQ(changes.pathChangedPhysicalDisks.size(), 1u);
    ASSERT_EQ(changes.previousPathsOfPathChangedDisks.size(), 1u);
    EXPECT_EQ(pathsToPortStr(changes.previousPathsOfPathChangedDisks[0]), "1I");
    EXPECT_EQ(pathsToPortStr(changes.pathChangedPhysicalDisks[0].getLastAllPhysicalPaths()), "1I,2I");
}

}  // namespace
