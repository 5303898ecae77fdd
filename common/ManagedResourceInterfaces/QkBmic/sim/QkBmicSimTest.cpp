// The simulated controller answers every command family through the real
// command functions, fails on request, counts calls and runs its scripts.
#include "SimSystem.h"
#include "qkbmic.h"
#include "qksgio.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace qkbmic_sim {
namespace {

// A zero-initialized LUN address, which SimController's isControllerLun matches as the controller
// itself, so every command below reaches the controller-level replies rather than a logical
// volume.
const bmic_lun_address_t kController = {};

class SimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opens the host file that the simulated tree maps to the controller node; the ioctls on
        // this descriptor are routed to ctl.
        fd = ::open(sim.hostPath("/dev/glnss/c0d0").c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
    }
    void TearDown() override { ::close(fd); }

    SimSystem sim;
    // Members initialize in declaration order, so sim must stay declared before ctl, which is
    // created inside it; the ordinal 0 gives the serial "SIMCTRL0" and PCI bus 5.
    SimController& ctl = sim.addControllerAt("/dev/glnss/c0d0", 0);
    int fd = -1;
    orbal_error_info_t err = {};
};

TEST_F(SimTest, ControllerLevelReplies)
{
    // Replies are seeded before any command is sent, and each setter returns the reply so several
    // fields chain in one statement.
    ctl.postedWriteStatus.u16(222, 64);
    ctl.controllerParameters.u8(14, 200);
    // The value 2 goes at offset 100 + 2 * 3 = 106, the two-byte slot the erase-status check below
    // reads back for drive 3.
    ctl.eraseProgress.u32(0, 100).u16(100 + 2 * 3, 2);

    bmic_identify_controller_t identify;
    ASSERT_EQ(bmic_identify_controller(fd, &kController, &identify, &err), 0);
    EXPECT_EQ(err.command_status, 0u);
    // Offset 26 holds the board id that the SimController constructor writes through setBoardId.
    EXPECT_EQ(bmic32_to_cpu(identify.bytes + 26), kSimBoardId);
    EXPECT_TRUE(bmic_is_sas_controller(&identify));

    bmic_posted_write_status_t posted;
    ASSERT_EQ(bmic_posted_write_status(fd, &kController, &posted, &err), 0);
    EXPECT_EQ(bmic16_to_cpu(posted.bytes + 222), 64);

    bmic_sense_subsystem_info_t subsystem;
    ASSERT_EQ(bmic_sense_subsystem_info(fd, &kController, &subsystem, &err), 0);
    // The serial was padded with NUL bytes, so the field ends in a terminator and can be compared
    // as a C string.
    EXPECT_STREQ(reinterpret_cast<const char*>(subsystem.bytes + 44), "SIMCTRL0");

    bmic_controller_parameters_t parameters;
    ASSERT_EQ(bmic_sense_controller_parameters(fd, &kController, &parameters, &err), 0);
    EXPECT_EQ(parameters.bytes[14], 200);

    bmic_sense_erase_progress_t erase;
    ASSERT_EQ(bmic_sense_erase_progress(fd, &kController, &erase, &err), 0);
    EXPECT_EQ(bmic_physical_drive_erase_status(&erase, 3), 2);

    uint8_t inquiry[64];
    ASSERT_EQ(bmic_inquiry(fd, &kController, 0, inquiry, sizeof(inquiry), &err), 0);
    // The 24 bytes from offset 8 cover the 8-byte vendor field and the 16-byte product field, both
    // padded by the controller's text setter.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(inquiry) + 8, 24), "QK      SIM ARRAY       ");
    uint8_t scsiGeneric[40];
    // This goes through the SG_IO path (answerScsiGeneric) rather than the passthrough block, yet
    // returns the same standard inquiry data.
    ASSERT_EQ(qksgio_do_inquiry(fd, 0, scsiGeneric, sizeof(scsiGeneric)), 0);
    EXPECT_EQ(scsiGeneric[0], 0x0C);
    // No vital product data pages are registered, so page 0x80 is refused with a check condition,
    // which the helper reports as -1.
    EXPECT_EQ(qksgio_do_inquiry(fd, 0x80, scsiGeneric, sizeof(scsiGeneric)), -1) << "no such page";

    OrbalControllerPCIInfo pci;
    ASSERT_EQ(bmic_get_pci_info(fd, &pci), 0);
    EXPECT_EQ(pci.board_id, kSimBoardId);
    EXPECT_EQ(pci.bus, 5);
}

