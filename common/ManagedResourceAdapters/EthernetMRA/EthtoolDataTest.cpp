// ethtool's reports read into ethtoolData and ethStats_st, the choice of
// ethtool, and the kernel's link messages.
#include <gtest/gtest.h>

#include <ctime>

#include "EthStats.h"
#include "EthernetCommandScript.h"
#include "EthernetPort.h"
#include "EthtoolData.h"
#include "KernelLinkMessage.h"

using namespace EthernetTesting;
using QDT::testing::ScriptedCommandRunner;

namespace {

// Advertised modes spread over three lines: the first follows the key, and the next two are
// continuations without a colon. The highest mode, 1000baseT/Full, makes maxAdvertisedSpeed
// 1000000000.
const std::string CopperModes = "10baseT/Half 10baseT/Full \n"
                                "\t                        100baseT/Half 100baseT/Full \n"
                                "\t                        1000baseT/Full \n";

// ethtool's settings report, as current versions print it.
std::string settingsText(const std::string& advertised, const std::string& speed, const std::string& port,
                         const std::string& supportsWakeOn = "pumbg", const std::string& wakeOn = "g",
                         const std::string& linkDetected = "yes")
{
    // The supported list reaches 10000baseT and the link partner's list reaches 100000baseT, yet
    // neither may raise maxAdvertisedSpeed, because only the "Advertised link modes" key counts.
    // The line under "Current message level" checks that other continuation lines are skipped.
    std::string text = "Settings for eth0:\n"
                       "\tSupported ports: [ TP ]\n"
                       "\tSupported link modes:   10baseT/Half 10baseT/Full \n"
                       "\t                        100baseT/Half 100baseT/Full \n"
                       "\t                        1000baseT/Full 10000baseT/Full \n"
                       "\tSupported pause frame use: No\n"
                       "\tSupports auto-negotiation: Yes\n"
                       "\tAdvertised link modes:  " + advertised + "\n" +
                       "\tAdvertised pause frame use: No\n"
                       "\tAdvertised auto-negotiation: Yes\n"
                       "\tLink partner advertised link modes:  100000baseT/Full\n"
                       "\tSpeed: " + speed + "\n" +
                       "\tDuplex: Full\n"
                       "\tPort: " + port + "\n" +
                       "\tPHYAD: 1\n"
                       "\tTransceiver: internal\n"
                       "\tAuto-negotiation: on\n"
                       "\tSupports Wake-on: " + supportsWakeOn + "\n" +
                       "\tWake-on: " + wakeOn + "\n" +
                       "\tCurrent message level: 0x00000007 (7)\n"
                       "\t\t\t       drv probe link\n";
    // An empty linkDetected drops the line, which is the case where refresh reads everything yet
    // answers 1.
    if (!linkDetected.empty())
        text += "\tLink detected: " + linkDetected + "\n";
    return text;
}

// What virtio-net reports on the development VM.
const std::string VirtioSettings = "Settings for eth0:\n"
                                   "\tSupported ports: [  ]\n"
                                   "\tSupported link modes:   Not reported\n"
                                   "\tSupported pause frame use: No\n"
                                   "\tSupports auto-negotiation: No\n"
                                   "\tSupported FEC modes: Not reported\n"
                                   "\tAdvertised link modes:  Not reported\n"
                                   "\tAdvertised pause frame use: No\n"
                                   "\tAdvertised auto-negotiation: No\n"
                                   "\tAdvertised FEC modes: Not reported\n"
                                   "\tSpeed: Unknown!\n"
                                   "\tDuplex: Unknown! (255)\n"
                                   "\tAuto-negotiation: off\n"
                                   "\tPort: Other\n"
                                   "\tPHYAD: 0\n"
                                   "\tTransceiver: internal\n"
                                   "\tLink detected: yes\n";

// The firmware and expansion-rom versions are empty. So driverVersion must come from the "version"
// key alone, and firmwareVersion ends up empty.
const std::string VirtioDriverReport = "driver: virtio_net\n"
                                       "version: 1.0.0\n"
                                       "firmware-version: \n"
                                       "expansion-rom-version: \n"
                                       "bus-info: 0000:00:03.0\n"
                                       "supports-statistics: yes\n";

}  // namespace

