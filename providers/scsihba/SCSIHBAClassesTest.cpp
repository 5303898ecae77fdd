// The SCSI HBA classes over the small CIMOM's broker, on controller records
// built in memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "QDT_SCSIDAPort.h"
#include "QDT_SCSIDASCSIProtocolEndpoint.h"
#include "QDT_SCSIHBAComputerSystem.h"
#include "QDT_SCSIHBAFirmwareIdentity.h"
#include "QDT_SCSIHBAGroupCollection.h"
#include "QDT_SCSIHBALocation.h"
#include "QDT_SCSIHBAPhysicalPackage.h"
#include "QDT_SCSIHBAPortController.h"
#include "QDT_SCSIHBAProduct.h"
#include "QDT_SCSIHBASCSIProtocolController.h"
#include "QDT_SCSIHBASCSIProtocolEndpoint.h"
#include "QDT_SCSISoftwareIdentityDriver.h"
#include "SCSIHBAAssociations.h"
#include "ScsiHbaTestSupport.h"

using namespace CmpiCpp;
using namespace QDT;
using namespace ScsiHbaTesting;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

using Factory = std::function<std::unique_ptr<CmpiManagedInstance>(int index)>;

// The fixture holds in-memory controller records and the ControllerRecords that every element
// under test reads through. The list's head is handed to records at construction, so each index is
// readable from the start.
class ScsiHbaClasses : public ScsiHbaTest {
public:
    // Three records by default, which is enough for the tests that need three distinct or repeated
    // values and for the group's roll-up rows.
    explicit ScsiHbaClasses(size_t controllers = 3) : list(controllers) { records.setList(list.head()); }

    // Each element gets both the record at index and the whole record set, so the same index
    // selects one controller across all classes.
    template <class Element>
    std::unique_ptr<CmpiManagedInstance> make(int index)
    {
        return std::make_unique<Element>(log.logger, "root/qkz", index, &list[index], records);
    }
    // Wraps make in a callable so that a table can hold one row per class. The callable captures
    // this, so it must not be used after the fixture is gone.
    template <class Element>
    Factory factory()
    {
        return [this](int index) { return make<Element>(index); };
    }
    // The group collection is built over the whole list from its head, with index 0, because it
    // rolls up every controller rather than one.
    std::unique_ptr<CmpiManagedInstance> group()
    {
        return std::make_unique<QDT_SCSIHBAGroupCollection>(log.logger, "root/qkz", 0, list.head(), records);
    }

    // Tests edit these structs directly before building elements, and inside records.update once
    // elements already exist.
    RecordList list;
    ControllerRecords records;
};

// ---- keys and properties of every class, in their order ----

