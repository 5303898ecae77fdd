// The data page's update cycle and copies, on the simulated controller: what
// a rescan and a lighter update send (call counters), which statuses each
// step accepts, the counts that bound the logical-drive and enclosure loops,
// and copies that leave every record hosted by the page that holds it.
#include "OrbalControllerPrivateData.h"

#include "OrbalRecordBuilders.h"
#include "OrbalSimPage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qkbmic_sim {
// Declared in the simulator's namespace so gtest finds it by argument-dependent lookup and prints
// command names, not numbers, when two CallCounts maps differ.
void PrintTo(SimCommand command, std::ostream* out)
{
    *out << simCommandName(command);
}
}  // namespace qkbmic_sim

namespace {

using qkbmic_sim::kAnyIndex;
using qkbmic_sim::SimCommand;
using qkbmic_sim::SimFailure;
using qkbmic_sim::SimReply;

using CallCounts = std::map<SimCommand, unsigned>;

class OrbalPageUpdateTest : public OrbalSimPage {
protected:
    // Logical drive 0 on drives 0 and 1 with spare 3, logical drive 1 on
    // drive 2, drive 4 unused; enclosures at boxes 0 and 1; erase progress
    // reported.
    void buildController()
    {
        // Each drive answers with serial "SN<index>", giving each disk a distinct serial for
        // comparing pages.
        for (unsigned index : {0u, 1u, 2u, 3u, 4u})
            drive(index, [index](SimReply& r) { r.text(52, "SN" + std::to_string(index), 40, '\0'); });
        ctl.addLogicalDrive(0, {0, 1}, {3});
        ctl.addLogicalDrive(1, {2});
        ctl.addEnclosure(0).u8(266, 8);
        ctl.addEnclosure(1).u8(266, 8);
        // Byte 118 set to 0x02 turns on erase-progress reporting; EraseProgressNotReported clears
        // it to 0x00 to turn it off.
        ctl.identifyController.u8(118, 0x02);
    }

    int update(OrbalControllerPrivateData& target, bool rescan, const OrbalControllerPrivateData* previous)
    {
        // Sets the LUN bytes on the target page, then forwards rescan and the previous page to
        // update_controller.
        target.set_controller_lunaddrbytes(kLun);
        return target.update_controller(node().c_str(), fd, rescan, previous);
    }

    CallCounts callCounts() const
    {
        CallCounts counts;
        // Walks every command value from 0 to Unknown, so commands never sent appear with count 0.
        for (int c = 0; c <= static_cast<int>(SimCommand::Unknown); ++c)
            counts[static_cast<SimCommand>(c)] = ctl.calls(static_cast<SimCommand>(c));
        return counts;
    }

    // The commands sent since before, with how often.
    CallCounts sentSince(const CallCounts& before) const
    {
        CallCounts sent;
        for (const auto& entry : callCounts()) {
            const auto was = before.find(entry.first);
            // A command missing from before counts as 0, so sentSince({}) reports everything sent
            // so far.
            const unsigned earlier = was != before.end() ? was->second : 0;
            // Only changed commands enter the map, so a comparison with an expected map also fails
            // on any extra command.
            if (entry.second != earlier)
                sent[entry.first] = entry.second - earlier;
        }
        return sent;
    }

