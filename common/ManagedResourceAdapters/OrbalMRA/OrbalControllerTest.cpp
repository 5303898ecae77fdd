// The controller object on the simulated controller: counters and snapshots,
// failed updates that change nothing and keep no descriptor, updates that
// publish their data before they count, updates of one controller that never
// overlap, and locate-LED requests.
#include "OrbalController.h"

#include "OrbalMonitorTesting.h"
#include "OrbalRecordBuilders.h"
#include "OrbalSimController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <dirent.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using qkbmic_sim::SimCommand;
using qkbmic_sim::SimFailure;
using qkbmic_sim::SimReply;

// Adds helpers for building the simulated controller and reading it back to OrbalSimController,
// whose ctl, controller, sim, update() and current() every test here uses.
class OrbalControllerTest : public OrbalSimController {
protected:
    // Logical drive 0 on drives 0 and 1 with spare 2; an enclosure at box 0.
    void buildController()
    {
        // Each drive gets its own serial text, "SN" plus its index in a 40-byte field padded with
        // '\0', so drives 0, 1 and 2 can be told apart.
        for (unsigned index : {0u, 1u, 2u}) {
            ctl.addPhysicalDrive(index).identify.u8(103, 0x01).text(52, "SN" + std::to_string(index), 40, '\0');
        }
        // Drives 0 and 1 carry the data and drive 2 is the spare, which is why PZTArrayToPhysicals
        // and the logical-drive blink later list 0, 1 and 2.
        ctl.addLogicalDrive(0, {0, 1}, {2});
        ctl.addEnclosure(0).u8(266, 8);
    }

    // The four counts come in a fixed order: disk vector, controller data, possible significant
    // change, PZT array vector. One vector comparison therefore checks all of them, e.g. {3, 3, 1,
    // 0} after three updates of which one was a rescan.
    std::vector<unsigned int> counts() const
    {
        return {controller.getDiskVectorCount(), controller.getControllerDataCount(),
                controller.getPossibleSignificantDiskVectorChangeCount(), controller.getPZTArrayVectorCount()};
    }

    // Counts the entries of /proc/self/fd, which include "." and ".." and the descriptor of the
    // open directory itself. Only the difference between two calls is used, so these constant
    // extras cancel out; an unreadable directory gives 0.
    static unsigned openDescriptors()
    {
        unsigned count = 0;
        if (DIR* directory = opendir("/proc/self/fd")) {
            while (readdir(directory) != nullptr)
                ++count;
            closedir(directory);
        }
        return count;
    }

    // The tests put a number at offset 44 of the posted-write status reply and read it back here
    // as the cache parity read errors. Writing 1 before an update shows 1 afterwards, so the value
    // marks which update produced the data; errors starts at 0 in case the getter writes nothing.
    static unsigned parityReadErrors(const OrbalControllerData& data)
    {
        unsigned int errors = 0;
        data.getCacheParityReadErrors(errors);
        return errors;
    }
};

// ---------------------------------------------------------------------------
// Counters and snapshots

