// QDT_OperatingSystem over the computer-system data with a host tree of
// release files and login records, or over a scripted source for the answers
// no server's adapter gives; and its two associations with the computer system.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BaseServerTesting.h"
#include "CapturedLog.h"
#include "HostTree.h"
#include "QDT_ComputerSystem.h"
#include "QDT_InstalledOS.h"
#include "QDT_OperatingSystem.h"
#include "QDT_RunningOS.h"

using namespace BaseServerTesting;
using ::testing::ElementsAre;

namespace {

// What the test host-name source reports; tests assign it to simulate a rename, and the fixture
// resets it.
std::string hostName = "os-host";

// snprintf cuts the name to fit length and ends it with a NUL when length is nonzero.
int testHostName(char* name, size_t length)
{
    snprintf(name, length, "%s", hostName.c_str());
    return 0;
}

// Answers as scripted; a value left unset is not written.
struct ScriptedSource : QDT::OperatingSystemSource {
    // The defaults answer as a successful Linux source with kind 2 and a boot at 1700000000
    // seconds.
    int nameStatus = 0;
    std::optional<std::string> name = std::string("Linux");
    int typeStatus = 0;
    int kind = 2;
    int bootStatus = 0;
    long bootSeconds = 1700000000;

    int getHostOSName(std::string& out) override
    {
        // With name reset nothing is written, so the caller's preset value survives even when the
        // status is 0.
        if (name)
            out = *name;
        return nameStatus;
    }
    int getOSType(operatingSystemEnum& out) override
    {
        // Any int is cast in, so kinds with no mapping, such as 7, reach cimOSType.
        out = static_cast<operatingSystemEnum>(kind);
        return typeStatus;
    }
    int getHostOSDescription(std::string& out) override
    {
        out = "#1 SMP";
        return 0;
    }
    int getHostOSVersion(std::string& out) override
    {
        out = "6.1.0-test";
        return 0;
    }
    // Always fails without writing, so Caption is never served from this source;
    // OtherTypeDescription below behaves the same way.
    int getHostOSCaption(std::string&) override { return 3; }
    int getLastBootUpTime(long& out) override
    {
        // Writes the seconds even when bootStatus is nonzero, so getInstance has to check the
        // status as well.
        out = bootSeconds;
        return bootStatus;
    }
    int getOtherTypeDescription(std::string&) override { return 1; }
};

// Microseconds since 1970, e.g. 1700000000 s reads back as 1700000000000000.
uint64_t microseconds(const CmpiCpp::CmpiInstance& instance, const char* property)
{
    return static_cast<CmpiCpp::CmpiDateTime>(instance.getProperty(property)).getBinaryFormat();
}

class OperatingSystem : public ::testing::Test {
protected:
    OperatingSystem()
    {
        // Reset first because an earlier test may have renamed the host.
        hostName = "os-host";
        QDT::QDTUtil::setHostNameSourceForTests(&testHostName);
    }
    // Uninstalls the test host-name source so it does not outlive this fixture.
    ~OperatingSystem() override { QDT::QDTUtil::setHostNameSourceForTests(nullptr); }

    // The data of a Linux server whose files are those of `files`.
    ComputerSystemMRADataObject linuxData()
    {
        // Rooted at the host tree, so the release files and login records each test writes are
        // what this data reads.
        ComputerSystemMRADataObject data(log.logger, files.root());
        data.setHostOSName("Linux");
        data.setHostOSDescription("#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1");
        data.setHostOSVersion("6.1.0-18-amd64");
        return data;
    }
    // Copies the scripted source, so a test can change its own source and reuse it across cases.
    std::unique_ptr<QDT::QDT_OperatingSystem> scripted(const ScriptedSource& source)
    {
        return std::make_unique<QDT::QDT_OperatingSystem>(log.logger, "root/qkz",
                                                          std::make_unique<ScriptedSource>(source));
    }

