// The management-processor plug-in through the small CIMOM: the production
// provider on a scripted adapter with two processors (the fixture plug-in),
// and the production plug-in on this machine, which has no management
// processor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CimText.h"
#include "Host.h"
#include "QDTUtil.h"

using namespace Cimom;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

const char* const AllClasses[] = {"QDT_ManagementProcessor", "QDT_MPFirmware", "QDT_MPHostedCollection",
                                  "QDT_MPComponentCS", "QDT_MPElementFirmwareIdentity",
                                  "QDT_MPInstalledFirmwareIdentity"};

// A string as the CIMOM prints it, in a key or a property.
std::string cimString(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string processorPath(int number)
{
    return "root/qkz:QDT_ManagementProcessor.CreationClassName=\"QDT_ManagementProcessor\",Name=\""
           "QKZ:QDT_ManagementProcessor:" +
           std::to_string(number) + "\"";
}

std::string firmwarePath(int number)
{
    return "root/qkz:QDT_MPFirmware.InstanceID=\"QKZ:QDT_MPFirmware:" + std::to_string(number) + "\"";
}

std::string computerSystemPath()
{
    return "root/qkz:QDT_ComputerSystem.CreationClassName=\"QDT_ComputerSystem\",Name=" +
           cimString(QDT::QDTUtil::getHostName());
}

std::string text(const CimInstance& instance, const std::string& name)
{
    const CimValue* value = instance.properties().find(name);
    return value ? valueText(*value) : "(absent)";
}

std::vector<std::string> pathTexts(const Answer& answer)
{
    std::vector<std::string> out;
    for (const CimObjectPath* path : answer.paths())
        out.push_back(pathText(*path));
    return out;
}

class MPLiteHost : public ::testing::Test {
protected:
    void TearDown() override { host.stop(); }

    std::vector<std::string> names(const char* className)
    {
        const Answer answer = host.enumerateInstanceNames(CimObjectPath("root/qkz", className));
        EXPECT_TRUE(answer.ok()) << className << ": " << answer.status.message;
        return pathTexts(answer);
    }
    std::vector<CimInstance> instances(const char* className)
    {
        const Answer answer = host.enumerateInstances(CimObjectPath("root/qkz", className));
        EXPECT_TRUE(answer.ok()) << className << ": " << answer.status.message;
        std::vector<CimInstance> out;
        for (const CimInstance* instance : answer.instances())
            out.push_back(*instance);
        return out;
    }

    Host host;
};

// ---- two scripted processors ----

class MPLiteFixture : public MPLiteHost {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.start(QDT_FIXTURE_PLUGINS));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
};

TEST_F(MPLiteFixture, EachProcessorHasItsFirmwareAndItsThreeAssociationsInTheAdaptersOrder)
{
    EXPECT_THAT(names("QDT_ManagementProcessor"), ElementsAre(processorPath(1), processorPath(2)));
    EXPECT_THAT(names("QDT_MPFirmware"), ElementsAre(firmwarePath(1), firmwarePath(2)));
    for (const char* association : {"QDT_MPComponentCS", "QDT_MPElementFirmwareIdentity",
                                    "QDT_MPInstalledFirmwareIdentity"})
        EXPECT_EQ(names(association).size(), 2u) << association;
    // The collection it names comes with the collection class.
    EXPECT_THAT(names("QDT_MPHostedCollection"), IsEmpty());

    const std::vector<CimInstance> processors = instances("QDT_ManagementProcessor");
    ASSERT_EQ(processors.size(), 2u);
    EXPECT_EQ(text(processors[0], "OperationalStatus"), "{3, 3}");
    EXPECT_EQ(text(processors[0], "Caption"), "\"Pym Console 4 (Pym 4) (Active)\"");
    EXPECT_EQ(text(processors[1], "OperationalStatus"), "{2}");
    EXPECT_EQ(text(processors[1], "Caption"), "\"Unknown (Inactive)\"");
    EXPECT_EQ(text(processors[1], "IPv4Address"), "\"192.0.2.20\"");

    const std::vector<CimInstance> firmware = instances("QDT_MPFirmware");
    ASSERT_EQ(firmware.size(), 2u);
    EXPECT_EQ(text(firmware[0], "VersionString"), "\"1.05\"");
    EXPECT_EQ(text(firmware[1], "Name"), "\"Unknown\"");

    const std::vector<CimInstance> installed = instances("QDT_MPInstalledFirmwareIdentity");
    ASSERT_EQ(installed.size(), 2u);
    EXPECT_EQ(text(installed[1], "System"), cimString(processorPath(2)));
    EXPECT_EQ(text(installed[1], "InstalledSoftware"), cimString(firmwarePath(2)));
}

