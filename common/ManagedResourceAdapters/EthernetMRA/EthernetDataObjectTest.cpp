// The getter rules of the controller, port and VLAN data objects, and the
// refreshes of ports and VLANs over scripted commands.
#include <gtest/gtest.h>

#include "CapturedLog.h"
#include "EthernetAdapterDataObject.h"
#include "EthernetFixtureHost.h"
#include "EthernetPort.h"
#include "EthernetVLanDataObject.h"

using namespace EthernetTesting;

namespace {

// Placed in an output argument to show whether a getter left it untouched.
const std::string Kept = "kept";

// A text getter: its answer while the value is the default, and while it is "Unavailable".
template <typename Object> struct TextRule {
    const char* what;
    int (Object::*get)(std::string&) const;
    int (Object::*set)(const std::string&);
    // byDefault is the getter's answer on a fresh object, and whenUnavailable its answer after
    // "Unavailable" is set. An answer of 1 means the argument was left as it was.
    int byDefault;
    int whenUnavailable;
};

template <typename Object> void checkTextRules(const std::vector<TextRule<Object>>& rules)
{
    for (const auto& rule : rules) {
        SCOPED_TRACE(rule.what);
        // A fresh object for each rule, so each getter's starting value is seen before any setter
        // runs.
        Object object;
        std::string out = Kept;
        EXPECT_EQ((object.*rule.get)(out), rule.byDefault);
        if (rule.byDefault == 1) {
            EXPECT_EQ(out, Kept);
        }
        EXPECT_EQ((object.*rule.set)("Value"), 0);
        EXPECT_EQ((object.*rule.get)(out), 0);
        EXPECT_EQ(out, "Value");
        (object.*rule.set)("Unavailable");
        out = Kept;
        EXPECT_EQ((object.*rule.get)(out), rule.whenUnavailable);
        // A getter that answers 0 for "Unavailable" copies that text out; one that answers 1
        // leaves Kept in place.
        EXPECT_EQ(out, rule.whenUnavailable ? Kept : "Unavailable");
    }
}

// A 64-bit getter that answers 1 while its value is the not-set one.
template <typename Object> struct NumberRule {
    const char* what;
    int (Object::*get)(uint64_t&) const;
    int (Object::*set)(uint64_t);
    // The value the getter treats as unset. Setting it makes the getter answer 1 again, so unset
    // is a value and not a separate flag.
    uint64_t notSet;
};

template <typename Object> void checkNumberRules(const std::vector<NumberRule<Object>>& rules)
{
    for (const auto& rule : rules) {
        SCOPED_TRACE(rule.what);
        Object object;
        uint64_t out = 77;
        EXPECT_EQ((object.*rule.get)(out), 1);
        EXPECT_EQ(out, 77u);
        (object.*rule.set)(1500);
        EXPECT_EQ((object.*rule.get)(out), 0);
        EXPECT_EQ(out, 1500u);
        (object.*rule.set)(rule.notSet);
        EXPECT_EQ((object.*rule.get)(out), 1);
    }
}

}  // namespace

TEST(EthernetDataObjects, AdapterTextGetters)
{
    using A = EthernetAdapterDataObject;
    // Firmware and driver version answer 0 by default because they start empty, but 1 once set to
    // "Unavailable". The PCI string and part number answer 0 even for "Unavailable", since their
    // getters copy without that check.
    checkTextRules<A>({
        {"model", &A::getModel, &A::setModel, 1, 1},
        {"manufacturer", &A::getManufacturer, &A::setManufacturer, 1, 1},
        {"hardware version", &A::getHardwareVersion, &A::setHardwareVersion, 1, 1},
        {"firmware version", &A::getFirmwareVersion, &A::setFirmwareVersion, 0, 1},
        {"driver name", &A::getDriverName, &A::setDriverName, 1, 1},
        {"driver version", &A::getDriverVersion, &A::setDriverVersion, 0, 1},
        {"PCI key", &A::getPciStr, &A::setPciStr, 0, 0},
        {"part number", &A::getpartNumber, &A::setpartNumber, 0, 0},
    });
}

