// Discovery of network controllers over fixture hosts: sysfs trees that the
// PCI library and the adapter share, scripted commands, a simulated BMC and
// NetXen driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "CapturedLog.h"
#include "EthernetFixtureHost.h"
#include "EthernetMRA.h"
#include "EthernetMachineFacts.h"
#include "EthernetServerFixture.h"

using namespace EthernetTesting;
using PciTesting::NetInterface;
using PciTesting::PciFunction;

namespace {

// Vendor and device names in the pci.ids layout, each device line tab-indented under its vendor,
// written into each fixture tree. The Manufacturer and Model the tests expect match these lines:
// 8086:10c9 gives "Intel Corporation" and "82576 Gigabit Network Connection".
const char* const PciIds = "8086  Intel Corporation\n"
                           "\t10c9  82576 Gigabit Network Connection\n"
                           "1af4  Red Hat, Inc.\n"
                           "\t1041  Virtio 1.0 network device\n"
                           "14e4  Broadcom Inc. and subsidiaries\n"
                           "\t1650  NetXtreme partitioned adapter\n";

// Defaults to the Intel 82576 ids listed above and copies the vendor into the subsystem vendor.
// The interrupt is 16 plus the function number, so function 1 reports 17, which the dual-port test
// checks as 16 + i.
PciFunction function(unsigned bus, unsigned device, unsigned fn, uint16_t vendor = 0x8086, uint16_t id = 0x10C9)
{
    PciFunction f;
    f.bus = bus;
    f.device = device;
    f.function = fn;
    f.vendor = vendor;
    f.deviceId = id;
    f.subsystemVendor = vendor;
    // The config header is built from the fields already set, so it must come after them.
    f.config = PciTesting::configHeader(f);
    f.irq = 16 + static_cast<int>(fn);
    return f;
}

// Counts occurrences, overlapping ones too, because the search resumes one past each hit: "aaa"
// holds "aa" twice. The log checks use it to prove a message was written a given number of times.
size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The value starts as "(not set)", so a getter that leaves its argument untouched shows as that
// text, which the Xen test expects for the bridge's model. The getter's return code is ignored.
std::string text(const EthernetAdapterDataObject& adapter, int (EthernetAdapterDataObject::*get)(std::string&) const)
{
    std::string value = "(not set)";
    (adapter.*get)(value);
    return value;
}

std::string nameOf(const EthernetPort& port)
{
    std::string name;
    port.getOsDeviceName(name);
    return name;
}

uint16_t numberOf(const EthernetPort& port)
{
    // Preset to 99 so that a port whose number was never written stands apart from port 0.
    uint16_t number = 99;
    port.getPortNumber(number);
    return number;
}

uint16_t partitionOf(const EthernetPort& port)
{
    // Same sentinel as numberOf: 99 means the getter wrote nothing.
    uint16_t number = 99;
    port.getVirtualPortNumber(number);
    return number;
}

// A NetXen driver that answers the partition request with a fixed word.
class PartitionedNetXen : public NicIoctl {
public:
    // Every answer carries the same word, so all ports of the controller see one partition
    // setting.
    explicit PartitionedNetXen(uint32_t word) : _word(word) {}
    // Any descriptor will do: ioctl ignores it and closeSocket does nothing.
    int openSocket() override { return 7; }
    int ioctl(int, unsigned long, struct ifreq& interface) override
    {
        // The request sits behind ifr_data. The reply is a zero return value with the word copied
        // into the start of its data.
        auto* request = reinterpret_cast<NetXenPrivateRequest*>(interface.ifr_data);
        request->returnValue = 0;
        std::memcpy(request->data, &_word, sizeof _word);
        // Records which interfaces were asked, in order, so the test can check one request per
        // port.
        names.push_back(interface.ifr_name);
        return 0;
    }
    void closeSocket(int) override {}

