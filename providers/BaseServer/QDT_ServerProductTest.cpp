// The server products the base server's instance table builds over the
// computer-system adapter reading SMBIOS fixtures of ordinary and
// blade-platform servers, with the aggregate product of the Talvoren
// platform and the associations to chassis and aggregate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseServerInstanceTable.h"
#include "BaseServerTesting.h"
#include "CapturedLog.h"
#include "ComputerSystemMRAx86.h"
#include "MakerModels.h"
#include "QDT_ServerProduct.h"
#include "SimulatedBmc.h"
#include "SimulatedInterfaces.h"
#include "SmBios.h"
#include "SmBiosImage.h"

using namespace BaseServerTesting;
using namespace SmBiosTesting;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAre;

namespace {

// Fixed host name, so the expected path strings can name "product-host".
int testHostName(char* name, size_t length)
{
    snprintf(name, length, "%s", "product-host");
    return 0;
}

// Key order of a full product path; the Brisvale product leaves out SKUNumber.
const std::vector<std::string> AllKeys{"Vendor", "Name", "SKUNumber", "IdentifyingNumber", "Version"};

// Used as the system record's family text, so the build takes that platform's branch.
const char* const Talvoren = QDT::MakerModels::TalvorenFamilyTexts[0];
const char* const Brisvale = QDT::MakerModels::BrisvaleFamilyTexts[0];

// The strings Maker Inc, Model 9, Rev A and SN1, then SKU-1 after the fixed bytes, are the Vendor,
// Name, Version, serial and SKUNumber values the expected paths name.
Structure systemRecord(const std::string& family)
{
    Structure s(1, 0x0001);
    s.str("Maker Inc").str("Model 9").str("Rev A").str("SN1");
    s.raw({0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF});
    return s.u8(6).str("SKU-1").str(family);
}

// Records of BladeType become blade products; the 0x1D record in the first Talvoren test yields no
// product.
const uint8_t BladeType = 0x1C;
const uint8_t RackMountType = 0x17;

// A chassis record: the blade number is the top byte of the OEM value; the
// version text names the product.
Structure chassisRecord(uint32_t oemDefined, const std::string& serial, uint8_t type = BladeType)
{
    Structure s(3, 0x0300);
    s.str("Blade Maker").u8(type).str("Blade 460").str(serial);
    // The last string, "BL-SKU", is the SKUNumber that the Talvoren blade products carry.
    return s.str("Asset").u8(3).u8(3).u8(3).u8(3).u32(oemDefined).u8(0).u8(1).u8(0).u8(0).str("BL-SKU");
}

std::string key(const CmpiCpp::CmpiObjectPath& path, const char* name)
{
    return static_cast<std::string>(path.getKey(name));
}

class Products : public ::testing::Test {
protected:
    Products() : interfaces(std::make_shared<SimulatedInterfaces>())
    {
        QDT::QDTUtil::setHostNameSourceForTests(&testHostName);
    }
    ~Products() override
    {
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
        SmBios::setDefaultRootForTests("");
    }

