// QDT_SystemFirmware and its two identity associations as the base server
// builds them from the system-firmware adapter reading SMBIOS fixtures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseServerFirmwareInstances.h"
#include "BaseServerTesting.h"
#include "CapturedLog.h"
#include "SFWMRA.h"
#include "SmBios.h"
#include "SmBiosImage.h"

using namespace BaseServerTesting;
using namespace SmBiosTesting;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

// The name the test host-name hook reports; one test changes it to stand for a rename, and the
// fixture destructor puts it back.
std::string currentHostName = "firmware-host";

// Copies currentHostName into the caller's buffer and always returns 0; snprintf cuts the name to
// length - 1 characters and ends it with a terminator.
int testHostName(char* name, size_t length)
{
    snprintf(name, length, "%s", currentHostName.c_str());
    return 0;
}

// Builds an SMBIOS type 0 (BIOS information) structure with handle 0 that carries the given
// version and release-date strings. The tests show where they go: "X10" appears in the image names
// and as "QKZ:X10", and "06/29/2009" becomes VersionString "2009.06.29".
Structure bios(const std::string& version, const std::string& date)
{
    return Structure(0, 0x0000).str("Maker").str(version).u16(0xF000).str(date).u8(0x0F).u64(0).u8(0).u8(0);
}

// Builds a type 193 structure whose first byte is 0x80 or 0x00, depending on `available`, and
// whose first string is the date. The tests show that 0x80 adds a second, redundant image dated
// from this string, and 0x00 adds none.
Structure redundantRom(bool available, const std::string& date)
{
    return Structure(193, 0xC100).u8(available ? 0x80 : 0x00).str(date).str("02/02/2009");
}

// Builds a type 1 structure; whether it is present never changes how many images are built, as the
// "active ROM only" case shows.
Structure system()
{
    return Structure(1, 0x0001).str("Maker Inc").str("Model 9").str("Rev A").str("SN1");
}

// The constructor installs the host-name hook; the destructor restores the host name, removes the
// hook and resets the SMBIOS root, so no test sees another test's state.
class SystemFirmware : public ::testing::Test {
protected:
    SystemFirmware() { QDT::QDTUtil::setHostNameSourceForTests(&testHostName); }
    ~SystemFirmware() override
    {
        currentHostName = "firmware-host";
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
        SmBios::setDefaultRootForTests("");
    }

    // Builds the firmware instances over an adapter reading these structures.
    void buildOn(const std::vector<Structure>& structures)
    {
        // buildOn runs more than once inside one test, so earlier instances must be dropped or the
        // per-fixture counts would add up.
        collection.clear();
        // Replacing the pointer destroys the previous fixture's files after the new ones have been
        // made.
        _firmware = std::make_unique<FirmwareRoot>();
        // The table holds the structures in the given order, and the count passed is how many
        // there are.
        _firmware->placeLegacy(table(structures), static_cast<uint16_t>(structures.size()));
        // This must come before the adapter is made, because the adapter reads the firmware from
        // this root when it is created.
        SmBios::setDefaultRootForTests(_firmware->path());
        // The adapter is freed when buildOn returns; each QDT_SystemFirmware holds its own
        // SFWMRADataObject by value, so the instances do not depend on it.
        std::unique_ptr<SFWMRA> adapter(sfwMRAFactory(log.logger));
        // Each image adds three managed instances: the firmware and its two identity associations
        // (checked as 3 * images below).
        QDT::buildSystemFirmware(log.logger, "root/qkz", collection, *adapter);
    }
    // Returns the instances in the order the collection delivers them; the tests index them as
    // image 1, image 2.
    std::vector<CmpiCpp::CmpiInstance> instancesOf(const char* className)
    {
        InstanceSink sink;
        collection.enumInstances(sink, broker.context,
                                 CmpiCpp::makeCmpiObjectPath(broker.broker, "root/qkz", className), nullptr);
        return sink.delivered;
    }
    // Returns the object paths the collection enumerates for this class, as strings.
    std::vector<std::string> namesOf(const char* className)
    {
        PathSink sink;
        collection.enumInstanceNames(sink, broker.context,
                                     CmpiCpp::makeCmpiObjectPath(broker.broker, "root/qkz", className));
        return sink.delivered;
    }
    // Empty strings for result class, role and result role leave the associators unfiltered,
    // except by the association class.
    std::vector<std::string> associatorNames(const CmpiCpp::CmpiObjectPath& path, const char* association)
    {
        PathSink sink;
        collection.associatorNames(sink, broker.context, path, association, "", "", "");
        return sink.delivered;
    }
    // Builds the path a firmware image is expected to have, using whatever host name the hook
    // reports at that moment.
    CmpiCpp::CmpiObjectPath firmwarePath(int number)
    {
        CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker.broker, "root/qkz", "QDT_SystemFirmware");
        path.setHost(currentHostName);
        path.addKey("InstanceID", "QKZ:QDT_SystemFirmware:" + std::to_string(number));
        return path;
    }
    // Returns the number-th (1-based) managed instance of the class. `number-- == 1` compares
    // before it decrements, so with number 2 the first match sees 2 and the second sees 1 and is
    // returned. Returns nullptr when there are fewer matches, or when the match is not an
    // association.
    QDT::CmpiManagedInstanceAssociation* association(const char* className, unsigned number)
    {
        for (unsigned i = 0; i < collection.size(); ++i) {
            QDT::CmpiManagedInstance* instance = collection.getManagedInstance(i);
            if (instance->getClassName().str() == className && number-- == 1)
                return dynamic_cast<QDT::CmpiManagedInstanceAssociation*>(instance);
        }
        return nullptr;
    }

    TestBroker broker;
    // Declared before collection so the logger exists when the collection is built, since members
    // are built in declaration order.
    CapturedLog log;
    QDT::CmpiManagedInstanceCollection collection{log.logger};

