// The Fibre Channel HBA classes over adapters read from fixture fc_host
// trees (ports the HBA API layer cannot produce are scripted), with the
// small CIMOM's broker and a simulated BMC.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "CmpiManagedInstanceCollection.h"
#include "FCHBATestSupport.h"
#include "QDT_FCHBAComputerSystem.h"
#include "QDT_FCHBAFCPort.h"
#include "QDT_FCHBAFCPortStatistics.h"
#include "QDT_FCHBAFirmwareIdentityBIOS.h"
#include "QDT_FCHBAFirmwareIdentityFW.h"
#include "QDT_FCHBAGroupSystemSpecificCollection.h"
#include "QDT_FCHBALocation.h"
#include "QDT_FCHBALogicalPortGroup.h"
#include "QDT_FCHBAPhysicalPackage.h"
#include "QDT_FCHBAPortController.h"
#include "QDT_FCHBAProduct.h"
#include "QDT_FCHBASCSIProtocolController.h"
#include "QDT_FCHBASCSIProtocolEndpoint.h"
#include "QDT_FCHBASoftwareIdentityDrv.h"
#include "SimulatedBmc.h"
#include "testing/AlertFixtures.h"

using namespace CmpiCpp;
using namespace FcHbaTesting;
using namespace QDT;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Namespace given to every object these tests build.
const std::string Ns = "root/qkz";

// Keeps every instance a collection delivers, so a test can inspect them after the call.
struct InstanceSink : CmpiInstanceResult {
    std::vector<CmpiInstance> instances;
    void deliver(const CmpiInstance& instance) override { instances.push_back(instance); }
};

// Drops method results; invokeMethod needs a result sink even where the call is expected to fail.
struct MethodSink : CmpiMethodResult {
    void deliver(uint32_t) override {}
};

class FcHbaClasses : public FcHbaTest {
protected:
    // The objects of one port, over its adapter and card adapter.
    struct PortObjects {
        std::unique_ptr<QDT_FCHBAFCPort> port;
        std::unique_ptr<QDT_FCHBAFCPortStatistics> statistics;
        std::unique_ptr<QDT_FCHBASCSIProtocolEndpoint> endpoint;
        std::unique_ptr<QDT_FCHBASCSIProtocolController> controller;

        // Always in the order port, statistics, endpoint, controller, so two vectors can be
        // compared element by element before and after a change.
        std::vector<std::string> paths() const
        {
            return {describe(port->getPath()), describe(statistics->getPath()), describe(endpoint->getPath()),
                    describe(controller->getPath())};
        }
    };

    // Builds the four per-port objects over one adapter. cardAdapter is nullptr for ungrouped
    // ports, and portNumber and cardNumber default to 0 and 1.
    PortObjects portObjects(FcHbaAdapter* adapter, FcHbaAdapter* cardAdapter, bool grouped, int portIndex,
                            int portNumber = 0, int cardNumber = 1)
    {
        PortObjects objects;
        objects.port = std::make_unique<QDT_FCHBAFCPort>(log.logger, Ns, adapter, cardAdapter, &grouped, cardNumber,
                                                         portIndex, portNumber);
        objects.statistics =
            std::make_unique<QDT_FCHBAFCPortStatistics>(log.logger, Ns, adapter, cardAdapter, &grouped, portIndex);
        objects.endpoint =
            std::make_unique<QDT_FCHBASCSIProtocolEndpoint>(log.logger, Ns, adapter, cardAdapter, &grouped, portIndex);
        objects.controller = std::make_unique<QDT_FCHBASCSIProtocolController>(log.logger, Ns, &portIndex, adapter);
        return objects;
    }

    // The seven classes of one card.
    std::vector<std::unique_ptr<CmpiManagedInstance>> cardObjects(FcHbaAdapter* adapter, int cardNumber = 1)
    {
        // The order must match CardClassRows, because the tests pair objects[i] with row i and
        // take indexes 4 to 6 as the three identities.
        std::vector<std::unique_ptr<CmpiManagedInstance>> objects;
        objects.push_back(std::make_unique<QDT_FCHBAPortController>(log.logger, Ns, cardNumber, adapter));
        objects.push_back(std::make_unique<QDT_FCHBAPhysicalPackage>(log.logger, Ns, cardNumber, adapter));
        objects.push_back(std::make_unique<QDT_FCHBAProduct>(log.logger, Ns, cardNumber, adapter));
        objects.push_back(std::make_unique<QDT_FCHBALocation>(log.logger, Ns, cardNumber, adapter));
        objects.push_back(std::make_unique<QDT_FCHBASoftwareIdentityDrv>(log.logger, Ns, cardNumber, adapter));
        objects.push_back(std::make_unique<QDT_FCHBAFirmwareIdentityFW>(log.logger, Ns, cardNumber, adapter));
        objects.push_back(std::make_unique<QDT_FCHBAFirmwareIdentityBIOS>(log.logger, Ns, cardNumber, adapter));
        return objects;
    }

