// The SCSI HBA provider driven directly over the small CIMOM's broker, on
// the SCSI adapter's simulated Fusion-MPT driver: the instance tree, what is
// served without a driver, requests and methods.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "QDTSCSIHBAProvider.h"
#include "ScsiHbaTestSupport.h"
#include "SimulatedMptCtl.h"

using namespace CmpiCpp;
using namespace ScsiHbaTesting;
using QDT::QDTSCSIHBAProvider;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Keeps every path the provider delivers, in delivery order, so a test can count or compare them
// after the call returns.
struct PathSink : CmpiObjectPathResult {
    std::vector<CmpiObjectPath> paths;
    void deliver(const CmpiObjectPath& path) override { paths.push_back(path); }
};

// Keeps every delivered instance in order; the enumeration test relies on that order to read the
// first and second controller's systems.
struct InstanceSink : CmpiInstanceResult {
    std::vector<CmpiInstance> instances;
    void deliver(const CmpiInstance& instance) override { instances.push_back(instance); }
};

// The using-declaration keeps the base class's other deliver overloads visible beside this
// override; invoke then expects exactly one value here.
struct MethodSink : CmpiMethodResult {
    std::vector<uint32_t> values;
    using CmpiMethodResult::deliver;
    void deliver(uint32_t value) override { values.push_back(value); }
};

// Every class the provider builds instances of, with how many per controller
// (the group collection and its association with the server: one in all).
const std::map<std::string, int> PerController = {
    {"QDT_SCSIHBAComputerSystem", 1},
    {"QDT_SCSIHBAPhysicalPackage", 1},
    {"QDT_SCSIHBAPortController", 1},
    {"QDT_SCSIDAPort", 1},
    {"QDT_SCSIHBAFirmwareIdentity", 1},
    {"QDT_SCSIHBASCSIProtocolEndpoint", 1},
    {"QDT_SCSIDASCSIProtocolEndpoint", 1},
    {"QDT_SCSIHBASCSIProtocolController", 1},
    {"QDT_SCSIHBALocation", 1},
    {"QDT_SCSIHBAProduct", 1},
    {"QDT_SCSISoftwareIdentityDriver", 1},
    {"QDT_SCSIElementSoftwareIdentityDriver", 1},
    {"QDT_SCSIInstalledSoftwareIdentityDriver", 1},
    {"QDT_SCSIHBAComputerSystemSCSIProtocolController", 1},
    {"QDT_SCSIHBAComputerSystemPortController", 1},
    {"QDT_SCSIHBAComputerSystemDAPort", 1},
    {"QDT_SCSIHBAComponentCS", 1},
    {"QDT_SCSIHBAProductPhysicalComponent", 1},
    {"QDT_SCSIHBAComputerSystemHBAFirmwareIdentity", 1},
    {"QDT_SCSIDAPortSCSIProtocolEndpoint", 1},
    {"QDT_SCSIHBAGroupCollectionHBAComputerSystem", 1},
    {"QDT_SCSIHBASystemPackaging", 1},
    {"QDT_SCSIHBAPhysicalPackagePortController", 1},
    {"QDT_SCSIHBAPhysicalPackageLocation", 1},
    {"QDT_SCSISCSIProtocolEndpointSCSIProtocolController", 1},
    {"QDT_SCSIHBAComputerSystemSCSIProtocolEndpoint", 1},
    {"QDT_SCSIHBAGroupCollection", 0},
    {"QDT_SCSIHBAGroupCollectionComputerSystem", 0},
};

// Gives each ioc its own serial and location: ioc 1 gives "SIMSERIAL1" and 0x0300 + 0x100 =
// 0x0400. The status is left at the simulator's own default.
ScsiTesting::SimScsiController controller(uint32_t ioc)
{
    ScsiTesting::SimScsiController c;
    c.ioc = ioc;
    c.serial = "SIMSERIAL" + std::to_string(ioc);
    c.pciLocation = 0x0300 + (ioc << 8);
    return c;
}