    static std::vector<std::string> diskSerials(const OrbalControllerPrivateData& source)
    {
        std::vector<OrbalPhysicalDisk> disks;
        source.get_physical_disks(disks);
        return serialsOf(disks);
    }
};

// ---------------------------------------------------------------------------
// What an update sends

TEST_F(OrbalPageUpdateTest, FirstUpdateSendsEveryCommandALaterOneOnlyWhatChangesOften)
{
    buildController();
    ASSERT_EQ(update(page, false, nullptr), 0) << "no previous page: a full read";
    CallCounts sent = sentSince({});
    for (SimCommand command : {SimCommand::PciInfo, SimCommand::IdentifyController, SimCommand::PostedWriteStatus,
                               SimCommand::SenseSubsystemInfo, SimCommand::ControllerParameters,
                               SimCommand::EraseProgress})
        EXPECT_EQ(sent[command], 1u) << qkbmic_sim::simCommandName(command);
    // The controller's own, and those that find the logical drives' nodes.
    EXPECT_GE(sent[SimCommand::Inquiry], 1u);
    // Two logical drives give two status and two configuration requests; five drives give five
    // identify and five statistics requests; two enclosures give two bus-parameter requests.
    EXPECT_EQ(sent[SimCommand::LogicalDriveStatus], 2u);
    EXPECT_EQ(sent[SimCommand::SenseConfiguration], 2u);
    EXPECT_GE(sent[SimCommand::IdentifyLogicalDrive], 2u);
    EXPECT_EQ(sent[SimCommand::IdentifyPhysicalDevice], 5u);
    EXPECT_EQ(sent[SimCommand::Statistics], 5u);
    EXPECT_EQ(sent[SimCommand::SenseBusParameters], 2u);
    EXPECT_EQ(page.logical_disk_count(), 2u);
    EXPECT_EQ(page.physical_disk_count(), 5u);
    EXPECT_EQ(page.enclosure_count(), 2u);

    // The controller's flip: the background page is a copy of the foreground
    // one, then refilled with the foreground page as previous.
    OrbalControllerPrivateData next(page);
    CallCounts before = callCounts();
    ASSERT_EQ(update(next, false, &page), 0);
    // A light update re-asks only these, with no controller identify, PCI, statistics, inquiry or
    // logical-drive identify, yet the serials, counts and controller identify data carry over from
    // the previous page.
    const CallCounts light = {
        {SimCommand::EraseProgress, 1},       {SimCommand::LogicalDriveStatus, 2},
        {SimCommand::SenseConfiguration, 2},  {SimCommand::IdentifyPhysicalDevice, 5},
        {SimCommand::SenseBusParameters, 2},
    };
    EXPECT_EQ(sentSince(before), light);
    EXPECT_EQ(diskSerials(next), diskSerials(page));
    EXPECT_EQ(next.logical_disk_count(), 2u);
    EXPECT_EQ(next.enclosure_count(), 2u);
    bmic_identify_controller_t copied, original;
    ASSERT_EQ(next.get_identify_controller_data(&copied), 0);
    ASSERT_EQ(page.get_identify_controller_data(&original), 0);
    EXPECT_EQ(0, std::memcmp(&copied, &original, sizeof(copied)));

    // A rescan sends everything again, but the PCI information only once.
    OrbalControllerPrivateData rescanned(next);
    before = callCounts();
    ASSERT_EQ(update(rescanned, true, &next), 0);
    sent = sentSince(before);
    // PCI information is not re-asked even on a rescan, yet getPCIInfo below still matches the
    // simulator's bus and board.
    EXPECT_EQ(sent.count(SimCommand::PciInfo), 0u);
    EXPECT_EQ(sent[SimCommand::IdentifyController], 1u);
    EXPECT_EQ(sent[SimCommand::Statistics], 5u);
    OrbalControllerPCIInfo pci;
    ASSERT_EQ(rescanned.getPCIInfo(pci), 0);
    EXPECT_EQ(pci.bus, ctl.pci.bus);
    EXPECT_EQ(pci.board_id, ctl.pci.boardId);
}

TEST_F(OrbalPageUpdateTest, StatusesEachStepAccepts)
{
    buildController();
    // Each case fails one command once and records the update's result: status 2 passes for
    // posted-write status, inquiry and erase progress but fails the controller identify, subsystem
    // and parameter steps; status 4 and transport failures fail every step listed except an
    // erase-progress transport failure.
    const struct {
        SimCommand command;
        SimFailure::Kind kind;
        uint32_t status;
        int result;
    } cases[] = {
        {SimCommand::PostedWriteStatus, SimFailure::Kind::Status, 2, 0},
        {SimCommand::Inquiry, SimFailure::Kind::Status, 2, 0},
        {SimCommand::EraseProgress, SimFailure::Kind::Status, 2, 0},
        {SimCommand::IdentifyController, SimFailure::Kind::Status, 2, -1},
        {SimCommand::SenseSubsystemInfo, SimFailure::Kind::Status, 2, -1},
        {SimCommand::ControllerParameters, SimFailure::Kind::Status, 2, -1},
        {SimCommand::PostedWriteStatus, SimFailure::Kind::Status, 4, -1},
        {SimCommand::Inquiry, SimFailure::Kind::Status, 4, -1},
        {SimCommand::EraseProgress, SimFailure::Kind::Status, 4, -1},
        {SimCommand::PciInfo, SimFailure::Kind::Transport, 0, -1},
        {SimCommand::IdentifyController, SimFailure::Kind::Transport, 0, -1},
        {SimCommand::ControllerParameters, SimFailure::Kind::Transport, 0, -1},
        // Erase progress that cannot be asked leaves every erase state at 0.
        {SimCommand::EraseProgress, SimFailure::Kind::Transport, 0, 0},
    };
    // Sets up reported erase progress, which gives drive 0 erase status 2 on any update that reads
    // it.
    ctl.eraseProgress.u32(0, 16).u32(4, 2064).u16(16, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(qkbmic_sim::simCommandName(c.command)) + " status " + std::to_string(c.status));
        // Failures are cleared first, so each case carries only its own.
        ctl.clearFailures();
        ctl.fail(c.command, kAnyIndex, {c.kind, c.status, 1});
        // A fresh page with no previous one, so each case is a full read.
        OrbalControllerPrivateData fresh;
        EXPECT_EQ(update(fresh, true, nullptr), c.result);
        if (c.result == 0) {
            EXPECT_EQ(fresh.physical_disk_count(), 5u);
            const bool eraseUnread = c.command == SimCommand::EraseProgress && c.kind == SimFailure::Kind::Transport;
            EXPECT_EQ(fresh.get_physical_drive_erase_status(0), eraseUnread ? 0u : 2u);
        }
    }
}

