// The ten associations of the disks, logical drives, redundancy sets and
// statistics, in one table: each end gives the other, an object of an end's
// class that is not its end and an unrelated object give the empty path, the
// keys and references come in the class's order, and the firmware
// association adds its two fixed properties. A disk without a serial number
// has its four other per-disk associations (it has no firmware object).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "OrbalControllerFixture.h"
#include "OrbalRecordBuilders.h"
#include "QDT_OLArraySystemDiskDrive.h"
#include "QDT_OLDiskDriveDiskDriveFirmware.h"
#include "QDT_OLDiskDriveMediaAccessStatData.h"
#include "QDT_OLDiskDriveStorageExtent.h"
#include "QDT_OLDiskPhysicalPackageDiskDrive.h"
#include "QDT_OLDiskPhysicalPackageDiskDriveLocation.h"
#include "QDT_OLProduct.h"
#include "QDT_OLSpareExtentStorageExtent.h"
#include "QDT_OLSpareExtentStorageRedundancySet.h"
#include "QDT_OLStorageExtentStorageVolume.h"
#include "QDT_OLStorageRedundancySetStorageExtent.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Builds a fixture disk through testDisk for a serial and a bay, then sets a model, MNP data and a
// single path on port 1I. Every object made for the same serial and bay is therefore built from
// equal data, and an empty serial gives the disk without a serial number.
OrbalPhysicalDisk disk(const std::string& serial, int bay)
{
    OrbalPhysicalDisk d = testDisk(unsigned(bay), serial, 1, bay);
    d.setModel("MODEL");
    d.setHasMNPData(true);
    d.setPaths({testPath("1I", 1)});
    return d;
}

// One association: its keys' ends and roles in key order, objects of the
// classes of its ends that are not its ends, and its further properties.
struct AssociationRow {
    CmpiManagedInstanceAssociation* association;
    const char* className;
    const char* firstKey;
    CmpiManagedInstance* firstKeyEnd;
    const char* secondKey;
    CmpiManagedInstance* secondKeyEnd;
    // Objects of an end's class that are not this row's ends; each of them, and the unrelated
    // product, must give the empty path.
    std::vector<CmpiManagedInstance*> strangers;
    // The non-reference properties after the two keys, as name and described value; only the
    // firmware row has any.
    std::vector<std::pair<std::string, std::string>> further{};  // in instance order
};

// The objects of one disk, as the provider core makes them.
struct DiskObjects {
    QDT_OLDiskDrive* drive;
    QDT_OLStorageExtent* extent;
    QDT_OLDiskPhysicalPackage* package;
    QDT_OLDiskDriveLocation* location;
    QDT_OLMediaAccessStatData* statistics;
};

// Controller 2 with logical drives LD1 and LD2, data disks D1 and D2, spare
// S4, and a disk without a serial number in bay 3.
class DiskAssociations : public OrbalControllerFixture {
protected:
    // The controller's last data lists four disks and two logical drives. The member objects below
    // are built before this body runs, from records equal to those set here.
    DiskAssociations()
    {
        publish(Slot3);
        controller.setLastAllPhysicalDisks({disk("D1", 1), disk("D2", 2), disk("", 3), disk("S4", 4)});
        controller.setLastLogicalDisks({testLogicalDisk("LD1"), testLogicalDisk("LD2")});
    }

    // Adds one disk's five per-disk objects. Firmware objects are added separately, for D1 and D2
    // only, so the disk without a serial number never has one.
    DiskObjects objectsOf(const OrbalPhysicalDisk& d)
    {
        return {host.add<QDT_OLDiskDrive>(d), host.add<QDT_OLStorageExtent>(d), host.add<QDT_OLDiskPhysicalPackage>(d),
                host.add<QDT_OLDiskDriveLocation>(d), host.add<QDT_OLMediaAccessStatData>(d)};
    }

    QDT_OLArraySystem* system = host.add<QDT_OLArraySystem>();
    DiskObjects d1 = objectsOf(disk("D1", 1));
    DiskObjects d2 = objectsOf(disk("D2", 2));
    DiskObjects serialLess = objectsOf(disk("", 3));
    // The spare S4 gets only a storage extent, which is the end of the two spare associations.
    QDT_OLStorageExtent* spareExtent = host.add<QDT_OLStorageExtent>(disk("S4", 4));
    QDT_OLDiskDriveFirmware* firmware = host.add<QDT_OLDiskDriveFirmware>(disk("D1", 1));
    // otherFirmware, otherVolume and otherSet exist only to be strangers in the rows for firmware,
    // volume and redundancy set.
    QDT_OLDiskDriveFirmware* otherFirmware = host.add<QDT_OLDiskDriveFirmware>(disk("D2", 2));
    QDT_OLStorageVolume* volume = host.add<QDT_OLStorageVolume>(testLogicalDisk("LD1"));
    QDT_OLStorageVolume* otherVolume = host.add<QDT_OLStorageVolume>(testLogicalDisk("LD2"));
    QDT_OLStorageRedundancySet* set = host.add<QDT_OLStorageRedundancySet>(testLogicalDisk("LD1"));
    QDT_OLStorageRedundancySet* otherSet = host.add<QDT_OLStorageRedundancySet>(testLogicalDisk("LD2"));
    // The array system has no second object of its class.
    QDT_OLProduct* unrelated = host.add<QDT_OLProduct>();