    // Adapter 0 in PCI slot 3, found through the stand-in vendor library.
    std::unique_ptr<FcHbaAdapter> slottedAdapter()
    {
        // One PCI function on bus 6, placed in slot "3" at 0000:06:00, so that loadPCISlotInfo can
        // tie the scripted adapter on bus 6 to that slot.
        PciTesting::PciFunction function;
        function.bus = 6;
        function.vendor = 0x1077;
        function.deviceId = 0x2532;
        function.subsystemVendor = 0x1077;
        function.subsystemDevice = 0x015C;
        function.classCode = 0x0C0400;
        host.pci.addFunction(function);
        host.pci.addSlot("3", "0000:06:00");
        host.fc.addHost(FcHost{});
        // Kept in a member, so the library and its script last as long as the fixture.
        _vendor = host.installVendorLibrary("libqlsdm.so");
        FakeVendorScript script{};
        script.adapterCount = 1;
        // All three failure points are set to -1 in one statement; the tests that use this adapter
        // expect it to be read and slotted.
        script.nameFailsAt = script.openFailsAt = script.attributesFailAt = -1;
        script.names[0] = "qlogic-port-0";
        const uint8_t wwn[8] = {0x20, 0x00, 0x00, 0xE0, 0x8B, 0x12, 0x34, 0x56};
        std::memcpy(script.nodeWwn[0], wwn, 8);
        // Must equal function.bus above, or the adapter is not matched to slot 3.
        script.bus[0] = 6;
        _vendor->script(script);
        auto card = adapter(0);
        // Fills the slot from the PCI data; LocationArraysFilledWithTheSimulatedBmc asserts that
        // the result is "3".
        card->loadPCISlotInfo(nullptr);
        return card;
    }

    void removeFile(unsigned hostNumber, const char* attribute)
    {
        // Deletes one attribute file of fc_host hostN under the fixture root, so the next read of
        // that host lacks it.
        std::filesystem::remove(host.fc.root() + "/sys/class/fc_host/host" + std::to_string(hostNumber) + "/" +
                                attribute);
    }

private:
    std::unique_ptr<FakeVendor> _vendor;
};

// ---- the card's classes ----

struct CardClassRow {
    // Key names in path order and property names in instance order, both compared exactly.
    const char* className;
    std::vector<const char*> keys;
    std::vector<const char*> properties;
};

// Row i describes cardObjects()[i], so the two lists must stay in the same order and be the same
// length (seven).
const CardClassRow CardClassRows[] = {
    {"QDT_FCHBAPortController",
     {"SystemCreationClassName", "SystemName", "CreationClassName", "DeviceID"},
     {"Caption", "Description", "ElementName", "Name", "EnabledDefault", "EnabledState", "RequestedState",
      "CreationClassName", "DeviceID", "SystemCreationClassName", "SystemName", "ControllerType"}},
    {"QDT_FCHBAPhysicalPackage",
     {"Tag", "CreationClassName"},
     {"ElementName", "Name", "OperationalStatus", "CreationClassName", "Manufacturer", "Model", "Caption",
      "OtherIdentifyingInfo", "SerialNumber", "Tag", "Version", "RemovalConditions"}},
    {"QDT_FCHBAProduct",
     {"Name", "IdentifyingNumber", "Vendor", "Version"},
     {"ElementName", "IdentifyingNumber", "Name", "Vendor", "Version"}},
    {"QDT_FCHBALocation",
     {"Name", "PhysicalPosition"},
     {"Name", "PhysicalPosition", "ElementLocationTag", "ElementLocationTagDesc", "LocationInformation",
      "LocationInfoDesc"}},
    {"QDT_FCHBASoftwareIdentityDrv",
     {"InstanceID"},
     {"Caption", "Description", "ElementName", "Name", "ClassificationDescriptions", "Classifications", "InstanceID",
      "Manufacturer", "VersionString", "IdentityInfoValue", "IdentityInfoType"}},
    {"QDT_FCHBAFirmwareIdentityFW",
     {"InstanceID"},
     {"Caption", "Description", "ElementName", "Name", "ClassificationDescriptions", "Classifications", "InstanceID",
      "Manufacturer", "SerialNumber", "VersionString", "IdentityInfoValue", "IdentityInfoType"}},
    {"QDT_FCHBAFirmwareIdentityBIOS",
     {"InstanceID"},
     {"Caption", "ElementName", "Name", "ClassificationDescriptions", "Description", "Classifications", "InstanceID",
      "Manufacturer", "SerialNumber", "VersionString", "TargetTypes", "MajorVersion", "MinorVersion",
      "RevisionNumber", "IdentityInfoValue", "IdentityInfoType"}},
};

