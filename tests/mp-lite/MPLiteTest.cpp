// The management-processor plug-in through the small CIMOM: the production
// provider on a scripted adapter with two processors (the fixture plug-in),
// and the production plug-in on this machine, which has no management
// processor. The store of both lies in a directory of the test's own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CimText.h"
#include "Host.h"
#include "MPLiteHost.h"
#include "PluginDirectory.h"
#include "PluginTestEnvironment.h"
#include "QDTUtil.h"

using namespace Cimom;
using namespace MPLiteTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// The classes of the processors themselves: none on a machine without one.
const char* const ProcessorClasses[] = {"QDT_ManagementProcessor", "QDT_MPFirmware", "QDT_MPComponentCS",
                                        "QDT_MPElementFirmwareIdentity", "QDT_MPInstalledFirmwareIdentity",
                                        "QDT_MPMemberOfCollection"};
// The path of the single collection the provider serves; the tests get it and walk associations
// from it.
const char* const CollectionPath = "root/qkz:QDT_MPCollection.InstanceID=\"QKZ:QDT_MPCollection:1\"";
// The path of the worker's registration instance, the only path on which PerformWork is expected
// to be found.
const char* const WorkerPath = "root/qkz:QDT_AutoStartMP.ProviderName=\"QDTMPLite\"";

// The store directory of every provider the test process builds.
const QDT::testing::PluginScratch& scratch = QDT::testing::PluginTestEnvironment::install(
    "qdt-mplite-stores", QDT::testing::PluginTestEnvironment::PrivateStores);