TEST_F(OrbalControllerTest, CountersCountUpdatesFlipsAndRescans)
{
    buildController();
    EXPECT_EQ(counts(), (std::vector<unsigned int>{0, 0, 0, 0}));
    // The consumed counters start at 0xFFFFFFFF, a value none of the counts in this test reach.
    EXPECT_EQ(controller.getConsumedDiskVectorCount(), 0xFFFFFFFFu);
    EXPECT_EQ(controller.getConsumedControllerDataCount(), 0xFFFFFFFFu);
    EXPECT_EQ(controller.getConsumedPossibleSignificantDiskVectorChangeCount(), 0xFFFFFFFFu);
    EXPECT_EQ(controller.getConsumedPZTArrayVectorCount(), 0xFFFFFFFFu);
    EXPECT_TRUE(controller.getAllLogicalDisks().empty());
    EXPECT_TRUE(controller.getAllPhysicalDisks().empty());
    EXPECT_TRUE(controller.getAllEnclosures().empty());
    // The stale entry shows that getPZTArrays replaces the vector's contents instead of appending
    // to them.
    std::vector<OrbalPZTArray> arrays{testArray("stale")};
    controller.getPZTArrays(arrays);
    EXPECT_TRUE(arrays.empty());

    // A registered controller's first update is its rescan; the next two are light.
    OrbalEventMonitor monitor(logger, nullptr, nullptr, bookkeepingOnly());
    monitor.addController(address());
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(update(&monitor), OrbalController::UpdateDone);
    // The rescan raised all three update counters and the significant-change counter; the two
    // light updates raised only the first three, which gives {3, 3, 1, 0}. The PZT array count
    // stays 0 because an update never raises it.
    EXPECT_EQ(counts(), (std::vector<unsigned int>{3, 3, 1, 0}));
    // A light update does not send IdentifyController, so only the rescan is counted here.
    EXPECT_EQ(ctl.calls(SimCommand::IdentifyController), 1u);
    EXPECT_EQ(monitor.controller_needs_rescan(address()), 0u) << "the rescan took its events in";

    // A significant event makes the next update a rescan again.
    monitor.count_significant_event(address());
    ASSERT_EQ(update(&monitor), OrbalController::UpdateDone);
    EXPECT_EQ(counts(), (std::vector<unsigned int>{4, 4, 2, 0}));
    EXPECT_EQ(ctl.calls(SimCommand::IdentifyController), 2u);

    EXPECT_EQ(idsOf(controller.getAllPhysicalDisks()), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(controller.getAllLogicalDisks().size(), 1u);
    EXPECT_EQ(boxesOf(controller.getAllEnclosures()), (std::vector<unsigned int>{0}));
    controller.getPZTArrays(arrays);
    ASSERT_EQ(arrays.size(), 1u);
    EXPECT_EQ(idsOf(controller.PZTArrayToPhysicals(arrays[0])), (std::vector<unsigned int>{0, 1, 2}))
        << "data disks, then spares";

    // The consumed counters hold whatever the caller stores, with no check against the counts,
    // e.g. 0 for the PZT array count while the disk vector count is 4.
    controller.setConsumedDiskVectorCount(4);
    controller.setConsumedControllerDataCount(3);
    controller.setConsumedPossibleSignificantDiskVectorChangeCount(2);
    controller.setConsumedPZTArrayVectorCount(0);
    EXPECT_EQ(controller.getConsumedDiskVectorCount(), 4u);
    EXPECT_EQ(controller.getConsumedControllerDataCount(), 3u);
    EXPECT_EQ(controller.getConsumedPossibleSignificantDiskVectorChangeCount(), 2u);
    EXPECT_EQ(controller.getConsumedPZTArrayVectorCount(), 0u);
}

TEST_F(OrbalControllerTest, LastSnapshotsAreTheCallersAndCopiedWhole)
{
    buildController();
    ASSERT_EQ(update(), OrbalController::UpdateDone);
    OrbalControllerData last;
    controller.getLastOLData(last);
    EXPECT_EQ(last.getInstanceID(), 0u);
    // After a successful update every last snapshot is still empty, because only the setLast calls
    // below fill them.
    EXPECT_TRUE(controller.getLastAllPhysicalDisks().empty()) << "an update never writes the last snapshots";

    OrbalControllerData data = current();
    data.setModel("kept");
    controller.setLastOLData(data);
    controller.setLastAllPhysicalDisks(controller.getAllPhysicalDisks());
    controller.setLastLogicalDisks({testLogicalDisk("600A")});
    std::vector<OrbalEnclosure> enclosures{testEnclosure(3)};
    controller.setLastAllEnclosures(enclosures);
    std::vector<OrbalPZTArray> arrays{testArray("A"), testArray("B")};
    controller.setLastPZTArrays(arrays);

    // Removing drive 1 lets the current list, {0, 2}, be told apart from the last list, which must
    // stay {0, 1, 2}.
    ctl.physicalDrives.erase(1);
    ASSERT_EQ(update(), OrbalController::UpdateDone);
    EXPECT_EQ(idsOf(controller.getAllPhysicalDisks()), (std::vector<unsigned int>{0, 2}));

    controller.getLastOLData(last);
    std::string model;
    last.getModel(model);
    EXPECT_EQ(model, "kept");
    EXPECT_EQ(idsOf(controller.getLastAllPhysicalDisks()), (std::vector<unsigned int>{0, 1, 2}));
    std::vector<OrbalLogicalDisk> drives;
    controller.getLastLogicalDisks(drives);
    EXPECT_EQ(serialsOf(drives), (std::vector<std::string>{"600A"}));
    EXPECT_EQ(boxesOf(controller.getLastAllEnclosures()), (std::vector<unsigned int>{3}));
    controller.getLastPZTArrays(arrays);
    EXPECT_EQ(arrayIDsOf(arrays), (std::vector<std::string>{"A", "B"}));
}

// Uses a default-constructed controller and fills the last snapshots directly; no update runs.
TEST(OrbalControllerLastElement, FoundAsTheVectorSearchFindsItAndCopiedAlone)
{
    OrbalController controller;
    // Serial number 600B appears at positions 1 and 2, so a lookup must return the first of them.
    controller.setLastLogicalDisks({testLogicalDisk("600A"), testLogicalDisk("600B"), testLogicalDisk("600B")});
    controller.setLastAllPhysicalDisks({testDisk(0, "SN0", 1, 1), testDisk(1, "", 1, 2), testDisk(2, "SN2", 1, 2)});
    controller.setLastAllEnclosures({testEnclosure(0), testEnclosure(3, "first"), testEnclosure(3, "second")});

    OrbalLogicalDisk drive = testLogicalDisk("untouched");
    EXPECT_TRUE(controller.getLastLogicalDisk("600B", drive));
    EXPECT_EQ(drive.getSerialNumber(), "600B");
    drive.setSerialNumber("untouched");
    EXPECT_FALSE(controller.getLastLogicalDisk("600C", drive));
    EXPECT_EQ(drive.getSerialNumber(), "untouched") << "nothing found, nothing written";
    // The sentinel -7 shows that a hit writes the position (1) and a miss leaves it as the earlier
    // call left it.
    int index = -7;
    EXPECT_TRUE(controller.getLastLogicalDisk("600B", drive, &index));
    EXPECT_EQ(index, 1) << "the first drive with that serial number";
    EXPECT_FALSE(controller.getLastLogicalDisk("600C", drive, &index));
    EXPECT_EQ(index, 1);

    // A serial number decides when one is given; box and bay only without it.
    const struct {
        const char* serial;
        int box, bay;
        int id;  // -1: not found
    } disks[] = {{"SN2", 9, 9, 2}, {"", 1, 2, 1}, {"", 1, 1, 0}, {"", 2, 2, -1}, {"SN9", 1, 1, -1}};
    for (const auto& c : disks) {
        // Id 77 is a sentinel: after a miss the disk must still hold it.
        OrbalPhysicalDisk disk(77);
        EXPECT_EQ(controller.getLastPhysicalDisk(c.serial, c.box, c.bay, disk), c.id >= 0) << c.serial << c.bay;
        EXPECT_EQ(disk.getId(), c.id >= 0 ? static_cast<unsigned int>(c.id) : 77u) << c.serial << c.bay;
    }

    OrbalEnclosure enclosure;
    EXPECT_TRUE(controller.getLastEnclosure(3, enclosure));
    // Box 3 appears twice; the entry named "first" is the one returned.
    EXPECT_EQ(enclosure.getSerialNumber(), "first") << "the first with that box";
    EXPECT_FALSE(controller.getLastEnclosure(4, enclosure));
}

// ---------------------------------------------------------------------------
// Failed updates

TEST_F(OrbalControllerTest, FailedUpdateChangesNoCountPageOrSnapshot)
{
    buildController();
    // This first update shows 1 as the parity read errors and drives {0, 1, 2}; the last snapshot
    // is then set to that list.
    ctl.postedWriteStatus.u16(44, 1);
    ASSERT_EQ(update(), OrbalController::UpdateDone);
    controller.setLastAllPhysicalDisks(controller.getAllPhysicalDisks());
    const std::vector<unsigned int> before = counts();
    const OrbalControllerData dataBefore = current();

    // What a successful update would show, had it got through.
    ctl.postedWriteStatus.u16(44, 2);
    ctl.physicalDrives.erase(0);
    struct {
        const char* name;
        SimCommand command;
    } const failures[] = {
        {"the first command", SimCommand::IdentifyController},
        {"a later command", SimCommand::ControllerParameters},
    };
    // With no monitor every update is a rescan and sends IdentifyController first. The two cases
    // fail before any reply arrives and after some have arrived.
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        // Clears the failure of the previous case, so only one command fails at a time.
        ctl.clearFailures();
        ctl.fail(failure.command, qkbmic_sim::kAnyIndex, SimFailure{});
        EXPECT_EQ(update(), OrbalController::UpdateFailed);
        EXPECT_EQ(counts(), before);
        EXPECT_EQ(current().compare(dataBefore), 0u);
        EXPECT_EQ(parityReadErrors(current()), 1u);
        EXPECT_EQ(idsOf(controller.getAllPhysicalDisks()), (std::vector<unsigned int>{0, 1, 2}));
        EXPECT_EQ(idsOf(controller.getLastAllPhysicalDisks()), (std::vector<unsigned int>{0, 1, 2}));
    }

    ctl.clearFailures();
    // Once the failure is cleared, the state held back shows up at once: parity read errors 2 and
    // drives {1, 2}.
    ASSERT_EQ(update(), OrbalController::UpdateDone) << "the next update that gets through shows it all";
    EXPECT_EQ(parityReadErrors(current()), 2u);
    EXPECT_EQ(idsOf(controller.getAllPhysicalDisks()), (std::vector<unsigned int>{1, 2}));
}