TEST_F(FcHbaClasses, CardClassesKeysAndPropertiesInOrderEvenWhenTheReadFailed)
{
    host.fc.addHost(fcHost(0));
    auto read = adapter(0);
    auto unread = adapter(7);  // no such adapter: "Undefined" and a zero WWN
    MethodSink noResult;
    // Both cards go through the same checks, so an unread adapter may change values but must keep
    // the same keys and properties in the same order.
    for (FcHbaAdapter* card : {read.get(), unread.get()}) {
        const auto objects = cardObjects(card);
        ASSERT_EQ(objects.size(), std::size(CardClassRows));
        for (size_t i = 0; i < objects.size(); ++i) {
            const CardClassRow& row = CardClassRows[i];
            const CmpiObjectPath path = objects[i]->getPath();
            EXPECT_EQ(objects[i]->getClassName().str(), row.className);
            EXPECT_THAT(keyNames(path), ElementsAreArray(row.keys)) << row.className;
            const CmpiInstance instance = objects[i]->getInstance();
            EXPECT_THAT(propertyNames(instance), ElementsAreArray(row.properties)) << row.className;
            // The instance's own path must equal getPath, since both are built from one copy of
            // the adapter's data.
            EXPECT_EQ(describe(instance.getPath()), describe(path)) << row.className;
            // None of the card classes has a method Reset, so the call must end in
            // CMPI_RC_ERR_METHOD_NOT_FOUND.
            EXPECT_EQ(statusOf([&] { objects[i]->invokeMethod("Reset", CmpiArgs(), noResult); }),
                      CMPI_RC_ERR_METHOD_NOT_FOUND);
        }
    }

    // Each call builds fresh card objects, so every lookup reads the adapter again.
    const auto p = [&](size_t i, FcHbaAdapter* card) { return properties(cardObjects(card)[i]->getInstance()); };
    // DeviceID follows the pattern node WWN : serial : card number; for the unread adapter this
    // becomes the zero WWN and "Undefined".
    EXPECT_EQ(describe(cardObjects(read.get())[0]->getPath()),
              "QDT_FCHBAPortController(QDT_FCHBAComputerSystem,fc-host,QDT_FCHBAPortController,"
              "2000001B32000000:SER1:1)");
    EXPECT_EQ(describe(cardObjects(unread.get())[0]->getPath()),
              "QDT_FCHBAPortController(QDT_FCHBAComputerSystem,fc-host,QDT_FCHBAPortController,"
              "0000000000000000:Undefined:1)");
    EXPECT_EQ(valueOf(p(0, unread.get()), "ElementName"), "Undefined");
    EXPECT_EQ(valueOf(p(0, read.get()), "ElementName"), "PCI-Express to 4Gb FC, Dual Channel");
    EXPECT_EQ(valueOf(p(0, read.get()), "ControllerType"), "4");

    const auto package = p(1, read.get());
    // Tag uses the shorter WWN:card form, without the serial number.
    EXPECT_EQ(valueOf(package, "Tag"), "2000001B32000000:1");
    EXPECT_EQ(valueOf(package, "Caption"), "qlogic-qla2xxx-host0");
    EXPECT_EQ(valueOf(package, "Version"), "PR0403");
    EXPECT_EQ(valueOf(package, "OperationalStatus"), "{2}");
    EXPECT_EQ(typeOf(cardObjects(read.get())[1]->getInstance(), "OtherIdentifyingInfo"), CMPI_string);

    // The product's four keys in order are the WWN key, the serial, the vendor and the firmware
    // version.
    EXPECT_EQ(describe(cardObjects(read.get())[2]->getPath()),
              "QDT_FCHBAProduct(2000001B32000000:1,SER1,QLogic Corporation,5.06.05 (90d5))");
}

TEST_F(FcHbaClasses, IdentitiesShareOneInstanceIDAndAnEmptyOptionRomHasNoVersion)
{
    FcHost fc = fcHost(0);
    fc.optionRomVersion = "";
    host.fc.addHost(fc);
    auto card = adapter(0);
    const auto objects = cardObjects(card.get());
    // Objects 4, 5 and 6 are the driver, firmware and option-ROM identities; all three share
    // InstanceID "QKZ:" followed by the WWN key.
    for (size_t i = 4; i < 7; ++i)
        EXPECT_EQ(objects[i]->getPath().getKey("InstanceID").str(), "QKZ:2000001B32000000:1");

    const auto driver = properties(objects[4]->getInstance());
    EXPECT_EQ(valueOf(driver, "Description"), "PCI-Express to 4Gb FC, Dual Channel Device Driver");
    EXPECT_EQ(valueOf(driver, "VersionString"), "8.07.00.08-k");
    EXPECT_EQ(valueOf(driver, "Classifications"), "{2}");
    EXPECT_EQ(valueOf(driver, "IdentityInfoValue"), "{QKZ:PCI-Express to 4Gb FC, Dual Channel, Storage Fiber Channel}");
    EXPECT_EQ(valueOf(driver, "IdentityInfoType"), "{CIM:SoftwareFamily, QKZ:SoftwareCategory}");
    const auto firmware = properties(objects[5]->getInstance());
    EXPECT_EQ(valueOf(firmware, "Description"), "FC HBA Firmware details for QLE2462");
    EXPECT_EQ(valueOf(firmware, "Classifications"), "{10}");
    const CmpiInstance bios = objects[6]->getInstance();
    const auto rom = properties(bios);
    // With an empty option-ROM version in the tree, VersionString is left without a value and the
    // helper shows "(absent)".
    EXPECT_EQ(valueOf(rom, "VersionString"), "(absent)");
    EXPECT_EQ(valueOf(rom, "Description"), "FC HBA Option ROM detail for PCI-Express to 4Gb FC, Dual Channel");
    EXPECT_EQ(valueOf(rom, "TargetTypes"), "{HBA BIOS UNKNOWN}");
    EXPECT_EQ(valueOf(rom, "IdentityInfoValue"), "{QKZ:PCI-Express to 4Gb FC, Dual Channel, System ROM}");
    EXPECT_EQ(typeOf(bios, "MajorVersion"), CMPI_uint16);

    // Unread, the option ROM shows "Undefined", a text that is not empty.
    auto unread = adapter(3);
    // Adapter 3 has no host in the tree, so the ROM version reads "Undefined" rather than being
    // left out.
    EXPECT_EQ(valueOf(properties(cardObjects(unread.get())[6]->getInstance()), "VersionString"), "Undefined");
}