// A string as the CIMOM prints it, in a key or a property.
std::string cimString(const std::string& text)
{
    // Puts the text in double quotes and escapes every double quote and backslash; for example,
    // a"b becomes "a\"b". Paths that sit inside reference properties print in this form.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Firmware is keyed by InstanceID; the number matches that of its processor.
std::string firmwarePath(int number)
{
    return "root/qkz:QDT_MPFirmware.InstanceID=\"QKZ:QDT_MPFirmware:" + std::to_string(number) + "\"";
}

std::string computerSystemPath()
{
    // The Name key is this machine's host name, put through cimString so it matches the CIMOM's
    // quoting however the name is spelled.
    return "root/qkz:QDT_ComputerSystem.CreationClassName=\"QDT_ComputerSystem\",Name=" +
           cimString(QDT::QDTUtil::getHostName());
}

// ---- two scripted processors ----

class MPLiteFixture : public MPLiteHost {
protected:
    void SetUp() override
    {
        // Loads the fixture plug-in with its two scripted processors; an empty error list is
        // required so that a load failure stops the case before any query.
        ASSERT_TRUE(host.start(QDT_FIXTURE_PLUGINS));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
};

TEST_F(MPLiteFixture, EachProcessorHasItsFirmwareAndItsThreeAssociationsInTheAdaptersOrder)
{
    // Processors and firmware come back in the adapter's order, first then second.
    EXPECT_THAT(names("QDT_ManagementProcessor"), ElementsAre(processorPath(1), processorPath(2)));
    EXPECT_THAT(names("QDT_MPFirmware"), ElementsAre(firmwarePath(1), firmwarePath(2)));
    // Each of the three per-processor associations has one instance per processor.
    for (const char* association : {"QDT_MPComponentCS", "QDT_MPElementFirmwareIdentity",
                                    "QDT_MPInstalledFirmwareIdentity"})
        EXPECT_EQ(names(association).size(), 2u) << association;
    // Two memberships, one per processor, but only one hosted collection.
    EXPECT_THAT(names("QDT_MPMemberOfCollection").size(), 2u);
    EXPECT_THAT(names("QDT_MPHostedCollection").size(), 1u);

    const std::vector<CimInstance> processors = instances("QDT_ManagementProcessor");
    ASSERT_EQ(processors.size(), 2u);
    // The first processor keeps the scripted defaults with a disconnected NIC. The second was made
    // disabled with kind 10, which its caption shows as "Unknown (Inactive)".
    EXPECT_EQ(text(processors[0], "OperationalStatus"), "{3, 3}");
    EXPECT_EQ(text(processors[0], "Caption"), "\"Pym Console 4 (Pym 4) (Active)\"");
    EXPECT_EQ(text(processors[1], "OperationalStatus"), "{2}");
    EXPECT_EQ(text(processors[1], "Caption"), "\"Unknown (Inactive)\"");
    // The address the fixture set on the second processor.
    EXPECT_EQ(text(processors[1], "IPv4Address"), "\"192.0.2.20\"");

    const std::vector<CimInstance> firmware = instances("QDT_MPFirmware");
    ASSERT_EQ(firmware.size(), 2u);
    EXPECT_EQ(text(firmware[0], "VersionString"), "\"1.05\"");
    // The firmware of the unknown-kind processor takes the name "Unknown".
    EXPECT_EQ(text(firmware[1], "Name"), "\"Unknown\"");

    const std::vector<CimInstance> installed = instances("QDT_MPInstalledFirmwareIdentity");
    ASSERT_EQ(installed.size(), 2u);
    // Reference properties print as escaped strings, so the expected paths go through cimString.
    EXPECT_EQ(text(installed[1], "System"), cimString(processorPath(2)));
    EXPECT_EQ(text(installed[1], "InstalledSoftware"), cimString(firmwarePath(2)));
}

TEST_F(MPLiteFixture, AssociationsAreWalkedFromEitherEnd)
{
    // Unordered, since the associations are walked in no checked order. Firmware 2 appears twice,
    // once for each firmware association, alongside the computer system and the collection.
    const Answer fromProcessor = host.associatorNames(parseObjectPath(processorPath(2)));
    ASSERT_TRUE(fromProcessor.ok()) << fromProcessor.status.message;
    EXPECT_THAT(pathTexts(fromProcessor),
                UnorderedElementsAre(firmwarePath(2), firmwarePath(2), computerSystemPath(), CollectionPath));

    // Naming the association class limits the walk to it: from the collection, only the members,
    // in the adapter's order.
    const Answer members = host.associatorNames(parseObjectPath(CollectionPath), "QDT_MPMemberOfCollection");
    ASSERT_TRUE(members.ok()) << members.status.message;
    EXPECT_THAT(pathTexts(members), ElementsAre(processorPath(1), processorPath(2)));

    const Answer installedOnly =
        host.associatorNames(parseObjectPath(firmwarePath(1)), "QDT_MPInstalledFirmwareIdentity");
    ASSERT_TRUE(installedOnly.ok()) << installedOnly.status.message;
    EXPECT_THAT(pathTexts(installedOnly), ElementsAre(processorPath(1)));

    // Firmware 1 has two references: its element-identity and installed-identity associations to
    // processor 1.
    const Answer references = host.referenceNames(parseObjectPath(firmwarePath(1)));
    ASSERT_TRUE(references.ok()) << references.status.message;
    EXPECT_EQ(references.paths().size(), 2u);
}

TEST_F(MPLiteFixture, AGetFindsAServedPathAndRefusesAnyOther)
{
    // A get on a served path returns exactly one instance with the processor's properties.
    const Answer found = host.getInstance(parseObjectPath(processorPath(1)));
    ASSERT_TRUE(found.ok()) << found.status.message;
    ASSERT_EQ(found.instances().size(), 1u);
    EXPECT_EQ(text(*found.instances()[0], "NICCondition"), "{5}");

    // Processor 3 is not served, so the get fails with NOT_FOUND instead of succeeding with no
    // instance.
    const Answer missing = host.getInstance(parseObjectPath(processorPath(3)));
    EXPECT_EQ(missing.status.rc, CMPI_RC_ERR_NOT_FOUND);
}

TEST_F(MPLiteFixture, TheWorkerRunsOnItsRegistrationOnly)
{
    const std::vector<CimInstance> workers = instances("QDT_AutoStartMP");
    ASSERT_EQ(workers.size(), 1u);
    // The worker's poll settings as its registration instance reports them.
    EXPECT_EQ(text(workers[0], "WorkerPollInterval"), "30");
    EXPECT_EQ(text(workers[0], "WorkerPollIntervalStagger"), "4");

    // PerformWork succeeds only on the worker's path. On a processor path it is METHOD_NOT_FOUND,
    // as is any other method, and the status message names the method.
    const Answer work = host.invokeMethod(parseObjectPath(WorkerPath), "PerformWork");
    ASSERT_TRUE(work.ok()) << work.status.message;
    EXPECT_EQ(host.invokeMethod(parseObjectPath(processorPath(1)), "PerformWork").status.rc,
              CMPI_RC_ERR_METHOD_NOT_FOUND);
    const Answer other = host.invokeMethod(parseObjectPath(processorPath(1)), "RequestStateChange");
    EXPECT_EQ(other.status.rc, CMPI_RC_ERR_METHOD_NOT_FOUND);
    EXPECT_EQ(other.status.message, "RequestStateChange");
}

TEST_F(MPLiteFixture, AClientTakesTheDegradedProcessorOutOfTheGroupStatusAndBack)
{
    // Reads the status with a get; a failed get gives "(failed)", which then shows up in the
    // comparison instead of throwing from at(0).
    const auto groupStatus = [&] {
        const Answer got = host.getInstance(parseObjectPath(CollectionPath));
        EXPECT_TRUE(got.ok()) << got.status.message;
        return got.ok() ? text(*got.instances().at(0), "GroupOperationalStatus") : "(failed)";
    };
    const auto setIncluded = [&](bool included) {
        // Takes the first membership, processor 1's, and writes back only Included. The property
        // list ends at nullptr, so no other property is changed.
        CimInstance membership = instances("QDT_MPMemberOfCollection").at(0);
        membership.setProperty("Included", CimValue::boolean(included));
        const char* properties[] = {"Included", nullptr};
        const Answer modified = host.modifyInstance(membership, properties);
        EXPECT_TRUE(modified.ok()) << modified.status.message;
    };
    // Processor 1's NIC is disconnected; processor 2 is disabled, which counts as OK.
    EXPECT_EQ(groupStatus(), "{3}");
    setIncluded(false);
    // With processor 1 left out, only the disabled processor 2 counts, so the group status turns
    // OK. The view lists inclusion in member order.
    EXPECT_EQ(groupStatus(), "{2}");
    EXPECT_EQ(text(instances("QDT_MPConsolidatedStatusView").at(0), "MemberStatusIncluded"), "{FALSE, TRUE}");
    setIncluded(true);
    // Including processor 1 again brings back the degraded status.
    EXPECT_EQ(groupStatus(), "{3}");
}

// ---- the production plug-in on this machine ----

class MPLiteOnThisMachine : public MPLiteHost {
protected:
    void SetUp() override
    {
        // Skipped wherever either device file exists, since a real management processor would then
        // be answered.
        if (std::filesystem::exists("/dev/qkpym/d0ccb0") || std::filesystem::exists("/dev/ipmi0"))
            GTEST_SKIP() << "this machine may have a management processor";
        // Optional so the plug-in directory is made only when the case is not skipped; it holds
        // the production plug-in and its registration.
        _plugins.emplace(std::vector<std::filesystem::path>{QDT_MPLITE_PLUGIN, QDT_MPLITE_REGISTRATION},
                         "qdt-mplite-test");
        ASSERT_TRUE(host.start(_plugins->path()));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
    void TearDown() override { MPLiteHost::TearDown(); }

private:
    std::optional<QDT::testing::PluginDirectory> _plugins;
};

TEST_F(MPLiteOnThisMachine, AnswersWithTheCollectionAndItsViewsAndNoProcessor)
{
    // Each processor class is checked through both name and instance enumeration.
    for (const char* className : ProcessorClasses) {
        EXPECT_THAT(names(className), IsEmpty()) << className;
        EXPECT_THAT(instances(className), IsEmpty()) << className;
    }
    // A get on a processor path fails with NOT_FOUND, while walking associations from it succeeds
    // with nothing.
    EXPECT_EQ(host.getInstance(parseObjectPath(processorPath(1))).status.rc, CMPI_RC_ERR_NOT_FOUND);
    const Answer fromProcessor = host.associatorNames(parseObjectPath(processorPath(1)));
    ASSERT_TRUE(fromProcessor.ok()) << fromProcessor.status.message;
    EXPECT_THAT(pathTexts(fromProcessor), IsEmpty());

    for (const char* className : {"QDT_MPHostedCollection", "QDT_MPConsolidatedStatusView",
                                  "QDT_MPScopedConsolidatedStatusView"})
        EXPECT_EQ(names(className).size(), 1u) << className;
    // The provider has already made its store file under this process's private store directory.
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch.stores / "QDTMPLite.tdb"));

    // The collection keeps the starting status, in gets as in enumerations,
    // until the worker's first pass rolls it up.
    const auto reported = [&] {
        // Each call yields two entries: the enumerated collection first, then the one from the
        // get.
        std::vector<std::string> statuses;
        const Answer got = host.getInstance(parseObjectPath(CollectionPath));
        EXPECT_TRUE(got.ok()) << got.status.message;
        std::vector<CimInstance> collections = instances("QDT_MPCollection");
        if (got.ok())
            collections.push_back(*got.instances().at(0));
        for (const CimInstance& collection : collections)
            statuses.push_back(text(collection, "GroupOperationalStatus") + " " +
                               text(collection, "GroupStatusDescriptions"));
        return statuses;
    };
    const std::string unknown = "{0} {\"Aggregate Management Processor Collection Status: Unknown\"}";
    // Called twice to show that repeated requests do not themselves change the starting status;
    // only the worker's pass does.
    EXPECT_THAT(reported(), ElementsAre(unknown, unknown));
    EXPECT_THAT(reported(), ElementsAre(unknown, unknown));

    // No base server here: the worker's posting fails in the CIMOM and is only logged.
    const Answer work = host.invokeMethod(parseObjectPath(WorkerPath), "PerformWork");
    ASSERT_TRUE(work.ok()) << work.status.message;
    // PerformWork returns one item, whose text is checked below.
    ASSERT_EQ(work.items.size(), 1u);
    const std::string ok = "{2} {\"Aggregate Management Processor Collection Status: OK\"}";
    // After the pass, with no processors, both the enumeration and the get report OK.
    EXPECT_THAT(reported(), ElementsAre(ok, ok));
    EXPECT_EQ(valueText(work.items[0]), "0");
}

}  // namespace
