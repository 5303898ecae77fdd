// A host for tests of the Ethernet adapters: a sysfs tree that both the PCI
// library and the adapter read (PCI functions and "sys/class/net"), a
// scripted command runner, a simulated BMC and a directory of data stores,
// all installed while the object lives; or the Ethernet part alone (the
// command runner and the root of "sys/class/net") on another fixture's tree.
//
//   EthernetTesting::EthernetFixtureHost host;
//   host.tree.addFunction(nic);
//   host.tree.addNetInterface(nic.address(), {"eth0"});
//   host.script({"eth0"});                 // ethtool, ifconfig of eth0
//   EthernetMRA adapter(log.logger);
#ifndef ETHERNET_TESTING_FIXTURE_HOST_H
#define ETHERNET_TESTING_FIXTURE_HOST_H

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DataStore.h"
#include "EthernetCommandScript.h"
#include "EthernetHost.h"
#include "PciSysfsTree.h"
#include "SimulatedBmc.h"
#include "kapci.h"

namespace EthernetTesting {

// What the commands say of one interface.
struct ScriptedInterface {
    std::string name;
    std::vector<std::string> ipv4;  // "192.0.2.10", netmask 255.255.255.0
    bool up = true;
    std::string link = "yes";  // "Link detected:"; empty: no such line
    std::string mac = "00:1a:4b:cc:dd:ee";
    unsigned mtu = 1500;
    std::string driver = "e1000e";
    std::string driverVersion = "3.2.6-k";
    std::string firmwareVersion = "1.8-0";
    std::vector<std::string> ipv6{};  // "fd00::2/64"; fe80:: addresses are of link scope
    std::string speed = "1000Mb/s";     // ethtool's "Speed:" value
    std::string duplex = "Full";        // "Duplex:"; virtio-net says "Unknown! (255)"
    std::string autoNegotiation = "on";
    std::string statistics{};  // ethtool -S; empty: not scripted, as a driver without counters
};

// ethtool's settings of a 1000BASE-T port with wake-on-LAN.
inline std::string ethtoolSettings(const ScriptedInterface& interface)
{
    std::string text = "Settings for " + interface.name + ":\n"
                       "\tSupported ports: [ TP ]\n"
                       "\tAdvertised link modes:  10baseT/Half 10baseT/Full\n"
                       "\t                        100baseT/Half 100baseT/Full\n"
                       "\t                        1000baseT/Full\n"
                       "\tAdvertised auto-negotiation: Yes\n"
                       "\tSpeed: " + interface.speed + "\n"
                       "\tDuplex: " + interface.duplex + "\n"
                       "\tPort: Twisted Pair\n"
                       "\tAuto-negotiation: " + interface.autoNegotiation + "\n"
                       "\tSupports Wake-on: pumbg\n"
                       "\tWake-on: g\n";
    if (!interface.link.empty())
        text += "\tLink detected: " + interface.link + "\n";
    return text;
}

// ifconfig of current net-tools.
inline std::string ifconfigText(const ScriptedInterface& interface)
{
    std::string text = interface.name + ": flags=" + (interface.up ? "4163<UP,BROADCAST,RUNNING,MULTICAST>" : "4098<BROADCAST,MULTICAST>") +
                       "  mtu " + std::to_string(interface.mtu) + "\n";
    for (const std::string& address : interface.ipv4)
        text += "        inet " + address + "  netmask 255.255.255.0  broadcast 192.0.2.255\n";
    for (const std::string& address : interface.ipv6) {
        const size_t slash = address.find('/');
        const bool link = address.compare(0, 5, "fe80:") == 0;
        text += "        inet6 " + address.substr(0, slash) + "  prefixlen " +
                (slash == std::string::npos ? "64" : address.substr(slash + 1)) + "  scopeid " +
                (link ? "0x20<link>" : "0x0<global>") + "\n";
    }
    text += "        ether " + interface.mac + "  txqueuelen 1000  (Ethernet)\n"
            "        RX packets 10  bytes 1000 (1.0 KB)\n"
            "        RX errors 0  dropped 0  overruns 0  frame 0\n"
            "        TX packets 10  bytes 1000 (1.0 KB)\n"
            "        TX errors 0  dropped 0 overruns 0  carrier 0  collisions 0\n\n";
    return text;
}

inline void scriptInterface(QDT::testing::ScriptedCommandRunner& runner, const ScriptedInterface& interface)
{
    runner.script(Ethtool + " " + interface.name, exited(ethtoolSettings(interface)));
    runner.script(Ethtool + " -i " + interface.name,
                  exited("driver: " + interface.driver + "\nversion: " + interface.driverVersion +
                         "\nfirmware-version: " + interface.firmwareVersion + "\n"));
    runner.script(Ifconfig + " " + interface.name, exited(ifconfigText(interface)));
    if (!interface.statistics.empty())
        runner.script(Ethtool + " -S " + interface.name, exited(interface.statistics));
}

class EthernetFixtureHost {
    // Declared first: the tree below is the one owned here, or the other fixture's.
    std::unique_ptr<PciTesting::PciSysfsTree> _ownTree;
    std::unique_ptr<BmcSimulation> _bmc;

public:
    // On a tree of its own, with the PCI root, the data stores and a simulated BMC.
    EthernetFixtureHost() : EthernetFixtureHost(std::make_unique<PciTesting::PciSysfsTree>()) {}
    // On another fixture's tree, whose PCI root, data stores and BMC that
    // fixture installed: the Ethernet ports beside its devices.
    explicit EthernetFixtureHost(PciTesting::PciSysfsTree& shared) : tree(shared) { installEthernet(); }
    ~EthernetFixtureHost()
    {
        EthernetHost::setCommandRunnerForTests(_previousRunner);
        EthernetHost::setRootForTests(_previousRoot);
        if (_ownTree) {
            PCI_setSysfsRootForTests(nullptr);
            QDT::setDataStoreDirectoryForTests("");
        }
    }
    EthernetFixtureHost(const EthernetFixtureHost&) = delete;
    EthernetFixtureHost& operator=(const EthernetFixtureHost&) = delete;

    std::string storeDirectory() const { return tree.root() + "/var/lib/qk-qdt/"; }
    void script(const ScriptedInterface& interface) { scriptInterface(runner, interface); }

    PciTesting::PciSysfsTree& tree;
    QDT::testing::ScriptedCommandRunner runner;

private:
    explicit EthernetFixtureHost(std::unique_ptr<PciTesting::PciSysfsTree> own)
        : _ownTree(std::move(own)), _bmc(std::make_unique<BmcSimulation>()), tree(*_ownTree)
    {
        std::filesystem::create_directories(storeDirectory());
        QDT::setDataStoreDirectoryForTests(storeDirectory());
        PCI_setSysfsRootForTests(tree.root().c_str());
        installEthernet();
    }
    void installEthernet()
    {
        _previousRoot = EthernetHost::setRootForTests(tree.root());
        _previousRunner = EthernetHost::setCommandRunnerForTests(&runner);
        scriptEthtoolVersion(runner, "6.1");
        runner.script(Route + " -n", exited("Kernel IP routing table\n"
                                            "Destination     Gateway         Genmask         Flags Metric Ref    Use Iface\n"));
        runner.script(Dmesg, exited(""));
        runner.script(Ifconfig, exited(""));
    }

    std::string _previousRoot;
    QDT::CommandRunner* _previousRunner = nullptr;
};

}  // namespace EthernetTesting

#endif
