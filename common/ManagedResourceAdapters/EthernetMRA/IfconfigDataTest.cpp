// ifconfig's two layouts read into ifconfigData, alias interfaces, and the
// failures of the read.
#include <gtest/gtest.h>

#include "EthernetCommandScript.h"
#include "IfconfigData.h"

using namespace EthernetTesting;
using QDT::testing::ScriptedCommandRunner;

namespace {

// The same interfaces in the older layout and in that of current net-tools.
struct Layout {
    // name labels the SCOPED_TRACE of each pass. eth0 answers "ifconfig eth0". all answers the
    // bare "ifconfig" listing, where alias interfaces are looked up. loopback answers "ifconfig
    // lo".
    const char* name;
    std::string eth0;     // ifconfig eth0
    std::string all;      // ifconfig
    std::string loopback;  // ifconfig lo
};

// These values match NewEth0 field for field, so both layouts must yield the same record: MTU
// 1400, RX 1234 packets with 1/2/3 errors/dropped/overruns, TX 5678 with 4/5/6, 7 collisions, and
// 123456/654321 bytes. The blank line ends the block.
const std::string OldEth0 = "eth0      Link encap:Ethernet  HWaddr 00:1a:4b:cc:dd:ee  \n"
                            "          inet addr:192.0.2.2  Bcast:192.0.2.255  Mask:255.255.255.0\n"
                            "          inet6 addr: fe80::21a:4bff:fecc:ddee/64 Scope:Link\n"
                            "          inet6 addr: fd00::2/64 Scope:Global\n"
                            "          UP BROADCAST RUNNING MULTICAST  MTU:1400  Metric:1\n"
                            "          RX packets:1234 errors:1 dropped:2 overruns:3 frame:0\n"
                            "          TX packets:5678 errors:4 dropped:5 overruns:6 carrier:0\n"
                            "          collisions:7 txqueuelen:1000 \n"
                            "          RX bytes:123456 (120.5 KiB)  TX bytes:654321 (639.0 KiB)\n"
                            "          Interrupt:16 Memory:f7e00000-f7e20000 \n\n";
// There is no Bcast and no HWaddr here, so the test expects an empty broadcast, and macAddress
// keeps its "Unavailable" default.
const std::string OldLoopback = "lo        Link encap:Local Loopback  \n"
                                "          inet addr:127.0.0.1  Mask:255.0.0.0\n"
                                "          inet6 addr: ::1/128 Scope:Host\n"
                                "          UP LOOPBACK RUNNING  MTU:65536  Metric:1\n"
                                "          RX packets:10 errors:0 dropped:0 overruns:0 frame:0\n"
                                "          TX packets:10 errors:0 dropped:0 overruns:0 carrier:0\n"
                                "          collisions:0 txqueuelen:1000 \n"
                                "          RX bytes:500 (500.0 B)  TX bytes:500 (500.0 B)\n\n";
// eth0:1 is eth0's alias. eth10:1 and veth0:1 belong to other interfaces. veth0:1 even holds
// "eth0:1" inside its name, and the expected count of two addresses shows that it is not taken.
const std::string OldAll = OldEth0 +
                           "eth0:1    Link encap:Ethernet  HWaddr 00:1a:4b:cc:dd:ee  \n"
                           "          inet addr:192.0.2.10  Bcast:192.0.2.255  Mask:255.255.255.0\n"
                           "          UP BROADCAST RUNNING MULTICAST  MTU:1400  Metric:1\n\n"
                           "eth10:1   Link encap:Ethernet  HWaddr 00:1a:4b:cc:dd:ff  \n"
                           "          inet addr:198.51.100.1  Bcast:198.51.100.255  Mask:255.255.255.0\n\n"
                           "veth0:1   Link encap:Ethernet  HWaddr 00:1a:4b:cc:dd:01  \n"
                           "          inet addr:198.51.100.2  Bcast:198.51.100.255  Mask:255.255.255.0\n\n" +
                           OldLoopback;

// The TX errors line has a single space in "dropped 5 overruns 6" while other fields have two, so
// the counters must be found whatever the spacing. The scopes "<link>" and "<global>" are expected
// back as "Link" and "Global", as the older layout prints them.
const std::string NewEth0 = "eth0: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1400\n"
                            "        inet 192.0.2.2  netmask 255.255.255.0  broadcast 192.0.2.255\n"
                            "        inet6 fe80::21a:4bff:fecc:ddee  prefixlen 64  scopeid 0x20<link>\n"
                            "        inet6 fd00::2  prefixlen 64  scopeid 0x0<global>\n"
                            "        ether 00:1a:4b:cc:dd:ee  txqueuelen 1000  (Ethernet)\n"
                            "        RX packets 1234  bytes 123456 (120.5 KiB)\n"
                            "        RX errors 1  dropped 2  overruns 3  frame 0\n"
                            "        TX packets 5678  bytes 654321 (639.0 KiB)\n"
                            "        TX errors 4  dropped 5 overruns 6  carrier 0  collisions 7\n"
                            "        device interrupt 16  memory 0xf7e00000-f7e20000  \n\n";
// The "loop" line stands where an Ethernet interface has "ether", so the loopback has no MAC and
// macAddress keeps "Unavailable".
const std::string NewLoopback = "lo: flags=73<UP,LOOPBACK,RUNNING>  mtu 65536\n"
                                "        inet 127.0.0.1  netmask 255.0.0.0\n"
                                "        inet6 ::1  prefixlen 128  scopeid 0x10<host>\n"
                                "        loop  txqueuelen 1000  (Local Loopback)\n"
                                "        RX packets 10  bytes 500 (500.0 B)\n"
                                "        RX errors 0  dropped 0  overruns 0  frame 0\n"
                                "        TX packets 10  bytes 500 (500.0 B)\n"
                                "        TX errors 0  dropped 0 overruns 0  carrier 0  collisions 0\n\n";
// In this layout an alias header ends in a second colon ("eth0:1:"). The other interfaces' aliases
// repeat the same trap as OldAll.
const std::string NewAll = NewEth0 +
                           "eth0:1: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1400\n"
                           "        inet 192.0.2.10  netmask 255.255.255.0  broadcast 192.0.2.255\n"
                           "        ether 00:1a:4b:cc:dd:ee  txqueuelen 1000  (Ethernet)\n\n"
                           "eth10:1: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1500\n"
                           "        inet 198.51.100.1  netmask 255.255.255.0  broadcast 198.51.100.255\n\n"
                           "veth0:1: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1500\n"
                           "        inet 198.51.100.2  netmask 255.255.255.0  broadcast 198.51.100.255\n\n" +
                           NewLoopback;

// Each entry runs through the whole of BothLayoutsGiveTheSameRecord, so any difference between the
// layouts' readings fails under that entry's trace name.
const Layout Layouts[] = {
    {"older layout", OldEth0, OldAll, OldLoopback},
    {"current layout", NewEth0, NewAll, NewLoopback},
};

// Each field has its own EXPECT_EQ, so one mismatch still reports the other fields of the same
// address.
void expectIPv4(const ipv4alias_t& got, const std::string& label, const std::string& address,
                const std::string& netmask, const std::string& broadcast)
{
    EXPECT_EQ(got.label, label);
    EXPECT_EQ(got.addr.address, address);
    EXPECT_EQ(got.addr.netmask, netmask);
    EXPECT_EQ(got.addr.broadcast, broadcast);
}

// prefix is read from "/64" in the older layout and from "prefixlen 64" in the current one.
void expectIPv6(const ipv6alias_t& got, const std::string& label, const std::string& address, uint16_t prefix,
                const std::string& scope)
{
    EXPECT_EQ(got.label, label);
    EXPECT_EQ(got.addr.address, address);
    EXPECT_EQ(got.addr.prefixLength, prefix);
    EXPECT_EQ(got.addr.scope, scope);
}

}  // namespace

