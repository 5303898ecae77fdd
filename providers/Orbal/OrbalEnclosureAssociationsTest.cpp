// The nine associations of the enclosure classes, in one table: each end
// gives the other, an object of an end's class that is not its end and an
// unrelated object give the empty path, the keys and references come in the
// class's order, and the firmware association adds its two fixed properties.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "OrbalControllerFixture.h"
#include "OrbalRecordBuilders.h"
#include "QDT_OLArraySystemStorageEnclosureProcessor.h"
#include "QDT_OLArraySystemStorageExtent.h"
#include "QDT_OLDriveCageDiskPhysicalPackage.h"
#include "QDT_OLDriveCageDriveCageLocation.h"
#include "QDT_OLPhysicalPackageStorageEnclosure.h"
#include "QDT_OLProduct.h"
#include "QDT_OLStorageEnclosureDriveCage.h"
#include "QDT_OLStorageEnclosureEnclosureLocation.h"
#include "QDT_OLStorageEnclosureProcessorEnclosureFirmware.h"
#include "QDT_OLStorageEnclosureStorageEnclosureProcessor.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Each call with the same box number builds an equal enclosure: serial "ENC0" for box 0, firmware
// "1.50" and one path. Objects added from separate calls therefore match the controller's snapshot
// entries.
OrbalEnclosure enclosure(unsigned int enclosureBoxNumber)
{
    OrbalEnclosure e = testEnclosure(enclosureBoxNumber, "ENC" + std::to_string(enclosureBoxNumber));
    e.setFWVersion("1.50");
    e.setPaths({testPath("1I", 1)});
    e.setLastAllPhysicalPaths({testPath("1I", 1)});
    return e;
}

// The bay is also passed as the first testDisk argument. The same serial and bay always give equal
// disks, so an object added from one call and the snapshot built from another describe the same
// disk.
OrbalPhysicalDisk disk(const std::string& serial, int bay)
{
    OrbalPhysicalDisk d = testDisk(unsigned(bay), serial, 0, bay);
    d.setModel("MODEL");
    d.setPaths({testPath("1I", 1)});
    return d;
}

// One association: its keys' ends and roles in key order, an object of the
// class of each end that is not its end, and its further properties.
struct AssociationRow {
    CmpiManagedInstanceAssociation* association;
    const char* className;
    const char* firstKey;
    CmpiManagedInstance* firstKeyEnd;
    const char* secondKey;
    CmpiManagedInstance* secondKeyEnd;
    // Each stranger must give the empty path when asked for its partner.
    std::vector<CmpiManagedInstance*> strangers;
    // Holds name and described-value pairs that are expected after the two keys.
    std::vector<std::pair<std::string, std::string>> further{};  // in instance order
};

// Controller 2 with the enclosures at box indexes 0 and 1, and two disks in box 0.
class EnclosureAssociations : public OrbalControllerFixture {
protected:
    // Member initializers run before this body, so every object and association below exists
    // before the slot is published and the snapshots are set. The tests read them only after that.
    EnclosureAssociations()
    {
        publish(Slot3);
        controller.setLastAllEnclosures({enclosure(0), enclosure(1)});
        controller.setLastAllPhysicalDisks({disk("D1", 1), disk("D2", 2)});
    }

    // A braced list is evaluated left to right, so the box 0 object is added before the box 1
    // object.
    template <class T>
    std::pair<T*, T*> pairOf()  // the objects of box index 0 and 1
    {
        return {host.add<T>(enclosure(0)), host.add<T>(enclosure(1))};
    }

