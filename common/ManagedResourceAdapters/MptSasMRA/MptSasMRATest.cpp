// Tests of the MPT SAS adapter over the MPT SAS interface with a simulated
// adapter behind it, and a PCI fixture tree for the slot numbers.
#include "MptSasMRA.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "MptSasMRASettings.h"
#include "PciSysfsTree.h"
#include "SimulatedMptSas.h"
#include "kapci.h"

namespace {

using QDT::MptSasMRASettings::BoardIdentities;
using namespace MptSasTesting;

SimDrive drive(uint32_t target, uint32_t deviceInfo, uint16_t rpm)
{
    SimDrive d;
    d.target = target;
    d.handle = static_cast<uint16_t>(9 + target);
    d.phy = static_cast<uint8_t>(target);
    d.portNumber = static_cast<uint8_t>(target);
    d.deviceInfo = deviceInfo;
    d.rpm = rpm;
    d.sasAddress = 0x5000C50012345600ULL + target;
    d.serial = "SN" + std::to_string(target);
    return d;
}

// IOC 0 on a board of identity 6 in slot 2, with six drives; IOC 2 on
// another board built into the system board, with one.
std::vector<SimPort> ports()
{
    SimPort first;
    first.ioc = 0;
    first.bus = 5;
    first.subsystemDevice = BoardIdentities[5] >> 16;
    first.subsystemVendor = BoardIdentities[5] & 0xFFFF;
    first.fwVersion = 0x0A0B0C0D;
    std::memcpy(first.boardTracer, "TRACER-00000042X", 16); // fills the field
    first.drives = {
        drive(0, 0x80, 7200),   // SATA
        drive(1, 0x400, 15000), // SSP
        drive(2, 0x400, 7100),
        drive(3, 0x400, 7200),
        drive(4, 0x400, 10000),
        drive(5, 0x200, 10000), // STP
    };
    SimPort second;
    second.ioc = 2;
    second.bus = 0x0B;
    second.device = 1;
    second.function = 1;
    second.drives = {drive(0, 0x480, 15000)};
    return {first, second};
}

class MptSasAdapter : public ::testing::Test {
protected:
    void SetUp() override
    {
        adapter.ports = ports();
        const mptsas_system_t table = adapter.table();
        mptsas_set_system(&table);
        for (const SimPort& port : adapter.ports) {
            PciTesting::PciFunction function;
            function.bus = port.bus;
            function.device = port.device;
            function.function = port.function;
            function.vendor = 0x1000;
            function.deviceId = port.deviceId;
            function.classCode = 0x010700;
            tree.addFunction(function);
        }
        tree.addSlot("2", "0000:05:00");
        PCI_setSysfsRootForTests(tree.root().c_str());
    }

    void TearDown() override
    {
        FreeSasList(&head.hba_list);
        ExitMpi2Proxy();
        EXPECT_EQ(sas_box_table.count, 0);
        EXPECT_FALSE(IsPCILibInit());
        EXPECT_EQ(adapter.openFiles(), 0u);
        mptsas_set_system(nullptr);
        PCI_setSysfsRootForTests(nullptr);
        set_sas_debug_log(0);
    }

    // Set up, lists made and refreshed once.
    std::vector<SasHbaEntry*> refreshedList()
    {
        EXPECT_EQ(InitMpi2Proxy(), 0);
        EXPECT_EQ(CreateSasLists(&head), 0);
        EXPECT_EQ(UpdateSasData(&head), 0);
        return hbas();
    }

    std::vector<SasHbaEntry*> hbas() const
    {
        std::vector<SasHbaEntry*> all;
        for (SasHbaEntry* hba = head.hba_list; hba; hba = hba->next)
            all.push_back(hba);
        return all;
    }

    template <typename T> static std::vector<T*> chain(T* first)
    {
        std::vector<T*> all;
        for (T* item = first; item; item = item->next)
            all.push_back(item);
        return all;
    }

