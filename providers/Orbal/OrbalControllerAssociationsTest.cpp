// The associations among one controller's objects and the server's computer
// system, in one table: each end gives the other, every other object's path
// gives the empty path, the keys and references come in the class's order
// with its fixed properties, and a computer-system end is the computer
// system's path of the moment.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "OrbalControllerFixture.h"
#include "QDT_OLArrayControllerPhysicalPackageArrayController.h"
#include "QDT_OLArrayControllerPhysicalPackageArrayControllerLocation.h"
#include "QDT_OLArraySystemArrayController.h"
#include "QDT_OLArraySystemFirmware.h"
#include "QDT_OLArraySystemPortController.h"
#include "QDT_OLComputerSystemArraySystem.h"
#include "QDT_OLComputerSystemPortController.h"
#include "QDT_OLFirmwareArraySystem.h"
#include "QDT_OLPhysicalPackageArrayControllerPhysicalPackage.h"
#include "QDT_OLPhysicalPackageArraySystem.h"
#include "QDT_OLPhysicalPackageArraySystemLocation.h"
#include "QDT_OLPhysicalPackagePortController.h"
#include "QDT_OLProductPhysicalPackage.h"

using namespace QDT;
using namespace OrbalTesting;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Stands in as the host-name source for the rename test: it copies the fixed name into the
// caller's buffer of length bytes and returns 0 for success.
int renamedHost(char* name, size_t length)
{
    std::strncpy(name, "renamed-host", length);
    return 0;
}

using PathOf = std::function<CmpiCpp::CmpiObjectPath()>;

// Wraps an object so that its path is read when a row is checked, not when the table is built. A
// path that depends on the controller's name or on the host name then shows the state at the
// moment of the check.
PathOf pathOf(CmpiManagedInstance* object)
{
    return [object] { return object->getPath(); };
}

// Asks for the computer-system path on every call, so rows built before a host rename give the
// renamed path.
const PathOf computerSystemPath = [] { return QDTUtil::getComputerSystemPath(); };

// One association: its keys' ends and roles in key order, and its further properties.
struct AssociationRow {
    // The association under test, as host.addAssociation returned it for its two ends.
    CmpiManagedInstanceAssociation* association;
    const char* className;
    // The key that comes first in the association's path. This need not be addAssociation's first
    // argument: in the PhysicalPackageArraySystem row the system comes first although the package
    // is passed first.
    const char* firstKey;
    PathOf firstKeyEnd;
    const char* secondKey;
    PathOf secondKeyEnd;
    // The non-reference properties the instance carries after its two keys, as name and described
    // value; most rows have none.
    std::vector<std::pair<std::string, std::string>> further{};  // in instance order
};

class ControllerAssociations : public OrbalControllerFixture {
protected:
    // The body runs after every member initializer below, so all objects and associations already
    // exist when Slot3 is published; their ends are read through PathOf only when a test calls
    // them.
    ControllerAssociations() { publish(Slot3); }

    QDT_OLArraySystem* system = host.add<QDT_OLArraySystem>();
    QDT_OLPhysicalPackage* package = host.add<QDT_OLPhysicalPackage>();
    QDT_OLProduct* product = host.add<QDT_OLProduct>();
    QDT_OLPortController* portController = host.add<QDT_OLPortController>();
    QDT_OLArrayController* arrayController = host.add<QDT_OLArrayController>();
    QDT_OLArrayControllerPhysicalPackage* controllerPackage = host.add<QDT_OLArrayControllerPhysicalPackage>();
    QDT_OLArraySystemLocation* systemLocation = host.add<QDT_OLArraySystemLocation>();
    QDT_OLArrayControllerLocation* controllerLocation = host.add<QDT_OLArrayControllerLocation>();
    QDT_OLFirmware* firmware = host.add<QDT_OLFirmware>();
    // Lists all ten ends in the fixture, the computer system first. Each row's two ends are among
    // them, and each of the other eight must give the empty path.
    const std::vector<PathOf> everyEnd = {
        computerSystemPath,     pathOf(system),          pathOf(package),           pathOf(product),
        pathOf(portController), pathOf(arrayController), pathOf(controllerPackage), pathOf(systemLocation),
        pathOf(controllerLocation), pathOf(firmware),
    };

