// QDT_QDTSoftwareIdentity and QDT_QDTInstalledSoftwareIdentity: the provider
// package as installed software, on any host and for each operating-system kind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseServerTesting.h"
#include "CapturedLog.h"
#include "QDT_QDTInstalledSoftwareIdentity.h"
#include "QDT_QDTSoftwareIdentity.h"

using namespace BaseServerTesting;
using ::testing::ElementsAre;

namespace {

// Mutable so a test can rename the host between calls; the fixture's destructor restores it, so
// each test starts from "software-host".
std::string currentHostName = "software-host";

// Installed as QDTUtil's host-name source: copies the current name into the caller's buffer, cut
// to `length` as snprintf does, and reports success with 0.
int testHostName(char* name, size_t length)
{
    snprintf(name, length, "%s", currentHostName.c_str());
    return 0;
}

class SoftwareIdentity : public ::testing::Test {
protected:
    // Every path built in these tests then names the host held in currentHostName.
    SoftwareIdentity() { QDT::QDTUtil::setHostNameSourceForTests(&testHostName); }
    ~SoftwareIdentity() override
    {
        currentHostName = "software-host";
        // The name is reset before the hook is removed, so later suites see neither the renamed
        // host nor this source.
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
    }

    // A software identity whose computer-system data answers getOSType with this status and kind.
    std::unique_ptr<QDT::QDT_QDTSoftwareIdentity> identity(int status = 0, int kind = 2)
    {
        // Uses the test-seam constructor: the lambda answers as getOSType would, writing `kind` to
        // the out-argument and returning `status`, so no computer-system adapter is read.
        return std::make_unique<QDT::QDT_QDTSoftwareIdentity>(
            log.logger, "root/qkz", [status, kind](operatingSystemEnum& type) {
                type = static_cast<operatingSystemEnum>(kind);
                return status;
            });
    }

