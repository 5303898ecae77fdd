// The enclosure record: decoding of sense-bus-parameters replies built on the
// simulated controller, and its update.
#include "OLEnclosure.h"

#include "OrbalSimPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qkbmic_sim::SimCommand;
using qkbmic_sim::SimFailure;
using qkbmic_sim::SimReply;

// Builds enclosure records from the simulated controller: box() edits the reply box 2 answers
// with, then asks the page for that box's record.
class OLEnclosureTest : public OrbalSimPage {
protected:
    // Box 2 with eight bays and the given changes.
    template <typename Build>
    const OL_enclosure* box(Build build)
    {
        SimReply& reply = ctl.addEnclosure(2);
        // Starts each box from a fresh 512-byte reply, so no field set by an earlier box() call
        // carries over.
        reply = SimReply(512);
        // Offset 266 is the drive-bay count that getDriveBays reads back; a zero count yields no
        // record.
        reply.u8(266, 8);
        // The caller's edits run after the base ones, so they can override the bay count.
        build(reply);
        return enclosure(2);
    }
};

// Every failing update leaves no record, and out-of-range box indexes are refused without sending
// a command.
TEST_F(OLEnclosureTest, UpdateNeedsAnAnswerWithDriveBays)
{
    EXPECT_EQ(box([](SimReply& r) { r.u8(266, 0); }), nullptr) << "no drive bays: no enclosure";
    EXPECT_EQ(enclosure(3), nullptr) << "a box that does not answer";
    // Injects first a failed completion status, then a request that does not get through, into box
    // 2's sense-bus-parameters command.
    ctl.fail(SimCommand::SenseBusParameters, 2, {SimFailure::Kind::Status, 4, 1});
    EXPECT_EQ(enclosure(2), nullptr) << "error status";
    ctl.fail(SimCommand::SenseBusParameters, 2, {SimFailure::Kind::Transport, 0, 1});
    EXPECT_EQ(enclosure(2), nullptr) << "request not through";
    EXPECT_EQ(page.enclosure_count(), 0u);

    // The command count stays the same across indexes 256 and -1, which shows neither reached the
    // controller.
    const unsigned asked = ctl.calls(SimCommand::SenseBusParameters);
    EXPECT_EQ(enclosure(256), nullptr);
    EXPECT_EQ(enclosure(-1), nullptr);
    EXPECT_EQ(ctl.calls(SimCommand::SenseBusParameters), asked) << "box indexes above 255 are not sent";

    const OL_enclosure* found = box([](SimReply&) {});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getEnclosureBoxNumber(), 2u);
    EXPECT_EQ(found->getDriveBays(), 8u);
}

// A failed update must leave what the last good one decoded, even though the new reply was read.
TEST_F(OLEnclosureTest, FailedUpdateKeepsTheOldReply)
{
    SimReply& reply = ctl.addEnclosure(2);
    // The reply is edited in place between the two updates, so the second update sees the changed
    // bytes.
    reply.u8(266, 12).text(268, "FIRST", 40, '\0');
    OL_enclosure record(&page, 2);
    ASSERT_EQ(record.update_all(fd, kLun, true, nullptr), 0);
    reply.u8(266, 0).text(268, "SECOND", 40, '\0');
    // No rescan, with the record itself as previous; the call count of 2 below shows the command
    // is still sent.
    EXPECT_EQ(record.update_all(fd, kLun, false, &record), -1);
    EXPECT_EQ(record.getSerialNumber(), "FIRST");
    EXPECT_EQ(record.getDriveBays(), 12u);
    EXPECT_EQ(ctl.calls(SimCommand::SenseBusParameters, 2), 2u) << "asked on every update";
}

// Each row sets the presence (109), failure (107), temperature (108) and fan (131) bytes, and
// gives the three statuses they should decode to.
TEST_F(OLEnclosureTest, FanPowerAndTemperature)
{
    // Temperature 0x01 reads warning and 0x02 critical, so 0x03 reading critical shows critical
    // winning; presence 0 reads as nothing detected even with every other byte at 0xFF.
    const struct {
        const char* name;
        uint8_t presence, failure, temperature, fan;
        EnclosureFanStatusTypeEnum fanStatus;
        EnclosurePowerSupplyStatusTypeEnum power;
        EnclosureTempSensorStatusTypeEnum temperatureStatus;
    } cases[] = {
        {"nothing present", 0x00, 0xFF, 0xFF, 0xFF, fanStatusNotDetected, powerSupplyStatusNonRedundant,
         tempSensorStatusNotDetected},
        {"all well", 0x0B, 0x00, 0x00, 0x00, fanStatusOK, powerSupplyStatusRedundant, tempSensorStatusOK},
        {"failed before degraded, critical before warning", 0x0B, 0x09, 0x03, 0x01, fanStatusFailed,
         powerSupplyStatusRedundantDegraded, tempSensorStatusCritical},
        {"temperature warning", 0x0B, 0x00, 0x01, 0x00, fanStatusOK, powerSupplyStatusRedundant,
         tempSensorStatusWarning},
        {"degraded fan, critical temperature", 0x0B, 0x00, 0x02, 0x01, fanStatusDegraded,
         powerSupplyStatusRedundant, tempSensorStatusCritical},
        {"power degradation of supplies that are not redundant", 0x03, 0x08, 0x00, 0x00, fanStatusOK,
         powerSupplyStatusNonRedundant, tempSensorStatusOK},
    };
    // Each row rebuilds box 2 from the base reply, and SCOPED_TRACE attaches the row's name to any
    // failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OL_enclosure* record =
            box([&](SimReply& r) { r.u8(109, c.presence).u8(107, c.failure).u8(108, c.temperature).u8(131, c.fan); });
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getFanStatus(), c.fanStatus);
        EXPECT_EQ(record->getPowerSupplyStatus(), c.power);
        EXPECT_EQ(record->getTempSensorStatus(), c.temperatureStatus);
    }
}

