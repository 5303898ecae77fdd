// The production management-processor plug-in in the small CIMOM on a server
// with a standard BMC (the simulated one behind the BMC library): the
// processor, its firmware and its network settings come from standard IPMI.
//
// A provider gathers its processors once and lives as long as its library, so
// each case loads its own copy of the plug-in, with a store directory of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CimText.h"
#include "DataStore.h"
#include "Host.h"
#include "MPLiteHost.h"
#include "ScratchDirectory.h"
#include "SimulatedIpmiBmc.h"

using namespace Cimom;
using namespace MPLiteTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Lists names in the order the instance holds its entries, so comparing two lists checks both
// which properties are present and their order.
std::vector<std::string> propertyNames(const CimInstance& instance)
{
    std::vector<std::string> names;
    for (const auto& entry : instance.properties().entries())
        names.push_back(entry.name);
    return names;
}

class MPLiteOnStandardBmc : public MPLiteHost {
protected:
    void SetUp() override
    {
        if (std::filesystem::exists("/dev/qkpym/d0ccb0"))
            GTEST_SKIP() << "this machine's management-processor channel would be used";
        // The test's name makes the scratch directory unique to each case, so every case loads its
        // own copy of the plug-in with its own store directory.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        _scratch.emplace("qdt-mplite-standard-bmc-" + name);
        std::filesystem::create_directory(_scratch->path("plugins"));
        std::filesystem::create_directory(_scratch->path("stores"));
        // Copies the built plug-in library and its registration into the scratch plugins
        // directory; start() loads from there.
        for (const std::filesystem::path file : {QDT_MPLITE_PLUGIN, QDT_MPLITE_REGISTRATION})
            std::filesystem::copy_file(file, _scratch->path("plugins/" + file.filename().string()));
        // Has to be set before start(), so that the provider made while loading opens its store in
        // this case's directory.
        QDT::setDataStoreDirectoryForTests(_scratch->path("stores"));
        // Set before start() because the provider gathers once. The revision bytes 2 and 0x15 come
        // out as "2.15" with MinorVersion 15, not 21, as the first case expects.
        bmc->setDeviceId(0x00A2B3, 0x0B0C);
        bmc->setFirmwareRevision(2, 0x15);
    }
    void TearDown() override
    {
        // The host stops first, so the store directory is cleared only after no provider can use
        // it.
        MPLiteHost::TearDown();
        QDT::setDataStoreDirectoryForTests("");
    }

    void start()
    {
        // A failed ASSERT here ends only start(), not the test body; it also fails the case. Every
        // channel must be set on bmc before this call.
        ASSERT_TRUE(host.start(_scratch->path("plugins")));
        ASSERT_THAT(host.errors(), IsEmpty());
    }
    IpmiBmcSimulation bmc;  // installed before the plug-in gathers, removed after the host stopped

private:
    // Optional so the directory can be made in SetUp with the test's name, and not at all when the
    // case is skipped.
    std::optional<ScratchDirectory> _scratch;
};

TEST_F(MPLiteOnStandardBmc, OneLanChannelIsOneProcessorWithItsAddressesAndFirmware)
{
    SimulatedIpmiBmc::Channel channel = SimulatedIpmiBmc::lanChannel(10);
    channel.ipv6 = true;
    // IPv6 is turned on with one static address, which is expected back as "2001:db8::10" with
    // prefix length 64.
    channel.staticIpv6 = {SimulatedIpmiBmc::ipv6Address(0x10)};
    bmc->setChannel(1, channel);
    start();

    EXPECT_THAT(names("QDT_ManagementProcessor"), ElementsAre(processorPath(1)));
    const std::vector<CimInstance> processors = instances("QDT_ManagementProcessor");
    ASSERT_EQ(processors.size(), 1u);
    const CimInstance& processor = processors[0];
    EXPECT_EQ(text(processor, "EnabledState"), "2");
    EXPECT_EQ(text(processor, "OperationalStatus"), "{2, 2}");
    EXPECT_EQ(text(processor, "IPAddress"), "\"192.0.2.10\"");
    EXPECT_EQ(text(processor, "IPv4Address"), "\"192.0.2.10\"");
    EXPECT_EQ(text(processor, "IPv4SubnetMask"), "\"255.255.255.0\"");
    EXPECT_EQ(text(processor, "GatewayIPAddresses"), "{\"192.0.2.1\"}");
    EXPECT_EQ(text(processor, "PermanentAddress"), "\"02514B00000A\"");
    EXPECT_EQ(text(processor, "UniqueIdentifier"), "\"02514B00000A\"");
    EXPECT_EQ(text(processor, "IPv6Address"), "\"2001:db8::10\"");
    EXPECT_EQ(text(processor, "IPv6SubnetPrefixLength"), "64");
    EXPECT_EQ(text(processor, "URL"), "\"https://192.0.2.10\"");
    // HostName and LicenseKey are expected to be left out of the instance entirely, not set to
    // empty strings.
    EXPECT_EQ(text(processor, "HostName"), "(absent)");
    EXPECT_EQ(text(processor, "LicenseKey"), "(absent)");

    const std::vector<CimInstance> firmware = instances("QDT_MPFirmware");
    ASSERT_EQ(firmware.size(), 1u);
    EXPECT_EQ(text(firmware[0], "VersionString"), "\"2.15\"");
    EXPECT_EQ(text(firmware[0], "MajorVersion"), "2");
    EXPECT_EQ(text(firmware[0], "MinorVersion"), "15");
    // One installed-firmware association for the single processor.
    EXPECT_EQ(names("QDT_MPInstalledFirmwareIdentity").size(), 1u);
}

TEST_F(MPLiteOnStandardBmc, TwoLanChannelsAreTwoProcessorsAndARefusedParameterEmptiesOnlyItsProperty)
{
    bmc->setChannel(1, SimulatedIpmiBmc::lanChannel(10));
    SimulatedIpmiBmc::Channel refusing = SimulatedIpmiBmc::lanChannel(11);
    refusing.refused = {12};  // the default gateway
    bmc->setChannel(2, refusing);
    start();

    // Channels 1 and 2 become processors 1 and 2 in channel order.
    EXPECT_THAT(names("QDT_ManagementProcessor"), ElementsAre(processorPath(1), processorPath(2)));
    const std::vector<CimInstance> processors = instances("QDT_ManagementProcessor");
    ASSERT_EQ(processors.size(), 2u);
    EXPECT_EQ(text(processors[0], "IPv4Address"), "\"192.0.2.10\"");
    EXPECT_EQ(text(processors[0], "GatewayIPAddresses"), "{\"192.0.2.1\"}");
    EXPECT_EQ(text(processors[1], "IPv4Address"), "\"192.0.2.11\"");
    EXPECT_EQ(text(processors[1], "PermanentAddress"), "\"02514B00000B\"");
    EXPECT_EQ(text(processors[1], "IPv4SubnetMask"), "\"255.255.255.0\"");

    // Processor 2's property list has to equal processor 1's with only GatewayIPAddresses removed,
    // in the same order. So the refused parameter drops that one property and leaves the others.
    std::vector<std::string> expected = propertyNames(processors[0]);
    expected.erase(std::find(expected.begin(), expected.end(), "GatewayIPAddresses"));
    EXPECT_EQ(propertyNames(processors[1]), expected);

    const std::vector<CimInstance> firmware = instances("QDT_MPFirmware");
    ASSERT_EQ(firmware.size(), 2u);
    // Both processors share the BMC's firmware revision, so the second firmware also reads "2.15".
    EXPECT_EQ(text(firmware[1], "VersionString"), "\"2.15\"");
}

}  // namespace