    // Has one row per association class, 13 in all. rows[0] and rows[5] are the two with a
    // computer-system end, and the rename test uses them by index.
    const std::vector<AssociationRow> rows = {
        {host.addAssociation<QDT_OLComputerSystemArraySystem>(Orbal::computerSystem, system),
         "QDT_OLComputerSystemArraySystem", "GroupComponent", computerSystemPath, "PartComponent", pathOf(system)},
        {host.addAssociation<QDT_OLPhysicalPackageArraySystem>(package, system), "QDT_OLPhysicalPackageArraySystem",
         "Dependent", pathOf(system), "Antecedent", pathOf(package)},
        {host.addAssociation<QDT_OLProductPhysicalPackage>(product, package), "QDT_OLProductPhysicalPackage",
         "GroupComponent", pathOf(product), "PartComponent", pathOf(package)},
        {host.addAssociation<QDT_OLArraySystemPortController>(system, portController),
         "QDT_OLArraySystemPortController", "SameElement", pathOf(system), "SystemElement", pathOf(portController)},
        {host.addAssociation<QDT_OLPhysicalPackagePortController>(package, portController),
         "QDT_OLPhysicalPackagePortController", "Dependent", pathOf(portController), "Antecedent", pathOf(package)},
        {host.addAssociation<QDT_OLComputerSystemPortController>(Orbal::computerSystem, portController),
         "QDT_OLComputerSystemPortController", "GroupComponent", computerSystemPath, "PartComponent",
         pathOf(portController)},
        {host.addAssociation<QDT_OLArraySystemArrayController>(system, arrayController),
         "QDT_OLArraySystemArrayController", "GroupComponent", pathOf(system), "PartComponent",
         pathOf(arrayController)},
        {host.addAssociation<QDT_OLArrayControllerPhysicalPackageArrayController>(controllerPackage, arrayController),
         "QDT_OLArrayControllerPhysicalPackageArrayController", "Dependent", pathOf(arrayController), "Antecedent",
         pathOf(controllerPackage)},
        {host.addAssociation<QDT_OLPhysicalPackageArrayControllerPhysicalPackage>(package, controllerPackage),
         "QDT_OLPhysicalPackageArrayControllerPhysicalPackage", "PartComponent", pathOf(controllerPackage),
         "GroupComponent", pathOf(package)},
        {host.addAssociation<QDT_OLPhysicalPackageArraySystemLocation>(package, systemLocation),
         "QDT_OLPhysicalPackageArraySystemLocation", "PhysicalLocation", pathOf(systemLocation), "Element",
         pathOf(package)},
        {host.addAssociation<QDT_OLArrayControllerPhysicalPackageArrayControllerLocation>(controllerPackage,
                                                                                          controllerLocation),
         "QDT_OLArrayControllerPhysicalPackageArrayControllerLocation", "PhysicalLocation",
         pathOf(controllerLocation), "Element", pathOf(controllerPackage)},
        {host.addAssociation<QDT_OLArraySystemFirmware>(system, firmware), "QDT_OLArraySystemFirmware", "System",
         pathOf(system), "InstalledSoftware", pathOf(firmware)},
        {host.addAssociation<QDT_OLFirmwareArraySystem>(firmware, system), "QDT_OLFirmwareArraySystem", "Dependent",
         pathOf(system), "Antecedent", pathOf(firmware),
         {{"ElementSoftwareStatus", "{2, 6}"}, {"UpgradeCondition", "3"}}},
    };
};

