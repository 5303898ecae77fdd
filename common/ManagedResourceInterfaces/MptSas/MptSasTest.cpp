// Tests of the MPT SAS interface against a simulated adapter that answers the
// control device's ioctls, serves the PCI files and maps its register windows.
#include "MptSas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <set>
#include <string>
#include <vector>

#include "SimulatedMptSas.h"

namespace {

using namespace MptSasTesting;

// Two ports with drives: IOC 0 and IOC 2 (IOC 1 absent).
std::vector<SimPort> twoPorts()
{
    // IOC 0 sits on bus 5 with three targets, but the third has a peripheral type that discovery
    // skips, so only two drives are listed there.
    SimPort first;
    first.ioc = 0;
    first.bus = 5;
    SimDrive a;
    a.target = 0;
    a.handle = 9;
    a.phy = 2;
    a.portNumber = 1;
    SimDrive b;
    b.target = 1;
    b.handle = 10;
    b.phy = 3;
    b.portNumber = 1;
    b.linkRate = 0x09;
    b.vendor = "DISKCO  ";
    // The model is the 8 vendor bytes followed by the first 8 product bytes, giving "DISKCO
    // DC930065".
    b.product = "DC9300653SS     ";
    b.revision = "0003";
    b.serial = "3SJ1ZZZZ";
    // Capacity is expected as block size × (last block + 1).
    b.lastBlock = 0x1D1C0BEAF;
    b.blockSize = 4096;
    b.rpm = 15000;
    b.deviceInfo = 0x480;
    SimDrive enclosure;
    enclosure.target = 2;
    enclosure.handle = 11;
    enclosure.peripheral = 0x0D;
    first.drives = {a, b, enclosure};

    SimPort second;
    second.ioc = 2;
    second.bus = 0x0B;
    second.device = 1;
    second.function = 1;
    second.deviceId = 0x0087;
    SimDrive c;
    c.target = 4;
    c.handle = 12;
    c.phy = 0;
    // d copies c and differs only in lun and serial, so one target yields two drive records with
    // drive_index 0 and 1.
    SimDrive d = c;
    d.lun = 5; // a second unit behind the same target
    d.serial = "LUN5SERIAL";
    second.drives = {c, d};
    return {first, second};
}

// Each test gets a fresh simulated adapter installed as the system table. TearDown then checks
// that freeing the ports closed every file and removed every mapping.
class MptSasTest : public ::testing::Test {
protected:
    SimulatedAdapter adapter;
    mpi2_port_t* ports = nullptr;

    void SetUp() override
    {
        adapter.ports = twoPorts();
        // mptsas_set_system copies the entries, so the local table may go out of scope.
        const mptsas_system_t table = adapter.table();
        mptsas_set_system(&table);
    }

    void TearDown() override
    {
        // free_ports accepts null, covering tests that never discovered or that freed the ports
        // and reset them.
        free_ports(ports);
        EXPECT_EQ(adapter.openFiles(), 0u);
        EXPECT_EQ(adapter.mappings(), 0u);
        // gtest evaluates the streamed message only on failure, so front() is never called on an
        // empty list.
        EXPECT_TRUE(adapter.violations.empty()) << adapter.violations.front();
        // The real system calls and debug level are restored, so tests outside this fixture run
        // against the real system.
        mptsas_set_system(nullptr);
        set_sas_debug_log(0);
    }

    std::vector<mpi2_port_t*> discover()
    {
        // The head is kept in ports so that TearDown frees it even when an assertion ends the test
        // early.
        ports = discover_ports();
        std::vector<mpi2_port_t*> list;
        for (mpi2_port_t* port = ports; port; port = next_port(port))
            list.push_back(port);
        return list;
    }

    static std::vector<sas_phy_drive_t*> drivesOf(mpi2_port_t* port)
    {
        std::vector<sas_phy_drive_t*> drives;
        for (sas_phy_drive_t* drive = port->phy_drives; drive; drive = drive->next)
            drives.push_back(drive);
        return drives;
    }