    TestBroker broker;
    CapturedLog log;
};

TEST_F(SoftwareIdentity, SameInstanceIDOnEveryCallAndHost)
{
    // A default record passes through the copying constructor, the one used outside tests.
    ComputerSystemMRADataObject data(log.logger);
    QDT::QDT_QDTSoftwareIdentity software(log.logger, "root/qkz", data);
    const CmpiCpp::CmpiObjectPath first = software.getPath();
    EXPECT_EQ(first.str(),
              "//software-host/root/qkz:QDT_QDTSoftwareIdentity.InstanceID=\"QKZ:QDT_QDTSoftwareIdentity-1\"");
    // A second call gives an equal path, so nothing in the key changes between calls.
    EXPECT_TRUE(software.getPath() == first);

    // Renaming the host shows that getPath reads the host on each call while the InstanceID key
    // stays fixed.
    currentHostName = "renamed-host";
    const CmpiCpp::CmpiObjectPath renamed = software.getPath();
    EXPECT_EQ(renamed.getHost().str(), "renamed-host");
    EXPECT_EQ(static_cast<std::string>(renamed.getKey("InstanceID")), "QKZ:QDT_QDTSoftwareIdentity-1");
    const CmpiCpp::CmpiInstance instance = software.getInstance();
    EXPECT_EQ(text(instance, "InstanceID"), "QKZ:QDT_QDTSoftwareIdentity-1");
    // The instance's path equals the renamed one, so getInstance builds its path afresh and does
    // not reuse the first.
    EXPECT_TRUE(instance.getPath() == renamed);
    // This system's adapter always reports Linux.
    EXPECT_THAT(arrayOf<uint16_t>(instance, "TargetOSTypes"), ElementsAre(36));
}

TEST_F(SoftwareIdentity, PropertiesInOrder)
{
    const CmpiCpp::CmpiInstance instance = identity()->getInstance();
    // ElementsAre checks order as well as names, so the instance must list its properties in
    // exactly this sequence.
    EXPECT_THAT(propertyNames(instance),
                ElementsAre("InstanceID", "Name", "ElementName", "Caption", "Description", "VersionString",
                            "MajorVersion", "MinorVersion", "RevisionNumber", "IsEntity", "Manufacturer",
                            "Classifications", "Status", "HealthState", "OperationalStatus", "StatusDescriptions",
                            "TargetOSTypes", "IdentityInfoValue", "IdentityInfoType"));
    for (const auto& [property, value] : std::vector<std::pair<const char*, const char*>>{
             {"Name", "qk-qdt"},
             {"ElementName", "qk-qdt"},
             {"Caption", "QK Keystone WBEM Providers"},
             {"VersionString", "3.1.0.32"},
             {"Manufacturer", "Veltrane Company"},
             {"Status", "OK"}})
        EXPECT_EQ(text(instance, property), value) << property;
    // Only the start, the end and two joins of the long text are pinned: double spaces after
    // sentences and a blank line between paragraphs.
    const std::string description = text(instance, "Description");
    EXPECT_THAT(description, ::testing::StartsWith("QK Keystone WBEM Providers is based on"));
    EXPECT_THAT(description, ::testing::HasSubstr("enterprise environment.  Provides"));
    EXPECT_THAT(description, ::testing::HasSubstr("and notifications.  \n\nThe QK Keystone WBEM Providers extend"));
    EXPECT_THAT(description, ::testing::EndsWith("tasks to be automated."));
    for (const auto& [property, value] : std::vector<std::pair<const char*, uint16_t>>{
             {"MajorVersion", 3}, {"MinorVersion", 1}, {"RevisionNumber", 0}, {"HealthState", 5}}) {
        // The CMPI type is checked as well as the value, so these numbers must be added as 16-bit
        // unsigned values.
        EXPECT_EQ(instance.getProperty(property).getType(), static_cast<CMPIType>(CMPI_uint16)) << property;
        EXPECT_EQ(static_cast<uint16_t>(instance.getProperty(property)), value) << property;
    }
    EXPECT_TRUE(static_cast<bool>(instance.getProperty("IsEntity")));
    EXPECT_THAT(arrayOf<uint16_t>(instance, "Classifications"), ElementsAre(5));
    EXPECT_THAT(arrayOf<uint16_t>(instance, "OperationalStatus"), ElementsAre(2));
    EXPECT_THAT(arrayOf<std::string>(instance, "StatusDescriptions"), ElementsAre("QDT is installed properly"));
    EXPECT_THAT(arrayOf<std::string>(instance, "IdentityInfoValue"), ElementsAre("QKZ:qk-qdt", "System Management"));
    EXPECT_THAT(arrayOf<std::string>(instance, "IdentityInfoType"),
                ElementsAre("CIM:SoftwareFamily", "QKZ:SoftwareCategory"));
}

TEST_F(SoftwareIdentity, TargetOSTypeFollowsTheOperatingSystemKind)
{
    const struct {
        int status, kind;
        uint16_t target;
    } cases[] = {{0, 1, 39}, {0, 2, 36}, {0, 3, 0}, {1, 2, 0}};
    for (const auto& c : cases)
        EXPECT_THAT(arrayOf<uint16_t>(identity(c.status, c.kind)->getInstance(), "TargetOSTypes"),
                    ElementsAre(c.target))
            << "status " << c.status << ", kind " << c.kind;
}

TEST_F(SoftwareIdentity, InstalledOnTheComputerSystem)
{
    std::unique_ptr<QDT::QDT_QDTSoftwareIdentity> software = identity();
    // The system end comes from getComputerSystemPath at each use, which lets the later rename
    // move that end.
    QDT::QDT_QDTInstalledSoftwareIdentity installed(software.get(), QDT::QDTUtil::getComputerSystemPath);
    const CmpiCpp::CmpiObjectPath system = QDT::QDTUtil::getComputerSystemPath();

    const CmpiCpp::CmpiInstance instance = installed.getInstance();
    EXPECT_THAT(propertyNames(instance), ElementsAre("InstalledSoftware", "System"));
    EXPECT_TRUE(static_cast<CmpiCpp::CmpiObjectPath>(instance.getProperty("InstalledSoftware")) == software->getPath());
    EXPECT_TRUE(static_cast<CmpiCpp::CmpiObjectPath>(instance.getProperty("System")) == system);
    // One key for each end.
    EXPECT_EQ(installed.getPath().getKeyCount(), 2u);

    // Given either end, getAssociatedPath answers the other.
    EXPECT_TRUE(installed.getAssociatedPath(software->getPath()) == system);
    EXPECT_TRUE(installed.getAssociatedPath(system) == software->getPath());
    CmpiCpp::CmpiObjectPath elsewhere = software->getPath();
    // Same class and key as the software end but on another host, so it matches no end.
    elsewhere.setHost("another-host");
    currentHostName = "renamed-host";
    EXPECT_TRUE(installed.getAssociatedPath(elsewhere).empty());
    // `system` was built under the old host name; after the rename the system end is read again,
    // so the old path matches neither end.
    EXPECT_TRUE(installed.getAssociatedPath(system).empty());  // the old name
    // Both ends now carry the renamed host, and the pairing still holds.
    EXPECT_TRUE(installed.getAssociatedPath(QDT::QDTUtil::getComputerSystemPath()) == software->getPath());
    // A chassis path matches neither end and gives an empty path.
    EXPECT_TRUE(installed.getAssociatedPath(QDT::QDTUtil::getChassisPath()).empty());
}

}  // namespace
