// The PCI classes over the small CIMOM's broker, on data objects whose
// answers the test writes, with a simulated BMC for the location texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "PCIAssociations.h"
#include "PCITestSupport.h"
#include "QDT_PCICard.h"
#include "QDT_PCIDevice.h"
#include "QDT_PCISlot.h"
#include "QDT_PCISlotLocation.h"
#include "ScriptedPciAdapters.h"

using namespace CmpiCpp;
using namespace PciTesting;
using QDT::QDT_PCICard;
using QDT::QDT_PCIDevice;
using QDT::QDT_PCISlot;
using QDT::QDT_PCISlotLocation;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Each test sets the answers of one scripted function and one scripted slot, then builds element
// objects over them.
class PciClasses : public PciTest {
protected:
    // The elements get this object's address, so the fixture must outlive every device and card
    // the helpers build.
    ScriptedFunction function{log.logger};
    ScriptedSlot slot{log.logger};

    // number is the instance number; it shows in the DeviceID only when the function has no
    // address, as the third identity case expects.
    std::unique_ptr<QDT_PCIDevice> device(int number = 1)
    {
        return std::make_unique<QDT_PCIDevice>(log.logger, "root/qkz", number, &function);
    }
    std::unique_ptr<QDT_PCISlot> slotInstance(int number = 1)
    {
        return std::make_unique<QDT_PCISlot>(log.logger, "root/qkz", number, &slot);
    }
    // A slot and its location are built over the same scripted slot, so both read the same
    // location code.
    std::unique_ptr<QDT_PCISlotLocation> location(int number = 1)
    {
        return std::make_unique<QDT_PCISlotLocation>(log.logger, "root/qkz", number, &slot);
    }
    // The BMC cannot be opened: codes yield no location items.
    void noBmc() { bmc->failCall(SimulatedBmc::Call::Open, BMC_E_NO_DEVICE); }
};

// ---- functions ----