    TestBroker broker;
    CapturedLog log;
    HostTree files;
};

TEST_F(OperatingSystem, LinuxServerInOrder)
{
    files.write("etc/redhat-release", "Distribution Server release 9.2 (Plow)\n");
    // Records given as {type, seconds} pairs: the type-2 record's 1700000000 becomes
    // LastBootUpTime, while the type-1 record's 5 does not.
    files.writeUtmp({{1, 5}, {2, 1700000000}});
    QDT::QDT_OperatingSystem os(log.logger, "root/qkz", linuxData());

    EXPECT_EQ(os.getPath().str(), "//os-host/root/qkz:QDT_OperatingSystem.CreationClassName=\"QDT_OperatingSystem\","
                                  "CSCreationClassName=\"QDT_ComputerSystem\",CSName=\"os-host\",Name=\"Linux\"");
    const CmpiCpp::CmpiInstance instance = os.getInstance();
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("CSName", "CreationClassName", "Name", "ElementName", "CSCreationClassName", "OSType",
                            "EnabledState", "RequestedState", "Status", "HealthState", "PrimaryStatus",
                            "OperationalStatus", "StatusDescriptions", "Description", "Version", "Caption",
                            "LastBootUpTime", "LocalDateTime"));
    EXPECT_EQ(text(instance, "CSName"), "os-host");
    EXPECT_EQ(text(instance, "Name"), "Linux");
    EXPECT_EQ(text(instance, "ElementName"), "Linux");
    // OSType must equal 36 and, checked next, also be typed uint16.
    EXPECT_EQ(static_cast<uint16_t>(instance.getProperty("OSType")), 36);
    EXPECT_EQ(instance.getProperty("OSType").getType(), static_cast<CMPIType>(CMPI_uint16));
    for (const auto& [property, value] : {std::pair<const char*, uint16_t>{"EnabledState", 2},
                                          {"RequestedState", 0},
                                          {"HealthState", 5},
                                          {"PrimaryStatus", 1}})
        EXPECT_EQ(static_cast<uint16_t>(instance.getProperty(property)), value) << property;
    EXPECT_EQ(text(instance, "Status"), "OK");
    EXPECT_THAT(arrayOf<uint16_t>(instance, "OperationalStatus"), ElementsAre(2));
    EXPECT_THAT(arrayOf<std::string>(instance, "StatusDescriptions"),
                ElementsAre("Operating System is operating properly"));
    EXPECT_EQ(text(instance, "Description"), "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1");
    EXPECT_EQ(text(instance, "Version"), "6.1.0-18-amd64");
    EXPECT_EQ(text(instance, "Caption"), "Distribution Server release 9.2 (Plow)");
    // 1700000000 seconds times 1000000 microseconds per second.
    EXPECT_EQ(microseconds(instance, "LastBootUpTime"), 1700000000ull * 1000000);
    const uint64_t now = static_cast<uint64_t>(time(nullptr)) * 1000000;
    // LocalDateTime is the call time; the 5e6-microsecond window allows a five-second slow run.
    EXPECT_NEAR(static_cast<double>(microseconds(instance, "LocalDateTime")), static_cast<double>(now), 5e6);
}

TEST_F(OperatingSystem, OSTypeByKind)
{
    const struct {
        int status, kind;
        uint16_t osType;
    } cases[] = {{0, 2, 36}, {0, 1, 39}, {0, 0, 0}, {0, 7, 0}, {3, 2, 0}};
    for (const auto& c : cases) {
        ScriptedSource source;
        source.typeStatus = c.status;
        source.kind = c.kind;
        EXPECT_EQ(static_cast<uint16_t>(scripted(source)->getInstance().getProperty("OSType")), c.osType)
            << c.status << " " << c.kind;
    }
}