    // Runs the base server's instance table over an adapter reading these structures.
    void buildOn(const std::vector<Structure>& structures)
    {
        // Clearing first lets one test build twice, as the Brisvale test does, without the first
        // build's instances remaining.
        collection.clear();
        _firmware = std::make_unique<FirmwareRoot>();
        _firmware->placeLegacy(table(structures), static_cast<uint16_t>(structures.size()));
        SmBios::setDefaultRootForTests(_firmware->path());
        ComputerSystemMRAx86 adapter(log.logger, interfaces);
        systemData = std::make_unique<ComputerSystemMRADataObject>(log.logger);
        // ASSERT in a void helper returns only from buildOn, so a failed read leaves the builders
        // unrun and the test's later expectations fail.
        ASSERT_EQ(adapter.getFirstData(false, *systemData), 0);
        // Every builder gets the same build context, in the order systemInstanceBuilders lists
        // them.
        QDT::SystemInstanceBuild build{log.logger, _nameSpace, collection, adapter, *systemData};
        for (QDT::SystemInstanceBuilder builder : QDT::systemInstanceBuilders())
            builder(build);
    }
    CmpiCpp::CmpiObjectPath classPath(const char* className)
    {
        return CmpiCpp::makeCmpiObjectPath(broker.broker, "root/qkz", className);
    }
    std::vector<CmpiCpp::CmpiInstance> instancesOf(const char* className)
    {
        InstanceSink sink;
        collection.enumInstances(sink, broker.context, classPath(className), nullptr);
        return sink.delivered;
    }
    std::vector<CmpiCpp::CmpiObjectPath> pathsOf(const char* className)
    {
        std::vector<CmpiCpp::CmpiObjectPath> paths;
        for (const CmpiCpp::CmpiInstance& instance : instancesOf(className))
            paths.push_back(instance.getPath());
        return paths;
    }
    std::vector<std::string> associatorNames(const CmpiCpp::CmpiObjectPath& path, const char* association)
    {
        PathSink sink;
        collection.associatorNames(sink, broker.context, path, association, "", "", "");
        return sink.delivered;
    }
    // (product IdentifyingNumber, chassis Tag) of each physical-component association.
    std::vector<std::pair<std::string, std::string>> components()
    {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const CmpiCpp::CmpiInstance& component : instancesOf("QDT_ServerProductPhysicalComponent")) {
            // Both the properties and the keys list GroupComponent first, as keysSecondEndFirst in
            // the shape requires.
            EXPECT_THAT(propertyNames(component), ElementsAre("GroupComponent", "PartComponent"));
            EXPECT_THAT(keyNames(component.getPath()), ElementsAre("GroupComponent", "PartComponent"));
            pairs.emplace_back(key(reference(component, "GroupComponent"), "IdentifyingNumber"),
                               key(reference(component, "PartComponent"), "Tag"));
        }
        return pairs;
    }

    TestBroker broker;
    BmcSimulation bmc;
    std::shared_ptr<SimulatedInterfaces> interfaces;
    CapturedLog log;
    QDT::CmpiManagedInstanceCollection collection{log.logger};
    std::unique_ptr<ComputerSystemMRADataObject> systemData;

private:
    const std::string _nameSpace = "root/qkz";
    std::unique_ptr<FirmwareRoot> _firmware;
};

TEST_F(Products, TalvorenHasOneProductPerBladeUnderOneAggregate)
{
    // Three chassis records, only two of blade type; the middle one, "ENC", must produce no
    // product.
    buildOn({systemRecord(Talvoren), chassisRecord(0x01000000, "BSN1"), chassisRecord(0x05000000, "ENC", 0x1D),
             chassisRecord(0x02000000, "BSN2")});
    const std::vector<CmpiCpp::CmpiInstance> products = instancesOf("QDT_ServerProduct");
    ASSERT_EQ(products.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_THAT(propertyNames(products[i]), ElementsAreArray(AllKeys));
        EXPECT_THAT(keyNames(products[i].getPath()), ElementsAreArray(AllKeys));
        EXPECT_EQ(text(products[i], "Vendor"), "Maker Inc");
        // Name and Version both come from the blade's version text, so they match.
        EXPECT_EQ(text(products[i], "Name"), "Blade 460");
        EXPECT_EQ(text(products[i], "SKUNumber"), "BL-SKU");
        EXPECT_EQ(text(products[i], "Version"), "Blade 460");
    }
    EXPECT_EQ(text(products[0], "IdentifyingNumber"), "BSN1");
    EXPECT_EQ(text(products[1], "IdentifyingNumber"), "BSN2");

    const std::vector<CmpiCpp::CmpiInstance> aggregates = instancesOf("QDT_AggregateProduct");
    ASSERT_EQ(aggregates.size(), 1u);
    const CmpiCpp::CmpiInstance& aggregate = aggregates[0];
    EXPECT_THAT(propertyNames(aggregate), ElementsAreArray(AllKeys));
    // The aggregate takes the system record's values, not a blade's.
    EXPECT_EQ(aggregate.getPath().str(),
              "//product-host/root/qkz:QDT_AggregateProduct.Vendor=\"Maker Inc\",Name=\"Model 9\",SKUNumber=\"SKU-1\","
              "IdentifyingNumber=\"SN1\",Version=\"Rev A\"");

    const std::vector<CmpiCpp::CmpiInstance> parents = instancesOf("QDT_ProductParentChild");
    ASSERT_EQ(parents.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_THAT(propertyNames(parents[i]), ElementsAre("Parent", "Child"));
        EXPECT_THAT(keyNames(parents[i].getPath()), ElementsAre("Parent", "Child"));
        // Each parent-child instance pairs the one aggregate with one product, in product order.
        EXPECT_TRUE(reference(parents[i], "Parent") == aggregate.getPath());
        EXPECT_TRUE(reference(parents[i], "Child") == products[i].getPath());
    }
    // Each product is paired with the chassis of its own blade record, in record order.
    EXPECT_THAT(components(), ElementsAre(std::make_pair("BSN1", "1"), std::make_pair("BSN2", "2")));
}