    // The first drive found on IOC 0 after discovering the current adapter.
    sas_phy_drive_t* firstDrive()
    {
        // discover overwrites ports, so callers that rediscover must free the ports and reset the
        // pointer first.
        const std::vector<mpi2_port_t*> list = discover();
        return list.empty() ? nullptr : list[0]->phy_drives;
    }
};

TEST_F(MptSasTest, DiscoversPortsWithIdentityWindowsAndDrives)
{
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_EQ(list.size(), 2u);
    mpi2_port_t& first = *list[0];
    EXPECT_EQ(first.port, 0u);
    EXPECT_EQ(list[1]->port, 2u);
    EXPECT_EQ(first.ioc_info.subsystem_vendor, 0x1A2Bu);
    EXPECT_EQ(first.ioc_info.subsystem_device, 0x3229u);
    // Bus and function are extracted from the packed PCI address in the IOC information.
    EXPECT_EQ(MPT2_PCI_BUS(list[1]->ioc_info.pci_address), 0x0Bu);
    EXPECT_EQ(MPT2_PCI_FUNCTION(list[1]->ioc_info.pci_address), 1u);
    EXPECT_EQ(first.ioc_facts.FWVersion, 0x07000100u);
    EXPECT_EQ(first.port_facts.PortType, 0x30);
    EXPECT_EQ(get_port_pid_type(&first), 0x2000u);
    EXPECT_EQ(list[1]->device_id, 0x0087);
    EXPECT_EQ(list[1]->device_id_base, 0x0086);
    EXPECT_EQ(first.reg_address, 0xFB000000u);
    EXPECT_EQ(first.reg_offset, 0xFB000000u);
    EXPECT_EQ(first.reg2_offset, 0xFA000000u);
    EXPECT_NE(first.reg2_window, nullptr);
    uint32_t state = 0;
    // The state is read through the mapped register window; without a mapping the call fails, as a
    // later test shows.
    ASSERT_EQ(mpi2_check_port_status(&first, &state), 0);
    EXPECT_EQ(state >> 28, 2u); // operational
    EXPECT_EQ(first.log_drives, nullptr);
    EXPECT_EQ(list[1]->log_drives, nullptr);
    // The control device is opened for commands; the PCI file and windows are only read.
    EXPECT_EQ(adapter.openFlags[MPTSAS_CONTROL_DEVICE] & O_ACCMODE, O_RDWR);
    // The path is built from IOC 0's bus, device and function as two-digit hex.
    EXPECT_EQ(adapter.openFlags["/proc/bus/pci/05/00.0"] & O_ACCMODE, O_RDONLY);
    // Every mapping made during discovery was read-only.
    EXPECT_EQ(adapter.protections, std::set<int>{PROT_READ});

    const std::vector<sas_phy_drive_t*> drives = drivesOf(&first);
    ASSERT_EQ(drives.size(), 2u); // the enclosure is no drive
    const sas_phy_drive_t& drive = *drives[1];
    EXPECT_EQ(drive.port, 0u);
    EXPECT_EQ(drive.drive_index, 1u);
    EXPECT_EQ(drive.target, 1u);
    EXPECT_EQ(drive.dev_handle, 10u);
    EXPECT_STREQ(drive.model, "DISKCO  DC930065");
    EXPECT_STREQ(drive.revision, "0003");
    EXPECT_STREQ(drive.serial, "3SJ1ZZZZ");
    EXPECT_EQ(drive.block_size, 4096u);
    EXPECT_EQ(drive.last_block, 0x1D1C0BEAFu);
    // That is 4096 × (0x1D1C0BEAF + 1).
    EXPECT_EQ(drive.capacity, 4096u * 0x1D1C0BEB0u);
    const uint8_t address[8] = {0x50, 0x00, 0xC5, 0x00, 0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(std::memcmp(drive.sas_address, address, 8), 0);
    EXPECT_EQ(drive.device_info, 0x480u);
    EXPECT_EQ(drive.phy_port, 1u);
    EXPECT_EQ(drive.link_rate, 0x09);
    EXPECT_EQ(drive.rotation_rate, 15000u);
    EXPECT_EQ(drives[0]->device_info, 0x480u); // bits outside the target set dropped

    const std::vector<sas_phy_drive_t*> second = drivesOf(list[1]);
    ASSERT_EQ(second.size(), 2u);
    // The second unit behind target 4 keeps its own lun and serial.
    EXPECT_EQ(second[1]->lun, 5u);
    EXPECT_EQ(second[1]->drive_index, 1u);
    EXPECT_STREQ(second[1]->serial, "LUN5SERIAL");
}

TEST_F(MptSasTest, NoControlDeviceGivesNoPorts)
{
    // Without the control device, discover_ports returns null before probing any port.
    adapter.controlDevicePresent = false;
    EXPECT_TRUE(discover().empty());
}

TEST_F(MptSasTest, PortFailingAnIdentityQueryIsLeftOutAndLaterPortsProbed)
{
    // Through a pointer to member, each pass fails one identity query on IOC 0, rediscovers and
    // frees. IOC 2 is still found because the port loop continues past a failed port.
    for (bool SimPort::*failure : {&SimPort::failIocInfo, &SimPort::failIocFacts, &SimPort::failPortFacts}) {
        adapter.ports = twoPorts();
        adapter.ports[0].*failure = true;
        const std::vector<mpi2_port_t*> list = discover();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->port, 2u);
        free_ports(ports);
        ports = nullptr;
        EXPECT_EQ(adapter.openFiles(), 0u);
    }
    // When every port fails, no port holds the control device, so the release at the end of
    // discovery closes it.
    for (SimPort& port : adapter.ports)
        port.failIocFacts = true;
    EXPECT_TRUE(discover().empty()); // and the control device is closed again (checked on tear-down)
}

TEST_F(MptSasTest, ControlDeviceClosesWithTheLastPortFreed)
{
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_EQ(list.size(), 2u);
    const size_t before = adapter.openFiles();
    // Freeing only the second port drops one of the references the two ports hold on the control
    // device, so it stays open for the first port.
    free_ports(list[1]);
    // The first port is cut from the freed second port so that TearDown's free_ports does not
    // touch it.
    list[0]->next = nullptr;
    EXPECT_EQ(adapter.openFiles(), before - 1); // the second port's PCI file only
    EXPECT_EQ(adapter.mappings(), 2u);
    EXPECT_EQ(mpi2_check_port(list[0]->ctl_fd, 0), 0);
}

TEST_F(MptSasTest, UnmappedRegisterWindowHasNoStatus)
{
    // Without PCI files the port is still listed, with pci_fd at -1 and reg_offset at 0.
    adapter.ports[0].noPciFiles = true;
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_EQ(list.size(), 2u);
    uint32_t state = 0;
    EXPECT_EQ(list[0]->pci_fd, -1);
    EXPECT_EQ(list[0]->reg_offset, 0u);
    EXPECT_EQ(mpi2_check_port_status(list[0], &state), 1);
}

TEST(MptSasPortLimits, BusesAndTargetsFollowTheFacts)
{
    struct Case {
        uint16_t maxDevHandle;
        uint8_t maxVolumes;
        uint32_t capabilities;
        int buses;
        int targets;
    };
    // The count is MaxDevHandle + MaxVolumes. So 256 gives 1 bus, 257 gives 2 and 600 gives 3. A
    // count of 42 with capabilities exactly 0x1000 gives 1 + 1 = 2 buses, but 0x1001 gives 1, and
    // 300 with 0x1000 gives 2 + 1 = 3. Targets are min(count, 256).
    const Case cases[] = {
        {200, 56, 0, 1, 256},       {200, 57, 0, 2, 256},  {600, 0, 0, 3, 256},
        {40, 2, 0x1000, 2, 42},     {40, 2, 0x1001, 1, 42}, {300, 0, 0x1000, 3, 256},
    };
    for (const Case& c : cases) {
        // These getters read only ioc_facts, so a zeroed port with no adapter behind it is enough.
        mpi2_port_t port{};
        port.ioc_facts.MaxDevHandle = c.maxDevHandle;
        port.ioc_facts.MaxVolumes = c.maxVolumes;
        port.ioc_facts.IOCCapabilities = c.capabilities;
        EXPECT_EQ(get_port_max_bus(&port), c.buses) << c.maxDevHandle << "+" << int(c.maxVolumes);
        EXPECT_EQ(get_port_max_target(&port), c.targets);
        EXPECT_EQ(get_port_max_lun(&port), 256);
    }
}

TEST_F(MptSasTest, BusyConfigRepliesAreRetriedThreeTimes)
{
    struct Case {
        int busy;
        int result;
        int sleeps;
    };
    // Two busy replies still succeed after two sleeps, while three busy replies fail after the
    // same two sleeps.
    for (const Case c : {Case{0, 0, 0}, Case{2, 0, 2}, Case{3, 1, 2}}) {
        const std::vector<mpi2_port_t*> list = discover();
        ASSERT_FALSE(list.empty());
        adapter.sleeps = 0;
        adapter.busyConfigReplies = c.busy;
        mpi2_manufacturing_page0_t page{};
        EXPECT_EQ(mpi2_get_man(list[0], 0, 0, &page, sizeof page), c.result) << c.busy << " busy replies";
        EXPECT_EQ(adapter.sleeps, c.sleeps);
        if (c.result == 0) {
            EXPECT_EQ(std::memcmp(page.BoardTracerNumber, "BRD0TRACER0042  ", 16), 0);
        }
        // Freed here because the next pass's discover overwrites ports.
        free_ports(ports);
        ports = nullptr;
    }
}

TEST_F(MptSasTest, CommandIoctlRetriesWhileTheDriverSaysAgain)
{
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_FALSE(list.empty());
    // Each EAGAIN from the command ioctl costs one sleep. Two failures still succeed; three fail
    // with errno left as EAGAIN.
    adapter.commandEagainFailures = 2;
    EXPECT_EQ(mpi2_get_ioc_facts(list[0]), 0);
    EXPECT_EQ(adapter.sleeps, 2);
    adapter.commandEagainFailures = 3;
    EXPECT_EQ(mpi2_get_port_facts(list[0]), 1);
    EXPECT_EQ(errno, EAGAIN);
}

TEST_F(MptSasTest, PageWithoutStoredCopyIsReadCurrent)
{
    // A persistent page without a stored copy is requested as header, then NVRAM, then current.
    adapter.ports[0].manufacturingPersistent = true;
    adapter.ports[0].manufacturingNoStoredCopy = true;
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_FALSE(list.empty());
    adapter.configActions.clear();
    mpi2_manufacturing_page0_t page{};
    ASSERT_EQ(mpi2_get_man(list[0], 0, 0, &page, sizeof page), 0);
    EXPECT_EQ(adapter.configActions, (std::vector<uint8_t>{MPI2_CONFIG_ACTION_PAGE_HEADER,
                                                           MPI2_CONFIG_ACTION_PAGE_READ_NVRAM,
                                                           MPI2_CONFIG_ACTION_PAGE_READ_CURRENT}));
    EXPECT_EQ(std::memcmp(page.BoardTracerNumber, "BRD0TRACER0042", 14), 0);

    adapter.ports[0].manufacturingEmpty = true; // a page of length 0 is no page
    EXPECT_EQ(mpi2_get_man(list[0], 0, 0, &page, sizeof page), 1);
    EXPECT_EQ(mpi2_get_config_page(list[0], MPI2_CONFIG_EXTPAGETYPE_SAS_PHY, 0, 99, &page, sizeof page), 1);
}

TEST_F(MptSasTest, ScsiRepliesAreJudgedWithOneRetry)
{
    struct Case {
        std::vector<ScsiAnswer> answers;
        int result;
        int sends;
    };
    // Each scripted answer gives an IOC status, a SCSI status and a transferred byte count. A case
    // with two answers expects the retry to consume the second.
    const Case cases[] = {
        {{{0x0000, 0x00, 36}}, 0, 1},
        {{{0x8000, 0x00, 36}}, 0, 1},                 // log-information flag only
        {{{0x0043, 0x00, 0}}, 1, 1},                  // device not there: no retry
        {{{0x0002, 0x00, 0}, {0x0000, 0x00, 36}}, 0, 2}, // IOC busy
        {{{0x0000, 0x02, 0}, {0x0000, 0x00, 36}}, 0, 2}, // check condition cleared
        {{{0x0000, 0x28, 0}, {0x0000, 0x28, 0}}, 1, 2},  // task set stays full
        {{{0x004B, 0x00, 0}, {0x004B, 0x00, 0}}, 1, 2},
        {{{0x0045, 0x00, 10}}, 0, 1},                 // underrun with data
        {{{0x0045, 0x00, 0}}, 1, 1},
        {{{0x0049, 0x00, 0}, {0x0049, 0x00, 8}}, 0, 2},
        {{{0x0046, 0x00, 36}}, 1, 1},
    };
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_FALSE(list.empty());
    for (const Case& c : cases) {
        // Handle 9 is IOC 0's first drive, the one that bus 0 and target 0 resolve to.
        adapter.scriptedScsi[9] = std::deque<ScsiAnswer>(c.answers.begin(), c.answers.end());
        adapter.scsiSends = 0;
        uint8_t inquiry[36];
        EXPECT_EQ(mpi2_inquiry(list[0], 0, 0, 0, inquiry, sizeof inquiry), c.result)
            << "first status " << std::hex << c.answers[0].iocStatus << "/" << int(c.answers[0].scsiStatus);
        EXPECT_EQ(adapter.scsiSends, c.sends);
    }
}

TEST_F(MptSasTest, DriveTextsAreBoundedAndTerminated)
{
    struct Case {
        std::vector<uint8_t> serialPage;
        std::string serial;
    };
    // The page header declares 0xFB (251) bytes, all 'x', yet the serial keeps only 80 of them.
    std::vector<uint8_t> longPage{0x00, 0x80, 0x00, 0xFB};
    longPage.insert(longPage.end(), 0xFB, 'x');
    const Case cases[] = {
        {{0x00, 0x80, 0x00, 0x00}, ""},
        {{0x00, 0x80, 0x00, 0x03, 'A', 'B', 'C'}, "ABC"},
        {{0x00, 0x80, 0x00, 0x0A, ' ', ' ', 'Z', '1', 0, 0, 0, 0, 0, 0}, "  Z1"},
        {longPage, std::string(80, 'x')},
        {{0x00, 0x80, 0x00}, ""}, // shorter than the page header
    };
    for (const Case& c : cases) {
        adapter.ports = twoPorts();
        adapter.ports[0].drives[0].serialPage = c.serialPage;
        // Each case rediscovers so that the drive is read against the newly set serial page.
        sas_phy_drive_t* drive = firstDrive();
        ASSERT_NE(drive, nullptr);
        EXPECT_EQ(drive->serial, c.serial);
        free_ports(ports);
        ports = nullptr;
    }

    adapter.ports = twoPorts();
    // NULs after the first vendor byte become spaces, and so does the NUL inside the first 8
    // product bytes, giving "QD      QX0300 F".
    adapter.ports[0].drives[0].vendor = std::string("QD\0\0\0\0\0\0", 8);
    adapter.ports[0].drives[0].product = std::string("QX0300\0FBDBU", 12);
    sas_phy_drive_t* drive = firstDrive();
    ASSERT_NE(drive, nullptr);
    EXPECT_STREQ(drive->model, "QD      QX0300 F");
    free_ports(ports);

    adapter.ports = twoPorts();
    // A vendor starting with NUL leaves both model and revision empty, while the serial is still
    // read.
    adapter.ports[0].drives[0].vendor = std::string("\0ENDOR", 6);
    drive = firstDrive();
    ASSERT_NE(drive, nullptr);
    EXPECT_STREQ(drive->model, "");
    EXPECT_STREQ(drive->revision, "");
    EXPECT_STREQ(drive->serial, "6XN0ABCD0000B123"); // the other fields still come
}

TEST_F(MptSasTest, CapacityBeyondSixtyFourBitsIsUnknown)
{
    // Here (last block + 1) × 4096 = 2^56 × 2^12 = 2^68, which exceeds 64 bits, so capacity is
    // reported as 0 while last_block is kept.
    adapter.ports[0].drives[0].lastBlock = 0x00FFFFFFFFFFFFFFULL;
    adapter.ports[0].drives[0].blockSize = 4096;
    sas_phy_drive_t* drive = firstDrive();
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->last_block, 0x00FFFFFFFFFFFFFFULL);
    EXPECT_EQ(drive->capacity, 0u);
}