TEST_F(SimTest, LogicalDrives)
{
    // Data drives 0, 1 and 2 set the low three bits of the data bitmap (0x07); drive 3 goes into
    // the spare bitmap.
    SimLogicalDrive& ld = ctl.addLogicalDrive(1, {0, 1, 2}, {3});
    ld.configuration.u16(50, 512);
    // Writing the byte at 1537 stretches the stored status reply to 1538 bytes, longer than its
    // default length.
    ld.status.u16(1008, 1536).u16(1018, 16).u8(1536, 0x08).u8(1537, 0);  // extended active spares: drive 3

    bmic_sense_configuration_t configuration;
    ASSERT_EQ(bmic_sense_configuration(fd, &kController, 1, &configuration, &err), 0);
    bmic_drive_bitmap_t drives;
    bmic_get_data_disk_bitmap(&configuration, &drives);
    EXPECT_EQ(drives.bits[0], 0x07);
    EXPECT_EQ(bmic_compute_stripe_size_in_blocks(&configuration), 512u);

    void* status = nullptr;
    uint64_t size = 0;
    ASSERT_EQ(bmic_identify_logical_drive_status_alloc(fd, &kController, 1, &status, &size, &err), 0);
    // The allocating reader is expected to retry with a larger buffer after the short-buffer
    // status, ending with the full 1538 bytes.
    EXPECT_EQ(size, 1538u) << "grown to the reply the controller announced";
    ASSERT_EQ(bmic_get_active_spare_disk_bitmap(status, size, &drives), 0);
    EXPECT_EQ(bmic_next_disk(&drives, -1), 3);
    std::free(status);

    bmic_identify_logical_drive_t identify;
    ASSERT_EQ(bmic_identify_logical_drive(fd, &kController, 1, &identify, &err), 0);
    EXPECT_EQ(std::vector<uint8_t>(identify.bytes + 102, identify.bytes + 118), ctl.uniqueId(1));

    // Group number 7 is placed at offset 2 * 2 = 4, the slot read back for index 2.
    ld.parity.u32(520, 8).u16(2 * 2, 7);
    void* parity = nullptr;
    ASSERT_EQ(bmic_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(fd, &kController, 1, &parity, &size, &err), 0);
    uint16_t group = 0;
    EXPECT_EQ(bmic_get_mirror_drive_pair_or_drive_group(parity, size, 2, &group), 0);
    EXPECT_EQ(group, 7);
    std::free(parity);

    // A drive that is not configured.
    uint8_t unknown[1536];
    // An unconfigured drive still gets a successful 1536-byte reply; only its first byte, 2, marks
    // it as not configured.
    ASSERT_EQ(bmic_identify_logical_drive_status(fd, &kController, 9, unknown, sizeof(unknown), &err), 0);
    EXPECT_EQ(unknown[0], 2);
    // The ioctl itself succeeds; the refusal shows only in err.command_status.
    EXPECT_EQ(bmic_sense_configuration(fd, &kController, 9, &configuration, &err), 0);
    EXPECT_EQ(err.command_status, kSimInvalidRequest);
}

