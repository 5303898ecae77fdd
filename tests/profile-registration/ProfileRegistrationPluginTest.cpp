// The profile-registration plug-in as the CIMOM sees it: the library and
// registration the build put in its library directory, loaded into the small
// CIMOM. Requests reach the classes through their QK_ parents, associations
// are walked through the CIMOM, and the implementation check's enumerations
// come back into the plug-in itself while its "PerformWork" runs.
//
// A plug-in keeps its provider, and the check's results, as long as its
// library stays loaded, which is the whole process; so each test loads its
// own copy of the plug-in and finds the check not yet run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CimInstance.h"
#include "CimText.h"
#include "CmpiCpp.h"
#include "Host.h"
#include "PluginTestEnvironment.h"
#include "ScratchDirectory.h"

using namespace Cimom;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const char* const Registration =
    "root/qkz:QDT_AutoStartProfileRegistration.ProviderName=\"QDTProfileRegistration\"";

// A plug-in directory holding only this plug-in and its registration.
const auto& scratch =
    QDT::testing::PluginTestEnvironment::install("qdt-prp-plugin-test", 0, {QDT_PRP_PLUGIN, QDT_PRP_REGISTRATION});

template <class T>
std::vector<T> arrayOf(const CimInstance& instance, const char* property)
{
    const CmpiCpp::CmpiInstance view(instance.cmpi());
    const CmpiCpp::CmpiArray array = view.getProperty(property);
    std::vector<T> values;
    for (unsigned i = 0; i < array.getSize(); ++i)
        values.push_back(static_cast<T>(array.getElementAt(i)));
    return values;
}