TEST_F(OperatingSystem, BootTimeFoundOnceStaysWhenTheFileChanges)
{
    files.writeUtmp({{2, 1600000000}});
    QDT::QDT_OperatingSystem os(log.logger, "root/qkz", linuxData());
    EXPECT_EQ(microseconds(os.getInstance(), "LastBootUpTime"), 1600000000ull * 1000000);
    files.writeUtmp({{2, 1650000000}});
    // Still 1600000000 after the records change to 1650000000, so a boot time once found is kept
    // in the object's copy of the data.
    EXPECT_EQ(microseconds(os.getInstance(), "LastBootUpTime"), 1600000000ull * 1000000);
}

TEST_F(OperatingSystem, BootTimeAbsentUntilTheLoginRecordsCanBeRead)
{
    QDT::QDT_OperatingSystem os(log.logger, "root/qkz", linuxData());
    // With no records file the property is left out rather than served as zero.
    EXPECT_FALSE(has(os.getInstance(), "LastBootUpTime"));
    files.writeUtmp({{7, 5}});  // no boot record yet
    EXPECT_FALSE(has(os.getInstance(), "LastBootUpTime"));
    files.writeUtmp({{7, 5}, {2, 1700000100}});
    // A later call picks up the boot once a type-2 record appears.
    EXPECT_EQ(microseconds(os.getInstance(), "LastBootUpTime"), 1700000100ull * 1000000);
}

TEST_F(OperatingSystem, NoReleaseFileGivesNoCaptionAndChangesNothingElse)
{
    files.writeUtmp({{2, 1700000000}});
    QDT::QDT_OperatingSystem os(log.logger, "root/qkz", linuxData());
    std::vector<std::string> without = propertyNames(os.getInstance());
    files.write("etc/SuSE-release", "Distribution Enterprise Server 15\nVERSION = 15\nPATCHLEVEL = 4\n");
    std::vector<std::string> with = propertyNames(os.getInstance());
    EXPECT_THAT(with, ::testing::Contains("Caption"));
    with.erase(std::find(with.begin(), with.end(), "Caption"));
    // Erasing Caption must leave the same names in the same order, so the release file adds
    // Caption and changes nothing else.
    EXPECT_EQ(without, with);
}

TEST_F(OperatingSystem, NameKeyStaysUndefinedWhenTheGetterWritesNothing)
{
    ScriptedSource source;
    // The getter now writes nothing, whatever status it returns.
    source.name.reset();
    const struct {
        int status;
        bool nameServed;
    } cases[] = {{0, true}, {3, false}};
    for (const auto& c : cases) {
        source.nameStatus = c.status;
        // A new object per case so nothing carries over from the previous status.
        const auto os = scripted(source);
        EXPECT_EQ(static_cast<std::string>(os->getPath().getKey("Name")), "undefined") << c.status;
        const CmpiCpp::CmpiInstance instance = os->getInstance();
        ASSERT_EQ(has(instance, "Name"), c.nameServed) << c.status;
        EXPECT_EQ(has(instance, "ElementName"), c.nameServed) << c.status;
        if (c.nameServed) {
            EXPECT_EQ(text(instance, "Name"), "undefined");
        }
    }
}

TEST_F(OperatingSystem, DamagedBootRecordLeavesTheBootTimeOut)
{
    ScriptedSource source;
    // The source reports success along with negative seconds.
    source.bootSeconds = -5;
    const CmpiCpp::CmpiInstance instance = scripted(source)->getInstance();
    EXPECT_FALSE(has(instance, "LastBootUpTime"));
    EXPECT_TRUE(has(instance, "LocalDateTime"));
}

// ---- associations ----

class OperatingSystemAssociations : public OperatingSystem {
protected:
    // running and installed take the addresses of os and system, which are declared earlier and so
    // are already built.
    OperatingSystemAssociations()
        : os(log.logger, "root/qkz", std::make_unique<ScriptedSource>()),
          system(log.logger, "root/qkz", ComputerSystemMRADataObject(log.logger)), running(&os, &system),
          installed(&os, &system)
    {
    }