TEST_F(FcHbaClasses, LocationArraysFilledWithTheSimulatedBmc)
{
    auto card = slottedAdapter();
    ASSERT_EQ(card->getPCISlot(), "3");
    QDT_FCHBALocation location(log.logger, Ns, 1, card.get());
    const CmpiInstance instance = location.getInstance();
    const auto p = properties(instance);
    // With a BMC answering, LocationInformation has at least one element.
    EXPECT_NE(valueOf(p, "LocationInformation"), "{}");
    EXPECT_EQ(typeOf(instance, "LocationInfoDesc"), CMPI_uint16A);
    // rfind with position 0 checks that the position starts with "PCI Slot=3".
    EXPECT_EQ(valueOf(p, "PhysicalPosition").rfind("PCI Slot=3", 0), 0u) << valueOf(p, "PhysicalPosition");
    EXPECT_EQ(valueOf(p, "ElementLocationTag"), valueOf(p, "PhysicalPosition"));
    // The key, the tag and PhysicalPosition are one text, so the path found by a client matches
    // the instance.
    EXPECT_EQ(location.getPath().getKey("PhysicalPosition").str(), valueOf(p, "PhysicalPosition"));
}

TEST_F(FcHbaClasses, LocationArraysEmptyWithoutABmc)
{
    // The BMC open call fails, yet the location instance is still built.
    host.bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE);
    auto card = slottedAdapter();
    QDT_FCHBALocation location(log.logger, Ns, 1, card.get());
    const CmpiInstance instance = location.getInstance();
    const auto p = properties(instance);
    EXPECT_EQ(valueOf(p, "LocationInformation"), "{}");
    EXPECT_EQ(valueOf(p, "LocationInfoDesc"), "{}");
    // Even when empty, both arrays keep their types, string array and uint16 array.
    EXPECT_EQ(typeOf(instance, "LocationInformation"), CMPI_stringA);
}

// ---- ports ----

TEST_F(FcHbaClasses, PortStatesMapToOperationalStatus)
{
    // Each HBA port state with the OperationalStatus and description it must give. States 0, 1 and
    // 9 read Unknown, 7 reads Error, and 3 to 6 and 8 read Stopped.
    const struct {
        uint32_t state;
        const char* status;
        const char* description;
    } rows[] = {
        {0, "0", "Unknown"},          {1, "0", "Unknown"},
        {2, "2", "OK Online"},        {3, "10", "Stopped Offline"},
        {4, "10", "Stopped Bypassed"}, {5, "10", "Stopped Diagnostics"},
        {6, "10", "Stopped Link Down"}, {7, "6", "Error"},
        {8, "10", "Stopped Diagnostics"}, {9, "0", "Unknown"},
    };
    host.fc.addHost(fcHost(0));
    auto card = adapter(0);
    auto objects = portObjects(card.get(), nullptr, false, 0);
    for (const auto& row : rows) {
        // The ports are replaced before each row while the same objects are kept, so each
        // getInstance must read the current state.
        scriptPorts(*card, {scriptedPort(log.logger, 0, row.state)});
        const auto p = properties(objects.port->getInstance());
        EXPECT_EQ(valueOf(p, "OperationalStatus"), std::string("{") + row.status + "}") << row.state;
        EXPECT_EQ(valueOf(p, "StatusDescriptions"), std::string("{") + row.description + "}") << row.state;
        EXPECT_EQ(valueOf(properties(objects.controller->getInstance()), "OperationalStatus"),
                  std::string("{") + row.status + "}")
            << row.state;
        std::string description;
        // The controller returns the code and fills description; both must match the port's own
        // mapping.
        EXPECT_EQ(std::to_string(objects.controller->getOperationalStatus(description)), row.status);
        EXPECT_EQ(description, row.description);
    }
}

TEST_F(FcHbaClasses, PortTypesAreTextsOfAnOtherPortType)
{
    // Every type must yield PortType "1" with its text in OtherPortType; types the table does not
    // name (4, 11, 19, 22) read "Unknown".
    const std::pair<uint32_t, const char*> rows[] = {
        {1, "Unknown"},     {2, "Other"},        {3, "Not Present"},           {4, "Unknown"},
        {5, "Fabric"},      {6, "Public Loop"},  {7, "FL Port"},               {8, "Fabric Port"},
        {9, "Fabric Expansion Port"}, {10, "Generic Fabric Port"}, {11, "Unknown"}, {19, "Unknown"},
        {20, "Private Loop"}, {21, "Point to Point"}, {22, "Unknown"},
    };
    host.fc.addHost(fcHost(0));
    auto card = adapter(0);
    auto objects = portObjects(card.get(), nullptr, false, 0);
    for (const auto& [type, text] : rows) {
        scriptPorts(*card, {scriptedPort(log.logger, 0, HBA_PORTSTATE_ONLINE, type)});
        const auto p = properties(objects.port->getInstance());
        EXPECT_EQ(valueOf(p, "OtherPortType"), text) << type;
        EXPECT_EQ(valueOf(p, "PortType"), "1") << type;
    }
}