TEST_F(PciClasses, DeviceIdentityFromTheAddressOrTheInstanceNumber)
{
    // Each case gives the address tuple and product text the function reports, then the DeviceID,
    // Caption and Name expected from them; Description and ElementName must repeat Caption and
    // Name.
    const struct {
        std::optional<pcidev_t> tuple;
        std::optional<std::string> product;
        const char* deviceID;
        const char* caption;
        const char* name;
    } cases[] = {
        // Device 17 prints in decimal, the bus in hexadecimal.
        {pcidev_t{0, 0x0a, 17, 0}, "Maker: Widget", "QKZ:QDT_PCIDevice:0000:0a:17.0", "0000:0a:17.0- Maker: Widget",
         "Maker: Widget"},
        {pcidev_t{0x12, 0xff, 3, 7}, "X", "QKZ:QDT_PCIDevice:0012:ff:03.7", "0012:ff:03.7- X", "X"},
        {std::nullopt, "Maker: Widget", "QKZ:QDT_PCIDevice:5", "- Maker: Widget", "Maker: Widget"},
        {pcidev_t{0, 1, 0, 0}, std::nullopt, "QKZ:QDT_PCIDevice:0000:01:00.0", "0000:01:00.0- ", ""},
    };
    // With an address, the DeviceID carries a four-digit hex domain, a two-digit hex bus, a
    // two-digit device and the function; {0x12, 0xff, 3, 7} gives "0012:ff:03.7". Without an
    // address it ends in the instance number 5, and Caption is just "- " plus the product.
    for (const auto& c : cases) {
        function.tuple = c.tuple;
        function.product = c.product;
        auto instance = device(5);
        const CmpiObjectPath path = instance->getPath();
        // The order of the keys is checked, not only their names.
        EXPECT_THAT(keyNames(path), ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID"));
        EXPECT_EQ(path.getKey("DeviceID").str(), c.deviceID);
        EXPECT_EQ(path.getKey("SystemName").str(), "pci-host");
        const auto p = properties(instance->getInstance());
        EXPECT_EQ(valueOf(p, "DeviceID"), c.deviceID);
        EXPECT_EQ(valueOf(p, "Caption"), c.caption);
        EXPECT_EQ(valueOf(p, "Description"), c.caption);
        EXPECT_EQ(valueOf(p, "Name"), c.name);
        EXPECT_EQ(valueOf(p, "ElementName"), c.name);
        // The four number properties come and go together with the address tuple.
        for (const char* part : {"DomainNumber", "BusNumber", "DeviceNumber", "FunctionNumber"})
            EXPECT_EQ(p.count(part), c.tuple ? 1u : 0u) << part << " of " << c.deviceID;
    }
}

TEST_F(PciClasses, DevicePropertiesInOrderWithTheirTypes)
{
    function.tuple = pcidev_t{1, 0x0a, 17, 2};
    function.product = "Maker: Widget";
    function.deviceID = 0x323A;
    function.vendorID = 0x1D5A;
    function.classCode = 0x01;
    function.subClassCode = 0x04;
    function.revision = 0x05;
    function.cacheLineSize = 0x10;
    function.subDeviceID = 0x3245;
    function.subVendorID = 0x103D;
    function.capabilities = {PCICapabilityPCIExpress, PCICapabilityPCIX};
    // Every optional value is set here, so all 25 properties appear, in this fixed order;
    // SystemName precedes SystemCreationClassName here, unlike in the path.
    const CmpiInstance instance = device()->getInstance();
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "SystemName", "SystemCreationClassName", "DomainNumber", "BusNumber",
                            "DeviceNumber", "FunctionNumber", "DeviceID", "Name", "ElementName", "Caption",
                            "Description", "EnabledDefault", "EnabledState", "RequestedState", "PCIDeviceID",
                            "VendorID", "ClassCode", "SubClassCode", "Revision", "CacheLineSize", "SubsystemID",
                            "SubsystemVendorID", "Capabilities", "CapabilityDescriptions"));
    const auto p = properties(instance);
    EXPECT_EQ(valueOf(p, "DomainNumber"), "1");
    // Values are compared in decimal: bus 0x0a reads "10".
    EXPECT_EQ(valueOf(p, "BusNumber"), "10");
    EXPECT_EQ(valueOf(p, "DeviceNumber"), "17");
    EXPECT_EQ(valueOf(p, "FunctionNumber"), "2");
    EXPECT_EQ(valueOf(p, "PCIDeviceID"), std::to_string(0x323A));
    EXPECT_EQ(valueOf(p, "VendorID"), std::to_string(0x1D5A));
    EXPECT_EQ(valueOf(p, "SubsystemID"), std::to_string(0x3245));
    EXPECT_EQ(valueOf(p, "SubsystemVendorID"), std::to_string(0x103D));
    // The three state values are fixed; nothing the function reports changes them.
    EXPECT_EQ(valueOf(p, "EnabledDefault"), "2");
    EXPECT_EQ(valueOf(p, "EnabledState"), "5");
    EXPECT_EQ(valueOf(p, "RequestedState"), "12");
    // Each capability gives one code and one description, in the order the function lists them:
    // PCI Express then PCI-X gives {13, 5}.
    EXPECT_EQ(valueOf(p, "Capabilities"), "{13, 5}");
    EXPECT_EQ(valueOf(p, "CapabilityDescriptions"), "{Supports PCI Express, PCI-X Capable}");
    // Domain and the four identifiers are 16-bit, the bus, device, function and single-byte header
    // values are 8-bit, and Capabilities is a 16-bit array.
    for (const char* name : {"DomainNumber", "PCIDeviceID", "VendorID", "SubsystemID", "SubsystemVendorID"})
        EXPECT_EQ(typeOf(instance, name), CMPI_uint16) << name;
    for (const char* name : {"BusNumber", "DeviceNumber", "FunctionNumber", "ClassCode", "SubClassCode", "Revision",
                             "CacheLineSize"})
        EXPECT_EQ(typeOf(instance, name), CMPI_uint8) << name;
    EXPECT_EQ(typeOf(instance, "Capabilities"), CMPI_uint16A);
}

TEST_F(PciClasses, UnreadValuesAndAnEmptyCapabilityListAreLeftOut)
{
    // Only the address is set, so the identifiers, the header values and the capability list stay
    // unread.
    function.tuple = pcidev_t{0, 0, 0, 0};
    const auto p = properties(device()->getInstance());
    for (const char* name : {"PCIDeviceID", "VendorID", "ClassCode", "SubClassCode", "Revision", "CacheLineSize",
                             "SubsystemID", "SubsystemVendorID", "Capabilities", "CapabilityDescriptions"})
        EXPECT_EQ(p.count(name), 0u) << name;
    // With no product text, Name is an empty string rather than a missing property.
    EXPECT_EQ(valueOf(p, "Name"), "");
}