TEST_F(MPLiteFixture, AssociationsAreWalkedFromEitherEnd)
{
    const Answer fromProcessor = host.associatorNames(parseObjectPath(processorPath(2)));
    ASSERT_TRUE(fromProcessor.ok()) << fromProcessor.status.message;
    EXPECT_THAT(pathTexts(fromProcessor), UnorderedElementsAre(firmwarePath(2), firmwarePath(2), computerSystemPath()));

    const Answer installedOnly =
        host.associatorNames(parseObjectPath(firmwarePath(1)), "QDT_MPInstalledFirmwareIdentity");
    ASSERT_TRUE(installedOnly.ok()) << installedOnly.status.message;
    EXPECT_THAT(pathTexts(installedOnly), ElementsAre(processorPath(1)));

    const Answer references = host.referenceNames(parseObjectPath(firmwarePath(1)));
    ASSERT_TRUE(references.ok()) << references.status.message;
    EXPECT_EQ(references.paths().size(), 2u);
}

TEST_F(MPLiteFixture, AGetFindsAServedPathAndRefusesAnyOther)
{
    const Answer found = host.getInstance(parseObjectPath(processorPath(1)));
    ASSERT_TRUE(found.ok()) << found.status.message;
    ASSERT_EQ(found.instances().size(), 1u);
    EXPECT_EQ(text(*found.instances()[0], "NICCondition"), "{5}");

    const Answer missing = host.getInstance(parseObjectPath(processorPath(3)));
    EXPECT_EQ(missing.status.rc, CMPI_RC_ERR_NOT_FOUND);
}

// ---- the production plug-in on this machine ----

class MPLiteOnThisMachine : public MPLiteHost {
protected:
    void SetUp() override
    {
        if (std::filesystem::exists("/dev/qkpym/d0ccb0") || std::filesystem::exists("/dev/ipmi0"))
            GTEST_SKIP() << "this machine may have a management processor";
        char pattern[] = "/tmp/qdt-mplite-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _plugins = pattern;
        for (const std::filesystem::path target : {QDT_MPLITE_PLUGIN, QDT_MPLITE_REGISTRATION})
            std::filesystem::create_symlink(target, _plugins / target.filename());
        ASSERT_TRUE(host.start(_plugins.string()));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
    void TearDown() override
    {
        MPLiteHost::TearDown();
        std::error_code ignored;
        if (!_plugins.empty())
            std::filesystem::remove_all(_plugins, ignored);
    }

private:
    std::filesystem::path _plugins;
};

TEST_F(MPLiteOnThisMachine, LoadsAndAnswersWithNoInstances)
{
    for (const char* className : AllClasses) {
        EXPECT_THAT(names(className), IsEmpty()) << className;
        EXPECT_THAT(instances(className), IsEmpty()) << className;
    }
    EXPECT_EQ(host.getInstance(parseObjectPath(processorPath(1))).status.rc, CMPI_RC_ERR_NOT_FOUND);
    const Answer fromProcessor = host.associatorNames(parseObjectPath(processorPath(1)));
    ASSERT_TRUE(fromProcessor.ok()) << fromProcessor.status.message;
    EXPECT_THAT(pathTexts(fromProcessor), IsEmpty());
}

}  // namespace
