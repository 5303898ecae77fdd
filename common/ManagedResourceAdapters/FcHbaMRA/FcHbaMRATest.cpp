/*
 * Tests FcHbaMRA and FcHbaAdapter against FcHbaFixtureHost. The hosts in host.fc, the functions
 * and slots in host.pci, and the installed vendor libraries are what the HBA API library and the
 * location lookup read. CapturedLog collects the logger's text for the log checks. Hosts are added
 * before an FcHbaMRA is built, because its constructor counts the adapters only once. A test makes
 * a later read fail or change by removing a host or rewriting its files afterwards. Adapters made
 * by FcHbaMRA belong to the test, which deletes them through Made or unique_ptr.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "FcHbaFixtureHost.h"
#include "FcHbaMRA.h"

namespace {

using FcHbaTesting::FcHost;

// Each host number gives a different node WWN: 0x2000001b32 followed by the number in six hex
// digits. Host 0 therefore shows as "2000001B32000000", as the clock test checks.
FcHost hostWithSerial(unsigned number, const std::string& serial)
{
    FcHost host;
    host.number = number;
    host.serialNumber = serial;
    char wwn[32];
    std::snprintf(wwn, sizeof wwn, "0x2000001b32%06x", number);
    host.nodeName = wwn;
    return host;
}

// The adapters getRealAdaptersArray made, deleted with the object.
struct Made {
    // Deletes only the adapters. The pointers in groups point to the same adapters, so deleting
    // those as well would delete each adapter twice.
    ~Made()
    {
        for (FcHbaAdapter* adapter : adapters)
            delete adapter;
    }
    std::vector<std::vector<FcHbaAdapter*>> groups;
    std::vector<FcHbaAdapter*> adapters;
    bool grouped = false;
};

// Turns groups of adapters into groups of adapterNumber values, so they can be compared with the
// expected index lists.
std::vector<std::vector<int>> numbers(const std::vector<std::vector<FcHbaAdapter*>>& groups)
{
    std::vector<std::vector<int>> result;
    for (const auto& group : groups) {
        result.emplace_back();
        for (const FcHbaAdapter* adapter : group)
            result.back().push_back(adapter->adapterNumber);
    }
    return result;
}

class FcHbaMRATest : public ::testing::Test {
protected:
    FcHbaTesting::FcHbaFixtureHost host;
    CapturedLog log;
};

// ---- Grouping into cards ----

struct GroupingCase {
    const char* name;
    // One adapter each; null: its attributes cannot be read (serial "Undefined").
    std::vector<const char*> serials;
    bool grouped;
    std::vector<std::vector<int>> groups;
};

class Grouping : public FcHbaMRATest, public ::testing::WithParamInterface<GroupingCase> {};

TEST_P(Grouping, AdaptersOfOneSerialAreOneCard)
{
    const GroupingCase& c = GetParam();
    for (size_t i = 0; i < c.serials.size(); ++i)
        host.fc.addHost(hostWithSerial(static_cast<unsigned>(i), c.serials[i] ? c.serials[i] : "unread"));
    FcHbaMRA mra(log.logger);
    ASSERT_EQ(mra.getAdapterCount(), c.serials.size());
    // Hosts gone after the count cannot be read.
    for (size_t i = 0; i < c.serials.size(); ++i)
        if (!c.serials[i])
            host.fc.removeHost(static_cast<unsigned>(i));

    Made made;
    // Starting grouped at the opposite of the expected value shows that getRealAdaptersArray wrote
    // it rather than leaving it as it was.
    made.grouped = !c.grouped;
    mra.getRealAdaptersArray(made.groups, made.adapters, made.grouped);
    ASSERT_EQ(made.adapters.size(), c.serials.size());
    for (size_t i = 0; i < made.adapters.size(); ++i)
        EXPECT_EQ(made.adapters[i]->adapterNumber, static_cast<int>(i));
    EXPECT_EQ(made.grouped, c.grouped);
    EXPECT_EQ(numbers(made.groups), c.groups);
    EXPECT_EQ(mra.getRealAdapterNum(), static_cast<int>(c.groups.size()));
}

// STST shows that a card's adapters need not be adjacent: 0 and 2 share S, 1 and 3 share T. In ABB
// the lone A still forms a group of one, because another serial repeats. AllDifferent and One
// build no group. TwoUndefined and TwoBlank build none either, since unknown serials are never
// compared.
INSTANTIATE_TEST_SUITE_P(
    Cards, Grouping,
    ::testing::Values(GroupingCase{"SSTT", {"S", "S", "T", "T"}, true, {{0, 1}, {2, 3}}},
                      GroupingCase{"STST", {"S", "T", "S", "T"}, true, {{0, 2}, {1, 3}}},
                      GroupingCase{"ABB", {"A", "B", "B"}, true, {{0}, {1, 2}}},
                      GroupingCase{"AllDifferent", {"A", "B", "C"}, false, {}},
                      GroupingCase{"One", {"A"}, false, {}},
                      GroupingCase{"TwoUndefined", {nullptr, nullptr}, false, {}},
                      GroupingCase{"UndefinedStandsAlone", {"S", nullptr, nullptr, "S"}, true, {{0, 3}, {1}, {2}}},
                      GroupingCase{"TwoBlank", {"", ""}, false, {}}),
    [](const ::testing::TestParamInfo<GroupingCase>& info) { return info.param.name; });

// ---- One adapter read ----

TEST_F(FcHbaMRATest, AnAdapterReadsItsAttributesAndPort)
{
    FcHost fc;
    // The raw serial has a doubled space and a trailing tilde; the read is expected to give it
    // cleaned, as "RFC 0812". The other expected texts and the single port are what a default
    // FcHost reports.
    fc.serialNumber = "RFC  0812~";
    fc.statisticValues = {{"lip_count", "0xffffffffffffffff"}};
    host.fc.addHost(fc);
    FcHbaMRA mra(log.logger);
    FcHbaAdapterStatusEnum status = FcHbaAdapterNotAllocated;
    std::unique_ptr<FcHbaAdapter> adapter(mra.getFirstData(status));
    ASSERT_TRUE(adapter);
    EXPECT_EQ(status, FcHbaAdapterRefreshed);
    EXPECT_EQ(adapter->getName(), "qlogic-qla2xxx-host0");
    EXPECT_EQ(adapter->getSerialNumber(), "RFC 0812");
    EXPECT_EQ(adapter->getManufacturer(), "QLogic Corporation");
    EXPECT_EQ(adapter->getModel(), "QLE2462");
    EXPECT_EQ(adapter->getModelDescription(), "PCI-Express to 4Gb FC, Dual Channel");
    EXPECT_EQ(adapter->getFWVersion(), "5.06.05 (90d5)");
    EXPECT_EQ(adapter->getDriverVersion(), "8.07.00.08-k");
    EXPECT_EQ(adapter->getOptionROMVersion(), "2.02");
    EXPECT_EQ(adapter->getHardwareVersion(), "PR0403");
    // The node WWN text has no separators, while the port WWN text below is colon-separated.
    EXPECT_EQ(adapter->nodeWWNtoString(), "200000E08B123456");
    EXPECT_EQ(adapter->getNumberOfPorts(), 1u);
    ASSERT_EQ(adapter->ports.size(), 1u);
    const FcHbaPort& port = adapter->ports[0];
    EXPECT_EQ(port.portWWNtoString(), "21:00:00:E0:8B:12:34:56");
    EXPECT_EQ(port.getPortTypeStr(), "Fabric");
    EXPECT_EQ(port.getPortStateStr(), "Online");
    EXPECT_EQ(port.FcHbaPortSpeedToStr(FcHbaPortSpeedEnum(port.getPortSpeed())), "4 GB");
    EXPECT_EQ(port.getSecondsSinceLastReset(), 1);
    EXPECT_EQ(port.getLIPCount(), 0);  // not kept by the driver
    EXPECT_EQ(port.getInvalidCRCCount(), 15);

    // A refresh replaces the port list whole.
    EXPECT_EQ(adapter->updateAll(), 0);
    EXPECT_EQ(adapter->ports.size(), 1u);
}

TEST_F(FcHbaMRATest, FailingHbaCallsAreLoggedAndAnswerOne)
{
    // Three adapters are built directly rather than through FcHbaMRA, while mra keeps the library
    // loaded. Each refresh answers 1 for a different failure: statistics, attributes, and an index
    // with no adapter.
    FcHost noStatistics;
    noStatistics.statistics = false;
    host.fc.addHost(noStatistics);
    host.fc.addHost(hostWithSerial(1, "gone"));
    FcHbaMRA mra(log.logger);
    ASSERT_EQ(mra.getAdapterCount(), 2u);

    // Statistics unreadable: the port stays, with zero counters.
    FcHbaAdapter first(log.logger);
    EXPECT_EQ(first.updateAll(), 1);
    ASSERT_EQ(first.ports.size(), 1u);
    EXPECT_EQ(first.ports[0].getTxFrames(), 0);
    EXPECT_NE(log.text().find("HBA_GetPortStatistics() qlogic-qla2xxx-host0 Failed()"), std::string::npos);

    // Attributes unreadable: the adapter does not answer; its texts stay, its
    // ports are left out and keep the WWNs they showed last.
    FcHbaAdapter second(log.logger);
    second.adapterNumber = 1;
    // This first read succeeds, so the port's WWN is recorded in lastPortWWNs before host 1 is
    // removed.
    ASSERT_EQ(second.updateAll(), 0);
    host.fc.removeHost(1);
    EXPECT_EQ(second.updateAll(), 1);
    EXPECT_NE(log.text().find("HBA_GetAdapterAttributes() qlogic-qla2xxx-host1 Failed()"), std::string::npos);
    EXPECT_EQ(second.getSerialNumber(), "gone");
    EXPECT_TRUE(second.ports.empty());
    EXPECT_EQ(second.getData().lastPortWWNs.size(), 1u);
    // Answering again, it shows its port again.
    host.fc.addHost(hostWithSerial(1, "gone"));
    EXPECT_EQ(second.updateAll(), 0);
    EXPECT_EQ(second.ports.size(), 1u);

    // No such index.
    FcHbaAdapter third(log.logger);
    // Index 2 lies past the two hosts, so the name read fails first and nothing is stored. The
    // texts stay "Undefined" and the zero-filled node WWN prints as sixteen zeros.
    third.adapterNumber = 2;
    EXPECT_EQ(third.updateAll(), 1);
    EXPECT_NE(log.text().find("HBA_GetAdapterName() Failed()"), std::string::npos);
    EXPECT_EQ(third.getName(), "Undefined");
    EXPECT_EQ(third.getSerialNumber(), "Undefined");
    EXPECT_EQ(third.nodeWWNtoString(), "0000000000000000");
    EXPECT_TRUE(third.ports.empty());
}

// The clock refreshes are timed by in the next test.
std::atomic<int64_t> clockMilliseconds{1000000};

// ClockSource is a plain function pointer and cannot capture state, so the time it reports is kept
// in the global clockMilliseconds, which the next test advances.
FcHbaAdapter::Clock::time_point testClock()
{
    return FcHbaAdapter::Clock::time_point(std::chrono::milliseconds(clockMilliseconds.load()));
}

TEST_F(FcHbaMRATest, RequestsReuseARefreshOfTheLastSecondAndCopyTheDataWhole)
{
    // The previous clock is saved and put back at the end, so later tests time their refreshes by
    // the steady clock again.
    const FcHbaAdapter::ClockSource previous = FcHbaAdapter::setClockForTests(&testClock);
    host.fc.addHost(hostWithSerial(0, "A"));
    FcHbaAdapter adapter(log.logger);
    ASSERT_EQ(adapter.updateForRequest(), 0);
    FcHbaAdapterData data = adapter.getData();
    EXPECT_EQ(data.serialNumber, "A");
    EXPECT_EQ(data.nodeWWN, "2000001B32000000");
    ASSERT_EQ(data.ports.size(), 1u);
    ASSERT_NE(data.port(0), nullptr);
    EXPECT_EQ(data.port(1), nullptr);
    EXPECT_EQ(data.lastPortWWNs.at(0), "21:00:00:E0:8B:12:34:56");

    // Within the second the data stays; past it the request reads again.
    host.fc.writeFile("sys/class/fc_host/host0/serial_number", "B\n");
    // After 999 ms the last refresh is less than RequestRefreshReuse old, so the request reuses it
    // and the new serial B is not seen. One more millisecond makes the age exactly 1000 ms, which
    // is no longer less than the limit, so the next request reads B.
    clockMilliseconds += 999;
    EXPECT_EQ(adapter.updateForRequest(), 0);
    EXPECT_EQ(adapter.getSerialNumber(), "A");
    clockMilliseconds += 1;
    EXPECT_EQ(adapter.updateForRequest(), 0);
    EXPECT_EQ(adapter.getSerialNumber(), "B");
    // The worker's refresh always reads.
    host.fc.writeFile("sys/class/fc_host/host0/serial_number", "C\n");
    EXPECT_EQ(adapter.updateAll(), 0);
    EXPECT_EQ(adapter.getSerialNumber(), "C");

    // A port left out of a read keeps the WWN it showed last.
    std::filesystem::remove(host.fc.root() + "/sys/class/fc_host/host0/port_name");
    // Without port_name the port cannot be read, so updateAll answers 1 and the port list comes
    // back empty. lastPortWWNs still holds port 0's WWN.
    EXPECT_EQ(adapter.updateAll(), 1);
    data = adapter.getData();
    EXPECT_TRUE(data.ports.empty());
    EXPECT_EQ(data.lastPortWWNs.at(0), "21:00:00:E0:8B:12:34:56");
    FcHbaAdapter::setClockForTests(previous);
}

TEST_F(FcHbaMRATest, DeletingOneAdapterLeavesTheLibraryToTheOthers)
{
    // The FcHbaMRA is destroyed first and adapter 0 is deleted next. Adapter 1 can still read
    // because each adapter holds a load of the HBA API library of its own.
    host.fc.addHost(hostWithSerial(0, "A"));
    host.fc.addHost(hostWithSerial(1, "B"));
    Made made;
    {
        FcHbaMRA mra(log.logger);
        mra.getRealAdaptersArray(made.groups, made.adapters, made.grouped);
    }
    ASSERT_EQ(made.adapters.size(), 2u);
    delete made.adapters[0];
    made.adapters.erase(made.adapters.begin());
    EXPECT_EQ(made.adapters[0]->updateAll(), 0);
    EXPECT_EQ(made.adapters[0]->getSerialNumber(), "B");
}

// ---- Location and part number ----

TEST_F(FcHbaMRATest, TheSlotAndPartNumberComeThroughTheVendorLibrary)
{
    // The PCI function on bus 6 and slot "3" at 0000:06:00 match the vendor library's answer of
    // bus 6, devfn 0 and segment 255. The segment becomes 0 and devfn 0 gives device 0, function
    // 0, so the tuple (0, 6, 0, 0) falls in slot 3.
    PciTesting::PciFunction function;
    function.bus = 6;
    function.vendor = 0x1077;
    function.deviceId = 0x2532;
    function.subsystemVendor = 0x1077;
    function.subsystemDevice = 0x015C;
    function.classCode = 0x0C0400;
    host.pci.addFunction(function);
    host.pci.addSlot("3", "0000:06:00");
    {
        // The two stored keys differ only in whether the subsystem device is written with four hex
        // digits, and "AK344A", under the four-digit key, is expected. The block ends this store's
        // life before FcHbaMRA opens its own store under the same name.
        std::unique_ptr<QDT::DataStore> store(QDT::makeDataStore("QDT_PCIPartNumber"));
        store->storeString("10772532107715c", "wrong key");
        store->storeString("107725321077015c", "AK344A");
    }
    host.fc.addHost(FcHost{});
    auto vendor = host.installVendorLibrary("libqlsdm.so");
    FakeVendorScript script{};
    script.adapterCount = 1;
    script.nameFailsAt = script.openFailsAt = script.attributesFailAt = -1;
    script.names[0] = "qlogic-port-0";
    const uint8_t wwn[8] = {0x20, 0x00, 0x00, 0xE0, 0x8B, 0x12, 0x34, 0x56};
    std::memcpy(script.nodeWwn[0], wwn, 8);
    script.bus[0] = 6;
    script.devfn[0] = 0;
    script.segment[0] = 255;  // unknown: 0
    vendor->script(script);

    // An adapter that was never located reports slot "-1" and part number "Undefined".
    FcHbaAdapter unread(log.logger);
    EXPECT_EQ(unread.getPCISlot(), "-1");
    EXPECT_EQ(unread.getPartNumber(), "Undefined");

    FcHbaMRA mra(log.logger);
    FcHbaAdapterStatusEnum status;
    std::unique_ptr<FcHbaAdapter> adapter(mra.getFirstData(status));
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->getPCISlot(), "3");
    EXPECT_EQ(adapter->getPhyslocStr(), "85-FF-03-FF-FF-FF-FF-FF");
    EXPECT_EQ(adapter->getPartNumber(), "AK344A");
    // The fields are prefilled with 9s, so each expected value shows that getPCIInfo wrote that
    // field.
    pcidev_t location{9, 9, 9, 9};
    EXPECT_EQ(adapter->getPCIInfo(location), 0);
    EXPECT_EQ(location.domain, 0u);
    EXPECT_EQ(location.bus, 6u);
    EXPECT_EQ(location.device, 0u);
    EXPECT_EQ(location.function, 0u);
    // The vendor library's call record shows it was loaded, so the answer came through the
    // vendor-library path, after the HBA API library was freed.
    EXPECT_NE(vendor->calls().find("load"), std::string::npos) << vendor->calls();
    // The library was let go of and taken again around the lookup.
    EXPECT_EQ(adapter->updateAll(), 0);
}

TEST_F(FcHbaMRATest, AFailedLookupLeavesTheLocationUnknown)
{
    // With no vendor library installed the lookup fails. The location stays at zeros, the slot and
    // part number stay unknown, and the log carries the loader's message.
    host.fc.addHost(FcHost{});  // and no vendor library at all
    FcHbaMRA mra(log.logger);
    FcHbaAdapterStatusEnum status;
    std::unique_ptr<FcHbaAdapter> adapter(mra.getFirstData(status));
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->getPCISlot(), "-1");
    EXPECT_EQ(adapter->getPartNumber(), "Undefined");
    pcidev_t location{9, 9, 9, 9};
    adapter->getPCIInfo(location);
    EXPECT_EQ(location.bus, 0u);
    EXPECT_NE(log.text().find("mardo access failed: unable to load qlsdm"), std::string::npos);
}

// ---- The walk and the empty machine ----

TEST_F(FcHbaMRATest, TheWalkEndsAfterTheLastAdapter)
{
    host.fc.addHost(hostWithSerial(0, "A"));
    host.fc.addHost(hostWithSerial(1, "B"));
    FcHbaMRA mra(log.logger);
    FcHbaAdapterStatusEnum status = FcHbaAdapterNotAllocated;
    std::unique_ptr<FcHbaAdapter> first(mra.getFirstData(status));
    ASSERT_TRUE(first);
    std::unique_ptr<FcHbaAdapter> second(mra.getNextData(first.get(), status));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->adapterNumber, 1);
    EXPECT_EQ(second->getSerialNumber(), "B");
    // Status is set just before the last call, so finding it unchanged shows that getNextData
    // leaves it alone past the end.
    status = FcHbaAdapterNotAllocated;
    EXPECT_EQ(mra.getNextData(second.get(), status), nullptr);
    EXPECT_EQ(status, FcHbaAdapterNotAllocated);
}

TEST_F(FcHbaMRATest, WithoutFibreChannelThereIsNoCard)
{
    // No hosts are added. getFirstData sets status to FcHbaAdapterRefreshed even with nothing to
    // return, and getRealAdaptersArray leaves the prefilled groups, adapters and grouped as they
    // were.
    FcHbaMRA mra(log.logger);
    EXPECT_EQ(mra.getAdapterCount(), 0u);
    FcHbaAdapterStatusEnum status = FcHbaAdapterNotAllocated;
    EXPECT_EQ(mra.getFirstData(status), nullptr);
    EXPECT_EQ(status, FcHbaAdapterRefreshed);

    std::vector<std::vector<FcHbaAdapter*>> groups{{nullptr}};
    std::vector<FcHbaAdapter*> adapters{nullptr};
    bool grouped = true;
    mra.getRealAdaptersArray(groups, adapters, grouped);
    EXPECT_EQ(groups.size(), 1u);
    EXPECT_EQ(adapters.size(), 1u);
    EXPECT_TRUE(grouped);
    EXPECT_EQ(mra.getRealAdapterNum(), 0);
    EXPECT_NE(log.text().find("There is no FC card!"), std::string::npos);
}

TEST_F(FcHbaMRATest, AnUnopenablePartNumberStoreLeavesTheConstructor)
{
    // A store directory that does not exist makes the part-number store fail to open, and the
    // DataStoreError leaves FcHbaMRA's constructor. The directory is then set back to the host's
    // store directory.
    QDT::setDataStoreDirectoryForTests(host.pci.root() + "/no-such-directory/");
    EXPECT_THROW(FcHbaMRA mra(log.logger), QDT::DataStoreError);
    QDT::setDataStoreDirectoryForTests(host.storeDirectory());
}

}  // namespace