    SimulatedAdapter adapter;
    PciTesting::PciSysfsTree tree;
    SasListHead head{};
};

TEST_F(MptSasAdapter, OperationalHbaOfABoardIdentity)
{
    head.user_value = 0x1122334455667788ULL;
    const std::vector<SasHbaEntry*> list = refreshedList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(head.limit_a, 8);
    EXPECT_EQ(head.limit_b, 20);

    const SasHbaEntry& hba = *list[0];
    EXPECT_EQ(hba.port_index, 0u);
    ASSERT_NE(hba.handle, nullptr);
    EXPECT_EQ(*hba.handle, 0u);
    EXPECT_EQ(hba.user_value, 0x1122334455667788ULL);
    EXPECT_EQ(hba.board_type, 5);
    EXPECT_EQ(hba.hba_status, SAS_CONDITION_OK);
    EXPECT_EQ(hba.condition, SAS_CONDITION_OK);
    EXPECT_EQ(hba.worst_condition, SAS_CONDITION_OK);
    EXPECT_STREQ(hba.firmware_version, "10.11.12.13");
    EXPECT_STREQ(hba.serial_number, "TRACER-00000042X");
    EXPECT_EQ(hba.slot, 2);
    EXPECT_STREQ(hba.location, "Slot 2");

    // Built into the system board: slot 255 and no location.
    const SasHbaEntry& embedded = *list[1];
    EXPECT_EQ(embedded.port_index, 2u);
    EXPECT_EQ(embedded.board_type, 2);
    EXPECT_EQ(embedded.slot, SAS_SLOT_NONE);
    EXPECT_STREQ(embedded.location, "");
    EXPECT_STREQ(embedded.serial_number, "BRD0TRACER0042  ");
    EXPECT_EQ(head.worst_condition, SAS_CONDITION_OK);
}

TEST_F(MptSasAdapter, IocStateGivesHbaStatus)
{
    struct Case {
        uint32_t state;
        int result;
        uint8_t status;
    };
    const Case cases[] = {{0x0, 0, 1}, {0x1, 0, 1}, {0x2, 0, 2}, {0x4, 0, 3}, {0x3, -1, 1}, {0xF, -1, 1}};
    const std::vector<SasHbaEntry*> list = refreshedList();
    // States sit in the top four bits of the first BAR 1 word. States 0 and 1 give status 1, 2
    // gives 2 and 4 gives 3. States 3 and F make the status read fail, so UpdateHba returns -1 and
    // hba_status keeps the value it was reset to before the reads.
    ASSERT_FALSE(list.empty());
    SasHbaEntry& hba = *list[0];
    for (const Case& c : cases) {
        adapter.ports[0].bar1[0] = c.state << 28;
        // Clearing these before each call makes the later checks prove that the call wrote them
        // again, rather than passing on what an earlier call left.
        std::memset(hba.firmware_version, 0, sizeof hba.firmware_version);
        hba.board_type = 0;
        EXPECT_EQ(UpdateHba(&hba), c.result) << c.state;
        EXPECT_EQ(hba.hba_status, c.status) << c.state;
        // UpdateHba resets the condition and then raises it to hba_status, so the condition is the
        // larger of the two.
        EXPECT_EQ(hba.condition, std::max<uint8_t>(1, c.status));
        // What comes before the status is set either way.
        EXPECT_EQ(hba.board_type, 5);
        EXPECT_STREQ(hba.firmware_version, "10.11.12.13");
        EXPECT_STREQ(hba.location, "Slot 2");
    }

    // State 3 fails the status read. It prints nothing while the debug log is off, and prints
    // exactly this one trace line once SetSasDebugLog(1) is on.
    adapter.ports[0].bar1[0] = 0x30000000;
    testing::internal::CaptureStdout();
    EXPECT_EQ(UpdateHba(&hba), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    SetSasDebugLog(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(UpdateHba(&hba), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "sas_log::common/ManagedResourceAdapters/MptSasMRA/mpi2_proxy::mpip_hba_status() @224 "
              "Unknown port status!\n");
}

// Interface comes from the device-information bits, rotation class from the speed ranges and
// placement from board type 5 with each drive's sequence.
TEST_F(MptSasAdapter, DrivesTakeInterfaceRotationAndPlacement)
{
    const std::vector<SasHbaEntry*> list = refreshedList();
    ASSERT_EQ(list.size(), 2u);
    const std::vector<SasPhyDrvEntry*> drives = chain(list[0]->phy_drives);
    ASSERT_EQ(drives.size(), 6u);
    struct Expected {
        uint8_t interfaceKind, rotationClass, placement;
    };
    // Drive 3 (SSP at 7200) falls in 7101–7299 and gets class 2. Drive 4 at 10000 gets class 3,
    // and STP drive 5 gets interface 1 with class 3. On a type-5 board drives 0–3 are inside (2),
    // and drives 4 and 5 are outside (3).
    const Expected expected[] = {
        {3, 1, 2}, // SATA at 7200 keeps class 1
        {2, 4, 2}, // SSP at 15000
        {2, 1, 2}, // SSP at 7100
        {2, 2, 2}, {2, 3, 3}, {1, 3, 3},
    };
    for (size_t i = 0; i < drives.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drives[i]->interface_kind, expected[i].interfaceKind);
        EXPECT_EQ(drives[i]->rotation_class, expected[i].rotationClass);
        EXPECT_EQ(drives[i]->placement, expected[i].placement);
        EXPECT_EQ(drives[i]->mapping, SAS_DRIVE_MAPPED);
    }

    // Drive 1 is built by drive(1, ...), which gives serial "SN1", port 1 and address ...601. Its
    // text fields are copied from the simulator's drive record and from the HBA's location.
    const SasPhyDrvEntry& d = *drives[1];
    EXPECT_EQ(d.port_index, 0u);
    EXPECT_STREQ(d.vendor_product, "VENDORABPRODUCT-");
    EXPECT_STREQ(d.firmware_revision, "QD04");
    EXPECT_STREQ(d.serial_number, "SN1");
    EXPECT_STREQ(d.hba_location, "Slot 2");
    EXPECT_STREQ(d.port_text, "Port 1");
    EXPECT_STREQ(d.empty_text, "");
    EXPECT_STREQ(d.sas_address_text, "5000C50012345601");
    // The raw address is stored in byte order, most significant first. That matches the text,
    // which prints each byte as two hex digits.
    const uint8_t raw[8] = {0x50, 0x00, 0xC5, 0x00, 0x12, 0x34, 0x56, 0x01};
    EXPECT_EQ(std::memcmp(d.sas_address, raw, 8), 0);
    EXPECT_EQ(d.block_size, 512u);
    // The capacity is copied, not computed here: 512-byte blocks times last_block + 1 blocks.
    EXPECT_EQ(d.last_block, 0x22ECB25Bu);
    EXPECT_EQ(d.capacity, 512ULL * 0x22ECB25CULL);
    EXPECT_EQ(d.fixed_one, 1);
    EXPECT_EQ(d.fixed_zero, 0);

    // Any other board places every drive outside.
    const std::vector<SasPhyDrvEntry*> other = chain(list[1]->phy_drives);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0]->placement, 3);
    EXPECT_EQ(other[0]->port_index, 2u);
    EXPECT_STREQ(other[0]->hba_location, "");
}