TEST(FcHbaPortSpeeds, FastestBitWinsAndNotNegotiatedReadsZero)
{
    // The fastest named bit wins, not the highest one. For example, 0x1E holds 0x2, 0x4, 0x8 and
    // 0x10, and 0x4 (10 Gb) beats 0x10 (8 Gb). 0x1060 resolves to 0x1000, 64 Gb. Any row with
    // 0x8000 set reads 0, as does the unnamed bit 0x80.
    const std::pair<uint32_t, uint64_t> rows[] = {
        {0x0, 0},           {0x1, 1000000000ull},  {0x2, 2000000000ull},   {0x8, 4000000000ull},
        {0x10, 8000000000ull}, {0x4, 10000000000ull}, {0x20, 16000000000ull}, {0x1E, 10000000000ull},
        {0x3F, 16000000000ull}, {0x8000, 0},       {0x8000 | 0x20, 0},     {0x8000 | 0x1, 0},
        {0x40, 32000000000ull}, {0x1000, 64000000000ull}, {0x2000, 128000000000ull}, {0x303F, 128000000000ull},
        {0x1060, 64000000000ull}, {0x8000 | 0x2000, 0}, {0x80, 0},  // a bit the table does not name
    };
    for (const auto& [bits, speed] : rows)
        EXPECT_EQ(portSpeedToBitsPerSecond(bits), speed) << std::hex << bits;
}

TEST_F(FcHbaClasses, PortPropertiesInOrderFromTheFixture)
{
    FcHost fc = fcHost(0);
    // The tree gives words; bytes are four words each, so 1000 words read as 4000 bytes.
    fc.statisticValues = {{"tx_words", "0x2000000000000001"}, {"rx_words", "1000"}};
    host.fc.addHost(fc);
    auto card = adapter(0);
    auto objects = portObjects(card.get(), nullptr, false, 0);

    const CmpiInstance port = objects.port->getInstance();
    EXPECT_THAT(propertyNames(port),
                ElementsAre("PortNumber", "ElementName", "OperationalStatus", "StatusDescriptions", "EnabledDefault",
                            "EnabledState", "RequestedState", "CreationClassName", "DeviceID", "SystemName",
                            "SystemCreationClassName", "MaxSpeed", "PortType", "OtherPortType", "Speed",
                            "UsageRestriction", "LinkTechnology", "PermanentAddress",
                            "SupportedMaximumTransmissionUnit"));
    EXPECT_THAT(keyNames(port.getPath()),
                ElementsAre("SystemCreationClassName", "SystemName", "CreationClassName", "DeviceID"));
    const auto p = properties(port);
    // DeviceID is "QKZ:", the node WWN, "-" and the port WWN.
    EXPECT_EQ(valueOf(p, "DeviceID"), "QKZ:2000001B32000000-21:00:00:1B:32:00:00:00");
    EXPECT_EQ(valueOf(p, "SystemName"), "2000001B32000000");
    EXPECT_EQ(valueOf(p, "PermanentAddress"), "21:00:00:1B:32:00:00:00");
    EXPECT_EQ(valueOf(p, "MaxSpeed"), "4000000000");
    EXPECT_EQ(valueOf(p, "Speed"), "4000000000");
    EXPECT_EQ(valueOf(p, "OtherPortType"), "Fabric");
    EXPECT_EQ(valueOf(p, "SupportedMaximumTransmissionUnit"), "2048");
    EXPECT_EQ(typeOf(port, "MaxSpeed"), CMPI_uint64);
    EXPECT_EQ(typeOf(port, "PortNumber"), CMPI_uint16);

    const CmpiInstance statistics = objects.statistics->getInstance();
    EXPECT_THAT(propertyNames(statistics),
                ElementsAre("ElementName", "InstanceID", "SampleInterval", "BytesTransmitted", "BytesReceived",
                            "PacketsTransmitted", "PacketsReceived", "CRCErrors", "DumpedFrames", "ErrorFrames",
                            "InvalidTransmissionWords", "LinkFailures", "LIPCount", "LossOfSignalCounter",
                            "LossOfSyncCounter", "NOSCount", "PrimitiveSeqProtocolErrCount"));
    const auto s = properties(statistics);
    // The statistics instance is keyed by the same text as its port's DeviceID.
    EXPECT_EQ(valueOf(s, "InstanceID"), valueOf(p, "DeviceID"));
    // Words times 4 in unsigned 64-bit, past what a signed value holds.
    EXPECT_EQ(valueOf(s, "BytesTransmitted"), std::to_string(0x8000000000000004ull));
    EXPECT_EQ(valueOf(s, "BytesReceived"), "4000");
    EXPECT_EQ(valueOf(s, "PacketsTransmitted"), "2");  // the tree's counter i holds i + 1
    EXPECT_EQ(valueOf(s, "CRCErrors"), "15");
    // SampleInterval must be an interval datetime, not a point in time.
    EXPECT_EQ(typeOf(statistics, "SampleInterval"), CMPI_dateTime);
    EXPECT_TRUE(statistics.getProperty("SampleInterval").operator CmpiDateTime().isInterval());

    const CmpiInstance endpoint = objects.endpoint->getInstance();
    EXPECT_THAT(keyNames(endpoint.getPath()),
                ElementsAre("SystemCreationClassName", "CreationClassName", "SystemName", "Name"));
    const auto e = properties(endpoint);
    // The endpoint's SystemName is its port's DeviceID, which ties the endpoint to that port.
    EXPECT_EQ(valueOf(e, "SystemName"), valueOf(p, "DeviceID"));
    EXPECT_EQ(valueOf(e, "Name"), "21:00:00:1B:32:00:00:00");
    EXPECT_EQ(valueOf(e, "ProtocolIFType"), "57");

    const CmpiInstance controller = objects.controller->getInstance();
    EXPECT_THAT(keyNames(controller.getPath()),
                ElementsAre("SystemCreationClassName", "SystemName", "CreationClassName", "DeviceID"));
    const auto c = properties(controller);
    // The controller uses "fc-host" as its system and the port WWN as its device, not the node
    // WWN.
    EXPECT_EQ(valueOf(c, "SystemName"), "fc-host");
    EXPECT_EQ(valueOf(c, "DeviceID"), "21:00:00:1B:32:00:00:00");
    EXPECT_EQ(valueOf(c, "MaxUnitsControlled"), "255");
    EXPECT_EQ(typeOf(controller, "MaxUnitsControlled"), CMPI_uint32);
}