// ---- cards ----

TEST_F(PciClasses, CardsAreTaggedByTheirNumber)
{
    // In these expectations every text property of a card is "PCI Card " plus the number given at
    // construction; nothing comes from the function.
    for (int number : {1, 2}) {
        QDT_PCICard card(log.logger, "root/qkz", number, &function);
        const std::string tag = "PCI Card " + std::to_string(number);
        const CmpiObjectPath path = card.getPath();
        // The card path has two keys: the class name and the tag.
        EXPECT_EQ(describe(path), "QDT_PCICard(QDT_PCICard," + tag + ")");
        const CmpiInstance instance = card.getInstance();
        EXPECT_THAT(propertyNames(instance),
                    ElementsAre("CreationClassName", "Name", "Caption", "ElementName", "Description", "Tag",
                                "RemovalConditions", "PackageType", "VendorCompatibilityStrings", "HostingBoard"));
        const auto p = properties(instance);
        for (const char* name : {"Name", "Caption", "ElementName", "Description", "Tag"})
            EXPECT_EQ(valueOf(p, name), tag) << name;
        // RemovalConditions, PackageType and the compatibility string do not vary between cards,
        // and HostingBoard is false.
        EXPECT_EQ(valueOf(p, "RemovalConditions"), "2");
        EXPECT_EQ(valueOf(p, "PackageType"), "9");
        EXPECT_EQ(valueOf(p, "VendorCompatibilityStrings"), "{QKZ:PCICard}");
        EXPECT_EQ(valueOf(p, "HostingBoard"), "false");
    }
}

// ---- slots ----

TEST_F(PciClasses, SlotWithoutLocationItemsIsTaggedByItsNumber)
{
    // With the BMC unopenable, the code yields no location items. The Tag falls back to the
    // instance number 4, while Number still comes from the code.
    noBmc();
    slot.location = slotCode(3);
    auto instance = slotInstance(4);
    EXPECT_EQ(describe(instance->getPath()), "QDT_PCISlot(QKZ:QDT_PCISlot:4,QDT_PCISlot)");
    const auto p = properties(instance->getInstance());
    EXPECT_EQ(valueOf(p, "Tag"), "QKZ:QDT_PCISlot:4");
    EXPECT_EQ(valueOf(p, "Number"), "3");

    auto place = location(4);
    // PhysicalPosition shows the code as dash-separated hex bytes, and the location's Name also
    // falls back to the instance number.
    EXPECT_EQ(describe(place->getPath()), "QDT_PCISlotLocation(85-FF-03-FF-FF-FF-FF-FF,QKZ:QDT_PCISlotLocation:4)");
    const auto l = properties(place->getInstance());
    // No items gives two empty arrays, not missing properties.
    EXPECT_EQ(valueOf(l, "LocationInformation"), "{}");
    EXPECT_EQ(valueOf(l, "LocationInfoDesc"), "{}");
}