TEST_F(OrbalPageUpdateTest, FailedStepLeavesThePreviousPageWhole)
{
    buildController();
    ASSERT_EQ(update(page, true, nullptr), 0);
    const std::vector<std::string> serials = diskSerials(page);
    std::vector<OrbalLogicalDisk> logical;
    page.get_logical_disks(logical);

    for (SimCommand command : {SimCommand::IdentifyController, SimCommand::SenseSubsystemInfo,
                               SimCommand::ControllerParameters, SimCommand::EraseProgress}) {
        SCOPED_TRACE(qkbmic_sim::simCommandName(command));
        ctl.clearFailures();
        // Status 4 makes each of these steps fail, as StatusesEachStepAccepts shows.
        ctl.fail(command, kAnyIndex, {SimFailure::Kind::Status, 4, 1});
        // The failing update runs on a copy, as a background page; the foreground page must keep
        // its disks, logical drives and enclosures.
        OrbalControllerPrivateData background(page);
        EXPECT_EQ(update(background, true, &page), -1);
        EXPECT_EQ(diskSerials(page), serials);
        std::vector<OrbalLogicalDisk> logicalAfter;
        page.get_logical_disks(logicalAfter);
        EXPECT_EQ(serialsOf(logicalAfter), serialsOf(logical));
        EXPECT_EQ(page.enclosure_count(), 2u);
    }
}

// ---------------------------------------------------------------------------
// The loops' bounds