TEST_F(FcHbaClasses, ElementNameAndPortNumberUngroupedAndGrouped)
{
    host.fc.addHost(fcHost(0, "A"));
    host.fc.addHost(fcHost(1, "B"));
    host.fc.addHost(fcHost(2, "B"));
    auto single = adapter(0);
    auto first = adapter(1);
    auto second = adapter(2);

    auto only = portObjects(single.get(), nullptr, false, 0);
    // A lone ungrouped single-port adapter gets no "-index" suffix.
    EXPECT_EQ(valueOf(properties(only.port->getInstance()), "ElementName"), "Fibre Channel Port 1");

    // Grouped: one port per adapter, numbered by the adapter's place in the card, named by the card's first adapter.
    auto groupedFirst = portObjects(first.get(), first.get(), true, 0, 0);
    auto groupedSecond = portObjects(second.get(), first.get(), true, 0, 1);
    const auto g0 = properties(groupedFirst.port->getInstance());
    const auto g1 = properties(groupedSecond.port->getInstance());
    EXPECT_EQ(valueOf(g0, "ElementName"), "Fibre Channel Port 1-0");
    EXPECT_EQ(valueOf(g1, "ElementName"), "Fibre Channel Port 1-1");
    EXPECT_EQ(valueOf(g1, "PortNumber"), "1");
    // Both grouped ports take SystemName from the card adapter (host1, WWN ending 01), while the
    // DeviceID of g1 keeps its own port WWN ending 02.
    EXPECT_EQ(valueOf(g0, "SystemName"), "2000001B32000001");
    EXPECT_EQ(valueOf(g1, "SystemName"), "2000001B32000001");
    EXPECT_EQ(valueOf(g1, "DeviceID"), "QKZ:2000001B32000001-21:00:00:1B:32:00:00:02");

    // Ungrouped, a two-port adapter numbers its ports by their index.
    scriptPorts(*single, {scriptedPort(log.logger, 0), scriptedPort(log.logger, 1)});
    auto port0 = portObjects(single.get(), nullptr, false, 0);
    // portNumber is 0 here, yet PortNumber reads 1: ungrouped ports are numbered by their index.
    auto port1 = portObjects(single.get(), nullptr, false, 1, 0);
    const auto u0 = properties(port0.port->getInstance());
    const auto u1 = properties(port1.port->getInstance());
    EXPECT_EQ(valueOf(u0, "ElementName"), "Fibre Channel Port 1-0");
    EXPECT_EQ(valueOf(u1, "ElementName"), "Fibre Channel Port 1-1");
    EXPECT_EQ(valueOf(u1, "PortNumber"), "1");
    EXPECT_EQ(valueOf(u1, "PermanentAddress"), "51:51:51:51:51:51:51:51");
}

// ---- port faults ----

TEST_F(FcHbaClasses, APortLeftOutOfTheNextReadKeepsItsPathAndReadsUnknown)
{
    host.fc.addHost(fcHost(0));
    host.fc.addHost(fcHost(1));
    auto first = adapter(0);
    auto second = adapter(1);
    auto port0 = portObjects(first.get(), first.get(), true, 0, 0);
    auto port1 = portObjects(second.get(), first.get(), true, 0, 1);
    const auto before0 = port0.paths();
    const auto before1 = port1.paths();
    ASSERT_NE(before0, before1);

    removeFile(0, "port_name");  // the next read of host0 leaves its port out
    // Moving the clock on by 2 seconds lets the getInstance below read host0 again; the empty
    // ports list then shows that this happened.
    advanceClock(std::chrono::seconds(2));
    const auto p = properties(port0.port->getInstance());
    ASSERT_TRUE(first->ports.empty());
    // All four paths keep the keys from before, though the port is gone from the read.
    EXPECT_EQ(port0.paths(), before0);
    EXPECT_EQ(port1.paths(), before1);
    EXPECT_EQ(valueOf(p, "OperationalStatus"), "{0}");
    EXPECT_EQ(valueOf(p, "StatusDescriptions"), "{Unknown}");
    EXPECT_EQ(valueOf(p, "Speed"), "0");
    EXPECT_EQ(valueOf(p, "MaxSpeed"), "0");
    EXPECT_EQ(valueOf(p, "SupportedMaximumTransmissionUnit"), "0");
    // The address key text stays, while state, speeds, MTU and counters fall back to Unknown or 0.
    EXPECT_EQ(valueOf(p, "PermanentAddress"), "21:00:00:1B:32:00:00:00");
    const auto s = properties(port0.statistics->getInstance());
    EXPECT_EQ(valueOf(s, "BytesTransmitted"), "0");
    EXPECT_EQ(valueOf(s, "CRCErrors"), "0");
    EXPECT_EQ(valueOf(properties(port0.controller->getInstance()), "OperationalStatus"), "{0}");
    // The other adapter's port is unaffected by host0 losing its port.
    EXPECT_EQ(valueOf(properties(port1.port->getInstance()), "OperationalStatus"), "{2}");
}