TEST(EthtoolDataTest, Settings)
{
    // One row per report, holding the expected refresh result and each field that refresh sets
    // from the settings.
    const struct {
        const char* what;
        std::string output;
        int refreshed;
        uint64_t maxAdvertisedSpeed, speed;
        EthPortTypeEnum portType;
        bool fullDuplex, autoNegotiation, supportsWakeOn, wakeOnEnabled;
        std::string linkDetected;
    } cases[] = {
        {"copper over three lines of modes", settingsText(CopperModes, "1000Mb/s", "Twisted Pair"), 0,
         1000000000, 1000000000, ethPortType1000BaseT, true, true, true, true, "yes"},
        {"fibre", settingsText("1000baseT/Full", "1000Mb/s", "FIBRE"), 0, 1000000000, 1000000000,
         ethPortType1000BaseSX, true, true, true, true, "yes"},
        {"gigabit on a medium neither twisted nor fibre", settingsText("1000baseT/Full", "1000Mb/s", "Other"), 0,
         1000000000, 1000000000, ethPortTypeUnknown, true, true, true, true, "yes"},
        {"100 Mb/s copper", settingsText("10baseT/Full 100baseT/Full", "100Mb/s", "Twisted Pair"), 0, 100000000,
         100000000, ethPortType100BaseT, true, true, true, true, "yes"},
        {"10 Mb/s", settingsText("10baseT/Half 10baseT/Full", "10Mb/s", "Twisted Pair"), 0, 10000000, 10000000,
         ethPortType10BaseT, true, true, true, true, "yes"},
        {"10 Gb/s fibre counts as 10GBase-T", settingsText("10000baseT/Full", "10000Mb/s", "FIBRE"), 0,
         10000000000, 10000000000, ethPortType10GBaseT, true, true, true, true, "yes"},
        {"speed unknown with a number", settingsText(CopperModes, "Unknown! (20000)", "Twisted Pair"), 0,
         1000000000, 20000000000, ethPortType1000BaseT, true, true, true, true, "yes"},
        {"speed unknown as 65535", settingsText(CopperModes, "Unknown! (65535)", "Twisted Pair"), 0, 1000000000,
         0, ethPortType1000BaseT, true, true, true, true, "yes"},
        {"speed 65535Mb/s", settingsText(CopperModes, "65535Mb/s", "Twisted Pair"), 0, 1000000000, 0,
         ethPortType1000BaseT, true, true, true, true, "yes"},
        {"wake-on disabled", settingsText(CopperModes, "1000Mb/s", "Twisted Pair", "d", "d"), 0, 1000000000,
         1000000000, ethPortType1000BaseT, true, true, false, false, "yes"},
        {"wake-on supported, not enabled", settingsText(CopperModes, "1000Mb/s", "Twisted Pair", "pumbg", "d"), 0,
         1000000000, 1000000000, ethPortType1000BaseT, true, true, true, false, "yes"},
        {"link down", settingsText(CopperModes, "Unknown!", "Twisted Pair", "g", "g", "no"), 0, 1000000000, 0,
         ethPortType1000BaseT, true, true, true, true, "no"},
        {"no link line: read, but failed", settingsText(CopperModes, "1000Mb/s", "Twisted Pair", "g", "g", ""), 1,
         1000000000, 1000000000, ethPortType1000BaseT, true, true, true, true, "Unavailable"},
        {"virtio-net", VirtioSettings, 0, 0, 0, ethPortTypeUnknown, false, false, false, false, "yes"},
        {"no output", "", 1, 0, 0, ethPortTypeUnknown, false, false, false, false, "Unavailable"},
    };
    // Each case gets a fresh runner and object, so nothing carries over from an earlier case, such
    // as a maxAdvertisedSpeed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedCommandRunner runner;
        // Version 6.1 is newer than 3.10, so getPath picks Ethtool and the two scripted commands
        // below are the ones run.
        scriptEthtoolVersion(runner, "6.1");
        runner.script(Ethtool + " eth0", exited(c.output));
        runner.script(Ethtool + " -i eth0", exited(VirtioDriverReport));
        ethtoolData data("eth0", runner);
        // Worked cases: "Unknown! (20000)" gives 20000 × 1000000 = 20000000000. 10000baseT over
        // FIBRE is classed by its speed as 10GBase-T. A gigabit "Other" port stays Unknown. For
        // virtio, "Not reported" and "Speed: Unknown!" leave both speeds at 0.
        EXPECT_EQ(data.refresh(), c.refreshed);
        EXPECT_EQ(data.maxAdvertisedSpeed, c.maxAdvertisedSpeed);
        EXPECT_EQ(data.speed, c.speed);
        EXPECT_EQ(data.portType, c.portType);
        EXPECT_EQ(data.fullDuplex, c.fullDuplex);
        EXPECT_EQ(data.autoNegotiation, c.autoNegotiation);
        EXPECT_EQ(data.supportsWakeOn, c.supportsWakeOn);
        EXPECT_EQ(data.wakeOnEnabled, c.wakeOnEnabled);
        // With no output at all, or with no link line, linkDetected keeps its initial
        // "Unavailable".
        EXPECT_EQ(data.linkDetected, c.linkDetected);
    }
}