TEST_F(OrbalPageUpdateTest, LogicalDriveCount)
{
    for (unsigned number : {0u, 1u, 2u})
        ctl.addLogicalDrive(number, {number});

    // 255 at byte 0 sends to the 16-bit count at 154.
    ctl.identifyController.u8(0, 255).u16(154, 2);
    ASSERT_EQ(update(page, true, nullptr), 0);
    EXPECT_EQ(page.logical_disk_count(), 2u);
    // The loop stops at the announced count of 2, so logical drive 2 is never asked.
    EXPECT_EQ(ctl.calls(SimCommand::LogicalDriveStatus, 2), 0u);
    EXPECT_EQ(page.number_of_configured_logical_drives(), 2);

    // No configured drive: no logical-drive command at all.
    const CallCounts before = callCounts();
    ctl.identifyController.u8(0, 0);
    OrbalControllerPrivateData none;
    ASSERT_EQ(update(none, true, nullptr), 0);
    const CallCounts sent = sentSince(before);
    for (SimCommand command : {SimCommand::LogicalDriveStatus, SimCommand::SenseConfiguration,
                               SimCommand::IdentifyLogicalDrive, SimCommand::MirrorPairsAndParityGroups})
        EXPECT_EQ(sent.count(command), 0u) << qkbmic_sim::simCommandName(command);
    EXPECT_EQ(none.logical_disk_count(), 0u);

    // More announced than the controller has: every number up to 1023 is
    // tried once, none beyond.
    ctl.identifyController.u8(0, 5);
    OrbalControllerPrivateData fewerThanAnnounced;
    const unsigned asked = ctl.calls(SimCommand::LogicalDriveStatus);
    ASSERT_EQ(update(fewerThanAnnounced, true, nullptr), 0);
    EXPECT_EQ(fewerThanAnnounced.logical_disk_count(), 3u);
    // 1024 status requests: one for each number from 0 to 1023.
    EXPECT_EQ(ctl.calls(SimCommand::LogicalDriveStatus) - asked, 1024u);
    EXPECT_EQ(ctl.calls(SimCommand::LogicalDriveStatus, 1023), 1u);
    EXPECT_EQ(ctl.calls(SimCommand::LogicalDriveStatus, 1024), 0u);
}

TEST_F(OrbalPageUpdateTest, EnclosuresAskedUntilTheAnnouncedHaveAnswered)
{
    for (unsigned box : {0u, 2u, 5u})
        ctl.addEnclosure(box).u8(266, 12);
    // Adding three enclosures set the announced count at byte 160 to 3.
    ASSERT_EQ(ctl.identifyController.at(160), 3u);
    ASSERT_EQ(update(page, true, nullptr), 0);
    // Boxes 0 to 5 are each asked once and none after: the search stops once box 5, the third to
    // answer, has answered.
    for (uint32_t box = 0; box < 16; ++box)
        EXPECT_EQ(ctl.calls(SimCommand::SenseBusParameters, box), box <= 5 ? 1u : 0u) << "box " << box;
    std::vector<OrbalEnclosure> enclosures;
    page.get_enclosures(enclosures);
    EXPECT_EQ(boxesOf(enclosures), (std::vector<unsigned int>{0, 2, 5}));

    // Without a rescan only the known boxes are asked; one that stops
    // answering is dropped.
    ctl.enclosures.erase(2);
    OrbalControllerPrivateData next(page);
    const CallCounts before = callCounts();
    ASSERT_EQ(update(next, false, &page), 0);
    // Three boxes are asked, 0, 2 and 5 from the previous page; box 2 no longer answers and is
    // left out.
    EXPECT_EQ(sentSince(before)[SimCommand::SenseBusParameters], 3u);
    next.get_enclosures(enclosures);
    EXPECT_EQ(boxesOf(enclosures), (std::vector<unsigned int>{0, 5}));
}

TEST_F(OrbalPageUpdateTest, EraseProgressNotReported)
{
    drive(0, [](SimReply& r) { r.u16(1222, 0x18); });
    ctl.addLogicalDrive(0, {0});
    ctl.eraseProgress.u32(0, 16).u32(4, 2064).u16(16, 2).u16(2064, 2);
    ctl.identifyController.u8(118, 0x02);
    ASSERT_EQ(update(page, true, nullptr), 0);
    // Erase status 2 comes from the erase-progress reply set above.
    EXPECT_EQ(page.get_physical_drive_erase_status(0), 2u);

    // The controller stops reporting erase progress: nothing is asked and
    // the states of the previous page are not kept.
    ctl.identifyController.u8(118, 0x00);
    OrbalControllerPrivateData next(page);
    const unsigned asked = ctl.calls(SimCommand::EraseProgress);
    ASSERT_EQ(update(next, true, &page), 0);
    EXPECT_EQ(ctl.calls(SimCommand::EraseProgress), asked);
    EXPECT_EQ(next.get_physical_drive_erase_status(0), 0u);
    EXPECT_EQ(next.get_logical_drive_erase_status(0), 0u);
    std::vector<OrbalPhysicalDisk> disks;
    next.get_physical_disks(disks);
    ASSERT_EQ(disks.size(), 1u);
    // With no erase state, drive 0's status reads OK.
    EXPECT_EQ(disks[0].getStatus(), diskStatusOK);
}