TEST(EthernetDataObjects, AdapterDefaultsAndLocation)
{
    CapturedLog log;
    // Only the logging constructor starts the controller number at 255, so that number is read
    // from logged; the other checks use the default-constructed plain.
    EthernetAdapterDataObject logged(log.logger), plain;
    uint32_t number = 0;
    EXPECT_EQ(logged.getControllerNumber(number), 0);
    EXPECT_EQ(number, 255u);
    QDT::operationalStatus status = QDT::OpStatusError;
    EXPECT_EQ(plain.getAdapterStatus(status), 0);
    EXPECT_EQ(status, QDT::OpStatusUnknown);
    std::string location;
    EXPECT_EQ(plain.getPhysLocStr(location), 0);
    EXPECT_EQ(location, "88-FF-FF-FF-FF-FF-FF-FF");
    unsigned ports = 9;
    plain.getNumberOfPorts(ports);
    EXPECT_EQ(ports, 0u);
    // The constructor's log line carries the class name appended to the log source.
    EXPECT_NE(log.text().find("EthernetAdapterDataObject"), std::string::npos);
    EXPECT_NE(log.text().find("cxtor()"), std::string::npos);
}

TEST(EthernetDataObjects, PortGetters)
{
    using P = EthernetPort;
    checkTextRules<P>({
        {"permanent address", &P::getPermanentAddress, &P::setPermanentAddress, 1, 1},
        {"PCI product", &P::getPortPciProductStr, &P::setPortPciProductStr, 0, 0},
        {"link message", &P::getPortLinkMessage, &P::setPortLinkMessage, 0, 0},
    });
    // For these port numbers, 0 is the unset value, so a speed or frame size of 0 reads as absent.
    checkNumberRules<P>({
        {"supported speed", &P::getPortSupportedSpeed, &P::setPortSupportedSpeed, 0},
        {"speed", &P::getPortSpeed, &P::setPortSpeed, 0},
        {"frame size", &P::getPortMaxFrameSize, &P::setPortMaxFrameSize, 0},
    });

    // A fresh port has no OS device name, statistics or gateway. Each getter answers 1 and leaves
    // its argument alone, as txBytes staying 5 shows.
    EthernetPort port;
    std::string name = Kept;
    EXPECT_EQ(port.getOsDeviceName(name), 1);
    EXPECT_EQ(name, Kept);
    ethStats_st stats;
    stats.txBytes = 5;
    EXPECT_EQ(port.getEthStats(stats), 1);
    EXPECT_EQ(stats.txBytes, 5u);
    route_t gateway;
    EXPECT_EQ(port.getDefaultGateway(gateway), 1);

    // The same address added twice is stored once. The first drop answers 0, and a second drop
    // answers 1 because the address is gone.
    port.addNetworkAddress("001A4BCCDDEE");
    port.addNetworkAddress("001A4BCCDDEE");
    EXPECT_EQ(port.networkAddresses.size(), 1u);
    EXPECT_EQ(port.dropNetworkAddress("001A4BCCDDEE"), 0);
    EXPECT_EQ(port.dropNetworkAddress("001A4BCCDDEE"), 1);
}

TEST(EthernetDataObjects, VLanGetters)
{
    using V = EthernetVLanDataObject;
    checkTextRules<V>({
        {"permanent address", &V::getPermanentAddress, &V::setPermanentAddress, 1, 1},
        {"VLAN name", &V::getVLanName, &V::setVLanName, 1, 1},
    });
    // The VLAN's unset frame size is its own MaxFrameSizeNotSet constant rather than 0.
    checkNumberRules<V>({{"frame size", &V::getMaxFrameSize, &V::setMaxFrameSize, V::MaxFrameSizeNotSet}});

    V vlan;
    uint16_t id = 7;
    // An unset VLAN id answers 1 and leaves the argument at 7.
    EXPECT_EQ(vlan.getVLanId(id), 1);
    EXPECT_EQ(id, 7);
    vlan.setVLanId(100);
    EXPECT_EQ(vlan.getVLanId(id), 0);
    EXPECT_EQ(id, 100);
    QDT::operationalStatus status = QDT::OpStatusError;
    EXPECT_EQ(vlan.getInterfaceStatus(status), 1);  // never refreshed
    EXPECT_EQ(status, QDT::OpStatusError);
    std::string name = Kept;
    EXPECT_EQ(vlan.getOsDeviceName(name), 1);
}

// Ports and VLANs refreshed through the installed runner.
class EthernetRefresh : public ::testing::Test {
protected:
    EthernetFixtureHost host;
    CapturedLog log;
};