// A logical drive is hung directly on the proxy's port record, so the next refreshes pick it up as
// if the adapter reported it.
TEST_F(MptSasAdapter, RefreshesListEachDriveOnce)
{
    std::vector<SasHbaEntry*> list = refreshedList();
    ASSERT_EQ(list.size(), 2u);
    mpi2_port_t* port = nullptr;
    ASSERT_EQ(mpip_find_port(list[0], &port), 0);
    sas_log_drive_t* logical = new sas_log_drive_t{};
    logical->index = 7;
    logical->size = 30000000000ULL;
    logical->status = 2;
    logical->fault_tolerance = 5;
    logical->condition = 6;
    std::snprintf(logical->name, sizeof logical->name, "%s", "Volume-with-a-name");
    port->log_drives = logical;

    // Two refreshes in a row must still give 6 and 1 drives, which shows each refresh rebuilds the
    // drive lists instead of appending to them.
    EXPECT_EQ(UpdateSasData(&head), 0);
    EXPECT_EQ(UpdateSasData(&head), 0);
    EXPECT_EQ(chain(list[0]->phy_drives).size(), 6u);
    EXPECT_EQ(chain(list[1]->phy_drives).size(), 1u);
    const std::vector<SasLogDrvEntry*> volumes = chain(list[0]->log_drives);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0]->port_index, 0u);
    EXPECT_EQ(volumes[0]->number, 7u);
    EXPECT_EQ(volumes[0]->size, 30000000000ULL);
    EXPECT_EQ(volumes[0]->status, 2);
    EXPECT_EQ(volumes[0]->attribute_a, 5);
    EXPECT_EQ(volumes[0]->attribute_b, 6);
    EXPECT_STREQ(volumes[0]->name, "Volume-with-"); // cut to the field

    // A logical drive's status counts in the roll-up.
    logical->status = 4;
    EXPECT_EQ(UpdateSasData(&head), 0);
    EXPECT_EQ(list[0]->worst_condition, 4);
    EXPECT_EQ(list[1]->worst_condition, SAS_CONDITION_OK);
    EXPECT_EQ(head.worst_condition, 4);
}