    std::vector<std::string> names;

private:
    uint32_t _word;
};

class EthernetDiscovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The adapter closes the PCI library at the end of its constructor. A library still open
        // here means an earlier test left a reference, and the later checks of IsPCILibInit would
        // then mean nothing.
        ASSERT_FALSE(IsPCILibInit()) << "a reference left by an earlier test";
        host.tree.writePciIds(PciIds);
    }

    // A function with one interface of that name, scripted.
    void addInterface(const PciFunction& f, const std::string& name, const std::string& between = "")
    {
        // Two interfaces on one function add that function only once. `added` also counts
        // functions for the scripted address below.
        if (std::find(added.begin(), added.end(), f.address()) == added.end()) {
            host.tree.addFunction(f);
            added.push_back(f.address());
        }
        host.tree.addNetInterface(f.address(), {name, macFor(name)}, between);
        // The scripted address is 192.0.2.(10 + functions added so far), so the first function's
        // interface gets 192.0.2.11. "yes" is the link state that the lost-link test replaces with
        // "no".
        host.script({name, {"192.0.2." + std::to_string(10 + added.size())}, true, "yes", macFor(name)});
    }

    static std::string macFor(const std::string& name)
    {
        // Names longer than four characters get 1 before their last character. "eth0" gives
        // 00:1a:4b:cc:dd:00 and "peth0" gives 00:1a:4b:cc:dd:10, which the adapter reports as
        // 001A4BCCDD00 and 001A4BCCDD10.
        return "00:1a:4b:cc:dd:" + std::string(name.size() > 4 ? "1" : "0") + name.substr(name.size() - 1);
    }

    // The adapter discovers the whole host in its constructor, so each call is a full pass over
    // the tree as it stands.
    std::unique_ptr<EthernetMRA> discover() { return std::unique_ptr<EthernetMRA>(ethernetMRAFactory(log.logger)); }

    static std::vector<EthernetAdapterDataObject> all(EthernetMRA& adapter)
    {
        std::vector<EthernetAdapterDataObject> adapters;
        EthernetAdapterDataObject out;
        // The walk stops at the first non-zero answer, which is 2 once past the last adapter.
        for (int r = adapter.getFirstData(false, out); r == 0; r = adapter.getNextData(false, out))
            adapters.push_back(out);
        return adapters;
    }

    void storePartNumber(const std::string& key, const std::string& value)
    {
        // The adapter opens a store under this same name. Keys are the vendor, device, subsystem
        // vendor and subsystem device ids as four lowercase hex fields.
        std::unique_ptr<QDT::DataStore> store(QDT::makeDataStore("QDT_PCIPartNumber"));
        store->storeString(key, value);
    }

    EthernetFixtureHost host;
    CapturedLog log;
    // PCI addresses of the functions already written into the tree.
    std::vector<std::string> added;
};

}  // namespace