TEST_F(Products, AssociatorsBothWaysThroughBothAssociations)
{
    buildOn({systemRecord(Talvoren), chassisRecord(0x01000000, "BSN1"), chassisRecord(0x02000000, "BSN2")});
    const std::vector<CmpiCpp::CmpiObjectPath> products = pathsOf("QDT_ServerProduct");
    const std::vector<CmpiCpp::CmpiObjectPath> chassis = pathsOf("QDT_ComputerSystemChassis");
    const CmpiCpp::CmpiObjectPath aggregate = pathsOf("QDT_AggregateProduct").at(0);
    ASSERT_EQ(products.size(), 2u);
    ASSERT_EQ(chassis.size(), 2u);

    for (size_t i = 0; i < 2; ++i) {
        // The association answers both ways between product i and chassis i.
        EXPECT_THAT(associatorNames(products[i], "QDT_ServerProductPhysicalComponent"), ElementsAre(chassis[i].str()));
        EXPECT_THAT(associatorNames(chassis[i], "QDT_ServerProductPhysicalComponent"), ElementsAre(products[i].str()));
        EXPECT_THAT(associatorNames(products[i], "QDT_ProductParentChild"), ElementsAre(aggregate.str()));
    }
    EXPECT_THAT(associatorNames(aggregate, "QDT_ProductParentChild"),
                UnorderedElementsAre(products[0].str(), products[1].str()));
    // The aggregate is no end of a physical-component association, so it gets no associators.
    EXPECT_TRUE(associatorNames(aggregate, "QDT_ServerProductPhysicalComponent").empty());

    // A path that is neither end.
    for (unsigned i = 0; i < collection.size(); ++i) {
        QDT::CmpiManagedInstance* instance = collection.getManagedInstance(i);
        const std::string className = instance->getClassName().str();
        if (className != "QDT_ServerProductPhysicalComponent" && className != "QDT_ProductParentChild")
            continue;
        auto* association = dynamic_cast<QDT::CmpiManagedInstanceAssociation*>(instance);
        ASSERT_NE(association, nullptr);
        // The computer-system path is neither end of these associations, so each gives an empty
        // path.
        EXPECT_TRUE(association->getAssociatedPath(QDT::QDTUtil::getComputerSystemPath()).empty()) << className;
    }
}

TEST_F(Products, TalvorenBladesAlikeInEveryKeyKeepPathsOfTheirOwn)
{
    // Blades without serial numbers: both read as the same text.
    buildOn({systemRecord(Talvoren), chassisRecord(0x01000000, "SAME"), chassisRecord(0x02000000, "SAME"),
             chassisRecord(0x03000000, "BSN3")});
    std::vector<std::string> numbers;
    for (const CmpiCpp::CmpiObjectPath& product : pathsOf("QDT_ServerProduct"))
        numbers.push_back(key(product, "IdentifyingNumber"));
    // The second "SAME" blade is at position 2 among the blade records and gets "-2"; the first
    // keeps the plain serial, and BSN3, already distinct, gets no suffix.
    EXPECT_THAT(numbers, ElementsAre("SAME", "SAME-2", "BSN3"));
    EXPECT_THAT(components(), ElementsAre(std::make_pair("SAME", "1"), std::make_pair("SAME-2", "2"),
                                          std::make_pair("BSN3", "3")));
    // All three products, the suffixed one included, are children of the aggregate.
    EXPECT_EQ(instancesOf("QDT_ProductParentChild").size(), 3u);
}