// The box node comes from SasGetMemory so that FreeSasList can free it with the HBA's chains. It
// is also put in the global table, so freeing must take it out again.
TEST_F(MptSasAdapter, RollUpTakesBoxesAndTheConditionList)
{
    std::vector<SasHbaEntry*> list = refreshedList();
    ASSERT_EQ(list.size(), 2u);
    SasHbaEntry& hba = *list[1];
    void* block = nullptr;
    ASSERT_EQ(SasGetMemory(sizeof(SasBoxNode), &block), 0);
    SasBoxNode* node = static_cast<SasBoxNode*>(block);
    node->box.condition = SAS_CONDITION_FAILED;
    node->box.primary_key = 1;
    ASSERT_EQ(BoxInsertInstance(&node->box), 0);
    hba.box_nodes = node;
    UpdateSasData(&head);
    EXPECT_EQ(hba.worst_condition, SAS_CONDITION_FAILED);
    EXPECT_EQ(list[0]->worst_condition, SAS_CONDITION_OK);

    // This block becomes the element list freed with the HBA. The stack element serves only as the
    // condition list for one refresh and is detached before the free.
    ASSERT_EQ(SasGetMemory(sizeof(SasElementNode), &block), 0);
    SasElementNode element{};
    element.condition = 5;
    hba.condition_list = &element; // the callers' own
    UpdateSasData(&head);
    EXPECT_EQ(hba.worst_condition, 5);
    EXPECT_EQ(head.worst_condition, 5);
    hba.condition_list = nullptr;
    hba.element_list = static_cast<SasElementNode*>(block); // freed with the HBA

    // Freeing the list takes its own boxes out of the table, and no other
    // box of equal keys.
    SasStorageBox other{};
    // Putting the node back after another box with equal keys sets it at index 1, because
    // insertion passes over entries that do not sort strictly after it.
    other.primary_key = 1;
    ASSERT_EQ(BoxRemoveInstance(&node->box), 0);
    ASSERT_EQ(BoxInsertInstance(&other), 0);
    ASSERT_EQ(BoxInsertInstance(&node->box), 0);
    EXPECT_EQ(sas_box_table.boxes[1], &node->box); // behind the other of equal keys
    // FreeSasList removes the node's entry by address, so the other box stays at index 0 with its
    // table_index updated.
    EXPECT_EQ(FreeSasList(&head.hba_list), 0);
    EXPECT_EQ(head.hba_list, nullptr);
    ASSERT_EQ(sas_box_table.count, 1);
    EXPECT_EQ(sas_box_table.boxes[0], &other);
    EXPECT_EQ(other.table_index, 0);
    // Removing the other box leaves the global table empty for TearDown's check.
    EXPECT_EQ(BoxRemoveInstance(&other), 0);
}

// With port index 9 there is no port, so each update fails before touching the record. The old
// location and drive list stay and still feed the roll-up.
TEST_F(MptSasAdapter, HbaWithoutItsPortIsLeftAsItWas)
{
    std::vector<SasHbaEntry*> list = refreshedList();
    ASSERT_EQ(list.size(), 2u);
    list[1]->port_index = 9;
    std::snprintf(list[1]->location, sizeof list[1]->location, "%s", "kept");
    EXPECT_EQ(UpdateHba(list[1]), -1);
    EXPECT_EQ(UpdataPhyDrv(list[1]), -1);
    EXPECT_EQ(UpdataLogDrv(list[1]), -1);
    EXPECT_EQ(UpdateHba(nullptr), -1);
    UpdateSasData(&head);
    EXPECT_STREQ(list[1]->location, "kept");
    EXPECT_EQ(chain(list[1]->phy_drives).size(), 1u);
    EXPECT_EQ(list[1]->worst_condition, SAS_CONDITION_OK);

    // Only IOCs 0 and 2 exist, so index 1 finds nothing. Each query returns 1 for a null port.
    mpi2_port_t* port = nullptr;
    EXPECT_EQ(mpip_find_port_by_index(1, &port), 1);
    EXPECT_EQ(port, nullptr);
    uint32_t board = 0;
    char serial[17];
    uint8_t byte = 0;
    EXPECT_EQ(mpip_ctrl_cfg_board_id(nullptr, &board), 1);
    EXPECT_EQ(mpip_ctrl_cfg_serial_num(nullptr, serial), 1);
    EXPECT_EQ(mpip_hba_slot(nullptr, &byte), 1);
    EXPECT_EQ(mpip_hba_status(nullptr, &byte), 1);
}

