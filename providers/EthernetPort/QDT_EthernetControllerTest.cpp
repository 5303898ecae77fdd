// The controller side of an adapter: controller, package and location over
// adapter data built in the test, and the four associations that tie them
// to each other, the ports and the computer system.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EthernetAssociations.h"
#include "EthernetClassTesting.h"
#include "QDTPhysloc.h"
#include "QDT_EthernetControllerLocation.h"
#include "QDT_EthernetPort.h"
#include "QDT_EthernetPortController.h"
#include "QDT_EthernetPortControllerPhysicalPackage.h"

using namespace EthernetClassTesting;
using namespace QDT;
using ::testing::ElementsAre;

namespace {

const physloc_t IOSlotCode = {{0x85, 1, 2, 255, 255, 255, 255, 255}};
const physloc_t EmbeddedCode = {{0x88, 1, 255, 255, 255, 255, 255, 255}};
const physloc_t OtherCode = {{0x83, 1, 255, 255, 255, 255, 255, 255}};

class EthernetControllerClasses : public EthernetClassTest {
protected:
    // The default adapter has a null location code, so a location built from it is in the Unknown
    // case unless a test sets a code; it also has one port.
    EthernetControllerClasses()
    {
        adapter.setModel("NetXtreme BCM5719");
        adapter.setManufacturer("Broadcom");
        adapter.setHardwareVersion("1");
        adapter.setAdapterStatus(OpStatusOK);
        adapter.setPhysLoc(BMC_physloc_NULL);
        addPort("NetXtreme BCM5719 port A");
    }
    void addPort(const std::string& product)
    {
        EthernetPort port;
        port.setPortPciProductStr(product);
        port.setPortLinkType(static_cast<EthPortLinkEnum>(2));
        adapter.ports.push_back(port);
    }