TEST_F(FcHbaClasses, ThePortsOfATwoPortAdapterAreFoundByNumberWhenOneIsLeftOut)
{
    host.fc.addHost(fcHost(0));
    auto card = adapter(0);
    scriptPorts(*card, {scriptedPort(log.logger, 0), scriptedPort(log.logger, 1, HBA_PORTSTATE_LINKDOWN)});
    auto port0 = portObjects(card.get(), nullptr, false, 0);
    auto port1 = portObjects(card.get(), nullptr, false, 1);
    const auto before1 = port1.paths();
    // The HBA API left port 0 out: port 1 is now first in the list.
    card->ports.erase(card->ports.begin());
    // Port 1 now sits at position 0, yet its paths are unchanged, so ports are found by number
    // rather than by list position.
    EXPECT_EQ(port1.paths(), before1);
    const auto p1 = properties(port1.port->getInstance());
    EXPECT_EQ(valueOf(p1, "OperationalStatus"), "{10}");
    EXPECT_EQ(valueOf(p1, "ElementName"), "Fibre Channel Port 1-1");
    // Port 0 is no longer listed, so it reads Unknown.
    EXPECT_EQ(valueOf(properties(port0.port->getInstance()), "OperationalStatus"), "{0}");
    EXPECT_NE(port0.paths(), port1.paths());
}

TEST_F(FcHbaClasses, TwoNeverReadGroupedPortsHaveDistinctPaths)
{
    // Adapters 4 and 5 have no host, so both read the zero WWN; their paths must still differ.
    auto first = adapter(4);
    auto second = adapter(5);
    auto port0 = portObjects(first.get(), first.get(), true, 0, 0);
    auto port1 = portObjects(second.get(), first.get(), true, 0, 1);
    const auto paths0 = port0.paths();
    const auto paths1 = port1.paths();
    for (size_t i = 0; i < paths0.size(); ++i)
        EXPECT_NE(paths0[i], paths1[i]) << paths0[i];
    // Without a port WWN, the DeviceID uses "adapterN-portM", which keeps never-read ports apart.
    EXPECT_EQ(paths0[0], "QDT_FCHBAFCPort(QDT_FCHBAComputerSystem,0000000000000000,QDT_FCHBAFCPort,"
                         "QKZ:0000000000000000-adapter4-port0)");
}

// ---- keys that follow the data ----

TEST_F(FcHbaClasses, TheProductIsFoundByItsNewPathAfterAFirmwareUpdate)
{
    host.fc.addHost(fcHost(0));
    auto card = adapter(0);
    CmpiManagedInstanceCollection collection(log.logger);
    auto* product = new QDT_FCHBAProduct(log.logger, Ns, 1, card.get());
    collection.createInstance(product);
    const CmpiObjectPath old = product->getPath();

    host.fc.writeFile("sys/class/fc_host/host0/firmware_version", "5.07.00\n");
    // Rereads the adapter, so the product's Version key follows the new firmware file.
    card->updateAll();
    const CmpiObjectPath renewed = product->getPath();
    EXPECT_EQ(renewed.getKey("Version").str(), "5.07.00");

    InstanceSink found, missing;
    // The lookup by the new path finds one instance, and the old path finds none.
    EXPECT_EQ(collection.getInstance(found, context, renewed, nullptr), 1);
    EXPECT_EQ(collection.getInstance(missing, context, old, nullptr), 0);
}

// ---- system, groups and the consolidated status ----

TEST_F(FcHbaClasses, StatusRollsUpOverThePorts)
{
    const struct {
        std::vector<uint32_t> states;
        // Each row gives the port states and the expected "code text" for the system and the
        // collection. Error outranks Stopped, and ports that read Unknown (0 or 1) do not lower
        // OK. With no ports, the system reads Unknown but the collection reads OK.
        const char* system;
        const char* collection;
    } rows[] = {
        {{}, "0 Unknown", "2 OK"},
        {{2, 6}, "10 Stopped", "10 Stopped"},
        {{2, 6, 7}, "6 Error", "6 Error"},
        {{2, 0}, "2 OK", "2 OK"},
        {{1}, "2 OK", "2 OK"},
        {{8, 2}, "10 Stopped", "10 Stopped"},
    };
    host.fc.addHost(fcHost(0));
    auto card = adapter(0);
    for (const auto& row : rows) {
        std::vector<FcHbaPort> ports;
        std::vector<std::unique_ptr<QDT_FCHBAFCPort>> owned;
        std::vector<QDT_FCHBAFCPort*> list;
        bool grouped = false;
        for (size_t i = 0; i < row.states.size(); ++i) {
            ports.push_back(scriptedPort(log.logger, static_cast<int>(i), row.states[i]));
            owned.push_back(std::make_unique<QDT_FCHBAFCPort>(log.logger, Ns, card.get(), nullptr, &grouped, 1,
                                                              static_cast<int>(i), 0));
            list.push_back(owned.back().get());
        }
        scriptPorts(*card, ports);
        QDT_FCHBAComputerSystem system(log.logger, Ns);
        QDT_FCHBAGroupSystemSpecificCollection collection(log.logger, Ns);
        // The empty row leaves setPorts uncalled, testing objects that were never given ports.
        if (!list.empty()) {
            system.setPorts(list);
            collection.setPorts(list);
        }
        const auto s = properties(system.getInstance());
        const auto c = properties(collection.getInstance());
        // valueOf yields "{0}" and "{Unknown}", and substr(1) drops the first brace, giving
        // "0}{Unknown}". The expected text "0 Unknown" gets its space replaced by "}{" and a "}"
        // appended, which gives the same string.
        EXPECT_EQ(valueOf(s, "OperationalStatus").substr(1) + valueOf(s, "StatusDescriptions"),
                  std::string(row.system).replace(std::string(row.system).find(' '), 1, "}{") + "}");
        EXPECT_EQ(valueOf(c, "GroupOperationalStatus").substr(1) + valueOf(c, "GroupStatusDescriptions"),
                  std::string(row.collection).replace(std::string(row.collection).find(' '), 1, "}{") + "}");
    }
}

