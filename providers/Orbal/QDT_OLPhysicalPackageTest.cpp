// The array system's physical package and the controller's product: keys and
// properties from the controller's last data, the serial-number placeholder,
// the product key following model and firmware, and the three-way name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OrbalControllerFixture.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLPhysicalPackage.h"
#include "QDT_OLProduct.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;

namespace {

// Each test starts from a controller with manufacturer, model and firmware set and published at
// Slot3 with a blank-padded serial; the package and product are added to the host as fixture
// members.
class PackageAndProduct : public OrbalControllerFixture {
protected:
    PackageAndProduct()
    {
        data.setManufacturer("QK");
        data.setModel("Orbal P410");
        data.setFWVersion("5.06");
        publish(Slot3, " P 1234 ");
    }

    QDT_OLPhysicalPackage* package = host.add<QDT_OLPhysicalPackage>();
    QDT_OLProduct* product = host.add<QDT_OLProduct>();
};

TEST_F(PackageAndProduct, PackageKeysAndProperties)
{
    // The serial was published with leading, inner and trailing blanks, and the Tag is that serial
    // with all of them removed.
    EXPECT_EQ(describe(package->getPath()), "QDT_OLPhysicalPackage(QDT_OLPhysicalPackage,P1234)");
    EXPECT_THAT(keyNames(package->getPath()), ElementsAre("CreationClassName", "Tag"));
    // The fixture's controller index is 2, and the product's IdentifyingNumber suffix carries the
    // same number.
    EXPECT_EQ(package->getControllerIndex(), 2);

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(package->getPath(), &instance));
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CreationClassName", "Tag", "ElementName", "SerialNumber", "Name", "Manufacturer",
                            "Model", "PartNumber", "Version", "Description", "RemovalConditions"));
    // PartNumber and Version read N/A here, and RemovalConditions is checked below as a uint16,
    // not only as text.
    const std::map<std::string, std::string> expected{
        {"CreationClassName", "QDT_OLPhysicalPackage"},
        {"Tag", "P1234"},
        {"ElementName", "Orbal in Slot=3"},
        {"SerialNumber", "P1234"},
        {"Name", "P1234"},
        {"Manufacturer", "QK"},
        {"Model", "Orbal P410"},
        {"PartNumber", "N/A"},
        {"Version", "N/A"},
        {"Description", "Host Based RAID Controller"},
        {"RemovalConditions", "2"},
    };
    EXPECT_EQ(properties(instance), expected);
    EXPECT_EQ(instance.getProperty("RemovalConditions").getType(), CMPI_uint16);
}

TEST_F(PackageAndProduct, WithoutASerialNumberThePackageIsTaggedByItsLocation)
{
    // Each case is a serial the adapter may report when it has no real one: the Tag falls back to
    // the location, SerialNumber is dropped, and Name keeps the text with blanks removed.
    const struct {
        const char* serial;
        const char* tag;
        const char* name;  // null: no Name
    } cases[] = {
        {"NoSerialNum", "PCISLOT-3", "NoSerialNum"},  // Name as read, no SerialNumber
        {"", "PCISLOT-3", ""},
        {"not set", "PCISLOT-3", "notset"},  // the adapter's text of a controller never read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        // Republishing inside the loop replaces the serial, so each case starts from the same
        // Slot3 location.
        publish(Slot3, c.serial);
        CmpiCpp::CmpiInstance instance;
        ASSERT_TRUE(host.get(package->getPath(), &instance));
        auto p = properties(instance);
        EXPECT_EQ(p["Tag"], c.tag);
        EXPECT_EQ(p.count("SerialNumber"), 0u);
        EXPECT_EQ(p["Name"], c.name);
    }
}

TEST_F(PackageAndProduct, ProductKeysAndProperties)
{
    const CmpiCpp::CmpiObjectPath path = product->getPath();
    // IdentifyingNumber is the class name plus the controller index; Name, Vendor and Version are
    // the model, manufacturer and firmware.
    EXPECT_EQ(describe(path), "QDT_OLProduct(QDT_OLProduct-2,Orbal P410,QK,5.06)");
    EXPECT_THAT(keyNames(path), ElementsAre("IdentifyingNumber", "Name", "Vendor", "Version"));

    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(path, &instance));
    EXPECT_THAT(propertyNames(instance), ElementsAre("ElementName", "IdentifyingNumber", "Name", "Vendor", "Version"));
    const std::map<std::string, std::string> expected{
        {"ElementName", "Orbal in Slot=3"},
        {"IdentifyingNumber", "QDT_OLProduct-2"},
        {"Name", "Orbal P410"},
        {"Vendor", "QK"},
        {"Version", "5.06"},
    };
    EXPECT_EQ(properties(instance), expected);
}

// The product path depends only on the controller index, model, vendor and firmware, so a new
// location or serial leaves it unchanged, while a firmware or model change moves it.
TEST_F(PackageAndProduct, ProductPathHoldsUntilModelOrFirmwareChanges)
{
    const std::string first = describe(product->getPath());
    EXPECT_EQ(describe(product->getPath()), first);
    // EmbeddedStorage with serial OTHER changes both non-key inputs at once.
    publish(EmbeddedStorage, "OTHER");  // neither location nor serial number is a key
    EXPECT_EQ(describe(product->getPath()), first);

    data.setFWVersion("5.10");
    publish();
    EXPECT_EQ(describe(product->getPath()), "QDT_OLProduct(QDT_OLProduct-2,Orbal P410,QK,5.10)");
    // After the key changes, a host lookup must still resolve the product through its new path.
    EXPECT_TRUE(host.get(product->getPath())) << "the collection finds the product under its new key";
    data.setModel("Orbal P812");
    publish();
    EXPECT_EQ(describe(product->getPath()), "QDT_OLProduct(QDT_OLProduct-2,Orbal P812,QK,5.10)");
}

// At a SubKind0 location the package and product names stay without External, and only the array
// system gets the External form.
TEST_F(PackageAndProduct, OnASubKind0LocationOnlyTheArraySystemIsExternal)
{
    QDT_OLArraySystem* system = host.add<QDT_OLArraySystem>();
    publish(EmbeddedSubKind0);
    CmpiCpp::CmpiInstance instance;
    ASSERT_TRUE(host.get(package->getPath(), &instance));
    EXPECT_EQ(properties(instance)["ElementName"], "Orbal Embedded Controller=1");
    ASSERT_TRUE(host.get(product->getPath(), &instance));
    EXPECT_EQ(properties(instance)["ElementName"], "Orbal Embedded Controller=1");
    ASSERT_TRUE(host.get(system->getPath(), &instance));
    EXPECT_EQ(properties(instance)["ElementName"], "Orbal External Embedded Controller=1");
}

}  // namespace