TEST_F(OLEnclosureTest, Texts)
{
    // Seven bytes with no terminator; the expected "AB123" shows the '-' and the space are
    // dropped.
    const char serial[] = {'A', 'B', '-', '1', '2', ' ', '3'};
    const OL_enclosure* record = box([&](SimReply& r) {
        // The model fills all 16 bytes with no zero after it, and the '9' at 36 lies just past the
        // 4-byte firmware field, so it must not show up in "1.25".
        r.text(8, "VENDOR", 8, '\0').text(16, "SIXTEEN-CHARS-XY", 16).text(32, "1.25", 4).u8(36, '9');
        r.bytes(268, serial, sizeof(serial)).text(214, "2E", 2).u8(105, 4);
    });
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getManufacturer(), "VENDOR");
    EXPECT_EQ(record->getModel(), "SIXTEEN-CHARS-XY");
    EXPECT_EQ(record->getFWVersion(), "1.25");
    EXPECT_EQ(record->getSerialNumber(), "AB123");
    EXPECT_EQ(record->getOLPorts(), std::vector<std::string>{"2E"});
    EXPECT_EQ(record->getBoxNumber(), 4u);

    // Byte 307 is the last of the 40-byte serial field at 268 (268 + 39); the firmware stops at
    // the zero at 33.
    record = box([](SimReply& r) { r.u8(32, '2').u8(33, 0).u8(34, '3').u8(35, '4').u8(214, '1').u8(307, 'Z'); });
    EXPECT_EQ(record->getFWVersion(), "2") << "a zero second byte";
    EXPECT_EQ(record->getOLPorts(), std::vector<std::string>{"1"});
    EXPECT_EQ(record->getSerialNumber(), "Z") << "the whole field, zero bytes skipped";
}

TEST_F(OLEnclosureTest, Paths)
{
    const OL_enclosure* record = box([](SimReply& r) {
        r.text(214, "1E", 2).u8(105, 3);
        // Bytes that describe two further paths: ports at 428 and 430, box numbers at 443 and 444.
        r.u8(423, 0x06).u8(424, 0x04).u8(425, 1).text(428, "2E", 2).text(430, "3E", 2).u8(443, 5).u8(444, 6);
    });
    ASSERT_NE(record, nullptr);
    const std::vector<OrbalPhysicalPath> paths = record->getPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].getPort(), "2E");
    EXPECT_EQ(paths[0].getBoxNumber(), 5u);
    EXPECT_EQ(paths[0].getStatus(), pathStatusActive);
    EXPECT_EQ(paths[1].getPort(), "3E");
    EXPECT_EQ(paths[1].getBoxNumber(), 6u);
    EXPECT_EQ(paths[1].getStatus(), pathStatusError);

    // With bytes 423 to 425 left at zero, only the enclosure's own port comes back, as not
    // configured, and the "9Z" at 426 is not read as a path.
    record = box([](SimReply& r) { r.text(214, "1E", 2).u8(105, 3).text(426, "9Z", 2); });
    const std::vector<OrbalPhysicalPath> own = record->getPaths();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].getPort(), "1E");
    EXPECT_EQ(own[0].getBoxNumber(), 3u);
    EXPECT_EQ(own[0].getStatus(), pathStatusNotConfigured);
}

// A copy carries the decoded serial and box number; initialize() clears them, and update_all then
// has no box to ask.
TEST_F(OLEnclosureTest, CopiesKeepTheHostAndInitializeForgetsAll)
{
    const OL_enclosure* stored = box([](SimReply& r) { r.text(268, "SER", 40, '\0'); });
    ASSERT_NE(stored, nullptr);
    OL_enclosure copy(*stored);
    EXPECT_EQ(copy.getSerialNumber(), "SER");
    EXPECT_EQ(copy.getEnclosureBoxNumber(), 2u);
    copy.initialize();
    EXPECT_EQ(copy.getEnclosureBoxNumber(), OL_enclosure::NoBoxIndex);
    EXPECT_EQ(copy.getSerialNumber(), "");
    EXPECT_EQ(copy.getDriveBays(), 0u);
    EXPECT_EQ(copy.update_all(fd, kLun, true, nullptr), -1) << "no box to ask";
}

}  // namespace