// The refresh after the link is lost reports a change and degrades the status. A further refresh
// over the same script reports none, so the change is reported once.
TEST_F(EthernetRefresh, PortReportsALostLinkOnce)
{
    host.script({"eth0", {"192.0.2.10"}});
    EthernetPort port(log.logger);
    port.setOsDeviceName("eth0");
    port.refresh();
    QDT::operationalStatus status;
    port.getPortStatus(status);
    EXPECT_EQ(status, QDT::OpStatusOK);

    host.script({"eth0", {"192.0.2.10"}, true, "no"});
    EXPECT_TRUE(port.refresh());
    port.getPortStatus(status);
    EXPECT_EQ(status, QDT::OpStatusDegraded);
    EXPECT_FALSE(port.refresh());
}

// A port without a name runs no commands: refresh logs the reason and answers false.
TEST_F(EthernetRefresh, PortWithoutNameIsNotRefreshed)
{
    EthernetPort port(log.logger);
    EXPECT_FALSE(port.refresh());
    EXPECT_NE(log.text().find("Cannot refresh Ethernet port data because OSDevice name is (Unavailable)"),
              std::string::npos);
    EXPECT_TRUE(host.runner.calls().empty());
}

TEST_F(EthernetRefresh, PortAndVLanLoseTheAddressesTheInterfaceLost)
{
    host.script({"eth0", {"192.0.2.10"}, true, "yes", "00:1a:4b:cc:dd:ee", 1500, "e1000e", "3.2.6-k", "1.8-0",
                 {"fd00::2/64"}});
    host.script({"eth0.100", {"198.51.100.1"}});
    EthernetPort port(log.logger);
    port.setOsDeviceName("eth0");
    port.refresh();
    EthPortAddressOriginEnum origin;
    port.getAddressOrigin(origin);
    EXPECT_EQ(origin, ethAddressOriginStatic);
    EthernetVLanDataObject vlan(log.logger);
    vlan.setOsDeviceName("eth0.100");
    EXPECT_TRUE(vlan.refresh());  // unknown to up
    vlan.getAddressOrigin(origin);
    EXPECT_EQ(origin, ethAddressOriginStatic);

    // Both interfaces are scripted again with no addresses, the VLAN also with false. The port's
    // and VLAN's lists then empty and their origin falls back to unknown, while the VLAN's refresh
    // reports a change and leaves it degraded.
    host.script({"eth0", {}});
    host.script({"eth0.100", {}, false});
    port.refresh();
    EXPECT_TRUE(port.getIPv4Addresses().empty());
    EXPECT_TRUE(port.getIPv6Addresses().empty());
    port.getAddressOrigin(origin);
    EXPECT_EQ(origin, ethAddressOriginUnknown);

    EXPECT_TRUE(vlan.refresh());
    QDT::operationalStatus status;
    vlan.getInterfaceStatus(status);
    EXPECT_EQ(status, QDT::OpStatusDegraded);
    EXPECT_TRUE(vlan.getIPv4Addresses().empty());
    vlan.getAddressOrigin(origin);
    EXPECT_EQ(origin, ethAddressOriginUnknown);
}

// When ifconfig and ethtool both exit with status 1, the refresh still reports a change. The port
// keeps its enabled state and its address, but its status becomes degraded and the failure is
// logged.
TEST_F(EthernetRefresh, UnreadableInterfaceKeepsStateAndLosesStatus)
{
    host.script({"eth0", {"192.0.2.10"}});
    EthernetPort port(log.logger);
    port.setOsDeviceName("eth0");
    port.refresh();
    // Scripts these two command lines to exit with status 1 and no output.
    host.runner.script(Ifconfig + " eth0", exited("", 1));
    host.runner.script(Ethtool + " eth0", exited("", 1));
    EXPECT_TRUE(port.refresh());
    EthPortStateEnum state;
    port.getPortState(state);
    EXPECT_EQ(state, ethPortStateEnabled);
    QDT::operationalStatus status;
    port.getPortStatus(status);
    EXPECT_EQ(status, QDT::OpStatusDegraded);
    EXPECT_EQ(port.getIPv4Addresses().size(), 1u);  // a failed read is no empty list
    EXPECT_NE(log.text().find("Unable to parse ifconfig data for (eth0)"), std::string::npos);
}