TEST_F(FcHbaClasses, SystemGroupAndCollectionKeysAndProperties)
{
    host.fc.addHost(fcHost(0));
    host.fc.addHost(fcHost(1));
    auto first = adapter(0);
    auto second = adapter(1);

    // Provides the server SMBIOS whose UUID becomes the system's Name and OtherIdentifyingInfo.
    AlertFixtures::ServerSmBios smbios;
    QDT_FCHBAComputerSystem system(log.logger, Ns);
    const std::string uuid = AlertFixtures::SystemUuid;
    const CmpiInstance s = system.getInstance();
    EXPECT_THAT(keyNames(s.getPath()), ElementsAre("Name", "CreationClassName"));
    EXPECT_THAT(propertyNames(s),
                ElementsAre("Caption", "ElementName", "Name", "CreationClassName", "NameFormat", "EnabledDefault",
                            "EnabledState", "RequestedState", "Dedicated", "OtherIdentifyingInfo",
                            "IdentifyingDescriptions", "OperationalStatus", "StatusDescriptions"));
    const auto sp = properties(s);
    EXPECT_EQ(valueOf(sp, "Name"), uuid);
    EXPECT_EQ(valueOf(sp, "OtherIdentifyingInfo"), "{" + uuid + "}");
    EXPECT_EQ(valueOf(sp, "IdentifyingDescriptions"), "{QKZ:GUID}");
    EXPECT_EQ(valueOf(sp, "Dedicated"), "{0}");

    QDT_FCHBALogicalPortGroup group0(log.logger, Ns, first.get());
    QDT_FCHBALogicalPortGroup group1(log.logger, Ns, second.get());
    // A group is keyed by "QKZ:" and the node WWN alone, with no card number.
    EXPECT_EQ(describe(group0.getPath()), "QDT_FCHBALogicalPortGroup(QKZ:2000001B32000000)");
    EXPECT_EQ(describe(group1.getPath()), "QDT_FCHBALogicalPortGroup(QKZ:2000001B32000001)");
    const CmpiInstance g = group1.getInstance();
    EXPECT_THAT(propertyNames(g), ElementsAre("Description", "Caption", "ElementName", "InstanceID", "Name", "NameFormat"));
    EXPECT_EQ(valueOf(properties(g), "Name"), "2000001B32000001");

    QDT_FCHBAGroupSystemSpecificCollection collection(log.logger, Ns);
    EXPECT_EQ(describe(collection.getPath()),
              "QDT_FCHBAGroupSystemSpecificCollection(QKZ:QDT_FCHBAGroupSystemSpecificCollection)");
    EXPECT_THAT(propertyNames(collection.getInstance()),
                ElementsAre("Caption", "Description", "ElementName", "InstanceID", "GroupOperationalStatus",
                            "GroupStatusDescriptions"));
}

// ---- threads ----

TEST_F(FcHbaClasses, RefreshesBesideEnumerationsOfPorts)
{
    host.fc.addHost(fcHost(0, "S"));
    host.fc.addHost(fcHost(1, "S"));
    auto first = adapter(0);
    auto second = adapter(1);
    CmpiManagedInstanceCollection collection(log.logger);
    bool grouped = true;
    // Index given to the controller, read while the refresher thread runs.
    int index = 0;
    collection.createInstance(new QDT_FCHBAFCPort(log.logger, Ns, first.get(), first.get(), &grouped, 1, 0, 0));
    collection.createInstance(new QDT_FCHBAFCPort(log.logger, Ns, second.get(), first.get(), &grouped, 1, 0, 1));
    collection.createInstance(new QDT_FCHBAFCPortStatistics(log.logger, Ns, first.get(), first.get(), &grouped, 0));
    collection.createInstance(new QDT_FCHBASCSIProtocolController(log.logger, Ns, &index, second.get()));

    constexpr int Rounds = 40;
    // Rereads both adapters and moves the clock on by 700 ms each round, while the main thread
    // enumerates at the same time.
    std::thread refresher([&] {
        for (int i = 0; i < Rounds; ++i) {
            first->updateAll();
            second->updateAll();
            advanceClock(std::chrono::milliseconds(700));
        }
    });
    const CmpiObjectPath ports = makeCmpiObjectPath(broker, Ns, "QDT_FCHBAFCPort");
    for (int i = 0; i < Rounds; ++i) {
        InstanceSink result;
        // Of the four objects, only the two QDT_FCHBAFCPort instances match this class path, and
        // both must be delivered in every round despite the concurrent rereads.
        EXPECT_EQ(collection.enumInstances(result, context, ports, nullptr), 2);
    }
    // Joined before the adapters and collection go out of scope, since the thread uses them.
    refresher.join();
}

}  // namespace