TEST_F(ScsiHbaClasses, KeysAndPropertiesInTheirOrder)
{
    using Names = std::vector<std::string>;
    // One row per class: how to build it, its key names and its property names, both in the exact
    // order they must appear.
    const struct {
        const char* className;
        Factory make;
        Names keys;
        Names properties;
    } cases[] = {
        {"QDT_SCSIHBAComputerSystem", factory<QDT_SCSIHBAComputerSystem>(), {"Name", "CreationClassName"},
         {"Name", "Caption", "ElementName", "CreationClassName", "NameFormat", "EnabledDefault", "EnabledState",
          "RequestedState", "Dedicated", "OtherDedicatedDescriptions", "ControllerStatus", "OperationalStatus",
          "StatusDescriptions"}},
        {"QDT_SCSIHBAGroupCollection", [this](int) { return group(); }, {"InstanceID"},
         {"Caption", "Description", "ElementName", "InstanceID", "GroupStatusDescriptions", "GroupOperationalStatus"}},
        {"QDT_SCSIHBAPhysicalPackage", factory<QDT_SCSIHBAPhysicalPackage>(), {"Tag", "CreationClassName"},
         {"ElementName", "Name", "OperationalStatus", "CreationClassName", "Manufacturer", "Model", "SerialNumber",
          "Tag", "Version", "RemovalConditions"}},
        {"QDT_SCSIHBAPortController", factory<QDT_SCSIHBAPortController>(),
         {"SystemCreationClassName", "SystemName", "CreationClassName", "DeviceID"},
         {"Caption", "Description", "ElementName", "Name", "EnabledDefault", "EnabledState", "RequestedState",
          "CreationClassName", "OtherControllerType", "DeviceID", "SystemCreationClassName", "SystemName",
          "ControllerType", "ControllerStatus", "OperationalStatus", "StatusDescriptions"}},
        {"QDT_SCSIHBALocation", factory<QDT_SCSIHBALocation>(), {"Name"},
         {"Caption", "ElementName", "Description", "Name", "PhysicalPosition", "ElementLocationTag",
          "ElementLocationTagDesc", "LocationInformation", "LocationInfoDesc"}},
        {"QDT_SCSIHBAProduct", factory<QDT_SCSIHBAProduct>(), {"Name", "IdentifyingNumber", "Vendor", "Version"},
         {"IdentifyingNumber", "Name", "ElementName", "Vendor", "Version"}},
        {"QDT_SCSIDAPort", factory<QDT_SCSIDAPort>(),
         {"SystemCreationClassName", "CreationClassName", "DeviceID", "SystemName"},
         {"DeviceID", "ElementName", "OperationalStatus", "StatusDescriptions", "EnabledDefault", "EnabledState",
          "RequestedState", "CreationClassName", "SystemName", "SystemCreationClassName", "UsageRestriction",
          "PortType"}},
        {"QDT_SCSIHBASCSIProtocolEndpoint", factory<QDT_SCSIHBASCSIProtocolEndpoint>(),
         {"SystemCreationClassName", "CreationClassName", "SystemName", "Name"},
         {"ElementName", "EnabledDefault", "EnabledState", "RequestedState", "CreationClassName", "SystemName", "Name",
          "SystemCreationClassName", "ProtocolIFType", "ConnectionType", "Role"}},
        {"QDT_SCSIDASCSIProtocolEndpoint", factory<QDT_SCSIDASCSIProtocolEndpoint>(),
         {"SystemCreationClassName", "CreationClassName", "SystemName", "Name"},
         {"ElementName", "EnabledDefault", "EnabledState", "RequestedState", "CreationClassName", "SystemName", "Name",
          "SystemCreationClassName", "ProtocolIFType", "ConnectionType", "Role"}},
        {"QDT_SCSIHBASCSIProtocolController", factory<QDT_SCSIHBASCSIProtocolController>(),
         {"SystemCreationClassName", "SystemName", "CreationClassName", "DeviceID"},
         {"ElementName", "EnabledDefault", "EnabledState", "RequestedState", "CreationClassName", "DeviceID",
          "SystemCreationClassName", "SystemName", "MaxUnitsControlled", "OperationalStatus", "StatusDescriptions"}},
        {"QDT_SCSIHBAFirmwareIdentity", factory<QDT_SCSIHBAFirmwareIdentity>(), {"InstanceID"},
         {"ElementName", "IdentityInfoType", "IdentityInfoValue", "Name", "Caption", "Description",
          "ClassificationDescriptions", "Classifications", "InstanceID", "Manufacturer", "VersionString", "IsEntity"}},
        {"QDT_SCSISoftwareIdentityDriver", factory<QDT_SCSISoftwareIdentityDriver>(), {"InstanceID"},
         {"Caption", "Name", "ElementName", "Manufacturer", "Status", "Description", "HealthState",
          "OperationalStatus", "StatusDescriptions", "ClassificationDescriptions", "Classifications",
          "VersionString", "MajorVersion", "MinorVersion", "RevisionNumber", "InstanceID", "IdentityInfoType",
          "IdentityInfoValue"}},
    };
    // Each class is checked on record 0 for its class name, the namespace and host of its path,
    // key order and property order. The test also checks that the instance's path matches the
    // element's path and that a method call fails as not found.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        // Record 0 is enough here, because the names and order of keys and properties do not
        // depend on the record.
        const std::unique_ptr<CmpiManagedInstance> element = c.make(0);
        EXPECT_EQ(element->getClassName().str(), c.className);
        const CmpiObjectPath path = element->getPath();
        EXPECT_EQ(path.getClassName().str(), c.className);
        EXPECT_EQ(path.getNameSpace().str(), "root/qkz");
        EXPECT_EQ(path.getHost().str(), HostName);
        // ElementsAreArray checks order as well as names, so moving an addKey call breaks this
        // check.
        EXPECT_THAT(keyNames(path), ElementsAreArray(c.keys));
        const CmpiInstance instance = element->getInstance();
        EXPECT_THAT(propertyNames(instance), ElementsAreArray(c.properties));
        // The instance carries the same path that the element reports, key values included.
        EXPECT_TRUE(instance.getPath() == path);
        // No class here answers PerformWork, so the call must end in CMPI_RC_ERR_METHOD_NOT_FOUND
        // rather than succeed.
        CmpiMethodResult result;
        EXPECT_EQ(statusOf([&] { element->invokeMethod("PerformWork", CmpiArgs(), result); }),
                  CMPI_RC_ERR_METHOD_NOT_FOUND);
    }
}

// ---- the caption and the slot phrase ----

