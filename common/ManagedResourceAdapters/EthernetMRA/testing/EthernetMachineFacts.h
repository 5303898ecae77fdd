// What a machine says of its Ethernet ports, read the way a person checks
// them: sysfs below a root ("sys/class/net/<name>/address", "mtu", the PCI
// function the "device" link leads to) and the ethtool reports the adapter
// reads (settings, -i, -S). Tests compare the adapter's and the plug-in's
// answers with these facts, and run the same comparison on this machine
// (root "/", the system's runner) and on a fixture host, so no constant of
// one machine hides in them.
#ifndef ETHERNET_TESTING_MACHINE_FACTS_H
#define ETHERNET_TESTING_MACHINE_FACTS_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "CommandOutput.h"
#include "CommandRunner.h"
#include "EthernetAdapterDataObject.h"
#include "EthtoolData.h"

namespace EthernetTesting {

struct PortFacts {
    std::string name;
    std::string mac;          // upper case, no separators
    std::string mtu;          // as sysfs holds it
    std::string operstate;    // as sysfs holds it; empty where it has none
    std::string pciFunction;  // "0000:05:00.1"
    std::map<std::string, std::string> settings;  // ethtool's "Key: value" lines
    std::string driver;                            // ethtool -i
    std::optional<std::string> statistics;         // ethtool -S, when it lists the counters

    // The PCI device of the function: "0000:05:00".
    std::string pciDevice() const { return pciFunction.substr(0, pciFunction.rfind('.')); }
    std::string setting(const std::string& key) const
    {
        const auto found = settings.find(key);
        return found == settings.end() ? std::string() : found->second;
    }
    // Bit/s as the driver gives it in Mb/s ("1000Mb/s", "Unknown! (2500)"); none when it does not.
    std::optional<uint64_t> speed() const
    {
        std::smatch match;
        const std::string text = setting("Speed");
        if (!std::regex_search(text, match, std::regex("^(?:Unknown! \\()?([0-9]+)")) || match[1] == "65535")
            return std::nullopt;
        return std::stoull(match[1]) * 1000000;
    }
    // True or false when ethtool says "Full" or "Half"; none otherwise.
    std::optional<bool> fullDuplex() const
    {
        const std::string duplex = setting("Duplex");
        if (duplex != "Full" && duplex != "Half")
            return std::nullopt;
        return duplex == "Full";
    }
    bool autoNegotiation() const { return setting("Auto-negotiation") == "on"; }
    // Whether ethtool -S lists the counter under one of its keys.
    bool listsCounter(const std::vector<std::string>& keys) const
    {
        if (!statistics)
            return false;
        for (const std::string& key : keys)
            if (std::regex_search(*statistics, std::regex("(^|\n)[ \t]*" + key + ":[ \t]*[0-9]")))
                return true;
        return false;
    }
};

struct MachineFacts {
    std::vector<PortFacts> ports;  // by name