class ProfileRegistrationPlugin : public ::testing::Test {
protected:
    // A library file of the test's own is loaded afresh: no earlier test made its provider.
    void SetUp() override
    {
        for (const auto& file : std::filesystem::directory_iterator(scratch.plugins))
            std::filesystem::copy_file(file.path(), ownPlugins.path(file.path().filename().string()));
        ASSERT_TRUE(host.start(ownPlugins.path()));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
    void TearDown() override { host.stop(); }

    // Data collection id -> implemented class names, types and levels, as one text each.
    std::map<std::string, std::vector<std::string>> collections()
    {
        const Answer answer = host.enumerateInstances(parseObjectPath("root/qkz:QDT_SIDataCollection"));
        EXPECT_TRUE(answer.ok()) << statusText(answer.status);
        std::map<std::string, std::vector<std::string>> lists;
        for (const CimInstance* collection : answer.instances()) {
            const auto names = arrayOf<std::string>(*collection, "CollectionClassNames");
            const auto types = arrayOf<std::string>(*collection, "CollectionClassNameTypes");
            const auto levels = arrayOf<uint16_t>(*collection, "CollectionClassLevels");
            EXPECT_EQ(types.size(), names.size());
            EXPECT_EQ(levels.size(), names.size());
            std::vector<std::string>& list = lists[*collection->properties().find("InstanceID")->text()];
            for (size_t k = 0; k < names.size() && k < types.size() && k < levels.size(); ++k)
                list.push_back(names[k] + " " + types[k] + " " + std::to_string(levels[k]));
        }
        return lists;
    }

    ScratchDirectory ownPlugins{"qdt-prp-own-plugins"};  // outlives the host
    Host host;
};

TEST_F(ProfileRegistrationPlugin, ClassesAreServedInTheirNameSpaces)
{
    const struct {
        const char* path;
        size_t instances;
    } classes[] = {
        {"root/qkz:QDT_AutoStartProfileRegistration", 1},
        {"root/interop:QDT_RegisteredProfile", 45},
        {"root/interop:QK_RegisteredProfile", 45},
        {"root/interop:QK_ReferencedProfile", 80},
        {"root/interop:QK_ExtendsProfile", 14},
        {"root/interop:QDT_PRPBaseServerECTP", 1},
        {"root/qkz:QDT_PRPBaseServerECTP", 1},
        {"root/qkz:QDT_SIDataCollection", 20},
        {"root/qkz:QDT_RegisteredProfile", 0},  // a class the CIMOM knows, not served here
    };
    for (const auto& c : classes) {
        const Answer answer = host.enumerateInstanceNames(parseObjectPath(c.path));
        EXPECT_TRUE(answer.ok()) << c.path << ": " << statusText(answer.status);
        EXPECT_EQ(answer.paths().size(), c.instances) << c.path;
        EXPECT_THAT(answer.providerFailures, IsEmpty()) << c.path;
    }

    const Answer registration = host.getInstance(parseObjectPath(Registration));
    ASSERT_TRUE(registration.ok()) << statusText(registration.status);
    const NamedValues& properties = registration.instances()[0]->properties();
    EXPECT_EQ(properties.find("WorkerPollInterval")->scalar().uint16, 40);
    EXPECT_EQ(properties.find("WorkerPollIntervalStagger")->scalar().uint16, 0);

    const Answer missing = host.getInstance(parseObjectPath("root/interop:QDT_RegisteredProfile.InstanceID=\"QKZ:27\""));
    EXPECT_EQ(missing.status.rc, CMPI_RC_ERR_NOT_FOUND) << statusText(missing.status);
}

TEST_F(ProfileRegistrationPlugin, AssociationsAreWalkedThroughTheCimom)
{
    const CimObjectPath baseServer = parseObjectPath("root/interop:QDT_RegisteredProfile.InstanceID=\"QKZ:14\"");
    // 13 profiles it references, and rows 25 and 26 that reference it.
    const Answer referenced = host.referenceNames(baseServer, "QDT_ReferencedProfile");
    ASSERT_TRUE(referenced.ok()) << statusText(referenced.status);
    EXPECT_EQ(referenced.paths().size(), 15u);
    const Answer extending = host.associatorNames(baseServer, "QDT_ExtendsProfile");
    ASSERT_TRUE(extending.ok()) << statusText(extending.status);
    ASSERT_EQ(extending.paths().size(), 1u);
    EXPECT_THAT(pathText(*extending.paths()[0]), ::testing::EndsWith("InstanceID=\"QKZ:26\""));
    const Answer conformance = host.references(baseServer, "QDT_PRPBaseServerECTP");
    ASSERT_TRUE(conformance.ok()) << statusText(conformance.status);
    EXPECT_EQ(conformance.instances().size(), 1u);
}

TEST_F(ProfileRegistrationPlugin, PerformWorkElsewhereIsNotAMethod)
{
    for (const char* path : {"root/interop:QDT_RegisteredProfile.InstanceID=\"QKZ:14\"",
                             "root/qkz:QDT_SIDataCollection.InstanceID=\"QKZ:P100\""}) {
        const Answer answer = host.invokeMethod(parseObjectPath(path), "PerformWork");
        EXPECT_EQ(answer.status.rc, CMPI_RC_ERR_METHOD_NOT_FOUND) << path << ": " << statusText(answer.status);
    }
    const Answer other = host.invokeMethod(parseObjectPath(Registration), "Refresh");
    EXPECT_EQ(other.status.rc, CMPI_RC_ERR_METHOD_NOT_FOUND) << statusText(other.status);
    for (const auto& [id, list] : collections())
        EXPECT_THAT(list, IsEmpty()) << id;
}

// Alone in the CIMOM, the plug-in finds only its own classes; their
// enumerations come back into it while "PerformWork" waits.
TEST_F(ProfileRegistrationPlugin, CheckFindsThePluginsOwnClasses)
{
    const Answer first = host.invokeMethod(parseObjectPath(Registration), "PerformWork");
    ASSERT_TRUE(first.ok()) << statusText(first.status);
    ASSERT_EQ(first.items.size(), 1u);
    EXPECT_EQ(first.items[0].type(), static_cast<CMPIType>(CMPI_uint32));
    EXPECT_EQ(first.items[0].scalar().uint32, 0u);

    const auto lists = collections();
    ASSERT_EQ(lists.size(), 20u);
    for (const auto& [id, list] : lists) {
        if (id == "QKZ:P100") {
            EXPECT_THAT(list, ElementsAre("QDT_RegisteredProfile Instance 0", "QDT_ExtendsProfile Association 0",
                                          "QDT_ReferencedProfile Association 0"));
        } else {
            EXPECT_THAT(list, IsEmpty()) << id;
        }
    }

    const Answer second = host.invokeMethod(parseObjectPath(Registration), "PerformWork");
    ASSERT_TRUE(second.ok()) << statusText(second.status);
    EXPECT_EQ(collections(), lists);
}

}  // namespace