TEST_F(Products, BrisvaleHasOneProductForEveryChassis)
{
    buildOn({systemRecord(Brisvale), chassisRecord(0x01000000, "BSN1"), chassisRecord(0x02000000, "BSN2")});
    const std::vector<CmpiCpp::CmpiInstance> products = instancesOf("QDT_ServerProduct");
    ASSERT_EQ(products.size(), 1u);
    // One product from the system record: serial SN1 from the system, no SKUNumber.
    EXPECT_EQ(products[0].getPath().str(), "//product-host/root/qkz:QDT_ServerProduct.Vendor=\"Maker Inc\","
                                           "Name=\"Model 9\",IdentifyingNumber=\"SN1\",Version=\"Rev A\"");
    EXPECT_THAT(propertyNames(products[0]), ElementsAre("Vendor", "Name", "IdentifyingNumber", "Version"));
    // The single product is the GroupComponent for each blade chassis, so its IdentifyingNumber
    // appears twice.
    EXPECT_THAT(components(), ElementsAre(std::make_pair("SN1", "1"), std::make_pair("SN1", "2")));
    EXPECT_TRUE(instancesOf("QDT_AggregateProduct").empty());
    EXPECT_TRUE(instancesOf("QDT_ProductParentChild").empty());

    // Without blade records there is still the one product, part of nothing.
    buildOn({systemRecord(Brisvale), chassisRecord(0x01000000, "RSN", RackMountType)});
    EXPECT_EQ(instancesOf("QDT_ServerProduct").size(), 1u);
    EXPECT_TRUE(instancesOf("QDT_ServerProductPhysicalComponent").empty());
}

TEST_F(Products, StandaloneServerIsNamedByTheSerialNumberOnItsChassis)
{
    // A family text of neither platform, so the last branch runs: IdentifyingNumber is the chassis
    // serial CSN1, not the system's SN1.
    buildOn({systemRecord("Rack Server"), chassisRecord(0x07000000, "CSN1", RackMountType)});
    const std::vector<CmpiCpp::CmpiInstance> products = instancesOf("QDT_ServerProduct");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].getPath().str(), "//product-host/root/qkz:QDT_ServerProduct.Vendor=\"Maker Inc\","
                                           "Name=\"Model 9\",SKUNumber=\"SKU-1\",IdentifyingNumber=\"CSN1\","
                                           "Version=\"Rev A\"");
    EXPECT_THAT(propertyNames(products[0]), ElementsAreArray(AllKeys));
    // Here a rack-mount chassis still becomes part of the product, while under Brisvale it got no
    // component.
    EXPECT_THAT(components(), ElementsAre(std::make_pair("CSN1", "1")));
    EXPECT_TRUE(instancesOf("QDT_AggregateProduct").empty());
}

TEST_F(Products, EmptyTextsAreStillKeys)
{
    ComputerSystemMRADataObject data(log.logger);
    // With empty records both platform flags stay false, and all five keys are still present with
    // empty values.
    QDT::QDT_ServerProduct product(log.logger, "root/qkz", data, ComputerSystemChassisMRADataObject(log.logger));
    const CmpiCpp::CmpiObjectPath path = product.getPath();
    EXPECT_THAT(keyNames(path), ElementsAreArray(AllKeys));
    for (const char* name : {"Vendor", "Name", "SKUNumber", "IdentifyingNumber", "Version"})
        EXPECT_EQ(key(path, name), "") << name;
    const CmpiCpp::CmpiInstance instance = product.getInstance();
    EXPECT_EQ(propertyNames(instance).size(), 5u);
    // Path and instance come from the same keys, so they agree.
    EXPECT_TRUE(instance.getPath() == path);
}

}  // namespace