TEST_F(EthernetDiscovery, DualPortControllerIsOneAdapterWithTwoPorts)
{
    // Functions 0 and 1 of device 05:00 share the PCI string 0000:05:00, so they form one adapter.
    // lo has no device and gives none.
    addInterface(function(5, 0, 0), "eth0");
    addInterface(function(5, 0, 1), "eth1");
    host.tree.addVirtualNetInterface({"lo", "00:00:00:00:00:00", "65536"});
    storePartNumber("808610c980860001", "PN-0042");

    const auto adapters = all(*discover());
    ASSERT_EQ(adapters.size(), 1u);
    const EthernetAdapterDataObject& nic = adapters[0];
    EXPECT_EQ(text(nic, &EthernetAdapterDataObject::getPciStr), "0000:05:00");
    EXPECT_EQ(text(nic, &EthernetAdapterDataObject::getManufacturer), "Intel Corporation");
    EXPECT_EQ(text(nic, &EthernetAdapterDataObject::getModel), "82576 Gigabit Network Connection");
    // The PCI revision, printed with two digits.
    EXPECT_EQ(text(nic, &EthernetAdapterDataObject::getHardwareVersion), "01");
    EXPECT_EQ(text(nic, &EthernetAdapterDataObject::getDriverName), "e1000e");
    EXPECT_EQ(text(nic, &EthernetAdapterDataObject::getDriverVersion), "3.2.6-k");
    EXPECT_EQ(text(nic, &EthernetAdapterDataObject::getFirmwareVersion), "1.8-0");
    EXPECT_EQ(text(nic, &EthernetAdapterDataObject::getpartNumber), "PN-0042");
    uint32_t vendor = 0, device = 0;
    nic.getVendorId(vendor);
    nic.getDeviceId(device);
    EXPECT_EQ(vendor, 0x8086u);
    EXPECT_EQ(device, 0x10C9u);

    ASSERT_EQ(nic.ports.size(), 2u);
    for (uint16_t i = 0; i < 2; ++i) {
        const EthernetPort& port = nic.ports[i];
        SCOPED_TRACE(i);
        // Ports are numbered in discovery order within their adapter.
        EXPECT_EQ(nameOf(port), "eth" + std::to_string(i));
        EXPECT_EQ(numberOf(port), i);
        std::string mac;
        port.getPermanentAddress(mac);
        // The permanent address is the sysfs address upper-cased, without colons.
        EXPECT_EQ(mac, "001A4BCCDD0" + std::to_string(i));
        EXPECT_EQ(port.networkAddresses, std::vector<std::string>{mac});
        pcidev_t tuple{};
        port.getPortPciInfo(tuple);
        EXPECT_EQ(tuple.bus, 5u);
        EXPECT_EQ(tuple.function, i);
        uint32_t irq = 0;
        port.getIRQNumber(irq);
        // Read from each function's irq, which is 16 + function number.
        EXPECT_EQ(irq, 16u + i);
        uint64_t mtu = 0, speed = 0;
        port.getPortMaxFrameSize(mtu);
        port.getPortSpeed(speed);
        EXPECT_EQ(mtu, 1500u);
        EXPECT_EQ(speed, 1000000000u);
        EthPortStateEnum state;
        port.getPortState(state);
        EXPECT_EQ(state, ethPortStateEnabled);
        QDT::operationalStatus status;
        port.getPortStatus(status);
        EXPECT_EQ(status, QDT::OpStatusOK);
        EXPECT_EQ(port.getCapabilities(), std::vector<EthPortCapabilityEnum>{ethPortCapabilityWakeOnLan});
        EXPECT_EQ(port.getIPv4Addresses().size(), 1u);
        // These Intel ids give no partition, so the virtual port number is 0.
        EXPECT_EQ(partitionOf(port), 0);
    }
    // The first port creates the controller and the second joins it.
    EXPECT_NE(log.text().find("Found new network controller at 0000:05:00 with port"), std::string::npos);
    EXPECT_NE(log.text().find("Found new port for network controller at 0000:05:00"), std::string::npos);
    EXPECT_NE(log.text().find("Found 2 network devices in SysFs"), std::string::npos);
}

// The comparison the smoke test makes on this machine, on a server's tree.
TEST_F(EthernetDiscovery, AServerIsDiscoveredAsItsSysfsAndEthtoolDescribeIt)
{
    // The facts come from the same tree and runner the adapter reads, so no expected value is
    // written twice.
    buildServer(host);
    const MachineFacts facts = readMachineFacts(host.tree.root(), host.runner);
    ASSERT_EQ(facts.ports.size(), 2u);
    ASSERT_EQ(facts.controllers().size(), 1u);
    expectAdaptersMatchMachine(facts, all(*discover()));
}

TEST_F(EthernetDiscovery, XenPhysicalInterfaceGivesAPortOfItsOwn)
{
    // peth0 sits on the PCI function, while eth0 is the Xen bridge above it.
    addInterface(function(5, 0, 0), "peth0");
    host.tree.addVirtualNetInterface({"eth0", "00:1a:4b:cc:dd:00"});  // the bridge
    host.script({"eth0", {"192.0.2.2"}});

    const auto adapters = all(*discover());
    // Xen entries are read before device entries, so the bridge's adapter comes first.
    ASSERT_EQ(adapters.size(), 2u);
    ASSERT_EQ(adapters[0].ports.size(), 1u);
    EXPECT_EQ(nameOf(adapters[0].ports[0]), "eth0");
    std::string mac;
    adapters[0].ports[0].getPermanentAddress(mac);
    EXPECT_EQ(mac, "001A4BCCDD00");
    // The bridge's adapter gets no PCI lookup: its model stays unset and its PCI string reads
    // "Unavailable".
    EXPECT_EQ(text(adapters[0], &EthernetAdapterDataObject::getModel), "(not set)");
    EXPECT_EQ(text(adapters[0], &EthernetAdapterDataObject::getPciStr), "Unavailable");
    ASSERT_EQ(adapters[1].ports.size(), 1u);
    EXPECT_EQ(nameOf(adapters[1].ports[0]), "peth0");
    EXPECT_EQ(text(adapters[1], &EthernetAdapterDataObject::getPciStr), "0000:05:00");
}