class ScsiHbaProvider : public ScsiHbaTest {
protected:
    // Installs the simulated driver before any test sets its controllers or starts a provider.
    ScsiHbaProvider()
    {
        const mptctl_system_t table = driver.table();
        mptctl_set_system(&table);
    }
    // Tears down in reverse order: the provider is destroyed while the driver is still installed,
    // and the controller records are released last.
    ~ScsiHbaProvider() override
    {
        provider.reset();
        mptctl_set_system(nullptr);
        releaseControllerRecords();
    }

    // Each call builds a fresh provider, which reads the controllers present at that moment;
    // replacing the pointer destroys any earlier provider.
    QDTSCSIHBAProvider& start()
    {
        provider = std::make_unique<QDTSCSIHBAProvider>(broker, log.logger);
        return *provider;
    }

    CmpiObjectPath classPath(const std::string& className)
    {
        return makeCmpiObjectPath(broker, "root/qkz", className);
    }

    std::vector<CmpiObjectPath> names(const std::string& className)
    {
        PathSink sink;
        provider->enumInstanceNames(context, classPath(className), sink);
        return sink.paths;
    }

    // How many instances of each class the provider serves.
    std::map<std::string, int> served()
    {
        std::map<std::string, int> counts;
        for (const auto& [className, perController] : PerController) {
            (void)perController;
            counts[className] = static_cast<int>(names(className).size());
        }
        return counts;
    }

    // Calls the method on the autostart class's path. If no value came back, it returns ~0u, so a
    // missing result cannot pass as 0 or 1.
    uint32_t invoke(const char* method)
    {
        MethodSink sink;
        provider->invokeMethod(context, classPath("QDT_AutoStartSCSIHBA"), method, CmpiArgs(), sink);
        EXPECT_EQ(sink.values.size(), 1u);
        return sink.values.empty() ? ~0u : sink.values[0];
    }

    ScsiTesting::SimulatedMptCtl driver;
    std::unique_ptr<QDTSCSIHBAProvider> provider;
};

int total(const std::map<std::string, int>& counts)
{
    int sum = 0;
    for (const auto& entry : counts)
        sum += entry.second;
    return sum;
}

// PerController lists 26 classes at one per controller, plus the group collection and its server
// association, which are listed as 0 and expected once each. One controller gives 2 + 26 = 28
// instances and two give 2 + 52 = 54.
TEST_F(ScsiHbaProvider, OneControllerGivesTwentyEightInstancesTwoGiveFiftyFour)
{
    for (int controllers : {1, 2}) {
        SCOPED_TRACE(controllers);
        // The controllers are rebuilt and the provider is reset on each pass, so the second pass
        // starts from two controllers and a new provider.
        driver.controllers.clear();
        for (int i = 0; i < controllers; ++i)
            driver.controllers.push_back(controller(static_cast<uint32_t>(i)));
        start();
        const std::map<std::string, int> counts = served();
        for (const auto& [className, perController] : PerController)
            EXPECT_EQ(counts.at(className), perController ? perController * controllers : 1) << className;
        EXPECT_EQ(total(counts), 2 + 26 * controllers);
        provider.reset();
    }
}

// PerformWork refreshes the records, yet the count stays at one controller's 28: the set of
// controllers is fixed when the provider starts.
TEST_F(ScsiHbaProvider, AControllerAddedLaterIsNotServed)
{
    driver.controllers = {controller(0)};
    start();
    driver.controllers.push_back(controller(1));
    EXPECT_EQ(invoke("PerformWork"), 0u);
    EXPECT_EQ(total(served()), 28);
}

// With no control device nothing is built. PerformWork still returns 0, an unknown method returns
// 1, and unloadOK is expected to answer 2.
TEST_F(ScsiHbaProvider, WithoutTheDriverNothingIsServed)
{
    driver.controllers = {controller(0)};
    driver.controlDevicePresent = false;
    start();
    EXPECT_EQ(total(served()), 0);
    EXPECT_EQ(invoke("PerformWork"), 0u);
    EXPECT_EQ(invoke("SomethingElse"), 1u);
    EXPECT_EQ(provider->unloadOK(context), 2);
}