    // Declaration order matters here: rows is initialized last, after every object it points at.
    QDT_OLArraySystem* system = host.add<QDT_OLArraySystem>();
    QDT_OLPhysicalPackage* package = host.add<QDT_OLPhysicalPackage>();
    std::pair<QDT_OLStorageEnclosure*, QDT_OLStorageEnclosure*> enclosures = pairOf<QDT_OLStorageEnclosure>();
    std::pair<QDT_OLStorageEnclosureProcessor*, QDT_OLStorageEnclosureProcessor*> processors =
        pairOf<QDT_OLStorageEnclosureProcessor>();
    std::pair<QDT_OLStorageEnclosureLocation*, QDT_OLStorageEnclosureLocation*> locations =
        pairOf<QDT_OLStorageEnclosureLocation>();
    std::pair<QDT_OLEnclosureFirmware*, QDT_OLEnclosureFirmware*> firmwares = pairOf<QDT_OLEnclosureFirmware>();
    std::pair<QDT_OLDriveCage*, QDT_OLDriveCage*> cages = pairOf<QDT_OLDriveCage>();
    std::pair<QDT_OLDriveCageLocation*, QDT_OLDriveCageLocation*> cageLocations = pairOf<QDT_OLDriveCageLocation>();
    QDT_OLDiskPhysicalPackage* diskPackage = host.add<QDT_OLDiskPhysicalPackage>(disk("D1", 1));
    QDT_OLDiskPhysicalPackage* otherDiskPackage = host.add<QDT_OLDiskPhysicalPackage>(disk("D2", 2));
    QDT_OLStorageExtent* extent = host.add<QDT_OLStorageExtent>(disk("D1", 1));
    QDT_OLStorageExtent* otherExtent = host.add<QDT_OLStorageExtent>(disk("D2", 2));
    // The controller's package and the array system have no second object of their class.
    QDT_OLProduct* unrelated = host.add<QDT_OLProduct>();

    // In the location row the enclosure is passed first, but PhysicalLocation is the first key, so
    // firstKeyEnd is the location.
    const std::vector<AssociationRow> rows = {
        {host.addAssociation<QDT_OLPhysicalPackageStorageEnclosure>(package, enclosures.first),
         "QDT_OLPhysicalPackageStorageEnclosure", "PartComponent", enclosures.first, "GroupComponent", package,
         {enclosures.second}},
        {host.addAssociation<QDT_OLArraySystemStorageEnclosureProcessor>(system, processors.first),
         "QDT_OLArraySystemStorageEnclosureProcessor", "GroupComponent", system, "PartComponent", processors.first,
         {processors.second}},
        {host.addAssociation<QDT_OLStorageEnclosureEnclosureLocation>(enclosures.first, locations.first),
         "QDT_OLStorageEnclosureEnclosureLocation", "PhysicalLocation", locations.first, "Element", enclosures.first,
         {locations.second, enclosures.second}},
        {host.addAssociation<QDT_OLStorageEnclosureProcessorEnclosureFirmware>(processors.first, firmwares.first),
         "QDT_OLStorageEnclosureProcessorEnclosureFirmware", "Dependent", processors.first, "Antecedent",
         firmwares.first, {processors.second, firmwares.second},
         {{"ElementSoftwareStatus", "{2, 6}"}, {"UpgradeCondition", "3"}}},
        {host.addAssociation<QDT_OLStorageEnclosureStorageEnclosureProcessor>(enclosures.first, processors.first),
         "QDT_OLStorageEnclosureStorageEnclosureProcessor", "Dependent", processors.first, "Antecedent",
         enclosures.first, {processors.second, enclosures.second}},
        {host.addAssociation<QDT_OLDriveCageDriveCageLocation>(cages.first, cageLocations.first),
         "QDT_OLDriveCageDriveCageLocation", "PhysicalLocation", cageLocations.first, "Element", cages.first,
         {cageLocations.second, cages.second}},
        {host.addAssociation<QDT_OLStorageEnclosureDriveCage>(enclosures.first, cages.first),
         "QDT_OLStorageEnclosureDriveCage", "PartComponent", cages.first, "GroupComponent", enclosures.first,
         {cages.second, enclosures.second}},
        {host.addAssociation<QDT_OLDriveCageDiskPhysicalPackage>(cages.first, diskPackage),
         "QDT_OLDriveCageDiskPhysicalPackage", "PartComponent", diskPackage, "GroupComponent", cages.first,
         {otherDiskPackage, cages.second}},
        {host.addAssociation<QDT_OLArraySystemStorageExtent>(system, extent), "QDT_OLArraySystemStorageExtent",
         "GroupComponent", system, "PartComponent", extent, {otherExtent}},
    };
};