TEST_F(OrbalControllerTest, FailedUpdatesKeepNoDescriptor)
{
    ctl.fail(SimCommand::IdentifyController, qkbmic_sim::kAnyIndex, SimFailure{});
    // One failing update runs before the count is taken, so any descriptor opened once and kept is
    // already in before. A descriptor left open by each failure would then add 1000.
    ASSERT_EQ(update(), OrbalController::UpdateFailed);
    const unsigned before = openDescriptors();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(update(), OrbalController::UpdateFailed);
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(OrbalControllerTest, ControllerThatCannotBeReadKeepsTheDataItWasGiven)
{
    // "/dev/glnss/missing" cannot be opened at all, while "/dev/plain" opens but does not answer
    // as a controller. Both must fail before any counter rises.
    sim.addFile("/dev/plain");  // a node no controller answers at
    for (const char* node : {"/dev/glnss/missing", "/dev/plain"}) {
        SCOPED_TRACE(node);
        OrbalController unread;
        OrbalControllerData given = firstData(node);
        given.setInstanceID(7, address(node));
        EXPECT_EQ(unread.updateAll(nullptr, given, nullptr), OrbalController::UpdateFailed);
        // With no update succeeded yet, updateAll has stored the data it was given, so instance ID
        // 7 and the address remain readable.
        EXPECT_EQ(unread.getOLData().getInstanceID(), 7u);
        EXPECT_EQ(unread.getOLData().get_controller_address(), address(node));
        EXPECT_EQ(unread.getDiskVectorCount(), 0u);
        EXPECT_TRUE(unread.getAllPhysicalDisks().empty());
    }
}

// The device node is opened with O_NOFOLLOW, so the open fails on a symbolic link and no command
// reaches the controller behind it.
TEST_F(OrbalControllerTest, LinkedNodeIsNotFollowed)
{
    sim.addSymlink("/dev/link", sim.hostPath(kNode));
    OrbalController linked;
    EXPECT_EQ(linked.updateAll(nullptr, firstData("/dev/link"), nullptr), OrbalController::UpdateFailed);
    EXPECT_EQ(ctl.calls(SimCommand::IdentifyController), 0u);
}

// ---------------------------------------------------------------------------
// Threads

// A reader that sees a count finds the data of that update or a newer one.
TEST_F(OrbalControllerTest, DataReadAfterACountAreAtLeastThatNew)
{
    // One drive is enough; the test is about the order of publishing and counting, not about the
    // data.
    ctl.addPhysicalDrive(0).identify.u8(103, 0x01);
    constexpr unsigned kUpdates = 200;
    std::atomic<bool> done{false};
    std::thread updater([&] {
        for (unsigned n = 1; n <= kUpdates; ++n) {
            // The stamp n is written under the simulator's lock, so update n reads n as its parity
            // read errors.
            sim.locked([&] { ctl.postedWriteStatus.u16(44, static_cast<uint16_t>(n)); });
            EXPECT_EQ(update(), OrbalController::UpdateDone);
        }
        done = true;
    });
    unsigned reads = 0, stale = 0;
    while (!done) {
        // The count is read before the data. The count rises only after the flip has published the
        // data, so if the count reads 5 the data must show 5 or more; anything lower counts as
        // stale.
        const unsigned count = controller.getControllerDataCount();
        const unsigned seen = parityReadErrors(controller.getOLData());
        if (seen < count)
            ++stale;
        // Reads the disk list while updates run, so concurrent reads of it are exercised too.
        controller.getAllPhysicalDisks();
        ++reads;
    }
    updater.join();
    EXPECT_EQ(stale, 0u) << "of " << reads << " reads";
    EXPECT_EQ(parityReadErrors(current()), kUpdates);
    EXPECT_EQ(controller.getControllerDataCount(), kUpdates);
}

// The simulator keeps the blocks it was sent: each update's commands stand
// together, whichever thread sent them.
TEST_F(OrbalControllerTest, UpdatesOfOneControllerNeverInterleave)
{
    ctl.addPhysicalDrive(0).identify.u8(103, 0x01);
    // Turns the blocks the simulator kept into their command codes, under the simulator's lock
    // because other threads may be sending blocks.
    const auto sentCommands = [this] {
        std::vector<SimCommand> commands;
        sim.locked([&] {
            for (const bmic_ioctl_command_t& block : ctl.blocks)
                commands.push_back(qkbmic_sim::SimController::commandOf(block));
        });
        return commands;
    };
    ASSERT_EQ(update(), OrbalController::UpdateDone);
    const std::vector<SimCommand> one = sentCommands();
    // Reading an update as a block of at least five commands keeps the slicing check below
    // meaningful.
    ASSERT_GE(one.size(), 5u);
    sim.locked([&] { ctl.blocks.clear(); });

    constexpr int kPerThread = 12;
    std::atomic<int> waiting{2};
    const auto updates = [&] {
        // A spin barrier: each thread decrements waiting and spins until both have arrived, so the
        // updates overlap in time.
        for (--waiting; waiting > 0;) {
        }  // both start together
        for (int i = 0; i < kPerThread; ++i)
            EXPECT_EQ(update(), OrbalController::UpdateDone);
    };
    std::thread first(updates), second(updates);
    first.join();
    second.join();

    const std::vector<SimCommand> sent = sentCommands();
    // If the simulator kept fewer blocks than 24 updates send, the oldest would be dropped and the
    // size check would fail for that reason alone.
    ASSERT_LE(2 * kPerThread * one.size(), qkbmic_sim::SimController::kBlocksKept);
    ASSERT_EQ(sent.size(), 2 * kPerThread * one.size());
    // Cuts the kept commands into slices one update long. Each slice must equal the single
    // update's sequence, which fails if commands from the two threads are mixed.
    for (size_t at = 0; at < sent.size(); at += one.size())
        EXPECT_EQ(std::vector<SimCommand>(sent.begin() + at, sent.begin() + at + one.size()), one)
            << "update " << at / one.size();
    // The first update plus 2 × 12 from the threads gives 25.
    EXPECT_EQ(controller.getDiskVectorCount(), 1u + 2 * kPerThread);
}

// ---------------------------------------------------------------------------
// Locate LEDs

TEST_F(OrbalControllerTest, IdentifySendsTheStopRequestThenTheBlinkSet)
{
    buildController();
    ASSERT_EQ(update(), OrbalController::UpdateDone);
    const std::vector<OrbalPhysicalDisk> disks = controller.getAllPhysicalDisks();

    // Each case names a way to start blinking and the drive indices that must blink.
    struct {
        const char* name;
        std::function<int()> identify;
        std::vector<unsigned> blinking;
    } const cases[] = {
        {"all disks", [&] { return controller.identifyAllPhysicalDisks(50); }, {0, 1, 2}},
        {"some disks", [&] { return controller.identifyPhysicalDisks({disks[1]}, 50); }, {1}},
        {"a logical drive's disks",
         [&] { return controller.identifyLogicalDisks(controller.getAllLogicalDisks(), 50); },
         {0, 1, 2}},  // its spare as well
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the requests of the previous case, so exactly two must appear for this one.
        ctl.blinkRequests.clear();
        ASSERT_EQ(c.identify(), 0);
        ASSERT_EQ(ctl.blinkRequests.size(), 2u);
        EXPECT_EQ(ctl.blinkRequests[0], std::vector<uint8_t>(1024, 0)) << "stop every blink first";
        const std::vector<uint8_t>& request = ctl.blinkRequests[1];
        ASSERT_EQ(request.size(), 1024u);
        // The duration is a little-endian 32-bit value in bytes 0 to 3: 50 appears as 50, 0, 0, 0.
        EXPECT_EQ(request[0] | request[1] << 8 | request[2] << 16 | request[3] << 24, 50) << "duration";
        std::vector<unsigned> blinking;
        // Byte 8 + drive is 1 for each drive that must blink, across 256 drive slots.
        for (unsigned drive = 0; drive < 256; ++drive)
            if (request[8 + drive] == 1)
                blinking.push_back(drive);
        EXPECT_EQ(blinking, c.blinking);
    }

    // The Blink command fails with status 4 for every index, and the identify call reports it as
    // -1.
    ctl.fail(SimCommand::Blink, qkbmic_sim::kAnyIndex, SimFailure{SimFailure::Kind::Status, 4});
    EXPECT_EQ(controller.identifyAllPhysicalDisks(50), -1) << "the controller refused";
}

TEST_F(OrbalControllerTest, IdentifyWithoutADeviceNodeGivesMinusOne)
{
    OrbalController unreachable;
    // The node does not exist, so no update succeeds and the controller has no device to send a
    // blink request to.
    EXPECT_EQ(unreachable.updateAll(nullptr, firstData("/dev/glnss/missing"), nullptr),
              OrbalController::UpdateFailed);
    EXPECT_EQ(unreachable.identifyAllPhysicalDisks(50), -1);
    EXPECT_EQ(unreachable.identifyPhysicalDisks({testDisk(0)}, 50), -1);
    EXPECT_EQ(unreachable.identifyLogicalDisks({testLogicalDisk("600A")}, 50), -1);
    // No blink request reached the simulated controller from any of the three calls.
    EXPECT_TRUE(ctl.blinkRequests.empty());
}

}  // namespace