TEST(IfconfigDataTest, BothLayoutsGiveTheSameRecord)
{
    for (const Layout& layout : Layouts) {
        SCOPED_TRACE(layout.name);
        // A fresh runner for each layout, so one layout's scripted output can never answer the
        // other's runs.
        ScriptedCommandRunner runner;
        // Reading eth0 runs "ifconfig eth0" and then the bare listing for aliases, and reading lo
        // needs the same two. That is why three answers are scripted.
        runner.script(Ifconfig + " eth0", exited(layout.eth0));
        runner.script(Ifconfig + " lo", exited(layout.loopback));
        runner.script(Ifconfig, exited(layout.all));

        ifconfigData eth0("eth0", runner);
        ASSERT_EQ(eth0.refresh(), 0);
        EXPECT_EQ(eth0.macAddress, "00:1a:4b:cc:dd:ee");
        // Enabled comes from UP in the older layout's flag line and from UP inside the flags=<...>
        // list in the current one.
        EXPECT_EQ(eth0.state, ethPortStateEnabled);
        EXPECT_EQ(eth0.mtu, 1400u);
        EXPECT_EQ(eth0.rxPackets, 1234u);
        EXPECT_EQ(eth0.rxErrors, 1u);
        EXPECT_EQ(eth0.rxDropped, 2u);
        EXPECT_EQ(eth0.rxOverruns, 3u);
        EXPECT_EQ(eth0.txPackets, 5678u);
        EXPECT_EQ(eth0.txErrors, 4u);
        EXPECT_EQ(eth0.txDropped, 5u);
        EXPECT_EQ(eth0.txOverruns, 6u);
        EXPECT_EQ(eth0.collisions, 7u);
        EXPECT_EQ(eth0.rxBytes, 123456u);
        EXPECT_EQ(eth0.txBytes, 654321u);
        // The alias eth0:1 follows eth0's own; eth10:1 and veth0:1 are others'.
        ASSERT_EQ(eth0.ipv4Addresses.size(), 2u);
        // eth0's own address comes first, and the alias address appended from the bare listing
        // follows it.
        expectIPv4(eth0.ipv4Addresses[0], "eth0", "192.0.2.2", "255.255.255.0", "192.0.2.255");
        expectIPv4(eth0.ipv4Addresses[1], "eth0:1", "192.0.2.10", "255.255.255.0", "192.0.2.255");
        ASSERT_EQ(eth0.ipv6Addresses.size(), 2u);
        // Both IPv6 addresses carry the label "eth0", with no alias label, because they come from
        // the interface's own block.
        expectIPv6(eth0.ipv6Addresses[0], "eth0", "fe80::21a:4bff:fecc:ddee", 64, "Link");
        expectIPv6(eth0.ipv6Addresses[1], "eth0", "fd00::2", 64, "Global");

        // A refresh starts the address lists again.
        ASSERT_EQ(eth0.refresh(), 0);
        // The counts stay at 2 rather than growing to 4, because refresh empties the lists before
        // reading.
        EXPECT_EQ(eth0.ipv4Addresses.size(), 2u);
        EXPECT_EQ(eth0.ipv6Addresses.size(), 2u);

        // Built without a name, so the name comes from setIfLogicalName. That call only stores the
        // name, so refresh must follow before any values are read.
        ifconfigData loopback(runner);
        loopback.setIfLogicalName("lo");
        ASSERT_EQ(loopback.refresh(), 0);
        // The MTU of 65536 checks that the value is not held in a 16-bit field.
        EXPECT_EQ(loopback.macAddress, "Unavailable");
        EXPECT_EQ(loopback.mtu, 65536u);
        ASSERT_EQ(loopback.ipv4Addresses.size(), 1u);
        expectIPv4(loopback.ipv4Addresses[0], "lo", "127.0.0.1", "255.0.0.0", "");  // no broadcast
        ASSERT_EQ(loopback.ipv6Addresses.size(), 1u);
        expectIPv6(loopback.ipv6Addresses[0], "lo", "::1", 128, "Host");
    }
}