TEST_F(OrbalPageUpdateTest, WithoutRescanOnlyWhatThePreviousPageKnowsIsAsked)
{
    // Drives answer with empty replies; only their presence matters here.
    for (unsigned index : {0u, 1u, 2u})
        drive(index, [](SimReply&) {});
    ctl.addLogicalDrive(0, {0, 1});
    ctl.addEnclosure(0).u8(266, 8);
    ASSERT_EQ(update(page, true, nullptr), 0);

    // New on the controller since: logical drive 1 on new drive 5, box 1.
    drive(5, [](SimReply&) {});
    ctl.addLogicalDrive(1, {5});
    ctl.addEnclosure(1).u8(266, 8);
    OrbalControllerPrivateData next(page);
    ASSERT_EQ(update(next, false, &page), 0);
    // Logical drive 1, drive 5 and box 1 are not asked, so the counts stay those of the previous
    // page: 1, 3 and 1.
    EXPECT_EQ(ctl.calls(SimCommand::LogicalDriveStatus, 1), 0u);
    EXPECT_EQ(ctl.calls(SimCommand::IdentifyPhysicalDevice, 5), 0u);
    EXPECT_EQ(ctl.calls(SimCommand::SenseBusParameters, 1), 0u);
    EXPECT_EQ(next.logical_disk_count(), 1u);
    EXPECT_EQ(next.physical_disk_count(), 3u);
    EXPECT_EQ(next.enclosure_count(), 1u);

    // They come with the next rescan.
    OrbalControllerPrivateData rescanned(next);
    ASSERT_EQ(update(rescanned, true, &next), 0);
    EXPECT_EQ(rescanned.logical_disk_count(), 2u);
    // Four disks: 0, 1 and 2, plus the new drive 5.
    EXPECT_EQ(rescanned.physical_disk_count(), 4u);
    EXPECT_EQ(rescanned.enclosure_count(), 2u);
}

TEST_F(OrbalPageUpdateTest, DriveFlagsOfAFullRead)
{
    for (unsigned index : {0u, 1u, 2u, 3u})
        drive(index, [](SimReply&) {});
    qkbmic_sim::SimLogicalDrive& logical = ctl.addLogicalDrive(0, {0, 1}, {3});
    // Spare 3 is active; drive 1 is being rebuilt.
    logical.status.u16(1008, 0).setBit(827, 3).u8(0, 5).u8(987, 1);
    ASSERT_EQ(update(page, true, nullptr), 0);
    OL_physical_disk record;
    ASSERT_EQ(page.get_OL_physical_disk(3, &record), 0);
    EXPECT_TRUE(record.getIsActiveSpare());
    // The active spare also reads as hot-swappable.
    EXPECT_TRUE(record.getIsHotSwappable());
    ASSERT_EQ(page.get_OL_physical_disk(1, &record), 0);
    EXPECT_FALSE(record.getIsActiveSpare());
    EXPECT_TRUE(record.getRebuilding());
    ASSERT_EQ(page.get_OL_physical_disk(0, &record), 0);
    EXPECT_FALSE(record.getRebuilding());
    // Drive 9 has no record on this page, so -1.
    EXPECT_EQ(page.get_OL_physical_disk(9, &record), -1);

    // The flags carry over to an update without rescan.
    OrbalControllerPrivateData next(page);
    ASSERT_EQ(update(next, false, &page), 0);
    ASSERT_EQ(next.get_OL_physical_disk(3, &record), 0);
    EXPECT_TRUE(record.getIsActiveSpare());
}

// ---------------------------------------------------------------------------
// Copies