    // Holds fourteen rows: the ten association classes for D1 and LD1, then four for the disk
    // without a serial number at rows[10] to rows[13]. rows[1] is the firmware association, whose
    // property types are checked below.
    const std::vector<AssociationRow> rows = {
        {host.addAssociation<QDT_OLDiskDriveStorageExtent>(d1.drive, d1.extent), "QDT_OLDiskDriveStorageExtent",
         "Antecedent", d1.drive, "Dependent", d1.extent, {d2.drive, d2.extent}},
        {host.addAssociation<QDT_OLDiskDriveDiskDriveFirmware>(d1.drive, firmware),
         "QDT_OLDiskDriveDiskDriveFirmware", "Dependent", d1.drive, "Antecedent", firmware,
         {d2.drive, otherFirmware},
         {{"ElementSoftwareStatus", "{2, 6}"}, {"UpgradeCondition", "3"}}},
        {host.addAssociation<QDT_OLDiskPhysicalPackageDiskDrive>(d1.package, d1.drive),
         "QDT_OLDiskPhysicalPackageDiskDrive", "Dependent", d1.drive, "Antecedent", d1.package,
         {d2.drive, d2.package}},
        {host.addAssociation<QDT_OLDiskPhysicalPackageDiskDriveLocation>(d1.package, d1.location),
         "QDT_OLDiskPhysicalPackageDiskDriveLocation", "PhysicalLocation", d1.location, "Element", d1.package,
         {d2.location, d2.package}},
        {host.addAssociation<QDT_OLArraySystemDiskDrive>(system, d1.drive), "QDT_OLArraySystemDiskDrive",
         "GroupComponent", system, "PartComponent", d1.drive, {d2.drive}},
        {host.addAssociation<QDT_OLStorageExtentStorageVolume>(d1.extent, volume),
         "QDT_OLStorageExtentStorageVolume", "Dependent", volume, "Antecedent", d1.extent,
         {otherVolume, d2.extent}},
        {host.addAssociation<QDT_OLSpareExtentStorageRedundancySet>(spareExtent, set),
         "QDT_OLSpareExtentStorageRedundancySet", "Dependent", set, "Antecedent", spareExtent,
         {otherSet, d1.extent}},
        {host.addAssociation<QDT_OLSpareExtentStorageExtent>(spareExtent, d1.extent),
         "QDT_OLSpareExtentStorageExtent", "Antecedent", spareExtent, "Dependent", d1.extent, {d2.extent}},
        {host.addAssociation<QDT_OLStorageRedundancySetStorageExtent>(set, d1.extent),
         "QDT_OLStorageRedundancySetStorageExtent", "Collection", set, "Member", d1.extent,
         {otherSet, d2.extent, spareExtent}},
        {host.addAssociation<QDT_OLDiskDriveMediaAccessStatData>(d1.drive, d1.statistics),
         "QDT_OLDiskDriveMediaAccessStatData", "ManagedElement", d1.drive, "Stats", d1.statistics,
         {d2.drive, d2.statistics}},
        // The disk without a serial number.
        {host.addAssociation<QDT_OLDiskDriveStorageExtent>(serialLess.drive, serialLess.extent),
         "QDT_OLDiskDriveStorageExtent", "Antecedent", serialLess.drive, "Dependent", serialLess.extent,
         {d1.drive, d1.extent}},
        {host.addAssociation<QDT_OLDiskPhysicalPackageDiskDrive>(serialLess.package, serialLess.drive),
         "QDT_OLDiskPhysicalPackageDiskDrive", "Dependent", serialLess.drive, "Antecedent", serialLess.package,
         {d1.drive, d1.package}},
        {host.addAssociation<QDT_OLDiskPhysicalPackageDiskDriveLocation>(serialLess.package, serialLess.location),
         "QDT_OLDiskPhysicalPackageDiskDriveLocation", "PhysicalLocation", serialLess.location, "Element",
         serialLess.package, {d1.location, d1.package}},
        {host.addAssociation<QDT_OLArraySystemDiskDrive>(system, serialLess.drive), "QDT_OLArraySystemDiskDrive",
         "GroupComponent", system, "PartComponent", serialLess.drive, {d1.drive}},
    };
};