TEST_F(ScsiHbaClasses, CaptionAndSlotPhrase)
{
    // Slot 255 reads as the embedded slot, and any other slot number is spelled out.
    const struct {
        int32_t slot;
        const char* phrase;
        const char* portControllerPhrase;  // keeps a trailing blank for an embedded controller
    } cases[] = {
        {255, " in Embedded slot", " in Embedded slot "},
        {0, " in slot 0", " in slot 0"},
        {3, " in slot 3", " in slot 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // Only record 0's slot changes; the model name and port number in the caption come from
        // the test records.
        list[0].slot_number = c.slot;
        const std::string caption = std::string("SCSI_CNTRL_MODEL_LSI_U320 port 1") + c.phrase;
        // The computer system's Caption and ElementName are the same text.
        const auto system = properties(make<QDT_SCSIHBAComputerSystem>(0)->getInstance());
        EXPECT_EQ(valueOf(system, "Caption"), caption);
        EXPECT_EQ(valueOf(system, "ElementName"), caption);
        // These four classes reuse the computer system's caption as their ElementName.
        for (const Factory& captioned : {factory<QDT_SCSIHBAPhysicalPackage>(), factory<QDT_SCSIDAPort>(),
                                         factory<QDT_SCSIHBASCSIProtocolEndpoint>(),
                                         factory<QDT_SCSIDASCSIProtocolEndpoint>()})
            EXPECT_EQ(valueOf(properties(captioned(0)->getInstance()), "ElementName"), caption);
        // The port controller differs only by a trailing blank after "Embedded slot"; for the
        // other slots it matches the caption.
        EXPECT_EQ(valueOf(properties(make<QDT_SCSIHBAPortController>(0)->getInstance()), "ElementName"),
                  std::string("SCSI_CNTRL_MODEL_LSI_U320 port 1") + c.portControllerPhrase);
        // The product's ElementName starts from the serial number, "SER0" on record 0, instead of
        // the model.
        EXPECT_EQ(valueOf(properties(make<QDT_SCSIHBAProduct>(0)->getInstance()), "ElementName"),
                  std::string("SER0 port 1") + c.phrase);
        // The protocol controller shows the bare model, with no port or slot.
        EXPECT_EQ(valueOf(properties(make<QDT_SCSIHBASCSIProtocolController>(0)->getInstance()), "ElementName"),
                  "SCSI_CNTRL_MODEL_LSI_U320");

        const auto location = make<QDT_SCSIHBALocation>(0);
        // For example, slot 3 gives "PCISLOT-3" and slot 255 gives "PCISLOT-255", so the location
        // name keeps the number even for the embedded slot.
        const std::string name = "PCISLOT-" + std::to_string(c.slot);
        EXPECT_EQ(location->getPath().getKey("Name").str(), name);
        const auto place = properties(location->getInstance());
        // The location's three text properties use the model and the slot phrase, without the
        // port.
        for (const char* text : {"Caption", "ElementName", "Description"})
            EXPECT_EQ(valueOf(place, text), std::string("SCSI_CNTRL_MODEL_LSI_U320") + c.phrase) << text;
        for (const char* text : {"Name", "PhysicalPosition", "ElementLocationTag"})
            EXPECT_EQ(valueOf(place, text), name) << text;
        // LocationInformation wraps the name as a one-element array.
        EXPECT_EQ(valueOf(place, "LocationInformation"), "{" + name + "}");
        EXPECT_EQ(valueOf(place, "LocationInfoDesc"), "{3}");
    }
}

// ---- the controller status ----

TEST_F(ScsiHbaClasses, ControllerStatusOnEachClassThatShowsIt)
{
    // Each row maps the record's status word to OperationalStatus and its text. 2 is OK, 3 becomes
    // 6 with Error, 1 is Other, and both 0 and 4 read Unknown.
    const struct {
        uint32_t word;
        const char* status;
        const char* text;
    } cases[] = {{0, "{0}", "{Unknown}"}, {1, "{1}", "{Other}"}, {2, "{2}", "{OK}"}, {3, "{6}", "{Error}"},
                 {4, "{0}", "{Unknown}"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        list[0].ioc_status = c.word;
        // These four classes report the controller's status. Those that also have ControllerStatus
        // carry the raw word there as a signed 32-bit value.
        for (const Factory& shown : {factory<QDT_SCSIHBAComputerSystem>(), factory<QDT_SCSIHBAPortController>(),
                                     factory<QDT_SCSIDAPort>(), factory<QDT_SCSIHBASCSIProtocolController>()}) {
            const CmpiInstance instance = shown(0)->getInstance();
            const auto p = properties(instance);
            SCOPED_TRACE(instance.getPath().getClassName().str());
            EXPECT_EQ(valueOf(p, "OperationalStatus"), c.status);
            EXPECT_EQ(valueOf(p, "StatusDescriptions"), c.text);
            // OperationalStatus must be a uint16 array whatever the raw word's type.
            EXPECT_EQ(typeOf(instance, "OperationalStatus"), CMPI_uint16A);
            if (p.count("ControllerStatus")) {
                EXPECT_EQ(valueOf(p, "ControllerStatus"), std::to_string(c.word));
                EXPECT_EQ(typeOf(instance, "ControllerStatus"), CMPI_sint32);
            }
        }
        // The card itself is always OK.
        EXPECT_EQ(valueOf(properties(make<QDT_SCSIHBAPhysicalPackage>(0)->getInstance()), "OperationalStatus"), "{2}");
    }
}

TEST_F(ScsiHbaClasses, GroupRollsUpTheWorstStatus)
{
    // Each row gives three record status words and the group's expected roll-up. Any Error makes
    // the group Error, and a set with no Error rolls up to OK even when no record is OK.
    const struct {
        std::vector<uint32_t> words;
        const char* status;
        const char* text;
    } cases[] = {{{2, 3, 2}, "{6}", "{Error}"}, {{1, 0, 1}, "{2}", "{OK}"}, {{2, 2, 2}, "{2}", "{OK}"}};
    for (const auto& c : cases) {
        // The records take the row's words in order, and the list has three records, so a row
        // holds at most three words.
        for (size_t i = 0; i < c.words.size(); ++i)
            list[i].ioc_status = c.words[i];
        const auto collection = group();
        // The key ends in the index 0 that group() passes, whatever the status words are.
        EXPECT_EQ(collection->getPath().getKey("InstanceID").str(), "QKZ:QDT_SCSIHBAGroupCollection:0");
        const CmpiInstance instance = collection->getInstance();
        const auto p = properties(instance);
        EXPECT_EQ(valueOf(p, "GroupOperationalStatus"), c.status);
        EXPECT_EQ(valueOf(p, "GroupStatusDescriptions"), c.text);
        EXPECT_EQ(typeOf(instance, "GroupOperationalStatus"), CMPI_uint16A);
    }
}

// ---- identities ----

TEST_F(ScsiHbaClasses, FirmwareWordInSignedDecimal)
{
    // The firmware word is shown as a signed decimal: 259 stays 259, while 0xFFFFFFFF reads as -1.
    const struct {
        uint32_t word;
        const char* text;
    } cases[] = {{259, "259"}, {0xFFFFFFFFu, "-1"}};
    for (const auto& c : cases) {
        list[0].fw_version = c.word;
        const auto firmware = properties(make<QDT_SCSIHBAFirmwareIdentity>(0)->getInstance());
        EXPECT_EQ(valueOf(firmware, "VersionString"), c.text);
        // Name keeps a trailing blank here and in ClassificationDescriptions, and the test pins
        // that exact text.
        EXPECT_EQ(valueOf(firmware, "Name"), "SCSI HBA Firmware ");
        EXPECT_EQ(valueOf(firmware, "ClassificationDescriptions"), "{SCSI HBA Firmware }");
        // The product uses the same signed text in both its Version key and its Version property.
        const auto product = make<QDT_SCSIHBAProduct>(0);
        EXPECT_EQ(product->getPath().getKey("Version").str(), c.text);
        EXPECT_EQ(valueOf(properties(product->getInstance()), "Version"), c.text);
    }
}

TEST_F(ScsiHbaClasses, DriverVersionSplitIntoNumbers)
{
    // A 32-byte text fills its field without a terminator; the slot number
    // behind it reads "9999" if the field were overrun.
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVW-1.2.3.45";
    // The text must be exactly as long as the field, so that nothing ends it and an overrun would
    // show.
    ASSERT_EQ(full.size(), sizeof(scsi_ctlr_info_t::driver_version));
    const struct {
        std::string text;
        const char* version;
        std::vector<const char*> numbers;  // Major, Minor, Revision, Build present
    } cases[] = {
        {"mptlinux1234-3.04.20", "3.04.20", {"3", "4", "20"}},  // "-" at position 12
        {"3.04.20", "3.04.20", {"3", "4", "20"}},               // no "-": the whole text
        {"mpt-3.02.18.7", "3.02.18.7", {"3", "2", "18", "7"}},  // "-" at position 3
        {"T.2.1", "T.2.1", {"2", "1"}},                         // a leading "T" part does not count
        {"T2.1", "T2.1", {"0", "1"}},                           // "T2" is a part: it reads 0
        {"mptlinux-3.x4.20", "3.x4.20", {}},                    // a stray letter: no numbers
        {full, "1.2.3.45", {"1", "2", "3", "45"}},
    };
    const char* const parts[] = {"MajorVersion", "MinorVersion", "RevisionNumber", "BuildNumber"};
    list[0].slot_number = 0x39393939;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The field is cleared first so that a shorter text after a longer one leaves no leftover
        // bytes.
        std::memset(list[0].driver_version, 0, sizeof list[0].driver_version);
        // Copying size bytes rather than a C string lets the full-length case leave no terminator.
        std::memcpy(list[0].driver_version, c.text.data(), c.text.size());
        const CmpiInstance instance = make<QDT_SCSISoftwareIdentityDriver>(0)->getInstance();
        const auto p = properties(instance);
        EXPECT_EQ(valueOf(p, "VersionString"), c.version);
        // Each number listed in the row must be present as a uint16, and every later part must be
        // absent.
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(valueOf(p, parts[i]), i < c.numbers.size() ? c.numbers[i] : "(absent)") << parts[i];
            if (i < c.numbers.size()) {
                EXPECT_EQ(typeOf(instance, parts[i]), CMPI_uint16);
            }
        }
        // The driver name comes from the test record and does not change with the version text.
        EXPECT_EQ(valueOf(p, "Caption"), "SCSI HBA mptscsih");
        EXPECT_EQ(valueOf(p, "IdentityInfoValue"), "{SCSI, mptscsih}");
    }
}