TEST_F(EthernetDiscovery, BondsVLansAndVirtualInterfacesGiveNoAdapter)
{
    // Only eth0 is a device interface. The bond, eth0.100, veth0.100 and lo give no adapter, and
    // eth0.100 attaches to eth0 through its "eth0." prefix.
    addInterface(function(5, 0, 0), "eth0");
    host.tree.addBondingMaster({"bond0"}, "active-backup 1", {"eth0"}, "eth0");
    host.tree.addVirtualNetInterface({"eth0.100", "00:1a:4b:cc:dd:00"});
    host.tree.addVirtualNetInterface({"veth0.100", "00:1a:4b:cc:dd:77"});  // no VLAN of eth0
    host.tree.addVirtualNetInterface({"lo", "00:00:00:00:00:00", "65536"});
    host.script({"eth0.100", {"198.51.100.1"}});

    const auto adapters = all(*discover());
    ASSERT_EQ(adapters.size(), 1u);
    ASSERT_EQ(adapters[0].ports.size(), 1u);
    const EthernetPort& eth0 = adapters[0].ports[0];
    EXPECT_EQ(nameOf(eth0), "eth0");
    ASSERT_EQ(eth0.vlans.size(), 1u);
    const EthernetVLanDataObject& vlan = eth0.vlans[0];
    std::string name, mac;
    uint16_t id = 0;
    uint64_t mtu = 0;
    vlan.getVLanName(name);
    vlan.getVLanId(id);
    vlan.getPermanentAddress(mac);
    vlan.getMaxFrameSize(mtu);
    EXPECT_EQ(name, "eth0.100");
    // The id is the text after the last dot.
    EXPECT_EQ(id, 100);
    // The VLAN takes its parent port's address and MTU.
    EXPECT_EQ(mac, "001A4BCCDD00");
    EXPECT_EQ(mtu, 1500u);
    QDT::operationalStatus status;
    EXPECT_EQ(vlan.getInterfaceStatus(status), 0);
    EXPECT_EQ(status, QDT::OpStatusOK);
    ASSERT_EQ(vlan.getIPv4Addresses().size(), 1u);
    EXPECT_EQ(vlan.getIPv4Addresses()[0].addr.address, "198.51.100.1");
}

TEST_F(EthernetDiscovery, InterfaceBelowAVirtioDeviceTakesItsPciFunction)
{
    // virtio2 stands between the PCI function 0000:00:03.0 and the interface, so the lookup must
    // climb past it.
    addInterface(function(0, 3, 0, 0x1AF4, 0x1041), "eth0", "virtio2");
    ScriptedInterface virtio{"eth0", {"192.0.2.11"}, true, "yes", macFor("eth0")};
    // Scripted as the unknown answers ethtool gives for a device without speed or duplex.
    virtio.speed = "Unknown!";
    virtio.duplex = "Unknown! (255)";
    virtio.autoNegotiation = "off";
    host.script(virtio);
    storePartNumber("1af410411af40001", "VIRTIO-PN");

    const auto adapters = all(*discover());
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_EQ(text(adapters[0], &EthernetAdapterDataObject::getPciStr), "0000:00:03");
    EXPECT_EQ(text(adapters[0], &EthernetAdapterDataObject::getManufacturer), "Red Hat, Inc.");
    EXPECT_EQ(text(adapters[0], &EthernetAdapterDataObject::getpartNumber), "VIRTIO-PN");
    // Preset to 9s, so each field checked below proves it was written.
    pcidev_t tuple{9, 9, 9, 9};
    adapters[0].ports[0].getPortPciInfo(tuple);
    EXPECT_EQ(tuple.domain, 0u);
    EXPECT_EQ(tuple.device, 3u);
    EXPECT_EQ(tuple.function, 0u);
    std::string product;
    adapters[0].ports[0].getPortPciProductStr(product);
    EXPECT_EQ(product, "Virtio 1.0 network device");
    // virtio-net knows neither speed nor duplex.
    bool full = true;
    uint64_t speed = 7;
    // A return of 1 means the value was never set.
    EXPECT_EQ(adapters[0].ports[0].getFullDuplex(full), 1);
    EXPECT_EQ(adapters[0].ports[0].getPortSpeed(speed), 1);
    // The climb to the PCI function succeeded, so no fallback string was logged.
    EXPECT_EQ(log.text().find("could not parse PCI string"), std::string::npos);
}