TEST_F(OrbalPageUpdateTest, AssignmentLeavesExactlyTheSourcesRecords)
{
    buildController();
    // A third box, so the assignment below must drop enclosures, not only replace them.
    ctl.addEnclosure(2).u8(266, 8);
    ASSERT_EQ(update(page, true, nullptr), 0);
    ASSERT_EQ(page.enclosure_count(), 3u);

    OrbalControllerPrivateData fewer;
    // A page holding only box 1, filled straight from one enclosure record without a controller
    // update, so it has no identify or PCI data.
    OL_enclosure box(&fewer, 1);
    ASSERT_EQ(box.update_all(fd, kLun, true, nullptr), 0);
    fewer.put_OL_enclosure(1, box);
    // Assignment replaces every part of the page: only box 1 remains, there are no disks or
    // logical drives, and identify and PCI reads fail as they do on the source.
    page = fewer;
    std::vector<OrbalEnclosure> enclosures;
    page.get_enclosures(enclosures);
    EXPECT_EQ(boxesOf(enclosures), std::vector<unsigned int>{1});
    EXPECT_EQ(page.physical_disk_count(), 0u);
    EXPECT_EQ(page.logical_disk_count(), 0u);
    bmic_identify_controller_t identify;
    EXPECT_EQ(page.get_identify_controller_data(&identify), -1) << "the source holds none";
    OrbalControllerPCIInfo pci;
    EXPECT_EQ(page.getPCIInfo(pci), -1);

    // Self-assignment leaves the page as it was.
    page = page;
    EXPECT_EQ(page.enclosure_count(), 1u);
}

TEST_F(OrbalPageUpdateTest, CopiedRecordsAreHostedByTheirNewPage)
{
    buildController();
    // Logical drive 1 starts at block 0 with 1000 blocks on drive 2, whose 5000 total blocks then
    // leave 4000 remaining.
    ctl.logicalDrives[1].configuration.u32(66, 0).u32(78, 1000);
    ctl.physicalDrives[2].identify.u32(4, 5000);
    // Held through unique_ptr so reset() frees the source while both copies live on.
    auto source = std::make_unique<OrbalControllerPrivateData>();
    ASSERT_EQ(update(*source, true, nullptr), 0);

    OrbalControllerPrivateData copied(*source);
    OrbalControllerPrivateData assigned;
    assigned = *source;
    source.reset();  // a record still hosted by the source would read freed memory

    for (OrbalControllerPrivateData* target : {&copied, &assigned}) {
        std::vector<OrbalPhysicalDisk> disks;
        target->get_physical_disks(disks);
        ASSERT_EQ(disks.size(), 5u);
        EXPECT_EQ(disks[2].getRemainingBlocks(), 4000u) << "blocks 0 to 999 used by logical drive 1";
        std::vector<OrbalLogicalDisk> logical;
        target->get_logical_disks(logical);
        ASSERT_EQ(logical.size(), 2u);
        // Logical drive 1 is the only one on array {2}, so it is deletable.
        EXPECT_TRUE(logical[1].getDeleteable());
        OL_logical_disk record;
        ASSERT_EQ(target->get_OL_logical_disk(1, &record), 0);
        EXPECT_TRUE(record.getDeleteable()) << "a record copied out is hosted by the page";
    }

    // A record a page reads is its own page's: a logical drive added to the
    // copy alone takes blocks of drive 2 in the copy only.
    OL_logical_disk more(&copied, 0);
    // Bit 2 at byte 98 puts drive 2 under logical drive 0, from block 2000 for 1000 blocks, so
    // drive 2 is used up to block 2999, and 5000 - 3000 leaves 2000.
    ctl.logicalDrives[0].configuration.setBit(98, 2).u32(66, 2000).u32(78, 1000);
    ASSERT_EQ(more.update_all(node().c_str(), fd, kLun, true, nullptr), 0);
    copied.put_OL_logical_disk(0, more);
    std::vector<OrbalPhysicalDisk> disks;
    copied.get_physical_disks(disks);
    EXPECT_EQ(disks[2].getRemainingBlocks(), 2000u);
    disks.clear();
    assigned.get_physical_disks(disks);
    // The assigned page never saw that record and still reports 4000.
    EXPECT_EQ(disks[2].getRemainingBlocks(), 4000u);
}

}  // namespace