TEST_F(PciClasses, SlotWithLocationItems)
{
    // The BMC is left working here, so the code yields its location item.
    slot.location = slotCode(3);
    slot.pinout = "PCI Express";
    slot.type = PCIConnectorOther;
    slot.poweredOn = false;
    slot.hotPlug = true;
    auto instance = slotInstance(1);
    const CmpiInstance values = instance->getInstance();
    EXPECT_THAT(propertyNames(values),
                ElementsAre("Caption", "Name", "Description", "ElementName", "CreationClassName", "Tag", "Number",
                            "PoweredOn", "ConnectorLayout", "ConnectorPinout", "ConnectorType",
                            "ConnectorDescription", "SupportsHotPlug", "VendorCompatibilityStrings"));
    const auto p = properties(values);
    // The path key and the property must agree, because getInstance looks an instance up by the
    // key that enumeration handed out.
    EXPECT_EQ(valueOf(p, "Tag"), instance->getPath().getKey("Tag").str());
    EXPECT_EQ(valueOf(p, "Tag"), "QKZ:QDT_PCISlot:3");  // the code's item, not the instance number
    for (const char* name : {"Caption", "Name", "Description", "ElementName"})
        EXPECT_EQ(valueOf(p, name), "PCI Slot=3") << name;
    EXPECT_EQ(valueOf(p, "Number"), "3");
    EXPECT_EQ(typeOf(values, "Number"), CMPI_uint16);
    EXPECT_EQ(valueOf(p, "PoweredOn"), "false");
    EXPECT_EQ(valueOf(p, "SupportsHotPlug"), "true");
    // ConnectorDescription repeats the pinout because the type is Other; the next test goes
    // through the other combinations case by case.
    EXPECT_EQ(valueOf(p, "ConnectorLayout"), "7");
    EXPECT_EQ(valueOf(p, "ConnectorType"), "{1}");
    EXPECT_EQ(valueOf(p, "ConnectorDescription"), "PCI Express");
    EXPECT_EQ(valueOf(p, "VendorCompatibilityStrings"), "{QKZ:PCISlot}");

    auto place = location(1);
    // The location's keys are PhysicalPosition then Name, and both reappear as properties with the
    // same values.
    const CmpiObjectPath path = place->getPath();
    EXPECT_THAT(keyNames(path), ElementsAre("PhysicalPosition", "Name"));
    const CmpiInstance placeValues = place->getInstance();
    EXPECT_THAT(propertyNames(placeValues),
                ElementsAre("Name", "PhysicalPosition", "Caption", "ElementName", "Description", "ElementLocationTag",
                            "ElementLocationTagDesc", "LocationInformation", "LocationInfoDesc"));
    const auto l = properties(placeValues);
    EXPECT_EQ(valueOf(l, "PhysicalPosition"), "85-FF-03-FF-FF-FF-FF-FF");
    EXPECT_EQ(valueOf(l, "PhysicalPosition"), path.getKey("PhysicalPosition").str());
    EXPECT_EQ(valueOf(l, "Name"), path.getKey("Name").str());
    EXPECT_EQ(valueOf(l, "Name"), "QKZ:QDT_PCISlotLocation:3");
    // The single location item "3" fills both LocationInformation and LocationInfoDesc.
    EXPECT_EQ(valueOf(l, "LocationInformation"), "{3}");
    EXPECT_EQ(valueOf(l, "LocationInfoDesc"), "{3}");
    // Caption and ElementLocationTag carry the same text, and ElementLocationTagDesc is "0".
    EXPECT_EQ(valueOf(l, "Caption"), "PCI Slot Location Slot=3");
    EXPECT_EQ(valueOf(l, "ElementLocationTag"), valueOf(l, "Caption"));
    EXPECT_EQ(valueOf(l, "ElementLocationTagDesc"), "0");
}

TEST_F(PciClasses, SlotWhoseCodeCannotBeReadIsUnknownWithNumber255)
{
    // No location code is scripted for this slot, so the name carries the instance id and Number
    // falls to 255. Power and hot plug take the defaults On and false.
    const auto p = properties(slotInstance(6)->getInstance());
    EXPECT_EQ(valueOf(p, "Name"), "PCI Slot Unknown [instance id:6]");
    EXPECT_EQ(valueOf(p, "Tag"), "QKZ:QDT_PCISlot:6");
    EXPECT_EQ(valueOf(p, "Number"), "255");
    EXPECT_EQ(valueOf(p, "PoweredOn"), "true");
    EXPECT_EQ(valueOf(p, "SupportsHotPlug"), "false");
    // Without a code, none of the three connector properties is reported.
    for (const char* name : {"ConnectorPinout", "ConnectorType", "ConnectorDescription"})
        EXPECT_EQ(p.count(name), 0u) << name;
    const std::string text = log.text();
    // Each fallback is logged; by the time of the last two messages the slot is already named 255.
    EXPECT_THAT(text, HasSubstr("Couldn't determine PCI slot number for QDT_PCISlot instance 6"));
    EXPECT_THAT(text, HasSubstr("Couldn't determine power state for slot 255 assuming 'On'"));
    EXPECT_THAT(text, HasSubstr("Couldn't determine if slot 255 supports hot plug. Assuming 'false'"));
}

