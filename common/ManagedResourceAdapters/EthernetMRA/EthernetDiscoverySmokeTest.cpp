// Discovery on this machine: every interface on a device gives a port with
// the MAC, MTU and PCI identity sysfs shows; virtual interfaces give none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "CapturedLog.h"
#include "CommandOutput.h"
#include "DataStore.h"
#include "EthernetMRA.h"
#include "ScratchDirectory.h"

namespace {

const std::string Net = "/sys/class/net/";

std::string firstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string value;
    std::getline(file, value);
    return value;
}

// The interfaces that sit on a device, by name.
std::vector<std::string> deviceInterfaces()
{
    std::vector<std::string> names;
    if (DIR* directory = ::opendir(Net.c_str())) {
        while (const dirent* entry = ::readdir(directory)) {
            struct stat status;
            const std::string name = entry->d_name;
            if (name[0] != '.' && name.find('.') == std::string::npos && name.find("bond") == std::string::npos &&
                ::stat((Net + name + "/device").c_str(), &status) == 0)
                names.push_back(name);
        }
        ::closedir(directory);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The part-number store in a directory of the test's own, not the system's.
class PrivateStoreDirectory {
public:
    PrivateStoreDirectory() { QDT::setDataStoreDirectoryForTests(_directory.path()); }
    ~PrivateStoreDirectory() { QDT::setDataStoreDirectoryForTests(""); }

private:
    ScratchDirectory _directory{"qdt-eth-store"};
};

}  // namespace

TEST(EthernetDiscoverySmoke, OneControllerPerDeviceInterface)
{
    const std::vector<std::string> interfaces = deviceInterfaces();
    if (interfaces.empty())
        GTEST_SKIP() << "no interface on a device";
    PrivateStoreDirectory store;
    CapturedLog log;
    std::unique_ptr<EthernetMRA> adapter(ethernetMRAFactory(log.logger));

    std::vector<EthernetPort> ports;
    EthernetAdapterDataObject out;
    for (int r = adapter->getFirstData(false, out); r == 0; r = adapter->getNextData(false, out))
        ports.insert(ports.end(), out.ports.begin(), out.ports.end());
    ASSERT_EQ(ports.size(), interfaces.size()) << log.text();

    for (const EthernetPort& port : ports) {
        std::string name, mac;
        port.getOsDeviceName(name);
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(interfaces.begin(), interfaces.end(), name), interfaces.end());
        port.getPermanentAddress(mac);
        EXPECT_EQ(mac, normalizeMacAddress(firstLine(Net + name + "/address")));
        uint64_t mtu = 0;
        port.getPortMaxFrameSize(mtu);
        EXPECT_EQ(std::to_string(mtu), firstLine(Net + name + "/mtu"));
        EthPortStateEnum state;
        port.getPortState(state);
        const bool up = firstLine(Net + name + "/operstate") == "up";
        if (up) {
            EXPECT_EQ(state, ethPortStateEnabled);
        }
    }
    EXPECT_FALSE(adapter->forceReload());
}

// The development machine: virtio-net eth0 on PCI 0000:00:03.0.
TEST(EthernetDiscoverySmoke, DevelopmentMachineEth0)
{
    struct stat status;
    if (::stat((Net + "eth0/device").c_str(), &status) != 0 ||
        firstLine("/sys/bus/pci/devices/0000:00:03.0/vendor") != "0x1af4")
        GTEST_SKIP() << "not the development machine";
    PrivateStoreDirectory store;
    CapturedLog log;
    std::unique_ptr<EthernetMRA> adapter(ethernetMRAFactory(log.logger));
    EthernetAdapterDataObject out;
    ASSERT_EQ(adapter->getFirstData(false, out), 0);
    std::string text;
    out.getPciStr(text);
    EXPECT_EQ(text, "0000:00:03");
    uint32_t vendor = 0, device = 0;
    out.getVendorId(vendor);
    out.getDeviceId(device);
    EXPECT_EQ(vendor, 0x1AF4u);
    EXPECT_EQ(device, 0x1041u);
    out.getHardwareVersion(text);
    EXPECT_EQ(text, "01");
    EXPECT_EQ(out.getManufacturer(text), 0);
    EXPECT_EQ(out.getModel(text), 0);
    out.getpartNumber(text);
    EXPECT_EQ(text, "NA");
    ASSERT_EQ(out.ports.size(), 1u);
    const EthernetPort& eth0 = out.ports[0];
    pcidev_t tuple{9, 9, 9, 9};
    eth0.getPortPciInfo(tuple);
    EXPECT_EQ(tuple.device, 3u);
    uint64_t mtu = 0;
    eth0.getPortMaxFrameSize(mtu);
    EXPECT_EQ(mtu, 1400u);
    EthPortStateEnum state;
    eth0.getPortState(state);
    EXPECT_EQ(state, ethPortStateEnabled);
    EXPECT_FALSE(eth0.getIPv4Addresses().empty());
    EXPECT_EQ(adapter->getNextData(false, out), 2);  // ifb0, ifb1 and lo are virtual
}