TEST_F(EthernetDiscovery, PlainDirectoryAndUnknownPartNumber)
{
    const PciFunction f = function(7, 0, 0);
    host.tree.addFunction(f);
    // A plain directory, not a link, is read through the network directory's reader. Its "jumbo"
    // MTU is not a number.
    host.tree.addPlainNetInterface({"eth0", "00:1a:4b:cc:dd:00", "jumbo"}, f.address());
    // eth9 has no device behind it and is left out.
    host.tree.addPlainNetInterface({"eth9"}, "");  // no device: not an interface of a controller
    host.script({"eth0", {"192.0.2.2"}});

    const auto adapters = all(*discover());
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_EQ(text(adapters[0], &EthernetAdapterDataObject::getPciStr), "0000:07:00");
    // No part number is stored for this key, so the adapter reports NA and logs the key.
    EXPECT_EQ(text(adapters[0], &EthernetAdapterDataObject::getpartNumber), "NA");
    EXPECT_NE(log.text().find(" Can not find partnumber for : 808610c980860001,set as NA"), std::string::npos);
    uint64_t mtu = 7;
    // numberOr0 turns "jumbo" into 0, which the port reports as not set.
    EXPECT_EQ(adapters[0].ports[0].getPortMaxFrameSize(mtu), 1);  // "jumbo" is no MTU
    uint32_t irq = 0;
    adapters[0].ports[0].getIRQNumber(irq);
    // The irq is read from the device's directory, where function 7:00.0 has 16.
    EXPECT_EQ(irq, 16u);
}

TEST_F(EthernetDiscovery, BroadcomPartitionNumbersFollowTheFunctionCount)
{
    // Broadcom 14e4:1650 functions on one device: four functions give partitions 1, 1, 2, 2, and
    // two give 0, 0.
    struct Case {
        unsigned functions;
        std::vector<uint16_t> partitions;
    } cases[] = {{4, {1, 1, 2, 2}}, {2, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.functions);
        // A separate tree per case keeps the first case's four functions out of the second.
        EthernetFixtureHost fresh;
        fresh.tree.writePciIds(PciIds);
        for (unsigned fn = 0; fn < c.functions; ++fn) {
            const PciFunction f = function(6, 0, fn, 0x14E4, 0x1650);
            fresh.tree.addFunction(f);
            const std::string name = "eth" + std::to_string(fn);
            fresh.tree.addNetInterface(f.address(), {name});
            fresh.script({name, {}});
        }
        const auto adapters = all(*discover());
        ASSERT_EQ(adapters.size(), 1u);
        std::vector<uint16_t> partitions;
        for (const EthernetPort& port : adapters[0].ports)
            partitions.push_back(partitionOf(port));
        EXPECT_EQ(partitions, c.partitions);
    }
}

TEST_F(EthernetDiscovery, NetXenPartitionsComeFromTheDriver)
{
    // A non-zero word from the driver means partitions; zero means none.
    for (const uint32_t word : {0x10u, 0u}) {
        SCOPED_TRACE(word);
        EthernetFixtureHost fresh;
        PartitionedNetXen driver(word);
        // Installed only around the construction below, since discovery ends inside the
        // constructor. The previous driver is put back at once.
        NicIoctl* previous = EthernetHost::setNicIoctlForTests(&driver);
        for (unsigned fn = 0; fn < 2; ++fn) {
            const PciFunction f = function(8, 0, fn, 0x4040, 0x0100);
            fresh.tree.addFunction(f);
            const std::string name = "eth" + std::to_string(fn);
            fresh.tree.addNetInterface(f.address(), {name});
            fresh.script({name, {}});
        }
        const auto adapter = discover();
        EthernetHost::setNicIoctlForTests(previous);
        // The adapter named its partition reader in gEthMRI only during discovery, then restored
        // the earlier value.
        EXPECT_EQ(gEthMRI, nullptr);  // named only while discovery ran
        const auto adapters = all(*adapter);
        ASSERT_EQ(adapters.size(), 1u);
        // One request per interface, in the order the ports were read.
        EXPECT_EQ(driver.names, (std::vector<std::string>{"eth0", "eth1"}));
        // A non-zero word gives partition 1 to both ports; zero gives 0.
        const uint16_t expected = word ? 1 : 0;
        EXPECT_EQ(partitionOf(adapters[0].ports[0]), expected);
        EXPECT_EQ(partitionOf(adapters[0].ports[1]), expected);
    }
}