// Each case runs one refresh and checks its result and the state it leaves. The state starts as
// ethPortStateUnknown and stays so whenever no output is read.
TEST(IfconfigDataTest, StatesAndFailures)
{
    const struct {
        const char* what;
        std::string name;
        QDT::CommandResult result;
        int refreshed;
        EthPortStateEnum state;
    } cases[] = {
        {"down, current layout", "eth1",
         exited("eth1: flags=4098<BROADCAST,MULTICAST>  mtu 1500\n        ether 00:1a:4b:cc:dd:01\n"), 0,
         ethPortStateDisabled},
        {"down, older layout", "eth1",
         exited("eth1      Link encap:Ethernet  HWaddr 00:1a:4b:cc:dd:01\n"
                "          BROADCAST MULTICAST  MTU:1500  Metric:1\n"),
         0, ethPortStateDisabled},
        {"LOWER_UP is not UP", "eth1", exited("eth1: flags=4098<BROADCAST,LOWER_UP>  mtu 1500\n"), 0,
         ethPortStateDisabled},
        {"current layout without colons reads", "eth1",
         exited("eth1: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1500\n"
                "        RX packets 12  bytes 3456 (3.3 KiB)\n"),
         0, ethPortStateEnabled},
        {"a short packet line fails", "eth1",
         exited("eth1      Link encap:Ethernet  HWaddr 00:1a:4b:cc:dd:01\n"
                "          UP BROADCAST MULTICAST  MTU:1500  Metric:1\n"
                "          RX packets:12 errors:0\n"),
         1, ethPortStateEnabled},
        {"a packet line without numbers fails", "eth1",
         exited("eth1: flags=4163<UP>  mtu 1500\n        TX errors many  dropped 0 overruns 0\n"), 1,
         ethPortStateEnabled},
        {"unknown interface", "eth1", exited("", 1), 1, ethPortStateUnknown},
        {"timed out", "eth1", timedOut("eth1: flags=4163<UP>  mtu 1500\n"), 1, ethPortStateUnknown},
        {"name read as an option", "-a", exited("eth0: flags=4163<UP>  mtu 1500\n"), 1, ethPortStateUnknown},
    };
    // "LOWER_UP is not UP" expects Disabled, so UP must be matched as a whole flag and not as part
    // of LOWER_UP. "timed out" expects 1 and Unknown even though it has output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedCommandRunner script;
        script.script(Ifconfig + " " + c.name, c.result);
        // The bare listing answers with nothing, so any alias read finds no addresses and cannot
        // hide a case's result.
        script.script(Ifconfig, exited(""));
        // ArgumentRecorder passes each run on to script and keeps the argument vector, with the
        // program as its first element.
        ArgumentRecorder runner(script);
        ifconfigData data(c.name, runner);
        EXPECT_EQ(data.refresh(), c.refreshed);
        EXPECT_EQ(data.state, c.state);
        // A run may only be the bare listing, or the program plus a name not starting with "-".
        // For "-a" the name is never passed at all, and refresh returns 1.
        for (const std::vector<std::string>& vector : runner.vectors())
            EXPECT_TRUE(vector.size() == 1 || (vector.size() == 2 && vector[1] == c.name && c.name[0] != '-'));
    }
}