TEST_F(ScsiHbaProvider, ServesWhatTheDriverReports)
{
    driver.controllers = {controller(0), controller(1)};
    // Status 3 is the driver's error word: the second system reports OperationalStatus {6}, and a
    // single controller in error turns the group's status to {6} as well.
    driver.controller(1)->iocStatus = 3;
    start();
    InstanceSink systems;
    provider->enumInstances(context, classPath("QDT_SCSIHBAComputerSystem"), nullptr, systems);
    ASSERT_EQ(systems.instances.size(), 2u);
    EXPECT_EQ(valueOf(properties(systems.instances[0]), "Name"), "SIMSERIAL0");
    EXPECT_EQ(valueOf(properties(systems.instances[1]), "OperationalStatus"), "{6}");

    InstanceSink group;
    provider->getInstance(context, names("QDT_SCSIHBAGroupCollection").at(0), nullptr, group);
    ASSERT_EQ(group.instances.size(), 1u);
    EXPECT_EQ(valueOf(properties(group.instances[0]), "GroupOperationalStatus"), "{6}");

    // Both keys are given but the serial matches no controller, so getInstance must fail with
    // not-found instead of delivering nothing.
    CmpiObjectPath missing = classPath("QDT_SCSIHBAComputerSystem");
    missing.addKey("Name", "NOSUCHSERIAL");
    missing.addKey("CreationClassName", "QDT_SCSIHBAComputerSystem");
    InstanceSink none;
    EXPECT_EQ(statusOf([&] { provider->getInstance(context, missing, nullptr, none); }), CMPI_RC_ERR_NOT_FOUND);
}

// From the server's own computer system, ComponentCS reaches one HBA system per controller, while
// the group association reaches the single group collection.
TEST_F(ScsiHbaProvider, TheServerReachesEveryHbaSystem)
{
    driver.controllers = {controller(0), controller(1)};
    start();
    PathSink reached;
    provider->associatorNames(context, QDT::QDTUtil::getComputerSystemPath(), "QDT_SCSIHBAComponentCS", "", "", "",
                              reached);
    std::vector<std::string> systems;
    for (const CmpiObjectPath& path : reached.paths)
        systems.push_back(describe(path));
    EXPECT_THAT(systems, UnorderedElementsAre("QDT_SCSIHBAComputerSystem(SIMSERIAL0,QDT_SCSIHBAComputerSystem)",
                                              "QDT_SCSIHBAComputerSystem(SIMSERIAL1,QDT_SCSIHBAComputerSystem)"));
    PathSink group;
    provider->associatorNames(context, QDT::QDTUtil::getComputerSystemPath(),
                              "QDT_SCSIHBAGroupCollectionComputerSystem", "", "", "", group);
    ASSERT_EQ(group.paths.size(), 1u);
    EXPECT_EQ(group.paths[0].getClassName().str(), "QDT_SCSIHBAGroupCollection");
}

// A refresh that changes a serial number changes the keys; gets and
// associations follow at once.
TEST_F(ScsiHbaProvider, KeysFollowARefreshedSerialNumber)
{
    driver.controllers = {controller(0)};
    start();
    // The records are refreshed directly, without PerformWork, which shows that gets, enumerations
    // and references read the refreshed serial at once.
    driver.controller(0)->serial = "SWAPPED";
    do_controller_poll(0);

    const std::vector<CmpiObjectPath> systems = names("QDT_SCSIHBAComputerSystem");
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(systems[0].getKey("Name").str(), "SWAPPED");
    InstanceSink found;
    provider->getInstance(context, systems[0], nullptr, found);
    EXPECT_EQ(found.instances.size(), 1u);
    PathSink references;
    provider->referenceNames(context, systems[0], "", "", references);
    // The ten associations with the HBA system as an end.
    EXPECT_EQ(references.paths.size(), 10u);
}

}  // namespace