TEST_F(SimTest, PhysicalDrivesAndEnclosures)
{
    // Adding drive 4 also sets bit 4 of the drives-present bitmap in the identify-controller
    // reply.
    ctl.addPhysicalDrive(4).statistics.u32(0, 1234);
    bmic_identify_controller_t identify;
    ASSERT_EQ(bmic_identify_controller(fd, &kController, &identify, &err), 0);
    bmic_drive_bitmap_t present;
    bmic_get_phy_disk_bitmap(&identify, &present);
    EXPECT_EQ(bmic_next_disk(&present, -1), 4);

    bmic_identify_physical_device_t device;
    ASSERT_EQ(bmic_identify_physical_device(fd, &kController, 4, &device, &err), 0);
    EXPECT_EQ(err.command_status, 0u);
    // addPhysicalDrive fills the identify bytes that stand for a SAS drive at 6 Gb/s.
    EXPECT_EQ(bmic_xfer_speed_bits_per_sec(&device), 6000000000ULL);
    bmic_monitor_and_performance_statistics_t statistics;
    ASSERT_EQ(bmic_sense_monitor_and_performance_statistics(fd, &kController, 4, 0, &statistics, &err), 0);
    EXPECT_EQ(bmic32_to_cpu(statistics.bytes), 1234u);
    // Drive 5 was never added, so the command is answered with an invalid-request status, not an
    // ioctl error.
    ASSERT_EQ(bmic_identify_physical_device(fd, &kController, 5, &device, &err), 0);
    EXPECT_EQ(err.command_status, kSimInvalidRequest);

    ctl.addEnclosure(2).u8(0, 0x42);
    uint8_t address[4];
    // The box index is encoded into the four address bytes that decode reads back as a big-endian
    // index, 2 here.
    bmic_sense_bus_parameters_init_sas_box_index(address, 2);
    bmic_sense_bus_parameters_t bus;
    ASSERT_EQ(bmic_sense_bus_parameters(fd, &kController, address, &bus, &err), 0);
    EXPECT_EQ(bus.bytes[0], 0x42);
    // Adding an enclosure updates the enclosure count at offset 160 of the identify-controller
    // reply.
    EXPECT_EQ(ctl.identifyController.at(160), 1);
}

TEST_F(SimTest, RequestsSentToTheController)
{
    const uint8_t flags[3] = {0, 1, 1};
    // Each blink buffer is recorded whole; the checks expect a 1024-byte buffer that starts with
    // the low byte of 300 (44) and has a set flag at byte 9.
    EXPECT_EQ(bmic_blink_physical_drive_set(fd, &kController, flags, 3, 300), 0);
    EXPECT_EQ(bmic_stop_blinking_drives(fd, &kController), 0);
    ASSERT_EQ(ctl.blinkRequests.size(), 2u);
    EXPECT_EQ(ctl.blinkRequests[0].size(), 1024u);
    EXPECT_EQ(ctl.blinkRequests[0][0], 300 & 0xFF);
    EXPECT_EQ(ctl.blinkRequests[0][9], 1);
    // Stopping the blink sends an all-zero buffer of the same size.
    EXPECT_EQ(ctl.blinkRequests[1], std::vector<uint8_t>(1024, 0));

    ASSERT_EQ(bmic_fail_physical_drive(fd, &kController, 77, &err), 0);
    EXPECT_EQ(ctl.failedDrives, std::vector<uint32_t>{77});
    ASSERT_EQ(bmic_pause_background_activity(fd, &kController, 1, &err), 0);
    ASSERT_EQ(bmic_resume_background_activity(fd, &kController, &err), 0);
    // Pause records true and resume records false, in call order.
    EXPECT_EQ(ctl.pauses, (std::vector<bool>{true, false}));
}

TEST_F(SimTest, EventQueue)
{
    // Each pushed event is a 512-byte reply with class, subclass and detail at 4, 6 and 8; the
    // chained setters add more bytes to the first event.
    ctl.pushEvent(5, 0, 0).u16(10, 3).u8(13, 2);
    ctl.pushEvent(1, 2, 3);
    bmic_notify_on_event_t event;
    std::vector<uint16_t> classes;
    // The third read finds the queue empty and gets 512 zero bytes, so its class reads as 0.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(bmic_notify_on_event(fd, &kController, &event, &err), 0);
        classes.push_back(bmic16_to_cpu(event.bytes + 4));
        if (i == 0) {
            EXPECT_EQ(bmic16_to_cpu(event.bytes + 10), 3);
            EXPECT_EQ(event.bytes[13], 2);
        }
    }
    EXPECT_EQ(classes, (std::vector<uint16_t>{5, 1, 0})) << "an empty queue answers no event";
}