private:
    // Keeps the SMBIOS fixture alive until the next buildOn or the end of the test; the fixture
    // body resets the SMBIOS root before this member is destroyed.
    std::unique_ptr<FirmwareRoot> _firmware;
};

// A fixture with no type 0 structure gives zero images and an empty collection; a clear flag in
// the type 193 structure gives only the running image.
TEST_F(SystemFirmware, ImagesAndAssociationsPerFixture)
{
    const struct {
        const char* fixture;
        std::vector<Structure> structures;
        size_t images;
    } cases[] = {
        {"redundant ROM", {bios("X10", "06/29/2009"), redundantRom(true, "11/02/2008"), system()}, 2},
        {"redundant ROM flag clear", {bios("X10", "06/29/2009"), redundantRom(false, "11/02/2008")}, 1},
        {"active ROM only", {bios("X10", "06/29/2009"), system()}, 1},
        {"no BIOS record", {system()}, 0},
    };
    for (const auto& c : cases) {
        buildOn(c.structures);
        EXPECT_EQ(namesOf("QDT_SystemFirmware").size(), c.images) << c.fixture;
        EXPECT_EQ(namesOf("QDT_SystemElementFirmwareIdentity").size(), c.images) << c.fixture;
        EXPECT_EQ(namesOf("QDT_SystemInstalledFirmwareIdentity").size(), c.images) << c.fixture;
        // The collection holds only what buildSystemFirmware added, because buildOn clears it
        // first.
        EXPECT_EQ(collection.size(), 3 * c.images) << c.fixture;
    }
}