TEST_F(MptSasTest, DriverFaultEndsDriveDiscoveryOfThatPortOnly)
{
    // The fault ends drive discovery on IOC 0 only; IOC 2 still finds both of its drives.
    adapter.faultingHandle = 9; // the first drive of IOC 0: the one behind it is not probed
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(drivesOf(list[0]).size(), 0u);
    EXPECT_EQ(drivesOf(list[1]).size(), 2u);
}

TEST_F(MptSasTest, DeviceWalkThatDoesNotAdvanceEnds)
{
    // A walk that returns the same device stops, leaving the SAS address and rotation rate zero,
    // but the serial is still read.
    adapter.deviceWalkStuck = true;
    sas_phy_drive_t* drive = firstDrive();
    ASSERT_NE(drive, nullptr);
    const uint8_t none[8] = {};
    EXPECT_EQ(std::memcmp(drive->sas_address, none, 8), 0);
    EXPECT_EQ(drive->rotation_rate, 0u);
    EXPECT_STREQ(drive->serial, "6XN0ABCD0000B123");
}

TEST_F(MptSasTest, DebugTraceGoesToStandardOutputOnlyWhenEnabled)
{
    const std::vector<mpi2_port_t*> list = discover();
    ASSERT_FALSE(list.empty());
    uint8_t page[76];
    adapter.ports[0].manufacturingEmpty = true;
    // With debug logging off, a failing call prints nothing to standard output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(mpi2_get_man(list[0], 0, 0, page, sizeof page), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    set_sas_debug_log(7);
    EXPECT_EQ(sas_debug_log_enabled(), 1);
    // A single scripted I/O data error makes the inquiry fail without a retry and traces that
    // status by name.
    adapter.scriptedScsi[9] = {{0x0046, 0x00, 0}};
    testing::internal::CaptureStdout();
    EXPECT_EQ(mpi2_get_man(list[0], 0, 0, page, sizeof page), 1);
    EXPECT_EQ(mpi2_inquiry(list[0], 0, 0, 0, page, 36), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    // A trace line starts with "sas_log::", the source path and the function name.
    EXPECT_NE(out.find("sas_log::common/ManagedResourceInterfaces/MptSas/MptSasConfig::mpi2_get_man() @"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Failed to _get_man()\n"), std::string::npos);
    EXPECT_NE(out.find("SCSI IO to device handle 9  failed. ioc_status = I/O Data Error\n"), std::string::npos);
}

} // namespace