// A port whose duplex the driver does not know reports none, not half duplex.
TEST(EthtoolDataTest, DuplexOnlyWhenTheDriverKnowsIt)
{
    const struct {
        const char* line;
        bool known, full;
    } cases[] = {
        {"\tDuplex: Full\n", true, true},
        {"\tDuplex: Half\n", true, false},
        {"\tDuplex: Unknown! (255)\n", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptedCommandRunner runner;
        scriptEthtoolVersion(runner, "6.1");
        // Each case puts its one line between the header and the link line; the empty case means
        // no Duplex line at all.
        runner.script(Ethtool + " eth0", exited(std::string("Settings for eth0:\n") + c.line + "\tLink detected: yes\n"));
        runner.script(Ethtool + " -i eth0", exited(VirtioDriverReport));
        ethtoolData data("eth0", runner);
        // Refresh succeeds in every case, since only the link line decides the result.
        EXPECT_EQ(data.refresh(), 0);
        EXPECT_EQ(data.duplexKnown, c.known);
        EXPECT_EQ(data.fullDuplex, c.full);
    }
    // On the port side, a fresh EthernetPort is expected to answer 1 for duplex, and 0 with the
    // value once setFullDuplex has been called.
    EthernetPort port;
    bool full = true;
    EXPECT_EQ(port.getFullDuplex(full), 1);
    port.setFullDuplex(false);
    EXPECT_EQ(port.getFullDuplex(full), 0);
    EXPECT_FALSE(full);
}

TEST(EthtoolDataTest, DriverReport)
{
    ScriptedCommandRunner runner;
    scriptEthtoolVersion(runner, "6.1");
    runner.script(Ethtool + " eth0", exited(VirtioSettings));
    runner.script(Ethtool + " -i eth0", exited(VirtioDriverReport));
    ethtoolData virtio("eth0", runner);
    // Refresh answers 0 because the settings carry "Link detected: yes"; the driver report only
    // fills the driver fields.
    EXPECT_EQ(virtio.refresh(), 0);
    EXPECT_EQ(virtio.driverName, "virtio_net");
    EXPECT_EQ(virtio.driverVersion, "1.0.0");  // not the empty expansion-rom-version
    EXPECT_EQ(virtio.firmwareVersion, "");

    // A firmware version of several words stands whole.
    runner.script(Ethtool + " -i eth0", exited("driver: tg3\nversion: 3.137\n"
                                               "firmware-version: 5719-v1.46 NCSI v1.5.18.0\n"
                                               "expansion-rom-version: 1.2\nbus-info: 0000:03:00.0\n"));
    // This uses the same runner with the -i answer scripted anew, so the version and settings
    // answers are reused and the tg3 report is the one read.
    ethtoolData tg3("eth0", runner);
    EXPECT_EQ(tg3.refresh(), 0);
    EXPECT_EQ(tg3.driverName, "tg3");
    EXPECT_EQ(tg3.driverVersion, "3.137");
    // The value after the key is kept whole, spaces included.
    EXPECT_EQ(tg3.firmwareVersion, "5719-v1.46 NCSI v1.5.18.0");
}

TEST(EthtoolDataTest, ChoiceOfEthtool)
{
    // The path getPath falls back to; a case that expects it shows that the system ethtool was not
    // chosen.
    const std::string Delivered = "/opt/qk/qk-qdt/bin/ethtool";
    const struct {
        const char* what;
        std::string at;  // where an ethtool answers
        QDT::CommandResult answer;
        std::string chosen;
    } cases[] = {
        {"3.10", Ethtool, exited("ethtool version 3.10\n"), Delivered},
        {"3.11", Ethtool, exited("ethtool version 3.11\n"), Ethtool},
        {"4.0", Ethtool, exited("ethtool version 4.0\n"), Ethtool},
        {"6.1 in /sbin only", "/sbin/ethtool", exited("ethtool version 6.1\n"), "/sbin/ethtool"},
        {"3.2", Ethtool, exited("ethtool version 3.2\n"), Delivered},
        {"no output", Ethtool, exited(""), Delivered},
        {"no version", Ethtool, exited("ethtool version\n"), Delivered},
        {"timed out", Ethtool, timedOut("ethtool version 6.1\n"), Delivered},
        {"no system ethtool", "/nowhere/ethtool", exited(""), Delivered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedCommandRunner runner;
        // Only one location is scripted per case. The others do not start, so getPath passes over
        // them, as in "6.1 in /sbin only".
        runner.script(c.at + " --version", c.answer);
        // Worked cases: "3.10" gives minor 10, which is not above 10, so Delivered is chosen;
        // "3.2" gives minor 2. "ethtool version" leaves no number, so major stays 0. A timed-out
        // 6.1 ends the search at once. "/nowhere/ethtool" is no system location, so nothing
        // starts.
        EXPECT_EQ(ethtoolData::getPath(runner), c.chosen);
    }
}

TEST(EthtoolDataTest, KernelLinkMessages)
{
    const std::string log = "[    2.100000] e1000e 0000:00:19.0 eth0: registered PHC clock\n"
                            "[    3.200000] e1000e 0000:00:19.0 eth0: NIC Link is Up 1000 Mbps Full Duplex\n"
                            "[    3.300000] 8021q: adding VLAN 0 to HW filter on device eth0\n"
                            "[    4.000000] igb 0000:01:00.0 eth10: NIC Link is Up 10 Mbps Full Duplex\n"
                            "[    4.100000] eth0.100: NIC Link is Down\n"
                            "[    4.200000] IPv6: ADDRCONF(NETDEV_CHANGE): eth10: link becomes ready\n"
                            "[    4.300000] veth1: Link is something else\n";
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {"eth0", "eth0: NIC Link is Up 1000 Mbps Full Duplex; eth0"},
        {"eth10", "eth10: NIC Link is Up 10 Mbps Full Duplex; eth10: link becomes ready"},
        {"eth0.100", "eth0.100: NIC Link is Down; eth0.100: NIC Link is Down"},
        {"eth1", ""},
        {"-eth0", ""},
    };
    ScriptedCommandRunner runner;
    runner.script(Dmesg, exited(log));
    // The same log serves every name. eth0's message must not pick up the lines of eth10 or
    // eth0.100. eth1 appears in no line and gets "", and "-eth0", a name read as an option, gets
    // "" too.
    for (const auto& c : cases)
        EXPECT_EQ(kernelLinkMessage(c.name, runner), c.message) << c.name;

    // A log read stopped at the time limit yields no message, even though the stopped command
    // returned the full log text.
    ScriptedCommandRunner stopped;
    stopped.script(Dmesg, timedOut(log));
    EXPECT_EQ(kernelLinkMessage("eth0", stopped), "");

    // The refresh fills linkMessage; one that cannot read the log still succeeds.
    scriptEthtoolVersion(runner, "6.1");
    runner.script(Ethtool + " eth0", exited(VirtioSettings));
    runner.script(Ethtool + " -i eth0", exited(VirtioDriverReport));
    ethtoolData data("eth0", runner);
    EXPECT_EQ(data.refresh(), 0);
    EXPECT_EQ(data.linkMessage, "eth0: NIC Link is Up 1000 Mbps Full Duplex; eth0");
    EXPECT_EQ(data.refresh(), 0);  // again: replaced, not appended
    EXPECT_EQ(data.linkMessage, "eth0: NIC Link is Up 1000 Mbps Full Duplex; eth0");
}

TEST(EthtoolDataTest, CommandsRunAndTheirFailures)
{
    ScriptedCommandRunner script;
    scriptEthtoolVersion(script, "6.1");
    // A name with a space is accepted and passed as one argument; only the settings command is
    // scripted for it.
    script.script(Ethtool + " eth0 x", exited(VirtioSettings));
    ArgumentRecorder runner(script);
    ethtoolData data("eth0 x", runner);
    EXPECT_EQ(data.refresh(), 1);  // no "-i" scripted: not started
    // Three calls: the version check, the settings, and then the unscripted -i, whose failure ends
    // refresh before the kernel log is read.
    const std::vector<std::vector<std::string>> expected = {
        {Ethtool, "--version"}, {Ethtool, "eth0 x"}, {Ethtool, "-i", "eth0 x"}};
    EXPECT_EQ(runner.vectors(), expected);

    // A name that reads as an option is never passed.
    ethtoolData option("-s", runner);
    EXPECT_EQ(option.refresh(), 1);
    // No call was added, so the name was turned away before even the version check.
    EXPECT_EQ(runner.vectors().size(), expected.size());

    ethStats_st stats;
    // readEthStats goes through the same recorder, and its last call must carry the whole name
    // after -S.
    readEthStats(stats, "eth0 x", runner);
    EXPECT_EQ(runner.vectors().back(), (std::vector<std::string>{Ethtool, "-S", "eth0 x"}));

    // A command stopped at the time limit counts as not started.
    ScriptedCommandRunner stopped;
    scriptEthtoolVersion(stopped, "6.1");
    stopped.script(Ethtool + " eth0", timedOut(VirtioSettings));
    ethtoolData late("eth0", stopped);
    EXPECT_EQ(late.refresh(), 1);
    EXPECT_EQ(late.linkDetected, "Unavailable");
    // Only two calls, the version check and the settings: the timed-out settings end refresh
    // before -i runs.
    EXPECT_EQ(stopped.calls().size(), 2u);
}

TEST(EthStatsTest, CountersByKeyAndWidth)
{
    ScriptedCommandRunner runner;
    scriptEthtoolVersion(runner, "6.1");
    // Counters under several keys and widths. tx_octets stands for the transmitted bytes, and
    // queue_0_tx_bytes is a per-queue counter to be ignored. 18446744073709551615 is the largest
    // 64-bit value, and tx_late_collisions appears twice.
    runner.script(Ethtool + " -S eth0", exited("NIC statistics:\n"
                                               "     rx_packets: 12\n"
                                               "     tx_octets: 1000\n"
                                               "     rx_bytes: 18446744073709551615\n"
                                               "     tx_ucast_packets: 7\n"
                                               "     rx_ucast_packets: 99999999999999999999999\n"
                                               "     rx_align_errors: 4294967295\n"
                                               "     rx_fcs_errors: 4294967296\n"
                                               "     tx_single_collisions: 1\n"
                                               "     tx_mult_collisions: 2\n"
                                               "     tx_deferred: -3\n"
                                               "     tx_late_collisions: 4\n"
                                               "     tx_excessive_collisions: 5\n"
                                               "     tx_mac_errors: 6\n"
                                               "     rx_mac_ctrl_rcvd: 8\n"
                                               "     queue_0_tx_bytes: 555\n"
                                               "     tx_late_collisions: 40\n"));
    ethStats_st stats;
    // A value set before the read, showing that a key with no number after it clears the counter
    // rather than keeping the old value.
    stats.txDeferred = 77;
    // The timestamp must fall between the clock readings taken before and after the read.
    const time_t before = std::time(nullptr);
    EXPECT_TRUE(readEthStats(stats, "eth0", runner));
    EXPECT_TRUE(stats.valid);
    EXPECT_EQ(stats.osDeviceName, "eth0");
    EXPECT_GE(stats.timestamp, before);
    EXPECT_LE(stats.timestamp, std::time(nullptr));
    EXPECT_EQ(stats.txBytes, 1000u);  // tx_octets; no queue's counter
    EXPECT_EQ(stats.rxBytes, UINT64_MAX);
    EXPECT_EQ(stats.txUnicastPackets, 7u);
    EXPECT_EQ(stats.rxUnicastPackets, UINT64_MAX);  // clamped
    // 4294967295 is the largest 32-bit value and is kept as it is.
    EXPECT_EQ(stats.rxAlignErrors, UINT32_MAX);
    EXPECT_EQ(stats.rxFcsErrors, UINT32_MAX);  // clamped, not wrapped to 0
    EXPECT_EQ(stats.txSingleCollisions, 1u);
    EXPECT_EQ(stats.txMultipleCollisions, 2u);
    EXPECT_FALSE(stats.txDeferred.has_value());  // no number after the key: not reported
    EXPECT_EQ(stats.txLateCollisions, 40u);  // the later line
    EXPECT_EQ(stats.txExcessiveCollisions, 5u);
    EXPECT_EQ(stats.txMacErrors, 6u);
    EXPECT_EQ(stats.rxMacControlFrames, 8u);

    // A counter the next listing leaves out is no longer reported.
    runner.script(Ethtool + " -S eth0", exited("NIC statistics:\n     rx_mac_ctrl_frames: 9\n     tx_bytes: 3\n"));
    // rx_mac_ctrl_frames fills the same field that rx_mac_ctrl_rcvd filled in the first listing.
    EXPECT_TRUE(readEthStats(stats, "eth0", runner));
    EXPECT_EQ(stats.rxMacControlFrames, 9u);
    EXPECT_EQ(stats.txBytes, 3u);
    EXPECT_FALSE(stats.txMacErrors.has_value());
    EXPECT_FALSE(stats.rxBytes.has_value());
}

// virtio-net lists only counters of its own: a complete reading that reports none.
TEST(EthStatsTest, ADriverWithoutTheKeysReportsNoCounter)
{
    ScriptedCommandRunner runner;
    scriptEthtoolVersion(runner, "6.1");
    runner.script(Ethtool + " -S eth0", exited("NIC statistics:\n"
                                               "     rx_drops: 0\n"
                                               "     rx_kicks: 93\n"
                                               "     tx_kicks: 455\n"
                                               "     rx0_drops: 0\n"
                                               "     tx0_tx_timeouts: 0\n"));
    ethStats_st stats;
    // The reading still succeeds, because lacking every known key is not a failure.
    EXPECT_TRUE(readEthStats(stats, "eth0", runner));
    // The 64-bit and the 32-bit counters are checked in separate lists, one list for each width.
    for (const auto* counter : {&stats.txBytes, &stats.rxBytes, &stats.txUnicastPackets, &stats.rxUnicastPackets})
        EXPECT_FALSE(counter->has_value());
    for (const auto* counter : {&stats.rxAlignErrors, &stats.rxFcsErrors, &stats.txSingleCollisions,
                                &stats.txMultipleCollisions, &stats.txDeferred, &stats.txLateCollisions,
                                &stats.txExcessiveCollisions, &stats.txMacErrors, &stats.rxMacControlFrames})
        EXPECT_FALSE(counter->has_value());
}

TEST(EthStatsTest, FailedReadsKeepTheCounters)
{
    // Each case fails in its own way: cut off at the time limit; a nonzero exit (95) with no
    // output; a name nothing was scripted for, so the command never starts; and a name read as an
    // option, which must never reach the command.
    const struct {
        const char* what;
        std::string name;
        QDT::CommandResult result;
    } cases[] = {
        {"timed out", "eth0", timedOut("     tx_bytes: 5\n")},
        {"no statistics for this driver", "eth0", exited("", 95)},
        {"not started", "eth1", exited("")},
        {"name read as an option", "-eth0", exited("     tx_bytes: 5\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedCommandRunner runner;
        scriptEthtoolVersion(runner, "6.1");
        runner.script(Ethtool + " -S eth0", c.result);
        runner.script(Ethtool + " -S -eth0", c.result);
        ethStats_st stats;
        // Values set in advance: a failed read must clear valid but keep txBytes at 11.
        stats.txBytes = 11;
        stats.valid = true;
        EXPECT_FALSE(readEthStats(stats, c.name, runner));
        EXPECT_FALSE(stats.valid);
        EXPECT_EQ(stats.txBytes, 11u);
        // The name is recorded even when the read fails.
        EXPECT_EQ(stats.osDeviceName, c.name);
        // No call may pass "-eth0" after -S, which covers the case with the option-like name.
        for (const std::string& call : runner.calls())
            EXPECT_EQ(call.find("-S -"), std::string::npos) << call;
    }
}