// forceReload compares the names now in the network directory with those seen at construction. It
// never updates that set, so once a name differs, every later call reports it again.
TEST_F(EthernetDiscovery, ForceReloadReportsTheFirstDifference)
{
    addInterface(function(5, 0, 0), "eth0");
    addInterface(function(5, 1, 0), "eth1");
    host.tree.addVirtualNetInterface({"lo"});
    const auto adapter = discover();
    // lo is neither a Xen nor a device entry, so it never counts as new.
    EXPECT_FALSE(adapter->forceReload());

    addInterface(function(5, 2, 0), "eth2");
    EXPECT_TRUE(adapter->forceReload());
    EXPECT_EQ(count(log.text(), "New os device name: 'eth2' was decteted, reload QDTEthernetPortProvider."), 1u);

    host.tree.removeNetInterface("eth1");
    // New names are checked first, and the first difference ends the check, so the removal of eth1
    // goes unreported.
    EXPECT_TRUE(adapter->forceReload());  // eth2 new and eth1 gone: one said
    EXPECT_EQ(count(log.text(), "was decteted"), 2u);
    EXPECT_EQ(count(log.text(), "seemd to be removed"), 0u);

    // A new adapter sees only eth0 and eth2, so it reports no change until eth0 goes.
    const auto rebuilt = discover();
    EXPECT_FALSE(rebuilt->forceReload());
    host.tree.removeNetInterface("eth0");
    EXPECT_TRUE(rebuilt->forceReload());
    EXPECT_EQ(count(log.text(), "Os device name: 'eth0' seemd to be removed, reload QDTEthernetPortProvider."), 1u);
}

TEST_F(EthernetDiscovery, XenHostIsUnchangedForForceReload)
{
    // The Xen entry's name is remembered as well as the physical one, so an unchanged Xen host
    // asks for no reload.
    addInterface(function(5, 0, 0), "peth0");
    host.tree.addVirtualNetInterface({"eth0"});
    host.script({"eth0", {"192.0.2.2"}});
    EXPECT_FALSE(discover()->forceReload());
}

TEST_F(EthernetDiscovery, UpdateAllDetectsALostLink)
{
    addInterface(function(5, 0, 0), "eth0");
    const auto adapter = discover();
    // Discovery clears the event flag.
    EXPECT_FALSE(adapter->ethEventDetected());
    EXPECT_EQ(adapter->updateAll(), 0);
    EXPECT_FALSE(adapter->ethEventDetected());

    // The link is now scripted as absent.
    host.script({"eth0", {"192.0.2.11"}, true, "no"});
    adapter->updateAll();
    // The port's link changed since the last pass, which sets the flag and degrades its status.
    EXPECT_TRUE(adapter->ethEventDetected());
    EthernetAdapterDataObject copy;
    adapter->getFirstData(false, copy);
    QDT::operationalStatus status;
    copy.ports[0].getPortStatus(status);
    EXPECT_EQ(status, QDT::OpStatusDegraded);
    adapter->updateAll();
    // The link is still absent but unchanged, so the flag clears.
    EXPECT_FALSE(adapter->ethEventDetected());
}