    QDT::QDT_OperatingSystem os;
    QDT::QDT_ComputerSystem system;
    QDT::QDT_RunningOS running;
    QDT::QDT_InstalledOS installed;
};

TEST_F(OperatingSystemAssociations, KeysAndReferencesAreTheEndsInOrder)
{
    const struct {
        QDT::CmpiManagedInstanceAssociation& association;
        const char* className;
        const char* osRole;
        const char* systemRole;
    } cases[] = {{running, "QDT_RunningOS", "Antecedent", "Dependent"},
                 {installed, "QDT_InstalledOS", "PartComponent", "GroupComponent"}};
    for (const auto& c : cases) {
        const CmpiCpp::CmpiObjectPath path = c.association.getPath();
        EXPECT_EQ(path.getClassName().str(), c.className);
        EXPECT_EQ(path.getNameSpace().str(), "root/qkz");
        EXPECT_EQ(path.getHost().str(), "os-host");
        // Exactly two keys, one reference for each end, with the OS end's key first.
        ASSERT_EQ(path.getKeyCount(), 2u);
        CmpiCpp::CmpiName first;
        path.getKeyAt(0, first);
        EXPECT_EQ(first.str(), c.osRole);
        EXPECT_TRUE(static_cast<CmpiCpp::CmpiObjectPath>(path.getKey(c.osRole)) == os.getPath());
        EXPECT_TRUE(static_cast<CmpiCpp::CmpiObjectPath>(path.getKey(c.systemRole)) == system.getPath());

        const CmpiCpp::CmpiInstance instance = c.association.getInstance();
        // The instance carries only the two references, with the OS end first.
        EXPECT_THAT(propertyNames(instance), ElementsAre(c.osRole, c.systemRole)) << c.className;
    }
}

TEST_F(OperatingSystemAssociations, AssociatedPathBothWaysAndForAnUnrelatedPath)
{
    EXPECT_TRUE(running.getAssociatedPath(system.getPath()) == os.getPath());
    EXPECT_TRUE(running.getAssociatedPath(os.getPath()) == system.getPath());
    CmpiCpp::CmpiObjectPath other = QDT::QDTUtil::getChassisPath();
    // A path that is neither end yields an empty path.
    EXPECT_TRUE(running.getAssociatedPath(other).empty());
}

TEST_F(OperatingSystemAssociations, HostRenameMovesKeysAndEnds)
{
    const CmpiCpp::CmpiObjectPath before = running.getPath();
    // Only changes what testHostName reports; the next calls read the new name because nothing
    // caches it.
    hostName = "renamed-os-host";
    const CmpiCpp::CmpiObjectPath osPath = os.getPath();
    EXPECT_EQ(static_cast<std::string>(osPath.getKey("CSName")), "renamed-os-host");
    EXPECT_EQ(osPath.getHost().str(), "renamed-os-host");
    for (QDT::CmpiManagedInstanceAssociation* association :
         std::initializer_list<QDT::CmpiManagedInstanceAssociation*>{&running, &installed}) {
        const CmpiCpp::CmpiObjectPath after = association->getPath();
        EXPECT_EQ(after.getHost().str(), "renamed-os-host");
        std::vector<CmpiCpp::CmpiObjectPath> ends;
        // The ends are recomputed on this call, so both carry the renamed host.
        ASSERT_TRUE(association->getEndPaths(ends));
        EXPECT_TRUE(ends[0] == osPath);
        // The system end is compared with QDTUtil's computer-system path, which also follows the
        // new host name.
        EXPECT_TRUE(ends[1] == QDT::QDTUtil::getComputerSystemPath());
    }
    EXPECT_FALSE(running.getPath() == before);
    // The association's lookup from the system end follows the rename.
    EXPECT_TRUE(running.getAssociatedPath(QDT::QDTUtil::getComputerSystemPath()) == osPath);
}

}  // namespace