TEST_F(SystemFirmware, RunningAndRedundantImages)
{
    buildOn({bios("X10", "06/29/2009"), redundantRom(true, "11/02/2008")});
    const std::vector<CmpiCpp::CmpiInstance> images = instancesOf("QDT_SystemFirmware");
    ASSERT_EQ(images.size(), 2u);
    // The path carries the hook's host name and the InstanceID key ending in the 1-based record
    // number.
    EXPECT_EQ(images[0].getPath().str(),
              "//firmware-host/root/qkz:QDT_SystemFirmware.InstanceID=\"QKZ:QDT_SystemFirmware:1\"");
    // The property order is fixed, so a reordering in getInstance fails here even when no value
    // changes.
    EXPECT_THAT(propertyNames(images[0]),
                ElementsAre("InstanceID", "HealthState", "Manufacturer", "IsEntity", "Classifications",
                            "ClassificationDescriptions", "OperationalStatus", "StatusDescriptions", "Caption", "Name",
                            "ElementName", "Description", "VersionString", "MajorVersion", "MinorVersion",
                            "IdentityInfoValue", "IdentityInfoType", "ReleaseDate"));
    EXPECT_EQ(static_cast<uint16_t>(images[0].getProperty("HealthState")), 5);
    EXPECT_EQ(text(images[0], "Manufacturer"), "QK");
    EXPECT_TRUE(static_cast<bool>(images[0].getProperty("IsEntity")));
    EXPECT_THAT(arrayOf<uint16_t>(images[0], "Classifications"), ElementsAre(11));
    EXPECT_THAT(arrayOf<std::string>(images[0], "ClassificationDescriptions"), ElementsAre("System Firmware"));
    EXPECT_THAT(arrayOf<uint16_t>(images[0], "OperationalStatus"), ElementsAre(2));
    EXPECT_THAT(arrayOf<std::string>(images[0], "StatusDescriptions"), ElementsAre("System Firmware Status: OK"));
    EXPECT_THAT(arrayOf<std::string>(images[0], "IdentityInfoValue"), ElementsAre("QKZ:X10"));
    EXPECT_THAT(arrayOf<std::string>(images[0], "IdentityInfoType"), ElementsAre("CIM:SoftwareFamily"));
    // Only the type is checked here; RomDatesInTheVersion covers when ReleaseDate is present at
    // all.
    EXPECT_EQ(images[0].getProperty("ReleaseDate").getType(), static_cast<CMPIType>(CMPI_dateTime));

    // The version string comes from the ROM's date, MM/DD/YYYY as YYYY.MM.DD, with the major and
    // minor versions being its year and month: 06/29/2009 gives "2009.06.29", 2009, 6. The
    // redundant image takes its date from the type 193 structure but its name from the type 0
    // version.
    const struct {
        const char* id;
        const char* name;
        const char* version;
        uint16_t major, minor;
    } expected[] = {
        {"QKZ:QDT_SystemFirmware:1", "System ROM Firmware-X10 (Active)", "2009.06.29", 2009, 6},
        {"QKZ:QDT_SystemFirmware:2", "System ROM Firmware-X10 (Redundant)", "2008.11.02", 2008, 11},
    };
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(text(images[i], "InstanceID"), expected[i].id);
        for (const char* property : {"Caption", "Name", "ElementName", "Description"})
            EXPECT_EQ(text(images[i], property), expected[i].name) << property;
        EXPECT_EQ(text(images[i], "VersionString"), expected[i].version);
        EXPECT_EQ(static_cast<uint16_t>(images[i].getProperty("MajorVersion")), expected[i].major);
        EXPECT_EQ(static_cast<uint16_t>(images[i].getProperty("MinorVersion")), expected[i].minor);
    }

    // Installed and current, or installed and the fallback.
    const std::vector<CmpiCpp::CmpiInstance> identities = instancesOf("QDT_SystemElementFirmwareIdentity");
    ASSERT_EQ(identities.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // Both identities carry UpgradeCondition 3; only the second element of
        // ElementSoftwareStatus tells them apart: 2 for record 1, 4 for record 2.
        EXPECT_EQ(static_cast<uint16_t>(identities[i].getProperty("UpgradeCondition")), 3);
        EXPECT_THAT(arrayOf<uint16_t>(identities[i], "ElementSoftwareStatus"), ElementsAre(6, i == 0 ? 2 : 4));
        // This holds only if the identities are enumerated in the same order as the images they
        // point to.
        EXPECT_TRUE(reference(identities[i], "Antecedent") == images[i].getPath());
    }
}

// A date is shown as YYYY.MM.DD only when it parses. ReleaseDate is set only for a date CMPI can
// hold; 1913 gets a version but no date.
TEST_F(SystemFirmware, RomDatesInTheVersion)
{
    const struct {
        const char* date;
        const char* version;
        bool numbered;
        uint16_t major, minor;
        bool dated;
    } cases[] = {
        // A two-digit year is of the 1900s, as SMBIOS says: before any date-time CMPI can carry.
        {"02/03/13", "1913.02.03", true, 1913, 2, false},
        {"03/15/2021", "2021.03.15", true, 2021, 3, true},
        // Not a version: published as it stands, without numbers or a date.
        {"Undefined", "Undefined", false, 0, 0, false},
        {"1/2/3", "1/2/3", false, 0, 0, false},
    };
    for (const auto& c : cases) {
        // Only a type 0 structure, so each case builds exactly one image.
        buildOn({bios("X10", c.date)});
        const std::vector<CmpiCpp::CmpiInstance> images = instancesOf("QDT_SystemFirmware");
        ASSERT_EQ(images.size(), 1u) << c.date;
        EXPECT_EQ(has(images[0], "ReleaseDate"), c.dated) << c.date;
        EXPECT_EQ(text(images[0], "VersionString"), c.version) << c.date;
        EXPECT_EQ(has(images[0], "MajorVersion"), c.numbered) << c.date;
        EXPECT_EQ(has(images[0], "MinorVersion"), c.numbered) << c.date;
        // The numbers are checked only where they should exist; reading an absent property would
        // fail the test for the wrong reason.
        if (c.numbered) {
            EXPECT_EQ(static_cast<uint16_t>(images[0].getProperty("MajorVersion")), c.major) << c.date;
            EXPECT_EQ(static_cast<uint16_t>(images[0].getProperty("MinorVersion")), c.minor) << c.date;
        }
    }
}