// For every row, checks both directions, the empty answer for strangers and the unrelated product,
// and the path's namespace, host, form and key order. It also checks the instance's properties,
// then the firmware property types, collection lookups and the references of the disk without a
// serial number.
TEST_F(DiskAssociations, EachEndGivesTheOtherAndNothingElseDoes)
{
    for (const AssociationRow& row : rows) {
        CmpiManagedInstanceAssociation* association = row.association;
        const CmpiCpp::CmpiObjectPath first = row.firstKeyEnd->getPath();
        const CmpiCpp::CmpiObjectPath second = row.secondKeyEnd->getPath();
        SCOPED_TRACE(std::string(row.className) + " of " + describe(first));
        EXPECT_EQ(association->getClassName().str(), row.className);
        EXPECT_EQ(describe(association->getAssociatedPath(first)), describe(second));
        EXPECT_EQ(describe(association->getAssociatedPath(second)), describe(first));
        // Appends the unrelated product to each row's strangers, so every row also tries an object
        // outside both end classes.
        std::vector<CmpiManagedInstance*> others = row.strangers;
        others.push_back(unrelated);
        for (CmpiManagedInstance* other : others)
            EXPECT_EQ(describe(association->getAssociatedPath(other->getPath())), "(empty)")
                << describe(other->getPath());

        const CmpiCpp::CmpiObjectPath path = association->getPath();
        EXPECT_EQ(path.getNameSpace().str(), "root/qkz");
        // Every association path here must carry the host "array-host" beside the namespace.
        EXPECT_EQ(path.getHost().str(), "array-host");
        EXPECT_EQ(describe(path), std::string(row.className) + "(" + describe(first) + "," + describe(second) + ")");
        EXPECT_THAT(keyNames(path), ElementsAre(row.firstKey, row.secondKey));

        CmpiCpp::CmpiInstance instance;
        ASSERT_TRUE(host.get(path, &instance));
        std::vector<std::string> names{row.firstKey, row.secondKey};
        // The map checks values whatever their order; names fixes the order: the two keys first,
        // then the further properties as listed.
        std::map<std::string, std::string> expected(row.further.begin(), row.further.end());
        expected[row.firstKey] = describe(first);
        expected[row.secondKey] = describe(second);
        for (const auto& [name, value] : row.further)
            names.push_back(name);
        EXPECT_THAT(propertyNames(instance), ElementsAreArray(names));
        EXPECT_EQ(properties(instance), expected);
    }
    // Beyond their described values, the firmware association's two further properties must have
    // the CMPI types uint16 array and uint16.
    const CmpiCpp::CmpiInstance firmwareLink = rows[1].association->getInstance();
    EXPECT_EQ(firmwareLink.getProperty("ElementSoftwareStatus").getType(), CMPI_uint16A);
    EXPECT_EQ(firmwareLink.getProperty("UpgradeCondition").getType(), CMPI_uint16);

    // Through the collection, from either end.
    EXPECT_THAT(host.associatorNames(d1.drive->getPath(), "QDT_OLDiskDriveStorageExtent"),
                ElementsAre(describe(d1.extent->getPath())));
    EXPECT_THAT(host.associatorNames(d1.extent->getPath(), "QDT_OLStorageRedundancySetStorageExtent"),
                ElementsAre(describe(set->getPath())));
    EXPECT_THAT(host.associatorNames(set->getPath(), "QDT_OLSpareExtentStorageRedundancySet"),
                ElementsAre(describe(spareExtent->getPath())));
    // Exactly three associations refer to the drive without a serial number: rows[10], rows[11]
    // and rows[13]. rows[12] links its package and location, not the drive, and it has no firmware
    // or statistics association.
    EXPECT_THAT(host.referenceNames(serialLess.drive->getPath()),
                ElementsAre(describe(rows[10].association->getPath()), describe(rows[11].association->getPath()),
                            describe(rows[13].association->getPath())));
}

// A disk without a serial number is keyed by the text "2-1:3" in both the drive's path and the
// statistics object's id, and its association path is built from those ends.
TEST_F(DiskAssociations, TheEndsOfADiskWithoutSerialNumberAreKeyedByItsPlace)
{
    EXPECT_EQ(describe(serialLess.drive->getPath()),
              "QDT_OLDiskDrive(QDT_OLArraySystem,QDT_OLDiskDrive,P1234,2-1:3)");
    EXPECT_EQ(describe(serialLess.statistics->getPath()), "QDT_OLMediaAccessStatData(QDT_OLMediaAccessStatData-2-1:3)");
    EXPECT_EQ(describe(rows[10].association->getPath()),
              "QDT_OLDiskDriveStorageExtent(" + describe(serialLess.drive->getPath()) + "," +
                  describe(serialLess.extent->getPath()) + ")");
}

// Once the controller lists no disks and no logical drives, each association must still lead from
// its first end to its second and its path must still resolve, so these answers do not need the
// elements to be listed.
TEST_F(DiskAssociations, TheAssociationsOfGoneDisksAndDrivesStillAnswer)
{
    controller.setLastAllPhysicalDisks({});
    controller.setLastLogicalDisks({});
    for (const AssociationRow& row : rows) {
        SCOPED_TRACE(row.className);
        EXPECT_EQ(describe(row.association->getAssociatedPath(row.firstKeyEnd->getPath())),
                  describe(row.secondKeyEnd->getPath()));
        EXPECT_TRUE(host.get(row.association->getPath()));
    }
}

}  // namespace