// For each row, checks getAssociatedPath in both directions and the empty answer for every other
// end. It also checks the path's namespace, form and key order, the instance's property order and
// values, and associatorNames from both ends.
TEST_F(ControllerAssociations, EachEndGivesTheOtherAndNothingElseDoes)
{
    for (const AssociationRow& row : rows) {
        SCOPED_TRACE(row.className);
        CmpiManagedInstanceAssociation* association = row.association;
        // Reads both ends once per row, so every comparison below uses the same paths.
        const CmpiCpp::CmpiObjectPath first = row.firstKeyEnd();
        const CmpiCpp::CmpiObjectPath second = row.secondKeyEnd();
        EXPECT_EQ(association->getClassName().str(), row.className);
        EXPECT_EQ(describe(association->getAssociatedPath(first)), describe(second));
        EXPECT_EQ(describe(association->getAssociatedPath(second)), describe(first));
        for (const PathOf& end : everyEnd) {
            const CmpiCpp::CmpiObjectPath other = end();
            // Compares ends by their described form; skipping the row's two ends leaves eight of
            // the ten.
            if (describe(other) != describe(first) && describe(other) != describe(second)) {
                EXPECT_EQ(describe(association->getAssociatedPath(other)), "(empty)") << describe(other);
            }
        }

        const CmpiCpp::CmpiObjectPath path = association->getPath();
        EXPECT_EQ(path.getNameSpace().str(), "root/qkz");
        // An association path is described as its class name followed by its two key ends in key
        // order, e.g. rows[0] gives QDT_OLComputerSystemArraySystem(computer-system
        // path,array-system path).
        EXPECT_EQ(describe(path), std::string(row.className) + "(" + describe(first) + "," + describe(second) + ")");
        EXPECT_THAT(keyNames(path), ElementsAre(row.firstKey, row.secondKey));

        CmpiCpp::CmpiInstance instance;
        // ASSERT ends the test at the first row whose path the host cannot resolve, because the
        // property checks below need the instance.
        ASSERT_TRUE(host.get(path, &instance));
        std::vector<std::string> names{row.firstKey, row.secondKey};
        // The map checks all values whatever their order, while names fixes the order separately:
        // the two keys first, then the further properties as the row lists them.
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
}

// The rows are built before the host-name source is replaced, yet the computer-system end and an
// association path's host must both give the new name.
TEST_F(ControllerAssociations, TheComputerSystemEndIsThePathOfTheMoment)
{
    QDTUtil::setHostNameSourceForTests(&renamedHost);
    const std::string computerSystem = describe(QDTUtil::getComputerSystemPath());
    EXPECT_THAT(computerSystem, ::testing::HasSubstr("renamed-host"));
    // rows[0] links the computer system to the array system; asking from the array-system end must
    // return the path worked out now.
    EXPECT_EQ(describe(rows[0].association->getAssociatedPath(system->getPath())), computerSystem);
    EXPECT_EQ(describe(rows[5].association->getAssociatedPath(portController->getPath())), computerSystem);
    // rows[5] is the computer-system/port-controller association; its own path's host must also be
    // the renamed host.
    EXPECT_EQ(rows[5].association->getPath().getHost().str(), "renamed-host");
}

// After slot 3 is republished under a new controller name, every row must still lead from its
// first end to its second, and its path must still resolve.
TEST_F(ControllerAssociations, EndsFollowTheControllersName)
{
    publish(Slot3, "NEW 1");
    for (const AssociationRow& row : rows) {
        SCOPED_TRACE(row.className);
        EXPECT_EQ(describe(row.association->getAssociatedPath(row.firstKeyEnd())), describe(row.secondKeyEnd()));
        EXPECT_TRUE(host.get(row.association->getPath()));
    }
    // rows[1] is the physical package/array system association; after the published name "NEW 1",
    // its path is expected to contain "NEW1".
    EXPECT_THAT(describe(rows[1].association->getPath()), ::testing::HasSubstr("NEW1"));
}

}  // namespace
