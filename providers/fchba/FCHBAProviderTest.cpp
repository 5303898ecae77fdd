// The Fibre Channel HBA provider object over the small CIMOM's broker, on a
// fixture host without Fibre Channel: what it serves, its method answers and
// its indication switches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "FCHBATestSupport.h"
#include "QDTFCHBAProvider.h"
#include "testing/AlertFixtures.h"

using namespace CmpiCpp;
using namespace FcHbaTesting;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// These sinks keep whatever the provider delivers so the tests can count and inspect it.
struct PathSink : CmpiObjectPathResult {
    std::vector<CmpiObjectPath> paths;
    void deliver(const CmpiObjectPath& path) override { paths.push_back(path); }
};

struct InstanceSink : CmpiInstanceResult {
    std::vector<CmpiInstance> instances;
    void deliver(const CmpiInstance& instance) override { instances.push_back(instance); }
};

struct MethodSink : CmpiMethodResult {
    std::vector<uint32_t> values;
    void deliver(uint32_t value) override { values.push_back(value); }
};

class FcHbaProvider : public FcHbaTest {
protected:
    // Every path in these tests is in namespace root/qkz.
    CmpiObjectPath path(const char* className) { return makeCmpiObjectPath(broker, "root/qkz", className); }

    // Members are built in declaration order, so the SMBIOS fixture exists before the provider's
    // constructor runs.
    AlertFixtures::ServerSmBios smbios;  // before the provider, whose HBA system it names
    QDT::QDTFCHBAProvider provider{broker, log.logger};
};

TEST_F(FcHbaProvider, WithoutFibreChannelServesOnlyTheHbaSystem)
{
    PathSink systems;
    // The fixture host has no Fibre Channel, yet the HBA system is still served once, keyed by the
    // fixture's system UUID.
    provider.enumInstanceNames(context, path("QDT_FCHBAComputerSystem"), systems);
    ASSERT_EQ(systems.paths.size(), 1u);
    EXPECT_EQ(describe(systems.paths[0]),
              std::string("QDT_FCHBAComputerSystem(") + AlertFixtures::SystemUuid + ",QDT_FCHBAComputerSystem)");
    InstanceSink system;
    provider.getInstance(context, systems.paths[0], nullptr, system);
    ASSERT_EQ(system.instances.size(), 1u);
    // Status {0} with the description Unknown is what the test expects of the system when there
    // are no ports.
    EXPECT_EQ(valueOf(properties(system.instances[0]), "OperationalStatus"), "{0}");
    EXPECT_EQ(valueOf(properties(system.instances[0]), "StatusDescriptions"), "{Unknown}");

    for (const char* className : {"QDT_FCHBAFCPort", "QDT_FCHBAPortController", "QDT_FCHBALocation",
                                  "QDT_FCHBAGroupSystemSpecificCollection"}) {
        InstanceSink none;
        provider.enumInstances(context, path(className), nullptr, none);
        EXPECT_TRUE(none.instances.empty()) << className;
    }
    CmpiObjectPath port = path("QDT_FCHBAFCPort");
    // A well-formed port key that matches nothing must raise CMPI_RC_ERR_NOT_FOUND rather than
    // deliver an empty result.
    port.addKey("DeviceID", "QKZ:0000000000000000-00:00:00:00:00:00:00:00");
    InstanceSink missing;
    EXPECT_EQ(statusOf([&] { provider.getInstance(context, port, nullptr, missing); }), CMPI_RC_ERR_NOT_FOUND);
}

TEST_F(FcHbaProvider, PerformWorkAnswersZeroAndOtherMethodsOne)
{
    const CmpiObjectPath registration = path("QDT_AutoStartFCHBA");
    MethodSink work, other;
    // Both calls go to the registration class. After PerformWork, the log is expected to name
    // _backgroundWorker, and unloadOK is expected to answer 2.
    provider.invokeMethod(context, registration, "PerformWork", CmpiArgs(), work);
    provider.invokeMethod(context, registration, "Reset", CmpiArgs(), other);
    EXPECT_THAT(work.values, ElementsAre(0u));
    EXPECT_THAT(other.values, ElementsAre(1u));
    EXPECT_THAT(log.text(), HasSubstr("::_backgroundWorker"));
    EXPECT_EQ(provider.unloadOK(context), 2);
}

TEST_F(FcHbaProvider, IndicationSwitchesAreLogged)
{
    provider.enableIndications(context);
    provider.disableIndications(context);
    const std::string text = log.text();
    // The log must hold the constructor's load line plus one line for each indication switch.
    EXPECT_THAT(text, HasSubstr("cxtor() loading provider"));
    EXPECT_THAT(text, HasSubstr("enableIndications()"));
    EXPECT_THAT(text, HasSubstr("disableIndications()"));
}

}  // namespace