TEST_F(SystemFirmware, IdentitiesNameTheSamePathsInTheirOwnKeyOrder)
{
    buildOn({bios("X10", "06/29/2009"), redundantRom(true, "11/02/2008")});
    // The computer-system path under the current hook name, the end every identity must point to.
    const CmpiCpp::CmpiObjectPath system = QDT::QDTUtil::getComputerSystemPath();
    const struct {
        const char* className;
        const char* firmwareRole;
        const char* systemRole;
        std::vector<std::string> order;
    } classes[] = {
        {"QDT_SystemElementFirmwareIdentity", "Antecedent", "Dependent", {"Antecedent", "Dependent"}},
        {"QDT_SystemInstalledFirmwareIdentity", "InstalledSoftware", "System", {"System", "InstalledSoftware"}},
    };
    for (const auto& c : classes) {
        const std::vector<CmpiCpp::CmpiInstance> found = instancesOf(c.className);
        ASSERT_EQ(found.size(), 2u) << c.className;
        for (int number = 1; number <= 2; ++number) {
            const CmpiCpp::CmpiInstance& instance = found[number - 1];
            EXPECT_THAT(keyNames(instance.getPath()), ::testing::ElementsAreArray(c.order)) << c.className;
            const std::vector<std::string> properties = propertyNames(instance);
            // The first two properties must be the two references, in key order.
            EXPECT_THAT(std::vector<std::string>(properties.begin(), properties.begin() + 2),
                        ::testing::ElementsAreArray(c.order))
                << c.className;
            EXPECT_TRUE(reference(instance, c.firmwareRole) == firmwarePath(number)) << c.className;
            EXPECT_TRUE(reference(instance, c.systemRole) == system) << c.className;

            QDT::CmpiManagedInstanceAssociation* ends = association(c.className, number);
            ASSERT_NE(ends, nullptr);
            // The association answers from either end, and only for its own firmware: 3 - number
            // picks the other image (1 gives 2, 2 gives 1), for which it returns an empty path.
            EXPECT_TRUE(ends->getAssociatedPath(system) == firmwarePath(number)) << c.className;
            EXPECT_TRUE(ends->getAssociatedPath(firmwarePath(number)) == system) << c.className;
            EXPECT_TRUE(ends->getAssociatedPath(firmwarePath(3 - number)).empty()) << c.className;
        }
    }
    // The installed identity carries nothing beyond its two references.
    EXPECT_EQ(propertyNames(instancesOf("QDT_SystemInstalledFirmwareIdentity")[0]).size(), 2u);
}

TEST_F(SystemFirmware, ComputerSystemUnderANewHostNameLeadsToTheFirmware)
{
    buildOn({bios("X10", "06/29/2009"), redundantRom(true, "11/02/2008")});
    // The rename happens after the build, so the associations must not have fixed the host name
    // when they were made.
    currentHostName = "renamed-host";
    const CmpiCpp::CmpiObjectPath renamed = QDT::QDTUtil::getComputerSystemPath();
    for (const char* className : {"QDT_SystemElementFirmwareIdentity", "QDT_SystemInstalledFirmwareIdentity"}) {
        // Asking from the renamed computer system still finds both images.
        const std::vector<std::string> firmware = associatorNames(renamed, className);
        ASSERT_EQ(firmware.size(), 2u) << className;
        // The firmware paths that come back carry the new host name too.
        EXPECT_THAT(firmware[0], StartsWith("//renamed-host/root/qkz:QDT_SystemFirmware.")) << className;
        // Going back from image 2 leads to the renamed system and nothing else.
        EXPECT_THAT(associatorNames(firmwarePath(2), className), ElementsAre(renamed.str())) << className;
    }
}

TEST_F(SystemFirmware, RequestsAreLogged)
{
    buildOn({bios("X10", "06/29/2009")});
    // The result is not used; only the log lines the request produces are checked.
    instancesOf("QDT_SystemFirmware");
    // Both getInstance and getPath log an Info line tagged with the class name.
    EXPECT_THAT(log.text(), ::testing::HasSubstr(":QDT_SystemFirmware][Info] getInstance()"));
    EXPECT_THAT(log.text(), ::testing::HasSubstr(":QDT_SystemFirmware][Info] getPath()"));
}

}  // namespace
