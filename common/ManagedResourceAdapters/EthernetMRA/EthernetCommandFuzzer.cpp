// Feeds the Ethernet command readers any output of their commands through a
// scripted command runner: ethtool (version, settings, driver report,
// statistics), ifconfig (one interface and all of them, either layout),
// route -n and the kernel log, for an interface name from the input too.
#include "EthStats.h"
#include "EthernetCommands.h"
#include "EthernetCommandScript.h"
#include "EthtoolData.h"
#include "FuzzSupport.h"
#include "IfconfigData.h"
#include "KernelLinkMessage.h"
#include "RouteData.h"

namespace {

using namespace EthernetTesting;
using qdt::fuzz::Bytes;
using qdt::fuzz::ChunkReader;
using qdt::fuzz::Chunks;

// Each input chunk carries one of these tags, reduced modulo TagCount, and gives either the
// interface name or the output of one command. TagCount is only the modulus and never a tag of its
// own.
enum Tag : uint8_t {
    InterfaceName,  // default "eth0"
    EthtoolVersion,
    EthtoolSettings,
    EthtoolDriver,
    EthtoolStatistics,
    IfconfigOne,
    IfconfigAll,
    RouteTable,
    KernelLog,
    TagCount
};

// ---- Seeds: the outputs of a machine as the readers' tests show them ----

const char* const Settings = "Settings for eth0:\n"
                             "\tSupported ports: [ TP ]\n"
                             "\tSupported link modes:   10baseT/Half 10baseT/Full \n"
                             "\t                        100baseT/Half 100baseT/Full \n"
                             "\t                        1000baseT/Full \n"
                             "\tSupports auto-negotiation: Yes\n"
                             "\tAdvertised link modes:  10baseT/Half 10baseT/Full \n"
                             "\t                        1000baseT/Full \n"
                             "\tAdvertised auto-negotiation: Yes\n"
                             "\tSpeed: 1000Mb/s\n"
                             "\tDuplex: Full\n"
                             "\tPort: Twisted Pair\n"
                             "\tAuto-negotiation: on\n"
                             "\tSupports Wake-on: pumbg\n"
                             "\tWake-on: g\n"
                             "\tLink detected: yes\n";
// ethtool -i output with driver, version, firmware-version and bus-info lines.
const char* const DriverReport = "driver: e1000e\nversion: 3.2.6-k\nfirmware-version: 0.13-3\nbus-info: 0000:00:19.0\n";
// Puts edge values in the statistics: rx_bytes at the largest 64-bit value, and rx_align_errors
// one past the largest 32-bit value, so its 32-bit member must clamp. It also lists both tx_bytes
// and tx_octets, two driver names for the same counter.
const char* const Statistics = "NIC statistics:\n     rx_packets: 12\n     tx_bytes: 3\n     rx_bytes: 18446744073709551615\n"
                               "     rx_align_errors: 4294967296\n     tx_octets: 7\n     rx_mac_ctrl_frames: 9\n";
// The older ifconfig layout ("Link encap", "inet addr:"), with packet, error and byte counts per
// direction.
const char* const OldIfconfig = "eth0      Link encap:Ethernet  HWaddr 00:1a:4b:cc:dd:ee  \n"
                                "          inet addr:192.0.2.2  Bcast:192.0.2.255  Mask:255.255.255.0\n"
                                "          inet6 addr: fe80::21a:4bff:fecc:ddee/64 Scope:Link\n"
                                "          UP BROADCAST RUNNING MULTICAST  MTU:1400  Metric:1\n"
                                "          RX packets:1234 errors:1 dropped:2 overruns:3 frame:0\n"
                                "          TX packets:5678 errors:4 dropped:5 overruns:6 carrier:0\n"
                                "          collisions:7 txqueuelen:1000 \n"
                                "          RX bytes:123456 (120.5 KiB)  TX bytes:654321 (639.0 KiB)\n\n";
// An alias interface, eth0:1, appended to the one-interface output to form the all-interfaces
// listing.
const char* const OldAliases = "eth0:1    Link encap:Ethernet  HWaddr 00:1a:4b:cc:dd:ee  \n"
                               "          inet addr:192.0.2.10  Bcast:192.0.2.255  Mask:255.255.255.0\n\n";
// The newer ifconfig layout ("flags=", "inet ... netmask"), carrying the same values as
// OldIfconfig.
const char* const NewIfconfig = "eth0: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1400\n"
                                "        inet 192.0.2.2  netmask 255.255.255.0  broadcast 192.0.2.255\n"
                                "        inet6 fe80::21a:4bff:fecc:ddee  prefixlen 64  scopeid 0x20<link>\n"
                                "        ether 00:1a:4b:cc:dd:ee  txqueuelen 1000  (Ethernet)\n"
                                "        RX packets 1234  bytes 123456 (120.5 KiB)\n"
                                "        RX errors 1  dropped 2  overruns 3  frame 0\n"
                                "        TX packets 5678  bytes 654321 (639.0 KiB)\n"
                                "        TX errors 4  dropped 5 overruns 6  carrier 0  collisions 7\n\n";
const char* const NewAliases = "eth0:1: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1400\n"
                               "        inet 192.0.2.10  netmask 255.255.255.0  broadcast 192.0.2.255\n\n";
const char* const Routes = "Kernel IP routing table\n"
                           "Destination     Gateway         Genmask         Flags Metric Ref    Use Iface\n"
                           "0.0.0.0         192.0.2.1       0.0.0.0         UG    100    0        0 eth0\n"
                           "192.0.2.0       0.0.0.0         255.255.255.0   U     70000  1    99999 eth0\n";
// Two kernel log lines naming eth0, the first with the link speed and duplex.
const char* const Log = "[    3.200000] e1000e 0000:00:19.0 eth0: NIC Link is Up 1000 Mbps Full Duplex\n"
                        "[    3.300000] IPv6: ADDRCONF(NETDEV_CHANGE): eth0: link becomes ready\n";

// Builds two seeds, one per ifconfig layout. Each gives every command an output, so runs that
// start from a seed reach every reader with data.
std::vector<Bytes> seeds()
{
    auto machine = [](const char* ifconfig, const std::string& aliases) {
        return Chunks()
            .add(EthtoolVersion, "ethtool version 6.1\n")
            .add(EthtoolSettings, Settings)
            .add(EthtoolDriver, DriverReport)
            .add(EthtoolStatistics, Statistics)
            .add(IfconfigOne, ifconfig)
            .add(IfconfigAll, aliases)
            .add(RouteTable, Routes)
            .add(KernelLog, Log)
            .bytes();
    };
    // The all-interfaces output is the interface's own block followed by its alias, both in the
    // same layout.
    return {machine(OldIfconfig, std::string(OldIfconfig) + OldAliases),
            machine(NewIfconfig, std::string(NewIfconfig) + NewAliases)};
}

}  // namespace