// The proxy alone is enough here, since these queries take a port straight from
// mpip_find_port_by_index without any lists.
TEST_F(MptSasAdapter, RevisionsAndSerialNumberOfAPort)
{
    ASSERT_EQ(InitMpi2Proxy(), 0);
    mpi2_port_t* port = nullptr;
    ASSERT_EQ(mpip_find_port_by_index(2, &port), 0);
    uint16_t v[4] = {};
    ASSERT_EQ(mpip_ctrl_cfg_bios_revision(port, &v[0], &v[1], &v[2], &v[3]), 0);
    EXPECT_EQ(std::vector<uint16_t>(v, v + 4), (std::vector<uint16_t>{7, 0, 1, 0}));
    uint32_t board = 0;
    ASSERT_EQ(mpip_ctrl_cfg_board_id(port, &board), 0);
    EXPECT_EQ(board, 0x32291A2Bu);

    // With empty manufacturing data the serial query returns 1 and leaves the caller's buffer
    // unchanged.
    adapter.ports[1].manufacturingEmpty = true;
    char serial[17] = "untouched";
    EXPECT_EQ(mpip_ctrl_cfg_serial_num(port, serial), 1);
    EXPECT_STREQ(serial, "untouched");
}

// Another user opens the PCI library first. The proxy's failed start and ExitMpi2Proxy must leave
// that reference in place, and the closing PCI_closeLib lets TearDown see the library closed.
TEST_F(MptSasAdapter, NoControlDeviceLeavesTheListsEmpty)
{
    adapter.controlDevicePresent = false;
    ASSERT_EQ(PCI_initLib(nullptr, nullptr), 0); // another user's reference
    EXPECT_EQ(InitMpi2Proxy(), -1);
    // With no ports found, CreateSasLists still returns 0 and leaves an empty list. UpdateSasData
    // then leaves the head's worst condition at its starting value, SAS_CONDITION_OTHER.
    EXPECT_EQ(CreateSasLists(&head), 0);
    EXPECT_EQ(head.hba_list, nullptr);
    EXPECT_EQ(UpdateSasData(&head), 0);
    EXPECT_EQ(head.worst_condition, SAS_CONDITION_OTHER);
    ExitMpi2Proxy();
    EXPECT_TRUE(IsPCILibInit()) << "the other user's reference was taken";
    PCI_closeLib();
}

// A sysfs root that does not exist makes PCI_initLib fail. The trace is searched for rather than
// compared, because other output may come before it.
TEST_F(MptSasAdapter, PciLibraryFailureIsTraced)
{
    PCI_setSysfsRootForTests("/nonexistent-qdt-root");
    SetSasDebugLog(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(InitMpi2Proxy(), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "sas_log::common/ManagedResourceAdapters/MptSasMRA/mpi2_proxy::init_mpi2_proxy() @35 "
                  "PCI_initLib(NULL, NULL) failed.\n"),
              std::string::npos);
}

// ---- the storage-box table ----

class BoxTable : public ::testing::Test {
protected:
    // The table is process-wide, so each test empties it and resets its counter for the next one.
    void TearDown() override
    {
        while (sas_box_table.count > 0)
            BoxRemoveInstance(sas_box_table.boxes[0]);
        sas_box_table.counted = 0;
    }

    // A deque keeps existing boxes at their addresses as more are added, and the table stores
    // those addresses.
    SasStorageBox& box(int64_t primary, uint8_t secondary)
    {
        _boxes.emplace_back();
        SasStorageBox& b = _boxes.back();
        b.primary_key = static_cast<uint64_t>(primary);
        b.secondary_key = secondary;
        return b;
    }

    // Besides reading the keys in order, this checks that every box's table_index matches its
    // position.
    std::vector<std::pair<int64_t, int>> order() const
    {
        std::vector<std::pair<int64_t, int>> keys;
        for (int i = 0; i < sas_box_table.count; ++i) {
            EXPECT_EQ(sas_box_table.boxes[i]->table_index, i);
            keys.emplace_back(static_cast<int64_t>(sas_box_table.boxes[i]->primary_key),
                              sas_box_table.boxes[i]->secondary_key);
        }
        return keys;
    }