    // The PCI devices with ports, each with its ports' names.
    std::map<std::string, std::vector<std::string>> controllers() const
    {
        std::map<std::string, std::vector<std::string>> devices;
        for (const PortFacts& port : ports)
            devices[port.pciDevice()].push_back(port.name);
        return devices;
    }
    const PortFacts* byMac(const std::string& mac) const { return _find(&PortFacts::mac, mac); }
    const PortFacts* byName(const std::string& name) const { return _find(&PortFacts::name, name); }

private:
    const PortFacts* _find(std::string PortFacts::*member, const std::string& value) const
    {
        for (const PortFacts& port : ports)
            if (port.*member == value)
                return &port;
        return nullptr;
    }
};

namespace facts_detail {

inline std::string firstLine(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

inline std::map<std::string, std::string> keyValues(const std::string& output)
{
    std::map<std::string, std::string> values;
    std::string key, value;
    for (const std::string& line : QDT::outputLines(output))
        if (splitKeyValue(line, key, value) && !values.count(key))
            values[key] = value;
    return values;
}

}  // namespace facts_detail

// The interfaces below root + "sys/class/net" that sit on a PCI function (not
// bonds, VLANs or virtual devices), as sysfs and ethtool describe them.
inline MachineFacts readMachineFacts(const std::string& root, QDT::CommandRunner& runner)
{
    namespace fs = std::filesystem;
    using namespace facts_detail;
    MachineFacts facts;
    const fs::path net = fs::path(root) / "sys/class/net";
    std::error_code error;
    const std::regex pciAddress("[0-9a-f]{4}:[0-9a-f]{2}:[0-9a-f]{2}\\.[0-7]");
    const std::string ethtool = ethtoolData::getPath(runner);
    for (const auto& entry : fs::directory_iterator(net, error)) {
        PortFacts port;
        port.name = entry.path().filename().string();
        if (port.name.find('.') != std::string::npos || fs::exists(entry.path() / "bonding"))
            continue;
        for (const auto& part : fs::canonical(entry.path() / "device", error))
            if (!error && std::regex_match(part.string(), pciAddress))
                port.pciFunction = part.string();
        if (error || port.pciFunction.empty())
            continue;
        port.mac = normalizeMacAddress(firstLine(entry.path() / "address"));
        port.mtu = firstLine(entry.path() / "mtu");
        port.operstate = firstLine(entry.path() / "operstate");
        port.settings = keyValues(runner.run(ethtool, {port.name}).output);
        port.driver = keyValues(runner.run(ethtool, {"-i", port.name}).output)["driver"];
        const QDT::CommandResult counters = runner.run(ethtool, {"-S", port.name});
        if (counters.succeeded())
            port.statistics = counters.output;
        facts.ports.push_back(port);
    }
    std::sort(facts.ports.begin(), facts.ports.end(),
              [](const PortFacts& a, const PortFacts& b) { return a.name < b.name; });
    return facts;
}

// The adapter's controllers and ports against the facts: one controller per
// PCI device, one port per interface, each port as sysfs and ethtool say.
inline void expectAdaptersMatchMachine(const MachineFacts& facts, const std::vector<EthernetAdapterDataObject>& adapters)
{
    const auto controllers = facts.controllers();
    ASSERT_EQ(adapters.size(), controllers.size());
    for (const EthernetAdapterDataObject& adapter : adapters) {
        std::string pci;
        adapter.getPciStr(pci);
        SCOPED_TRACE(pci);
        ASSERT_EQ(controllers.count(pci), 1u);
        EXPECT_EQ(adapter.ports.size(), controllers.at(pci).size());
        std::string driver;
        adapter.getDriverName(driver);
        for (const EthernetPort& port : adapter.ports) {
            std::string name, mac;
            port.getOsDeviceName(name);
            port.getPermanentAddress(mac);
            SCOPED_TRACE(name);
            const PortFacts* seen = facts.byMac(mac);
            ASSERT_NE(seen, nullptr) << mac;
            EXPECT_EQ(seen->name, name);
            EXPECT_EQ(seen->pciDevice(), pci);
            EXPECT_EQ(seen->driver, driver);
            pcidev_t tuple{};
            port.getPortPciInfo(tuple);
            EXPECT_EQ(std::stoul(seen->pciFunction.substr(seen->pciFunction.rfind('.') + 1)), tuple.function);
            uint64_t mtu = 0;
            port.getPortMaxFrameSize(mtu);
            EXPECT_EQ(std::to_string(mtu), seen->mtu);

            EthPortStateEnum state = ethPortStateUnknown;
            port.getPortState(state);
            if (seen->operstate == "up") {
                EXPECT_EQ(state, ethPortStateEnabled);
            }

            uint64_t speed = 0;
            const bool speedKnown = port.getPortSpeed(speed) == 0;
            EXPECT_EQ(speedKnown ? std::optional<uint64_t>(speed) : std::nullopt, seen->speed());
            bool full = false;
            const bool duplexKnown = port.getFullDuplex(full) == 0;
            EXPECT_EQ(duplexKnown ? std::optional<bool>(full) : std::nullopt, seen->fullDuplex());
            bool autoSense = !seen->autoNegotiation();
            port.getAutoSense(autoSense);
            EXPECT_EQ(autoSense, seen->autoNegotiation());
            ethStats_st stats;
            EXPECT_EQ(port.getEthStats(stats) == 0, seen->statistics.has_value());
            EXPECT_EQ(stats.rxBytes.has_value(), seen->listsCounter({"rx_bytes", "rx_octets"}));
            EXPECT_EQ(stats.txUnicastPackets.has_value(), seen->listsCounter({"tx_ucast_packets"}));
        }
    }
}

}  // namespace EthernetTesting

#endif
