/*
 * Checks FcHbaPort against its header's defaults, against HBA API records loaded through
 * loadAttributes and loadStatistics, and against loadEmulated. Each test builds its port on the
 * fixture's captured logger. The text tables are checked code by code, including codes missing
 * from them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "CapturedLog.h"
#include "FcHbaPort.h"

namespace {

// Each test gets its own CapturedLog, whose logger the ports write to and whose text() the first
// test searches.
class FcHbaPortTest : public ::testing::Test {
protected:
    CapturedLog log;
};

TEST_F(FcHbaPortTest, AFreshPortKnowsNothing)
{
    FcHbaPort port(log.logger);
    EXPECT_EQ(port.getPortType(), 1u);
    EXPECT_EQ(port.getPortState(), 1u);
    EXPECT_EQ(port.getSymbolicName(), "Undefined");
    EXPECT_EQ(port.getOSDeviceName(), "Undefined");
    // Zero-initialized WWN bytes still format as eight colon-separated pairs.
    EXPECT_EQ(port.portWWNtoString(), "00:00:00:00:00:00:00:00");
    EXPECT_EQ(port.getTxFrames(), 0);
    EXPECT_EQ(port.getInvalidCRCCount(), 0);
    // The log source the constructor appends shows up in the captured text.
    EXPECT_NE(log.text().find(":FcHbaPort"), std::string::npos);
}

TEST_F(FcHbaPortTest, AttributesAndWwnTexts)
{
    HBA_PORTATTRIBUTES attributes{};
    const uint8_t wwn[8] = {0x21, 0x00, 0x00, 0xE0, 0x8B, 0x12, 0x34, 0x56};
    std::memcpy(attributes.PortWWN.wwn, wwn, 8);
    std::memset(attributes.FabricName.wwn, 0xAB, 8);
    attributes.PortFcId = 0x010200;
    attributes.PortType = 21;
    attributes.PortState = 6;
    // 0xB is 0x1 | 0x2 | 0x8; the 4 Gbit bit is the fastest of the three, hence "4 GB" in the
    // check below.
    attributes.PortSupportedSpeed = 0xB;
    attributes.PortSpeed = 0x8;
    attributes.PortMaxFrameSize = 2048;
    attributes.PortActiveFc4Types.bits[2] = 1;
    // With no terminator, the whole field must come back: 256 characters.
    std::memset(attributes.PortSymbolicName, 'x', sizeof attributes.PortSymbolicName);  // not terminated
    std::strcpy(attributes.OSDeviceName, "/sys/class/scsi_host/host3");

    FcHbaPort port(log.logger);
    port.loadAttributes(attributes, 3);
    EXPECT_EQ(port.portWWNtoString(), "21:00:00:E0:8B:12:34:56");
    EXPECT_EQ(port.fabricNametoString(), "AB:AB:AB:AB:AB:AB:AB:AB");
    EXPECT_EQ(port.getPortFcID(), 0x010200u);
    EXPECT_EQ(port.getPortTypeStr(), "Point to Point");
    EXPECT_EQ(port.getPortStateStr(), "Link Down");
    EXPECT_EQ(port.FcHbaPortSpeedToStr(FcHbaPortSpeedEnum(port.getPortSupportedSpeed())), "4 GB");
    EXPECT_EQ(port.getPortMaxFrameSize(), 2048u);
    EXPECT_EQ(port.getPortNumber(), 3);
    EXPECT_EQ(port.getActiveFc4Types()[2], 1);
    EXPECT_EQ(port.getSymbolicName(), std::string(256, 'x'));
    EXPECT_EQ(port.getOSDeviceName(), "/sys/class/scsi_host/host3");

    // Copies are whole ports.
    FcHbaPort copy = port;
    EXPECT_EQ(copy.portWWNtoString(), port.portWWNtoString());
    EXPECT_EQ(copy.getPortNumber(), 3);
}

TEST_F(FcHbaPortTest, TypeStateAndSpeedTexts)
{
    FcHbaPort port(log.logger);
    // 4 and 99 are absent from the table and 1 is listed as Unknown, so all three read "Unknown".
    const std::pair<uint32_t, const char*> types[] = {
        {1, "Unknown"},     {2, "Other"},        {3, "Not Present"},  {4, "Unknown"},
        {5, "Fabric"},      {6, "Public Loop"},  {7, "FL Port"},      {8, "Fabric Port"},
        {9, "Fabric expansion port"}, {10, "Generic Fabric Port"}, {20, "Private Loop"},
        {21, "Point to Point"}, {99, "Unknown"}};
    // 0 and 9 are not listed, so they read "Unknown" like the listed 1.
    const std::pair<uint32_t, const char*> states[] = {
        {0, "Unknown"}, {1, "Unknown"},  {2, "Online"}, {3, "Offline"}, {4, "Bypassed"},
        {5, "Diagnostics Mode"}, {6, "Link Down"}, {7, "Error"}, {8, "Loopback"}, {9, "Unknown"}};
    // One record is reused; each load overwrites every field, so only the changed type or state
    // matters.
    HBA_PORTATTRIBUTES attributes{};
    for (const auto& [type, text] : types) {
        attributes.PortType = type;
        port.loadAttributes(attributes, 0);
        EXPECT_EQ(port.getPortTypeStr(), text) << type;
    }
    for (const auto& [state, text] : states) {
        attributes.PortState = state;
        port.loadAttributes(attributes, 0);
        EXPECT_EQ(port.getPortStateStr(), text) << state;
    }
    // 0x14 sets the 8 and 10 Gbit bits and reads "10 GB" because 10 Gbit is tried first; 0x8000 |
    // 0x20 shows Not Negotiated winning over a real speed.
    const std::pair<uint32_t, const char*> speeds[] = {
        {0x1, "1 GB"},  {0x2, "2 GB"},  {0x8, "4 GB"},  {0x10, "8 GB"},  {0x4, "10 GB"}, {0x20, "16 GB"},
        {0x1 | 0x2 | 0x8, "4 GB"}, {0x8000 | 0x20, "Not Negotiated"}, {0x8000, "Not Negotiated"},
        {0x14, "10 GB"}, {0x40, "32 GB"}, {0x1000, "64 GB"}, {0x2000, "128 GB"}, {0x3060, "128 GB"},
        {0, "Unknown"}, {0x80, "Unknown"}};
    for (const auto& [bits, text] : speeds)
        EXPECT_EQ(port.FcHbaPortSpeedToStr(FcHbaPortSpeedEnum(bits)), text) << bits;
}

TEST_F(FcHbaPortTest, AnAllOnesCounterKeepsItsValue)
{
    HBA_PORTSTATISTICS statistics{};
    statistics.TxFrames = 10;
    // -1 on the first load leaves the fresh port's 0.
    statistics.LIPCount = -1;
    statistics.InvalidCRCCount = 7;
    FcHbaPort port(log.logger);
    port.loadStatistics(statistics);
    EXPECT_EQ(port.getTxFrames(), 10);
    EXPECT_EQ(port.getLIPCount(), 0);
    EXPECT_EQ(port.getInvalidCRCCount(), 7);

    // A real value, then -1 again: LIPCount stays at 4 while TxFrames moves to 11 in the same
    // load.
    statistics.LIPCount = 4;
    port.loadStatistics(statistics);
    statistics.LIPCount = -1;
    statistics.TxFrames = 11;
    port.loadStatistics(statistics);
    EXPECT_EQ(port.getLIPCount(), 4);
    EXPECT_EQ(port.getTxFrames(), 11);
}

TEST_F(FcHbaPortTest, EmulatedPort)
{
    FcHbaPort port(log.logger);
    port.loadEmulated(2);
    EXPECT_EQ(port.portWWNtoString(), "FA:FA:FA:FA:FA:FA:FA:FA");
    EXPECT_EQ(port.fabricNametoString(), "FB:FB:FB:FB:FB:FB:FB:FB");
    EXPECT_EQ(port.getPortFcID(), 99u);
    EXPECT_EQ(port.getPortTypeStr(), "Fabric");
    EXPECT_EQ(port.getPortStateStr(), "Online");
    EXPECT_EQ(port.getSymbolicName(), "ACME FC Port");
    EXPECT_EQ(port.getOSDeviceName(), "ACME OS Device");
    // Emulated speed 4 is the 10 Gbit bit, not the 4 Gbit bit, so its text is "10 GB".
    EXPECT_EQ(port.FcHbaPortSpeedToStr(FcHbaPortSpeedEnum(port.getPortSpeed())), "10 GB");
    EXPECT_EQ(port.getPortSupportedSpeed(), 4u);
    EXPECT_EQ(port.getPortMaxFrameSize(), 1024u);
    EXPECT_EQ(port.getPortNumber(), 2);
    // Listed in Counter enum order, so slot i must hold i + 1, as loadEmulated writes it.
    const int64_t counters[] = {port.getSecondsSinceLastReset(), port.getTxFrames(), port.getTxWords(),
                                port.getRxFrames(), port.getRxWords(), port.getLIPCount(), port.getNOSCount(),
                                port.getErrorFrames(), port.getDumpedFrames(), port.getLinkFailureCount(),
                                port.getLossOfSyncCount(), port.getLossOfSignalCount(),
                                port.getPrimitiveSeqProtocolErrCount(), port.getInvalidTxWordCount(),
                                port.getInvalidCRCCount()};
    // 15 is the number of counters, CounterCount.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(counters[i], i + 1);
}

}  // namespace