TEST_F(EnclosureAssociations, EachEndGivesTheOtherAndNothingElseDoes)
{
    for (const AssociationRow& row : rows) {
        SCOPED_TRACE(row.className);
        CmpiManagedInstanceAssociation* association = row.association;
        const CmpiCpp::CmpiObjectPath first = row.firstKeyEnd->getPath();
        const CmpiCpp::CmpiObjectPath second = row.secondKeyEnd->getPath();
        EXPECT_EQ(association->getClassName().str(), row.className);
        // Asking with either end's path must give exactly the other end.
        EXPECT_EQ(describe(association->getAssociatedPath(first)), describe(second));
        EXPECT_EQ(describe(association->getAssociatedPath(second)), describe(first));
        std::vector<CmpiManagedInstance*> others = row.strangers;
        others.push_back(unrelated);
        // Strangers and the unrelated product must yield "(empty)", and the streamed text names
        // the object that failed.
        for (CmpiManagedInstance* other : others)
            EXPECT_EQ(describe(association->getAssociatedPath(other->getPath())), "(empty)")
                << describe(other->getPath());

        const CmpiCpp::CmpiObjectPath path = association->getPath();
        EXPECT_EQ(path.getNameSpace().str(), "root/qkz");
        EXPECT_EQ(path.getHost().str(), "array-host");
        // The path reads class(first,second), for example
        // QDT_OLArraySystemStorageExtent(system,extent) with each end described.
        EXPECT_EQ(describe(path), std::string(row.className) + "(" + describe(first) + "," + describe(second) + ")");
        EXPECT_THAT(keyNames(path), ElementsAre(row.firstKey, row.secondKey));

        CmpiCpp::CmpiInstance instance;
        ASSERT_TRUE(host.get(path, &instance));
        // The expected property order is the two keys, then the further properties in row order.
        // Values compare as a map, with each key described like its end.
        std::vector<std::string> names{row.firstKey, row.secondKey};
        std::map<std::string, std::string> expected(row.further.begin(), row.further.end());
        expected[row.firstKey] = describe(first);
        expected[row.secondKey] = describe(second);
        for (const auto& [name, value] : row.further)
            names.push_back(name);
        EXPECT_THAT(propertyNames(instance), ElementsAreArray(names));
        EXPECT_EQ(properties(instance), expected);

        // Through the collection, from either end.
        EXPECT_THAT(host.associatorNames(first, row.className), ElementsAre(describe(second)));
        EXPECT_THAT(host.associatorNames(second, row.className), ElementsAre(describe(first)));
    }
    // rows[3] is the firmware association. Its further values must be typed as a uint16 array and
    // a uint16, which the string comparison above cannot show.
    const CmpiCpp::CmpiInstance firmwareLink = rows[3].association->getInstance();
    EXPECT_EQ(firmwareLink.getProperty("ElementSoftwareStatus").getType(), CMPI_uint16A);
    EXPECT_EQ(firmwareLink.getProperty("UpgradeCondition").getType(), CMPI_uint16);
}

TEST_F(EnclosureAssociations, AnAssociationOfAGoneEnclosureStillAnswers)
{
    // Box 0 leaves the snapshot while the objects built for it remain. Every row's association
    // must still give its other end and still be found by host.get.
    controller.setLastAllEnclosures({enclosure(1)});
    for (const AssociationRow& row : rows) {
        SCOPED_TRACE(row.className);
        EXPECT_EQ(describe(row.association->getAssociatedPath(row.firstKeyEnd->getPath())),
                  describe(row.secondKeyEnd->getPath()));
        EXPECT_TRUE(host.get(row.association->getPath()));
    }
}

}  // namespace