TEST(IfconfigDataTest, AliasesWithoutAddressAndRunsOfIfconfig)
{
    ScriptedCommandRunner script;
    // The named run answers with eth0's block only, so its aliases can come only from the bare
    // listing.
    script.script(Ifconfig + " eth0", exited(NewEth0));
    // An alias that shows no address gives none; the next alias still does.
    script.script(Ifconfig, exited(NewEth0 +
                                   "eth0:1: flags=4098<BROADCAST,MULTICAST>  mtu 1400\n"
                                   "        ether 00:1a:4b:cc:dd:ee  txqueuelen 1000  (Ethernet)\n\n"
                                   "eth0:2: flags=4163<UP,BROADCAST,RUNNING,MULTICAST>  mtu 1400\n"
                                   "        inet 192.0.2.12  netmask 255.255.255.0  broadcast 192.0.2.255\n\n"));
    ArgumentRecorder runner(script);
    ifconfigData data("eth0", runner);
    ASSERT_EQ(data.refresh(), 0);
    // Two addresses: eth0's own and eth0:2's. eth0:1 shows no inet line and adds none, but the
    // read still goes on to eth0:2.
    ASSERT_EQ(data.ipv4Addresses.size(), 2u);
    expectIPv4(data.ipv4Addresses[1], "eth0:2", "192.0.2.12", "255.255.255.0", "192.0.2.255");
    // Exactly two runs in this order: the named interface, then one bare listing. ifconfig is not
    // run again for each alias.
    const std::vector<std::vector<std::string>> expected = {{Ifconfig, "eth0"}, {Ifconfig}};
    EXPECT_EQ(runner.vectors(), expected);

    // ifconfig at /sbin only.
    ScriptedCommandRunner sbin;
    // Only "/sbin/ifconfig eth0" is scripted, and no bare listing is. Refresh still gives 0 with
    // the MTU read, so the program is found at /sbin when the Ifconfig path gives no answer.
    sbin.script("/sbin/ifconfig eth0", exited(NewEth0));
    ifconfigData there("eth0", sbin);
    EXPECT_EQ(there.refresh(), 0);
    EXPECT_EQ(there.mtu, 1400u);
}