// Hands the seeds to the shared fuzz support before any input is run.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // When no InterfaceName chunk is present, the commands and readers use eth0, matching the
    // seeds.
    std::string name = "eth0";
    std::string outputs[TagCount];
    // given records which tags appeared, and only those commands are scripted. A tag seen twice
    // keeps its last chunk, and an empty chunk still counts as given, with empty output.
    bool given[TagCount] = {};
    ChunkReader input(data, size);
    uint8_t tag;
    std::string_view chunk;
    while (input.next(tag, chunk)) {
        // Maps any tag byte to a tag: for example 13 % 9 = 4, which is EthtoolStatistics.
        tag = static_cast<uint8_t>(tag % TagCount);
        if (tag == InterfaceName)
            name = chunk;
        else
            outputs[tag] = chunk;
        given[tag] = true;
    }

    QDT::testing::ScriptedCommandRunner runner;
    // Pairs each output tag with the command line a reader issues for it. The fuzzed name goes
    // into these lines as it is, so the scripts match whatever name the readers receive.
    const struct {
        Tag tag;
        std::string line;
    } lines[] = {
        {EthtoolVersion, Ethtool + " --version"},    {EthtoolSettings, Ethtool + " " + name},
        {EthtoolDriver, Ethtool + " -i " + name},    {EthtoolStatistics, Ethtool + " -S " + name},
        {IfconfigOne, Ifconfig + " " + name},        {IfconfigAll, Ifconfig},
        {RouteTable, Route + " -n"},                 {KernelLog, Dmesg},
    };
    // Also under the delivered ethtool, which an old system ethtool makes the readers run.
    const std::string delivered = EthernetCommands::DeliveredEthtoolPath;
    for (const auto& line : lines) {
        if (!given[line.tag])
            continue;
        // Scripts the command line as having exited with the chunk as its output.
        runner.script(line.line, exited(outputs[line.tag]));
        // A line that starts with the ethtool path is scripted a second time with the delivered
        // path in its place and the same arguments. For example, Ethtool + " -S eth0" also becomes
        // DeliveredEthtoolPath + " -S eth0".
        if (line.line.compare(0, Ethtool.size(), Ethtool) == 0)
            runner.script(delivered + line.line.substr(Ethtool.size()), exited(outputs[line.tag]));
    }

    // Runs each reader once over the scripted outputs. Their results are not checked; the run
    // looks only for failures inside the readers.
    ethtoolData ethtool(name, runner);
    ethtool.refresh();
    ethStats_st stats;
    readEthStats(stats, name, runner);
    ifconfigData ifconfig(name, runner);
    ifconfig.refresh();
    routeData routes(runner);
    // The route reader takes the interface name after construction and before the default gateway
    // is looked up.
    routes.setIfLogicalName(name);
    route_t gateway;
    routes.getDefaultGateway(gateway);
    kernelLinkMessage(name, runner);
    // Always 0, the value libFuzzer expects for an input that was run.
    return 0;
}