TEST_F(PciClasses, ConnectorDescriptionOnlyForTypeOtherWithItsPinout)
{
    // Each case gives the connector type and pinout the slot reports, then the expected
    // ConnectorType, ConnectorPinout and ConnectorDescription; "(absent)" marks a property left
    // out.
    const struct {
        std::optional<PCIConnectorTypeEnum> type;
        std::optional<std::string> pinout;
        const char* connectorType;
        const char* pinoutProperty;
        const char* description;
    } cases[] = {
        {PCIConnectorOther, "PCI Express x8", "{1}", "PCI Express x8", "PCI Express x8"},
        {PCIConnectorPCIX, "PCI-X", "{98}", "PCI-X", "(absent)"},
        {PCIConnectorOther, std::nullopt, "{1}", "(absent)", "(absent)"},
        {std::nullopt, "PCI Express", "(absent)", "PCI Express", "(absent)"},
    };
    // With a readable code only type and pinout vary: PCI-X keeps its pinout but gets no
    // description, and Other without a pinout gets neither.
    slot.location = slotCode(2);
    for (const auto& c : cases) {
        slot.type = c.type;
        slot.pinout = c.pinout;
        const auto p = properties(slotInstance()->getInstance());
        EXPECT_EQ(valueOf(p, "ConnectorType"), c.connectorType);
        EXPECT_EQ(valueOf(p, "ConnectorPinout"), c.pinoutProperty);
        EXPECT_EQ(valueOf(p, "ConnectorDescription"), c.description);
    }
}

// ---- associations ----

TEST_F(PciClasses, AssociationsKeyAndMatchTheirEnds)
{
    // Address and slot code are set so that every end has full keys to compare.
    function.tuple = pcidev_t{0, 3, 0, 0};
    slot.location = slotCode(3);
    auto fn = device();
    QDT_PCICard card(log.logger, "root/qkz", 1, &function);
    auto place = slotInstance();
    auto slotPlace = location();
    // This path is not an end of any case, so every association must answer it with an empty path.
    const CmpiObjectPath other = QDT::QDTUtil::getComputerSystemPath();

    // Each association is built as (first end, second end); keys lists the reference names in the
    // order both the path and the instance must carry them.
    const struct {
        std::unique_ptr<QDT::TwoEndedAssociation> association;
        QDT::CmpiManagedInstance* first;
        QDT::CmpiManagedInstance* second;
        std::vector<std::string> keys;  // in order, each the end's class
    } cases[] = {
        {std::make_unique<QDT::QDT_RealizesPCIDevice>(&card, fn.get()), &card, fn.get(),
         {"Dependent", "Antecedent"}},
        {std::make_unique<QDT::QDT_PCICardInSlot>(place.get(), &card), place.get(), &card, {"Antecedent", "Dependent"}},
        {std::make_unique<QDT::QDT_PCISlotElementLocation>(place.get(), slotPlace.get()), place.get(),
         slotPlace.get(), {"PhysicalLocation", "Element"}},
    };
    // RealizesPCIDevice and SlotElementLocation put the second end's reference first, while
    // CardInSlot keeps the construction order.
    for (const auto& c : cases) {
        const CmpiObjectPath path = c.association->getPath();
        EXPECT_EQ(keyNames(path), c.keys) << describe(path);
        EXPECT_EQ(propertyNames(c.association->getInstance()), c.keys);
        // getAssociatedPath is tried from both ends and must give the other end's full path each
        // way.
        EXPECT_EQ(describe(c.association->getAssociatedPath(c.first->getPath())), describe(c.second->getPath()));
        EXPECT_EQ(describe(c.association->getAssociatedPath(c.second->getPath())), describe(c.first->getPath()));
        EXPECT_TRUE(c.association->getAssociatedPath(other).empty()) << describe(path);
    }
    // The function is the Dependent, the card the Antecedent.
    QDT::QDT_RealizesPCIDevice realizes(&card, fn.get());
    // Key order does not change the roles: the Antecedent reference still holds the card's path.
    EXPECT_EQ(describe(static_cast<CmpiObjectPath>(realizes.getPath().getKey("Antecedent"))),
              describe(card.getPath()));
}

TEST_F(PciClasses, ElementsRefuseMethods)
{
    function.tuple = pcidev_t{0, 3, 0, 0};
    // The sink discards every value; only the status the call ends with is checked.
    struct NoResult : CmpiMethodResult {
        void deliver(uint32_t) override {}
    } result;
    // Device and slot both refuse a method with METHOD_NOT_FOUND.
    EXPECT_EQ(statusOf([&] { device()->invokeMethod("Reset", CmpiArgs(), result); }), CMPI_RC_ERR_METHOD_NOT_FOUND);
    EXPECT_EQ(statusOf([&] { slotInstance()->invokeMethod("Reset", CmpiArgs(), result); }),
              CMPI_RC_ERR_METHOD_NOT_FOUND);
}

}  // namespace