    EthernetAdapterDataObject adapter;
};

TEST_F(EthernetControllerClasses, ControllerKeysAndProperties)
{
    // Controller number 1 appears both in DeviceID and in Caption.
    QDT_EthernetPortController first(log.logger, "root/qkz", 1, adapter);
    const CmpiCpp::CmpiObjectPath path = first.getPath();
    EXPECT_EQ(path.getClassName().str(), "QDT_EthernetPortController");
    EXPECT_EQ(path.getHost().str(), HostName);
    EXPECT_THAT(keyNames(path), ElementsAre("CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID"));
    EXPECT_EQ(path.getKey("DeviceID").str(), "QKZ:QDT_EthernetPortController:1");
    EXPECT_EQ(path.getKey("SystemName").str(), HostName);
    const CmpiCpp::CmpiInstance instance = first.getInstance();
    EXPECT_EQ(typedValue(instance, "Caption"), "string Ethernet Controller 1");
    EXPECT_EQ(typedValue(instance, "ControllerType"), "uint16 2");
    EXPECT_EQ(typedValue(instance, "ControllerVersion"), "uint16 1");
    EXPECT_EQ(typedValue(instance, "OperationalStatus"), "uint16[] {2}");
    EXPECT_EQ(typedValue(instance, "StatusDescriptions"), "string[] {Ethernet Controller Status: OK}");

    // A second number gives a second DeviceID and a second package Tag from the same adapter data.
    QDT_EthernetPortController second(log.logger, "root/qkz", 2, adapter);
    EXPECT_EQ(second.getPath().getKey("DeviceID").str(), "QKZ:QDT_EthernetPortController:2");
    QDT_EthernetPortControllerPhysicalPackage package(log.logger, "root/qkz", 2, adapter);
    EXPECT_EQ(package.getPath().getKey("Tag").str(), "QKZ:QDT_EthernetPortControllerPhysicalPackage:2");
    EXPECT_THAT(keyNames(package.getPath()), ElementsAre("CreationClassName", "Tag"));
}

TEST_F(EthernetControllerClasses, UnavailableValuesFallBack)
{
    // Every text is set to "Unavailable" and the ports are removed. The expectations below show
    // such values coming out as empty strings or absent properties, and the Unknown status as code
    // 0.
    adapter.setModel("Unavailable");
    adapter.setManufacturer("Unavailable");
    adapter.setHardwareVersion("Unavailable");
    adapter.setAdapterStatus(OpStatusUnknown);
    adapter.ports.clear();
    const CmpiCpp::CmpiInstance controller =
        QDT_EthernetPortController(log.logger, "root/qkz", 1, adapter).getInstance();
    EXPECT_THAT(propertyNames(controller), ::testing::Not(::testing::Contains("ControllerVersion")));
    EXPECT_EQ(typedValue(controller, "ControllerType"), "uint16 0");
    EXPECT_EQ(typedValue(controller, "OperationalStatus"), "uint16[] {0}");
    const CmpiCpp::CmpiInstance package =
        QDT_EthernetPortControllerPhysicalPackage(log.logger, "root/qkz", 1, adapter).getInstance();
    EXPECT_EQ(typedValue(package, "Caption"), "string ");
    EXPECT_EQ(typedValue(package, "Description"), "string ");
    EXPECT_EQ(typedValue(package, "Manufacturer"), "string ");
    EXPECT_THAT(propertyNames(package), ::testing::Not(::testing::Contains("Version")));

    adapter.setHardwareVersion("v2");  // not a number at the start
    EXPECT_THAT(propertyNames(QDT_EthernetPortController(log.logger, "root/qkz", 1, adapter).getInstance()),
                ::testing::Not(::testing::Contains("ControllerVersion")));
}

TEST_F(EthernetControllerClasses, LocationAndPackageByWhereTheControllerSits)
{
    // One row per location kind: the location's Name and tag description, and the package's FRU
    // flag and type, all from the same code.
    const struct {
        const char* kind;
        physloc_t code;
        const char* name;
        bool inSlot;
        const char* tagDesc;  // null: absent
        const char* fru;
        const char* packageType;
        bool otherType;
    } cases[] = {
        {"I/O slot", IOSlotCode, "PCISLOT", true, "uint16 23", "boolean true", "uint16 9", false},
        {"embedded", EmbeddedCode, "EMBEDDED ETHERNET", false, "uint16 18", "boolean false", "uint16 1", true},
        {"other sub-kind", OtherCode, "UNKNOWN PHYSICAL LOCATION", false, nullptr, "boolean false", "uint16 1",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new location and a new package are built after each code change, so each row sees its
        // own code.
        adapter.setPhysLoc(c.code);
        std::string text;
        // The expected PhysicalPosition is whatever text the adapter gives for the code, and the
        // expected tag whatever physlocToHWLocation gives, so the test follows any mapping those
        // produce.
        adapter.getPhysLocStr(text);
        const std::string where = QDTPhysloc::physlocToHWLocation(c.code);
        QDT_EthernetControllerLocation location(log.logger, "root/qkz", 1, adapter);
        EXPECT_THAT(keyNames(location.getPath()), ElementsAre("Name", "PhysicalPosition"));
        const CmpiCpp::CmpiInstance instance = location.getInstance();
        EXPECT_EQ(typedValue(instance, "Name"), std::string("string ") + c.name);
        EXPECT_EQ(typedValue(instance, "PhysicalPosition"), "string " + text);
        // Only the I/O slot kind puts "Ethernet Controller in " before the caption.
        EXPECT_EQ(typedValue(instance, "Caption"),
                  std::string("string ") + (c.inSlot ? "Ethernet Controller in " : "") + where);
        EXPECT_EQ(typedValue(instance, "ElementLocationTag"), "string " + where);
        // A null tagDesc marks the kind that must have no tag description at all.
        if (c.tagDesc)
            EXPECT_EQ(typedValue(instance, "ElementLocationTagDesc"), c.tagDesc);
        else
            EXPECT_THAT(propertyNames(instance), ::testing::Not(::testing::Contains("ElementLocationTagDesc")));

        const CmpiCpp::CmpiInstance package =
            QDT_EthernetPortControllerPhysicalPackage(log.logger, "root/qkz", 1, adapter).getInstance();
        EXPECT_EQ(typedValue(package, "CanBeFRUed"), c.fru);
        EXPECT_EQ(typedValue(package, "PackageType"), c.packageType);
        if (c.otherType)
            EXPECT_EQ(typedValue(package, "OtherPackageType"), "string Embedded Controller");
        else
            EXPECT_THAT(propertyNames(package), ::testing::Not(::testing::Contains("OtherPackageType")));
    }
}

TEST_F(EthernetControllerClasses, NullCodeIsAnUnknownLocationToldApartByNumber)
{
    // Two numbers show that, without a code, the location is told apart only by its number.
    for (int number : {1, 2}) {
        SCOPED_TRACE(number);
        const std::string n = std::to_string(number);
        const CmpiCpp::CmpiInstance instance =
            QDT_EthernetControllerLocation(log.logger, "root/qkz", number, adapter).getInstance();
        EXPECT_EQ(typedValue(instance, "Name"), "string UNKNOWN-" + n);
        EXPECT_EQ(typedValue(instance, "PhysicalPosition"), "string unknown-" + n);
        // Both location arrays are empty because the Unknown kind skips their conversion.
        EXPECT_EQ(typedValue(instance, "LocationInformation"), "string[] {}");
        EXPECT_EQ(typedValue(instance, "LocationInfoDesc"), "uint16[] {}");
        const CmpiCpp::CmpiInstance package =
            QDT_EthernetPortControllerPhysicalPackage(log.logger, "root/qkz", number, adapter).getInstance();
        EXPECT_EQ(typedValue(package, "PackageType"), "uint16 0");
        EXPECT_EQ(typedValue(package, "CanBeFRUed"), "boolean false");
    }
}

TEST_F(EthernetControllerClasses, TwoPortAdapterNamesTheLastPortsProduct)
{
    // With a second port, the location's count and product come from the last port, while the
    // package caption carries the port count and the model.
    addPort("NetXtreme BCM5719 port B");
    const CmpiCpp::CmpiInstance location =
        QDT_EthernetControllerLocation(log.logger, "root/qkz", 1, adapter).getInstance();
    EXPECT_EQ(typedValue(location, "ElementName"), "string 2 port controller: NetXtreme BCM5719 port B");
    const CmpiCpp::CmpiInstance package =
        QDT_EthernetPortControllerPhysicalPackage(log.logger, "root/qkz", 1, adapter).getInstance();
    EXPECT_EQ(typedValue(package, "Caption"), "string Controller (2-port): NetXtreme BCM5719");
}

TEST_F(EthernetControllerClasses, EachAssociationGivesTheOtherEnd)
{
    QDT_EthernetPortController controller(log.logger, "root/qkz", 1, adapter);
    QDT_EthernetPortControllerPhysicalPackage package(log.logger, "root/qkz", 1, adapter);
    QDT_EthernetControllerLocation location(log.logger, "root/qkz", 1, adapter);
    // The port takes the adapter's first port as its data, with a no-op refresh.
    QDT_EthernetPort port(log.logger, "root/qkz", 1, 1, BMC_physloc_NULL, "", adapter.ports[0], [](EthernetPort&) {});
    // Number 9 gives a controller path that is an end of none of the four associations.
    QDT_EthernetPortController stranger(log.logger, "root/qkz", 9, adapter);

    std::unique_ptr<CmpiManagedInstanceAssociation> associations[] = {
        std::make_unique<QDT_EthernetControllerPhysicalPackageEthernetControllerLocation>(&package, &location),
        std::make_unique<QDT_EthernetControllerPhysicalPackageEthernetController>(&package, &controller),
        std::make_unique<QDT_EthernetPortControllerEthernetPort>(&controller, &port),
        std::make_unique<QDT_EthernetDevice>(QDTUtil::getComputerSystemPath, &port),
    };
    // Indexed in step with associations: the class name, the two key names in order, and the path
    // each key must hold.
    const struct {
        const char* className;
        const char* first;
        const char* second;
        std::string firstPath, secondPath;
    } expected[] = {
        {"QDT_EthernetControllerPhysicalPackageEthernetControllerLocation", "Element", "PhysicalLocation",
         package.getPath().str(), location.getPath().str()},
        {"QDT_EthernetControllerPhysicalPackageEthernetController", "Antecedent", "Dependent",
         package.getPath().str(), controller.getPath().str()},
        {"QDT_EthernetPortControllerEthernetPort", "Antecedent", "Dependent", controller.getPath().str(),
         port.getPath().str()},
        {"QDT_EthernetDevice", "GroupComponent", "PartComponent", QDTUtil::getComputerSystemPath().str(),
         port.getPath().str()},
    };
    for (size_t i = 0; i < std::size(associations); ++i) {
        SCOPED_TRACE(expected[i].className);
        auto& association = *associations[i];
        const CmpiCpp::CmpiObjectPath path = association.getPath();
        EXPECT_EQ(path.getClassName().str(), expected[i].className);
        EXPECT_THAT(keyNames(path), ElementsAre(expected[i].first, expected[i].second));
        // Each end is read back from the association's own key and must match the object it was
        // built from.
        const CmpiCpp::CmpiObjectPath firstEnd = CmpiCpp::CmpiObjectPath(path.getKey(expected[i].first));
        const CmpiCpp::CmpiObjectPath secondEnd = CmpiCpp::CmpiObjectPath(path.getKey(expected[i].second));
        EXPECT_EQ(firstEnd.str(), expected[i].firstPath);
        EXPECT_EQ(secondEnd.str(), expected[i].secondPath);
        // Asking with either end yields the other, so each association works from both sides.
        EXPECT_EQ(association.getAssociatedPath(firstEnd).str(), expected[i].secondPath);
        EXPECT_EQ(association.getAssociatedPath(secondEnd).str(), expected[i].firstPath);
        // A path that is neither end yields an empty path.
        EXPECT_TRUE(association.getAssociatedPath(stranger.getPath()).empty());
    }
}

}  // namespace