// ---- names that tell controllers apart ----

TEST_F(ScsiHbaClasses, IndexedNamesOfRecordsZeroAndOne)
{
    // These are the classes whose key is the indexed name: the stem is "QKZ:" plus the class name,
    // and the record's index is appended.
    const struct {
        Factory make;
        const char* key;
        const char* property;  // the property that repeats the key
        const char* stem;
    } cases[] = {
        {factory<QDT_SCSIDAPort>(), "SystemName", "SystemName", "QKZ:QDT_SCSIDAPort:"},
        {factory<QDT_SCSIHBASCSIProtocolEndpoint>(), "SystemName", "SystemName",
         "QKZ:QDT_SCSIHBASCSIProtocolEndpoint:"},
        {factory<QDT_SCSIDASCSIProtocolEndpoint>(), "SystemName", "SystemName", "QKZ:QDT_SCSIDASCSIProtocolEndpoint:"},
        {factory<QDT_SCSIHBASCSIProtocolController>(), "SystemName", "SystemName",
         "QKZ:QDT_SCSIHBASCSIProtocolController:"},
        {factory<QDT_SCSIHBAFirmwareIdentity>(), "InstanceID", "InstanceID", "QKZ:QDT_SCSIHBAFirmwareIdentity:"},
        {factory<QDT_SCSISoftwareIdentityDriver>(), "InstanceID", "InstanceID", "QKZ:QDT_SCSISoftwareIdentityDriver:"},
    };
    for (const auto& c : cases) {
        // Both indices are tried so that the number is shown to come from the index and not from a
        // constant.
        for (int index : {0, 1}) {
            const auto element = c.make(index);
            const std::string expected = c.stem + std::to_string(index);
            // The key and the property that repeats it must hold the same text.
            EXPECT_EQ(element->getPath().getKey(c.key).str(), expected);
            EXPECT_EQ(valueOf(properties(element->getInstance()), c.property), expected);
        }
    }
}

