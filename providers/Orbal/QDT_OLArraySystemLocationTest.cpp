// The two locations of a controller, the array system's and the array
// controller's: their keys and texts for a slot, an embedded controller and
// the null code, and both delivered with empty arrays on a server without a
// BMC.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "OrbalControllerFixture.h"
#include "PciSysfsTree.h"
#include "QDT_OLArrayControllerLocation.h"
#include "QDT_OLArraySystemLocation.h"
#include "QDTPhysloc.h"
#include "kapci.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;

namespace {

// Adds both location objects to the shared host, so each test publishes one controller's data and
// checks the system and controller views of it.
class Locations : public OrbalControllerFixture {
protected:
    // Fetches the instance by the object's own path and flattens it to name-to-text pairs; a
    // failed get is recorded as a test failure without stopping the test.
    std::map<std::string, std::string> instanceProperties(OrbalInstance* object)
    {
        CmpiCpp::CmpiInstance instance;
        EXPECT_TRUE(host.get(object->getPath(), &instance));
        return properties(instance);
    }

    // Both objects exist before any test publishes data.
    QDT_OLArraySystemLocation* systemLocation = host.add<QDT_OLArraySystemLocation>();
    QDT_OLArrayControllerLocation* controllerLocation = host.add<QDT_OLArrayControllerLocation>();
};

TEST_F(Locations, ACardInSlot4KeepsItsSlotText)
{
    publish(Slot4InCabinet);
    // The system location's second key is the slot number, while the controller location's is the
    // whole code in text form.
    EXPECT_EQ(describe(systemLocation->getPath()), "QDT_OLArraySystemLocation(PCISLOT-1-2-4,4)");
    EXPECT_THAT(keyNames(systemLocation->getPath()), ElementsAre("Name", "PhysicalPosition"));
    EXPECT_EQ(describe(controllerLocation->getPath()),
              "QDT_OLArrayControllerLocation(PCISLOT-1-2-4,85-FF-04-FF-FF-FF-02-01)");
    EXPECT_THAT(keyNames(controllerLocation->getPath()), ElementsAre("Name", "PhysicalPosition"));

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(systemLocation->getPath(), &instance));
    // The order of the properties is checked as well as their set.
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("Name", "PhysicalPosition", "Caption", "Description", "ElementName",
                            "ElementLocationTag", "ElementLocationTagDesc", "LocationInfoDesc",
                            "LocationInformation"));
    // This is the library's text for the slot-4 code, and the display name prefixes it with "Orbal
    // in ".
    const std::string text = "Slot=4 in Cabinet=1 Bay=2";
    // LocationInfoDesc starts with the forced 3 and LocationInformation with the slot number 4,
    // while the later items come from the library unchanged.
    const std::map<std::string, std::string> system{
        {"Name", "PCISLOT-1-2-4"},
        {"PhysicalPosition", "4"},
        {"Caption", "Orbal in " + text},
        {"Description", "Orbal in " + text},
        {"ElementName", "Orbal in " + text},
        {"ElementLocationTag", text},
        {"ElementLocationTagDesc", "23"},
        {"LocationInfoDesc", "{3, 2, 7}"},
        {"LocationInformation", "{4, 2, 1}"},
    };
    EXPECT_EQ(properties(instance), system);
    // The numbers must carry their CIM types, not just the right text.
    EXPECT_EQ(instance.getProperty("ElementLocationTagDesc").getType(), CMPI_uint16);
    EXPECT_EQ(instance.getProperty("LocationInfoDesc").getType(), CMPI_uint16A);
    EXPECT_EQ(instance.getProperty("LocationInformation").getType(), CMPI_stringA);

    ASSERT_TRUE(host.get(controllerLocation->getPath(), &instance));
    // The controller location lists LocationInformation before LocationInfoDesc, unlike the system
    // location.
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("Name", "PhysicalPosition", "Caption", "Description", "ElementName",
                            "ElementLocationTag", "ElementLocationTagDesc", "LocationInformation",
                            "LocationInfoDesc"));
    const std::map<std::string, std::string> controllerLocationProperties{
        {"Name", "PCISLOT-1-2-4"},
        {"PhysicalPosition", "85-FF-04-FF-FF-FF-02-01"},
        {"Caption", "Orbal in " + text},
        {"Description", "Orbal in " + text},
        {"ElementName", "Orbal in " + text},
        {"ElementLocationTag", text},
        {"ElementLocationTagDesc", "23"},
        {"LocationInformation", "{4, 2, 1}"},
        {"LocationInfoDesc", "{3, 2, 7}"},
    };
    EXPECT_EQ(properties(instance), controllerLocationProperties);
}

// An embedded controller is outside any slot, so the system location uses the controller number as
// its position and blanks its single item.
TEST_F(Locations, AnEmbeddedControllerIsInSlot0OfTheArraySystem)
{
    publish(EmbeddedStorage);
    auto system = instanceProperties(systemLocation);
    EXPECT_EQ(system["Name"], "EMBEDDED-1");
    EXPECT_EQ(system["PhysicalPosition"], "2") << "the controller number";
    // The library's single item is replaced by "0" and typed 3.
    EXPECT_EQ(system["LocationInformation"], "{0}");
    EXPECT_EQ(system["LocationInfoDesc"], "{3}");
    EXPECT_EQ(system["ElementName"], "Orbal Embedded Controller=1");
    EXPECT_EQ(system["ElementLocationTagDesc"], "23");

    // The controller's location keeps the library's item as it is.
    auto location = instanceProperties(controllerLocation);
    EXPECT_EQ(location["PhysicalPosition"], "88-01-FF-FF-FF-FF-FF-FF");
    // The controller location shows the library's own item and type for the same code.
    EXPECT_EQ(location["LocationInformation"], "{1}");
    EXPECT_EQ(location["LocationInfoDesc"], "{17}");

    // Sub-kind 0: both locations have the external form.
    publish(EmbeddedSubKind0);
    // A sub-kind 0 embedded code changes the display name in both locations the same way.
    EXPECT_EQ(instanceProperties(systemLocation)["Caption"], "Orbal External Embedded Controller=1");
    EXPECT_EQ(instanceProperties(controllerLocation)["Caption"], "Orbal External Embedded Controller=1");
}