TEST_F(SimTest, FailuresCountersAndScripts)
{
    ctl.addLogicalDrive(0, {0});
    ctl.addLogicalDrive(1, {1});
    // A status failure of 0x11 for logical drive 1 only, set to apply to one call.
    ctl.fail(SimCommand::SenseConfiguration, 1, {SimFailure::Kind::Status, 0x11, 1});
    // A transport failure for any index makes admit set errno and refuse, so the ioctl returns -1
    // and the block is not written back.
    ctl.fail(SimCommand::IdentifyController, kAnyIndex, {SimFailure::Kind::Transport});
    // The script fires when the total count of SenseConfiguration calls across all drives reaches
    // 3, before that call's reply is built.
    ctl.onCall(SimCommand::SenseConfiguration, 3, [](SimController& c) { c.logicalDrives[0].configuration.u16(50, 99); });

    bmic_sense_configuration_t configuration;
    err.command_status = 0xDEAD;
    bmic_identify_controller_t identify;
    EXPECT_EQ(bmic_identify_controller(fd, &kController, &identify, &err), -1);
    EXPECT_EQ(err.command_status, 0xDEADu) << "a failed ioctl leaves the record alone";

    ASSERT_EQ(bmic_sense_configuration(fd, &kController, 1, &configuration, &err), 0);
    EXPECT_EQ(err.command_status, 0x11u);
    ASSERT_EQ(bmic_sense_configuration(fd, &kController, 1, &configuration, &err), 0);
    EXPECT_EQ(err.command_status, 0u) << "the failure was for one call";
    ASSERT_EQ(bmic_sense_configuration(fd, &kController, 0, &configuration, &err), 0);
    EXPECT_EQ(bmic_compute_stripe_size_in_blocks(&configuration), 99u) << "scripted before the third call";

    // The total counts all drives together, while the indexed overload counts drive 1 alone.
    EXPECT_EQ(ctl.calls(SimCommand::SenseConfiguration), 3u);
    EXPECT_EQ(ctl.calls(SimCommand::SenseConfiguration, 1), 2u);
    // The failed call is still counted, because admit increments the counter before it looks up
    // failures.
    EXPECT_EQ(ctl.calls(SimCommand::IdentifyController), 1u);
    EXPECT_EQ(ctl.calls(SimCommand::Blink), 0u);
}

TEST_F(SimTest, WrongDirectionIsRefused)
{
    // Identify controller sent as a write.
    uint8_t buffer[512];
    // Clearing first makes back() the block of the identify command sent next.
    ctl.blocks.clear();
    bmic_identify_controller_t identify;
    ASSERT_EQ(bmic_identify_controller(fd, &kController, &identify, &err), 0);
    bmic_ioctl_command_t block = ctl.blocks.back();
    // The direction lives in the top two bits of type; marking it as a write no longer matches the
    // read that the command table requires.
    block.type = static_cast<uint8_t>((block.type & 0x3F) | (BMIC_DIRECTION_WRITE << 6));
    block.buffer = reinterpret_cast<uintptr_t>(buffer);
    const qk_system_t* system = qk_system();
    ASSERT_EQ(system->ioctl(system->context, fd, BMIC_PASSTHRU_IOCTL, &block), 0);
    // The mismatch is answered as a status while the ioctl still returns 0.
    EXPECT_EQ(block.command_status, kSimInvalidRequest);
}

TEST_F(SimTest, LunInformationOfLogicalDriveNodes)
{
    // answerLunInfo copies the drive's lunId into the first of the three words.
    ctl.addLogicalDrive(0, {0}).lunId = 40;
    uint32_t info[3] = {};
    const qk_system_t* system = qk_system();
    ASSERT_EQ(system->ioctl(system->context, fd, BMIC_LUN_INFO_IOCTL, info), 0);
    EXPECT_EQ(info[0], 40u);

    // A regular file in the tree is no device of any controller.
    sim.addFile("/dev/notes");
    const int file = ::open(sim.hostPath("/dev/notes").c_str(), O_RDWR);
    // The regular file maps to no controller, so the LUN-info request fails with -1.
    EXPECT_EQ(system->ioctl(system->context, file, BMIC_LUN_INFO_IOCTL, info), -1);
    ::close(file);
}

}  // namespace
}  // namespace qkbmic_sim