    std::deque<SasStorageBox> _boxes;
};

using Keys = std::vector<std::pair<int64_t, int>>;

// (5, 0) is inserted after (5, 1) but lands before it, because the secondary key breaks ties
// between equal primary keys.
TEST_F(BoxTable, BoxesSortByPrimaryThenSecondaryKey)
{
    ASSERT_EQ(BoxInsertInstance(&box(5, 1)), 0);
    ASSERT_EQ(BoxInsertInstance(&box(3, 9)), 0);
    ASSERT_EQ(BoxInsertInstance(&box(5, 0)), 0);
    EXPECT_EQ(order(), (Keys{{3, 9}, {5, 0}, {5, 1}}));

    // The primary key orders by its low 32 bits, read as a signed number.
    ASSERT_EQ(BoxInsertInstance(&box(0x1FFFFFFFFLL, 0)), 0); // -1
    // The low 32 bits of 0x1FFFFFFFF are 0xFFFFFFFF, which read as -1, so this box sorts before
    // every other key.
    EXPECT_EQ(order().front(), (std::pair<int64_t, int>{0x1FFFFFFFFLL, 0}));

    // After the -1 box went first, (5, 0) sits at index 2.
    SasStorageBox& counted = *sas_box_table.boxes[2]; // (5, 0)
    counted.counted = 1;
    sas_box_table.counted = 1;
    // The probe has the same keys but a different address, so removal falls back to the first box
    // of equal keys. That removal also clears the box's counted flag and lowers the table's
    // counter.
    SasStorageBox probe = box(5, 0);
    ASSERT_EQ(BoxRemoveInstance(&probe), 0);
    EXPECT_EQ(order(), (Keys{{0x1FFFFFFFFLL, 0}, {3, 9}, {5, 1}}));
    EXPECT_EQ(counted.counted, 0);
    EXPECT_EQ(sas_box_table.counted, 0);

    // With no box of equal keys left, removal fails and writes this error line to stderr.
    testing::internal::CaptureStderr();
    EXPECT_EQ(BoxRemoveInstance(&probe), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "glnsasd:Error Deleting storbox entry\n");
}

// Equal keys insert after the existing box, so the second one gets index 1. Removing it by address
// takes its own entry, not the first.
TEST_F(BoxTable, RemovingABoxTakesItsOwnEntryBeforeOneOfEqualKeys)
{
    SasStorageBox& first = box(4, 4);
    SasStorageBox& second = box(4, 4);
    ASSERT_EQ(BoxInsertInstance(&first), 0);
    ASSERT_EQ(BoxInsertInstance(&second), 0);
    EXPECT_EQ(second.table_index, 1);
    ASSERT_EQ(BoxRemoveInstance(&second), 0);
    ASSERT_EQ(sas_box_table.count, 1);
    EXPECT_EQ(sas_box_table.boxes[0], &first);
}

// Keys 10 and up fill every slot. Box (0, 0) would sort to the front, but the full check refuses
// it before any entry shifts, so the order stays unchanged.
TEST_F(BoxTable, FullTableRefusesTheNextBoxBeforeMovingAny)
{
    for (int i = 0; i < SAS_MAX_STORAGE_BOXES; ++i)
        ASSERT_EQ(BoxInsertInstance(&box(10 + i, 0)), 0);
    const Keys before = order();
    testing::internal::CaptureStderr();
    EXPECT_EQ(BoxInsertInstance(&box(0, 0)), -1); // would go first
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Storage Box Array Full\n");
    EXPECT_EQ(order(), before);
    EXPECT_EQ(sas_box_table.count, SAS_MAX_STORAGE_BOXES);
}

// SasGetMemory allocates with calloc, so the block reads as zeros. Freeing or closing a null
// pointer still returns 0.
TEST(SasMemory, BlocksAreZeroFilled)
{
    void* block = nullptr;
    ASSERT_EQ(SasGetMemory(64, &block), 0);
    EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(block), static_cast<uint8_t*>(block) + 64),
              std::vector<uint8_t>(64, 0));
    EXPECT_EQ(SasFreeMemory(block), 0);
    EXPECT_EQ(SasFreeMemory(nullptr), 0);
    EXPECT_EQ(CloseSasHandle(nullptr), 0);
}

} // namespace