TEST_F(EthernetDiscovery, HostWideTablesAreReadOncePerPass)
{
    // Three ports and two VLANs. Reading per port or per VLAN would run the host-wide commands
    // many times.
    for (unsigned i = 0; i < 3; ++i)
        addInterface(function(5, i, 0), "eth" + std::to_string(i));
    host.tree.addVirtualNetInterface({"eth0.100"});
    host.tree.addVirtualNetInterface({"eth1.200"});
    host.script({"eth0.100", {"198.51.100.1"}});
    host.script({"eth1.200", {"198.51.100.2"}});
    // A default route via eth1 and a local network on eth0.
    host.runner.script(Route + " -n", exited("Kernel IP routing table\n"
                                             "Destination Gateway Genmask Flags Metric Ref Use Iface\n"
                                             "0.0.0.0 192.0.2.1 0.0.0.0 UG 0 0 0 eth1\n"
                                             "192.0.2.0 0.0.0.0 255.255.255.0 U 0 0 0 eth0\n"));
    host.runner.script(Dmesg, exited("[ 1.0] e1000e 0000:05:01.0 eth1: NIC Link is Up 1000 Mbps Full Duplex\n"
                                     "[ 2.0] e1000e 0000:05:00.0 eth0: renamed\n"));

    auto runs = [&](const std::string& command) {
        const auto calls = host.runner.calls();
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), command));
    };
    const auto adapter = discover();
    // One snapshot serves the whole discovery: route, dmesg and ifconfig each run once, and
    // ethtool runs once per interface.
    EXPECT_EQ(runs(Route + " -n"), 1u);
    EXPECT_EQ(runs(Dmesg), 1u);
    EXPECT_EQ(runs(Ifconfig), 1u);
    EXPECT_EQ(runs(Ethtool + " eth1"), 1u);

    const auto adapters = all(*adapter);
    ASSERT_EQ(adapters.size(), 3u);
    route_t gateway;
    // Only eth1 carries the default route, so getDefaultGateway answers 1 for eth0.
    EXPECT_EQ(adapters[1].ports[0].getDefaultGateway(gateway), 0);
    EXPECT_EQ(gateway.gateway, "192.0.2.1");
    EXPECT_EQ(adapters[0].ports[0].getDefaultGateway(gateway), 1);
    std::string message;
    adapters[1].ports[0].getPortLinkMessage(message);
    EXPECT_EQ(message, "eth1: NIC Link is Up 1000 Mbps Full Duplex; eth1: NIC Link is Up 1000 Mbps Full Duplex");
    adapters[0].ports[0].getPortLinkMessage(message);
    // eth0's message is the kernel log line that names eth0.
    EXPECT_EQ(message, "eth0: renamed");
    EXPECT_EQ(adapters[0].ports[0].vlans.size(), 1u);
    EXPECT_EQ(adapters[1].ports[0].vlans.size(), 1u);

    adapter->updateAll();
    // A refresh wants only the link state of each port: the kernel log is not read again.
    EXPECT_EQ(runs(Dmesg), 1u);
    // updateAll builds a new snapshot, so ifconfig runs a second time.
    EXPECT_EQ(runs(Ifconfig), 2u);
}

TEST_F(EthernetDiscovery, WalkPastTheEndLeavesTheOutputAlone)
{
    addInterface(function(5, 0, 0), "eth0");
    const auto adapter = discover();
    EthernetAdapterDataObject out;
    EXPECT_EQ(adapter->getFirstData(false, out), 0);
    out.setPciStr("marker");
    // Past the end, the answer is 2 and `out` is left untouched, as the marker shows.
    EXPECT_EQ(adapter->getNextData(false, out), 2);
    EXPECT_EQ(text(out, &EthernetAdapterDataObject::getPciStr), "marker");
    // getFirstData rewinds the walk.
    EXPECT_EQ(adapter->getFirstData(true, out), 0);
    EXPECT_EQ(text(out, &EthernetAdapterDataObject::getPciStr), "0000:05:00");
}

TEST_F(EthernetDiscovery, EmptyNetworkDirectoryGivesNoAdapter)
{
    // The tree has no network entries at all.
    const auto adapter = discover();
    EthernetAdapterDataObject out;
    EXPECT_EQ(adapter->getFirstData(false, out), 2);
    EXPECT_NE(log.text().find("EthernetMRA did not find any ethernet directories at " + host.tree.root() +
                              "/sys/class/net"),
              std::string::npos);
    // The library is closed even when discovery stops early.
    EXPECT_FALSE(IsPCILibInit());
}

TEST_F(EthernetDiscovery, UnopenablePartNumberStoreGivesNA)
{
    addInterface(function(5, 0, 0), "eth0");
    // The store directory does not exist, so opening the store throws and part numbers fall back
    // to NA.
    QDT::setDataStoreDirectoryForTests(host.tree.root() + "/no-such-directory/");
    const auto first = all(*discover());
    const auto second = all(*discover());
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(text(first[0], &EthernetAdapterDataObject::getpartNumber), "NA");
    EXPECT_EQ(text(second[0], &EthernetAdapterDataObject::getpartNumber), "NA");
    // The failure is logged at most once per process, and an earlier test in the same run may
    // already have logged it, hence "at most one".
    EXPECT_LE(count(log.text(), "cannot open the part-number store"), 1u);
}