// The null code gives empty location arrays, so the first-item rewrite has nothing to touch.
TEST_F(Locations, TheNullCodeIsExternalWithNothingForced)
{
    publish(NullLocation);
    auto system = instanceProperties(systemLocation);
    EXPECT_EQ(system["Name"], "EXTERNAL-2");
    EXPECT_EQ(system["PhysicalPosition"], "2");
    // Only the system location uses 3 for the null code; the controller location stays at 23.
    EXPECT_EQ(system["ElementLocationTagDesc"], "3");
    EXPECT_EQ(system["LocationInformation"], "{}");
    EXPECT_EQ(system["LocationInfoDesc"], "{}");

    auto location = instanceProperties(controllerLocation);
    EXPECT_EQ(location["Name"], "EXTERNAL-2");
    // The controller location's position is the null code's text form.
    EXPECT_EQ(location["PhysicalPosition"], "FF-FF-FF-FF-FF-FF-FF-FF");
    EXPECT_EQ(location["ElementLocationTagDesc"], "23");
    EXPECT_EQ(location["LocationInformation"], "{}");
    EXPECT_EQ(location["LocationInfoDesc"], "{}");
}

// Without a BMC neither object drops out of enumeration; only the location arrays are empty.
TEST_F(Locations, WithoutABmcBothAreDeliveredWithEmptyArrays)
{
    publish(Slot3);
    withoutBmc();
    EXPECT_EQ(host.enumerate("QDT_OLArraySystemLocation").size(), 1u);
    EXPECT_EQ(host.enumerate("QDT_OLArrayControllerLocation").size(), 1u);
    const std::vector<OrbalInstance*> objects{systemLocation, controllerLocation};
    for (OrbalInstance* object : objects) {
        auto p = instanceProperties(object);
        EXPECT_EQ(p["LocationInformation"], "{}") << p["Name"];
        EXPECT_EQ(p["LocationInfoDesc"], "{}") << p["Name"];
        // With no items the location ID falls back to the controller number, even for slot data.
        EXPECT_EQ(p["Name"], "PCISLOT-2") << "no items: the controller number";
    }
    // PhysicalPosition reads the slot byte from the code itself, so the Slot3 data still gives
    // "3".
    EXPECT_EQ(instanceProperties(systemLocation)["PhysicalPosition"], "3") << "the slot byte needs no BMC";
}

// The codes a server gives its controllers, made by the location library
// from a PCI tree: a RAID card in slot 4 and an embedded one.
class LocationsFromPci : public Locations {
protected:
    // Builds a fake sysfs PCI tree with a card behind slot 4 on bus 5 and a copy on bus 1 with no
    // slot, then opens the location library over it.
    LocationsFromPci()
    {
        PciTesting::PciFunction card;
        card.bus = 5;
        // PCI class code of a RAID controller.
        card.classCode = 0x010400;
        tree.addFunction(card);
        tree.addSlot("4", "0000:05:00");
        PciTesting::PciFunction embedded = card;
        embedded.bus = 1;
        tree.addFunction(embedded);
        // The root must be set before init so the library reads the fake tree; the destructor
        // undoes both steps in reverse order.
        PCI_setSysfsRootForTests(tree.root().c_str());
        QDTPhysloc::init(1);
    }
    ~LocationsFromPci() override
    {
        QDTPhysloc::close(1);
        PCI_setSysfsRootForTests(nullptr);
    }

    PciTesting::PciSysfsTree tree;
};

TEST_F(LocationsFromPci, ASlotAndAnEmbeddedController)
{
    // Each case pairs a bus with the keys and texts the system location must show for the code the
    // library derives from that bus.
    const struct {
        unsigned int bus;
        const char* name;
        const char* systemPosition;
        const char* information;
        const char* caption;
    } cases[] = {
        {5, "PCISLOT-4", "4", "{4}", "Orbal in Slot=4"},
        {1, "EMBEDDED-1", "2", "{0}", "Orbal Embedded Controller=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const pcidev_t function{0, c.bus, 0, 0};
        // The code comes from the library rather than a fixed string, and the expected controller
        // position below is derived the same way.
        data.setPhysloc(QDTPhysloc::getPhyslocFromPCITuple(function));
        publish();
        auto system = instanceProperties(systemLocation);
        EXPECT_EQ(system["Name"], c.name);
        EXPECT_EQ(system["PhysicalPosition"], c.systemPosition);
        EXPECT_EQ(system["LocationInformation"], c.information);
        EXPECT_EQ(system["LocationInfoDesc"], "{3}");
        EXPECT_EQ(system["Caption"], c.caption);
        EXPECT_EQ(instanceProperties(controllerLocation)["PhysicalPosition"],
                  QDTPhysloc::getPhyslocStrFromPCITuple(function));
    }
}

}  // namespace