TEST_F(ScsiHbaClasses, RepeatedTextsGetTheLaterRecordsIndex)
{
    // Each row sets serial numbers and slots for three records and lists the expected keys. A text
    // already used by an earlier record gets ":" and the later record's index, while its first use
    // keeps the plain text.
    const struct {
        const char* what;
        std::vector<std::string> serials;
        std::vector<int32_t> slots;
        std::vector<std::string> serialKeys;
        std::vector<std::string> locationKeys;
    } cases[] = {
        {"two empty serial numbers", {"", "", "C"}, {3, 4, 5}, {"", ":1", "C"}, {"PCISLOT-3", "PCISLOT-4", "PCISLOT-5"}},
        {"one serial number twice", {"A", "B", "A"}, {3, 4, 5}, {"A", "B", "A:2"}, {"PCISLOT-3", "PCISLOT-4", "PCISLOT-5"}},
        {"two embedded controllers", {"A", "B", "C"}, {255, 255, 3}, {"A", "B", "C"},
         {"PCISLOT-255", "PCISLOT-255:1", "PCISLOT-3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All three records are set before any element is built, because the unique keys depend on
        // the earlier records.
        for (int i = 0; i < 3; ++i) {
            // snprintf cuts a text that is too long and always terminates it within the field.
            std::snprintf(list[i].serial_number, sizeof list[i].serial_number, "%s", c.serials[i].c_str());
            list[i].slot_number = c.slots[i];
        }
        // Every class gives three distinct paths.
        for (const Factory& each :
             {factory<QDT_SCSIHBAComputerSystem>(), factory<QDT_SCSIHBAPhysicalPackage>(),
              factory<QDT_SCSIHBAPortController>(), factory<QDT_SCSIHBALocation>(), factory<QDT_SCSIHBAProduct>(),
              factory<QDT_SCSIDAPort>(), factory<QDT_SCSIHBASCSIProtocolEndpoint>(),
              factory<QDT_SCSIDASCSIProtocolEndpoint>(), factory<QDT_SCSIHBASCSIProtocolController>(),
              factory<QDT_SCSIHBAFirmwareIdentity>(), factory<QDT_SCSISoftwareIdentityDriver>()}) {
            // The set collapses equal paths, so a size below three means two records shared a
            // path; the first path is printed to help find it.
            std::set<std::string> paths;
            for (int i = 0; i < 3; ++i)
                paths.insert(describe(each(i)->getPath()));
            EXPECT_EQ(paths.size(), 3u) << *paths.begin();
        }
        for (int i = 0; i < 3; ++i) {
            const std::string& key = c.serialKeys[i];
            const std::string& serial = c.serials[i];
            const auto system = make<QDT_SCSIHBAComputerSystem>(i);
            // The computer system's Name key and Name property both carry the unique text.
            EXPECT_EQ(system->getPath().getKey("Name").str(), key);
            EXPECT_EQ(valueOf(properties(system->getInstance()), "Name"), key);

            // The package keys on the unique text, yet its Name and SerialNumber show the serial
            // number as it stands.
            const auto package = make<QDT_SCSIHBAPhysicalPackage>(i);
            EXPECT_EQ(package->getPath().getKey("Tag").str(), key);
            const auto card = properties(package->getInstance());
            EXPECT_EQ(valueOf(card, "Tag"), key);
            EXPECT_EQ(valueOf(card, "Name"), serial);
            EXPECT_EQ(valueOf(card, "SerialNumber"), serial);

            // The port controller follows the same split: DeviceID is made unique and Name is not.
            const auto portController = make<QDT_SCSIHBAPortController>(i);
            EXPECT_EQ(portController->getPath().getKey("DeviceID").str(), key);
            const auto controller = properties(portController->getInstance());
            EXPECT_EQ(valueOf(controller, "DeviceID"), key);
            EXPECT_EQ(valueOf(controller, "Name"), serial);

            // The product uses the unique text for both keys, while its ElementName begins with
            // the raw serial number.
            const auto product = make<QDT_SCSIHBAProduct>(i);
            EXPECT_EQ(product->getPath().getKey("Name").str(), key);
            EXPECT_EQ(product->getPath().getKey("IdentifyingNumber").str(), key);
            const auto item = properties(product->getInstance());
            EXPECT_EQ(valueOf(item, "Name"), key);
            EXPECT_EQ(valueOf(item, "IdentifyingNumber"), key);
            // rfind at position 0 checks that ElementName starts with the serial number followed
            // by " port ".
            EXPECT_EQ(valueOf(item, "ElementName").rfind(serial + " port ", 0), 0u);

            // The indexed classes keep the serial number as it stands.
            EXPECT_EQ(make<QDT_SCSIDAPort>(i)->getPath().getKey("DeviceID").str(), serial);

            // Only the Name is made unique; PhysicalPosition keeps the plain slot text, so two
            // embedded controllers share "PCISLOT-255" there.
            const auto location = make<QDT_SCSIHBALocation>(i);
            EXPECT_EQ(location->getPath().getKey("Name").str(), c.locationKeys[i]);
            const auto place = properties(location->getInstance());
            EXPECT_EQ(valueOf(place, "Name"), c.locationKeys[i]);
            EXPECT_EQ(valueOf(place, "PhysicalPosition"), "PCISLOT-" + std::to_string(c.slots[i]));
        }
    }
}

// Elements built before a change read the record again, so the path and status follow the new
// serial number and status word.
TEST_F(ScsiHbaClasses, ReadsTheRecordAsItIsNow)
{
    // Both elements exist before the record changes.
    const auto system = make<QDT_SCSIHBAComputerSystem>(1);
    const auto port = make<QDT_SCSIDAPort>(1);
    // The edits are made inside records.update because both elements already exist when the record
    // changes.
    records.update([&] {
        list[1].ioc_status = 3;
        std::snprintf(list[1].serial_number, sizeof list[1].serial_number, "NEWSERIAL");
    });
    EXPECT_EQ(system->getPath().getKey("Name").str(), "NEWSERIAL");
    const auto p = properties(system->getInstance());
    // Status word 3 shows as OperationalStatus 6 with the text Error, as in the status table
    // above.
    EXPECT_EQ(valueOf(p, "OperationalStatus"), "{6}");
    EXPECT_EQ(valueOf(p, "ControllerStatus"), "3");
    EXPECT_EQ(valueOf(properties(port->getInstance()), "StatusDescriptions"), "{Error}");
}

// ---- associations ----

// The objects of one controller, and the ends the associations join.
struct Hba {
    // Builds one element of each per-controller class on the same record index, so their paths can
    // serve as association ends.
    Hba(ScsiHbaClasses& test, int index)
        : system(test.make<QDT_SCSIHBAComputerSystem>(index)),
          package(test.make<QDT_SCSIHBAPhysicalPackage>(index)),
          portController(test.make<QDT_SCSIHBAPortController>(index)),
          port(test.make<QDT_SCSIDAPort>(index)),
          firmware(test.make<QDT_SCSIHBAFirmwareIdentity>(index)),
          portEndpoint(test.make<QDT_SCSIDASCSIProtocolEndpoint>(index)),
          protocolController(test.make<QDT_SCSIHBASCSIProtocolController>(index)),
          location(test.make<QDT_SCSIHBALocation>(index)),
          product(test.make<QDT_SCSIHBAProduct>(index)),
          driver(test.make<QDT_SCSISoftwareIdentityDriver>(index))
    {
    }
    std::unique_ptr<CmpiManagedInstance> system, package, portController, port, firmware, portEndpoint,
        protocolController, location, product, driver;
};

// Turns an association alias into a plain function pointer with one shared signature, so the table
// can hold one maker per class.
template <class Association>
std::unique_ptr<TwoEndedAssociation> associate(AssociationEnd first, AssociationEnd second)
{
    return std::make_unique<Association>(std::move(first), std::move(second));
}

using End = std::function<AssociationEnd(Hba&)>;

TEST_F(ScsiHbaClasses, EachAssociationJoinsItsTwoEndsAsTheyAreNow)
{
    // Each End picks an element from an Hba, so the same row can be applied to controller 0 and to
    // controller 1.
    const End system = [](Hba& h) { return h.system.get(); };
    const End package = [](Hba& h) { return h.package.get(); };
    const End portController = [](Hba& h) { return h.portController.get(); };
    const End port = [](Hba& h) { return h.port.get(); };
    const End firmware = [](Hba& h) { return h.firmware.get(); };
    const End portEndpoint = [](Hba& h) { return h.portEndpoint.get(); };
    const End protocolController = [](Hba& h) { return h.protocolController.get(); };
    const End location = [](Hba& h) { return h.location.get(); };
    const End product = [](Hba& h) { return h.product.get(); };
    const End driver = [](Hba& h) { return h.driver.get(); };
    // The server end is not an element but a function that gives the computer system's path.
    const End server = [](Hba&) { return AssociationEnd(QDTUtil::getComputerSystemPath); };
    // One group collection serves both controllers: it is built once and this End always returns
    // it.
    const std::unique_ptr<CmpiManagedInstance> collection = group();
    const End groupCollection = [&](Hba&) { return collection.get(); };

    // Each row holds the class, its maker, the two ends in construction order, the key names in
    // path order, and whether ElementSoftwareStatus follows the keys.
    const struct {
        const char* className;
        std::unique_ptr<TwoEndedAssociation> (*make)(AssociationEnd, AssociationEnd);
        End first, second;
        std::vector<std::string> keys;
        bool softwareStatus;
    } cases[] = {
        {"QDT_SCSIElementSoftwareIdentityDriver", associate<QDT_SCSIElementSoftwareIdentityDriver>, system, driver,
         {"Dependent", "Antecedent"}, true},
        {"QDT_SCSIInstalledSoftwareIdentityDriver", associate<QDT_SCSIInstalledSoftwareIdentityDriver>, system,
         driver, {"InstalledSoftware", "System"}, false},
        {"QDT_SCSIHBAComputerSystemSCSIProtocolController",
         associate<QDT_SCSIHBAComputerSystemSCSIProtocolController>, system, protocolController,
         {"GroupComponent", "PartComponent"}, false},
        {"QDT_SCSIHBAComputerSystemPortController", associate<QDT_SCSIHBAComputerSystemPortController>, system,
         portController, {"SameElement", "SystemElement"}, false},
        {"QDT_SCSIHBAComputerSystemDAPort", associate<QDT_SCSIHBAComputerSystemDAPort>, system, port,
         {"GroupComponent", "PartComponent"}, false},
        {"QDT_SCSIHBAComponentCS", associate<QDT_SCSIHBAComponentCS>, server, system,
         {"GroupComponent", "PartComponent"}, false},
        {"QDT_SCSIHBAProductPhysicalComponent", associate<QDT_SCSIHBAProductPhysicalComponent>, package, product,
         {"GroupComponent", "PartComponent"}, false},
        {"QDT_SCSIHBAComputerSystemHBAFirmwareIdentity", associate<QDT_SCSIHBAComputerSystemHBAFirmwareIdentity>,
         system, firmware, {"Antecedent", "Dependent"}, true},
        {"QDT_SCSIDAPortSCSIProtocolEndpoint", associate<QDT_SCSIDAPortSCSIProtocolEndpoint>, portEndpoint, port,
         {"Antecedent", "Dependent"}, false},
        {"QDT_SCSIHBAGroupCollectionComputerSystem", associate<QDT_SCSIHBAGroupCollectionComputerSystem>, server,
         groupCollection, {"Dependent", "Antecedent"}, false},
        {"QDT_SCSIHBAGroupCollectionHBAComputerSystem", associate<QDT_SCSIHBAGroupCollectionHBAComputerSystem>,
         system, groupCollection, {"Collection", "Member"}, false},
        {"QDT_SCSIHBASystemPackaging", associate<QDT_SCSIHBASystemPackaging>, system, package,
         {"Dependent", "Antecedent"}, false},
        {"QDT_SCSIHBAPhysicalPackagePortController", associate<QDT_SCSIHBAPhysicalPackagePortController>,
         portController, package, {"Dependent", "Antecedent"}, false},
        {"QDT_SCSIHBAPhysicalPackageLocation", associate<QDT_SCSIHBAPhysicalPackageLocation>, package, location,
         {"PhysicalLocation", "Element"}, false},
        {"QDT_SCSISCSIProtocolEndpointSCSIProtocolController",
         associate<QDT_SCSISCSIProtocolEndpointSCSIProtocolController>, portEndpoint, protocolController,
         {"AvailableSAP", "ManagedElement"}, false},
        {"QDT_SCSIHBAComputerSystemSCSIProtocolEndpoint", associate<QDT_SCSIHBAComputerSystemSCSIProtocolEndpoint>,
         system, portEndpoint, {"Antecedent", "Dependent"}, false},
    };
    // Two controllers are built so that each association can be checked not to match another
    // controller's end.
    Hba hba(*this, 0), other(*this, 1);
    std::set<std::string> classes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        classes.insert(c.className);
        const std::unique_ptr<TwoEndedAssociation> association = c.make(c.first(hba), c.second(hba));
        EXPECT_EQ(association->getClassName().str(), c.className);
        // The paths of both ends are read now, after the association is built.
        const CmpiObjectPath first = c.first(hba).path(), second = c.second(hba).path();
        // Given either end, the association returns the other one, in both directions.
        EXPECT_EQ(describe(association->getAssociatedPath(first)), describe(second));
        EXPECT_EQ(describe(association->getAssociatedPath(second)), describe(first));

        const CmpiObjectPath path = association->getPath();
        // The association's own path is neither end, so nothing comes back.
        EXPECT_TRUE(association->getAssociatedPath(path).empty());
        // The matching end of another controller is no end of this one.
        for (const End& end : {c.first, c.second}) {
            const CmpiObjectPath elsewhere = end(other).path();
            // Ends that both controllers share, the server and the group collection, give the same
            // path and are skipped.
            if (describe(elsewhere) != describe(end(hba).path())) {
                EXPECT_TRUE(association->getAssociatedPath(elsewhere).empty()) << describe(elsewhere);
            }
        }

        EXPECT_EQ(path.getHost().str(), HostName);
        EXPECT_EQ(path.getNameSpace().str(), "root/qkz");
        // Key order follows the shape, swapped from the construction order where the shape lists
        // the second end's key first.
        EXPECT_THAT(keyNames(path), ElementsAreArray(c.keys));
        const CmpiInstance instance = association->getInstance();
        // The properties are the keys, plus ElementSoftwareStatus with the values 2 and 6 for the
        // two classes whose shape adds it.
        std::vector<std::string> expected = c.keys;
        if (c.softwareStatus)
            expected.push_back("ElementSoftwareStatus");
        EXPECT_THAT(propertyNames(instance), ElementsAreArray(expected));
        if (c.softwareStatus) {
            EXPECT_EQ(valueOf(properties(instance), "ElementSoftwareStatus"), "{2, 6}");
            EXPECT_EQ(typeOf(instance, "ElementSoftwareStatus"), CMPI_uint16A);
        }
    }
    // Sixteen distinct classes, one for each of the sixteen shapes.
    EXPECT_EQ(classes.size(), 16u);
}

// An association built before the serial number changes still matches the system's new path, and
// its own Dependent key shows that new path.
TEST_F(ScsiHbaClasses, AssociationEndsFollowAChangedSerialNumber)
{
    Hba hba(*this, 0);
    // Built with the system first and the package second.
    const auto association = associate<QDT_SCSIHBASystemPackaging>(hba.system.get(), hba.package.get());
    records.update([&] { std::snprintf(list[0].serial_number, sizeof list[0].serial_number, "REPLACED"); });
    const CmpiObjectPath system = hba.system->getPath();
    EXPECT_EQ(system.getKey("Name").str(), "REPLACED");
    EXPECT_EQ(describe(association->getAssociatedPath(system)), describe(hba.package->getPath()));
    // SystemPackaging's first end is the system, whose role is Dependent.
    EXPECT_EQ(describe(static_cast<CmpiObjectPath>(association->getPath().getKey("Dependent"))), describe(system));
}

}  // namespace
