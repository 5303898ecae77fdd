// The HBA list: one record per discovered port, refreshed with its drives and
// rolled up into the worst condition of each HBA and of all of them.
#include "MptSasMRA.h"

#include "MptSasMRASettings.h"
#include "SasBoxTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using QDT::MptSasMRASettings::BoardIdentities;

// CreateSasLists uses these defaults only when both limits in the head are zero.
constexpr uint8_t kDefaultLimitA = 8;
constexpr uint8_t kDefaultLimitB = 20;

// Board types by board identity; any other board is type 2.
struct BoardTypeRow {
    uint32_t identity;
    uint8_t type;
};
// boardType searches the rows in order, so if an identity appeared in more than one row the first
// would win.
constexpr BoardTypeRow kBoardTypes[] = {
    {BoardIdentities[0], 3}, {BoardIdentities[1], 3}, {BoardIdentities[2], 3}, {BoardIdentities[3], 3},
    {BoardIdentities[4], 4}, {BoardIdentities[5], 5}, {BoardIdentities[6], 6}, {BoardIdentities[7], 7},
};
constexpr uint8_t kOtherBoardType = 2;

uint8_t boardType(uint32_t identity)
{
    for (const BoardTypeRow& row : kBoardTypes)
        if (row.identity == identity)
            return row.type;
    return kOtherBoardType;
}

// MPI 2 device-information target bits, tested in this order: later tests win.
struct InterfaceRow {
    uint32_t bit;
    uint8_t kind;
};
// Order matters because every matching bit overwrites the kind. For example, 0x480 sets 2 for
// 0x400 and then 3 for 0x80, giving SATA. A value with none of these bits gives 0.
constexpr InterfaceRow kInterfaces[] = {{0x400, 2}, {0x200, 1}, {0x100, 1}, {0x80, 3}};
constexpr uint8_t kSataInterface = 3;

uint8_t interfaceOf(uint32_t deviceInfo)
{
    uint8_t kind = 0;
    for (const InterfaceRow& row : kInterfaces)
        if (deviceInfo & row.bit)
            kind = row.kind;
    return kind;
}

// Spinning SAS drives are classed by speed; SATA drives and others stay 1.
struct RotationRow {
    uint32_t low, high;
    uint8_t rotationClass;
};
// Ranges are inclusive. 7100 misses 7101–7299 and stays class 1, while 15000 falls in 14901–15099
// and gets class 4.
constexpr RotationRow kRotations[] = {{7101, 7299, 2}, {9901, 10099, 3}, {14901, 15099, 4}};

uint8_t rotationClass(uint8_t interfaceKind, uint32_t rpm)
{
    if (interfaceKind != kSataInterface)
        for (const RotationRow& row : kRotations)
            if (rpm >= row.low && rpm <= row.high)
                return row.rotationClass;
    return 1;
}

// Boards of types 5 and 7 hold their first four drives inside.
uint8_t placement(uint8_t board, uint32_t sequence)
{
    switch (board) {
    case 3:
    case 4:
    case 6:
        return 2;
    case 5:
    case 7:
        return sequence < 4 ? 2 : 3;
    }
    return 3;
}

// Returns null when SasGetMemory fails; otherwise the block is zero-filled.
template <typename T> T* allocate()
{
    void* block = nullptr;
    return SasGetMemory(sizeof(T), &block) == 0 ? static_cast<T*>(block) : nullptr;
}

// Leaves the caller's head null, so the list can be rebuilt in place.
template <typename T> void freeChain(T*& head)
{
    while (head) {
        T* next = head->next;
        SasFreeMemory(head);
        head = next;
    }
}

// Zero-fills the target, then copies at most min(sourceSize, N - 1) bytes, stopping at the
// source's first NUL, so the result always ends in NUL. For example, "Volume-with-a-name" into a
// 13-byte field keeps 12 characters.
template <size_t N> void copyText(char (&target)[N], const char* source, size_t sourceSize)
{
    std::memset(target, 0, N);
    std::memcpy(target, source, strnlen(source, std::min(sourceSize, N - 1)));
}

// Larger condition values count as worse, so the roll-up keeps the maximum.
void raise(uint8_t& worst, uint8_t value)
{
    worst = std::max(worst, value);
}

// Reads hba.location and hba.board_type, so UpdateHba must run first for these to be current.
void fillDrive(SasPhyDrvEntry& record, const SasHbaEntry& hba, const sas_phy_drive_t& drive)
{
    record.port_index = hba.port_index;
    copyText(record.vendor_product, drive.model, sizeof drive.model);
    copyText(record.firmware_revision, drive.revision, sizeof drive.revision);
    copyText(record.serial_number, drive.serial, sizeof drive.serial);
    copyText(record.hba_location, hba.location, sizeof hba.location);
    std::snprintf(record.port_text, sizeof record.port_text, "Port %u", drive.phy_port);
    record.block_size = drive.block_size;
    record.capacity = drive.capacity;
    record.last_block = drive.last_block;
    record.mapping = SAS_DRIVE_MAPPED;
    record.placement = placement(hba.board_type, drive.drive_index);
    // Each byte is written as two hex digits with a size of 3. Each write's NUL is overwritten by
    // the next pair, and the last one ends the text; for example, byte 0x01 becomes "01".
    for (size_t i = 0; i < sizeof drive.sas_address; ++i)
        std::snprintf(record.sas_address_text + 2 * i, 3, "%02X", drive.sas_address[i]);
    std::memcpy(record.sas_address, drive.sas_address, sizeof record.sas_address);
    record.interface_kind = interfaceOf(drive.device_info);
    record.rotation_class = rotationClass(record.interface_kind, drive.rotation_rate);
    record.fixed_one = 1;
    record.fixed_zero = 0;
}

// Status, fault tolerance and condition are narrowed to one byte each.
void fillLogicalDrive(SasLogDrvEntry& record, const SasHbaEntry& hba, const sas_log_drive_t& drive)
{
    record.port_index = hba.port_index;
    record.number = drive.index;
    record.size = drive.size;
    record.status = static_cast<uint8_t>(drive.status);
    record.attribute_a = static_cast<uint8_t>(drive.fault_tolerance);
    record.attribute_b = static_cast<uint8_t>(drive.condition);
    copyText(record.name, drive.name, sizeof drive.name);
}

// Starts from the given value and raises it with every logical drive's status. Physical drives
// count when mapped or failed; mapping 3 turns condition 4 into FAILED, and other mappings are
// skipped. The condition list, the boxes and the HBA's own condition count last.
uint8_t worstCondition(const SasHbaEntry& hba, uint8_t worst)
{
    for (const SasLogDrvEntry* drive = hba.log_drives; drive; drive = drive->next)
        raise(worst, drive->status);
    for (const SasPhyDrvEntry* drive = hba.phy_drives; drive; drive = drive->next) {
        if (drive->mapping == SAS_DRIVE_MAPPED || drive->condition == SAS_CONDITION_FAILED)
            raise(worst, drive->condition);
        else if (drive->mapping == 3) // here a condition of 4 counts as failed
            raise(worst, drive->condition == 4 ? SAS_CONDITION_FAILED : drive->condition);
    }
    for (const SasElementNode* node = hba.condition_list; node; node = node->next)
        raise(worst, node->condition);
    for (const SasBoxNode* node = hba.box_nodes; node; node = node->next)
        raise(worst, node->box.condition);
    raise(worst, hba.condition);
    return worst;
}

// UpdateHba runs first so drive records copy the current location and board type. Return values
// are ignored, so a step that fails leaves its earlier data, and that data still counts in the
// roll-up.
void refresh(SasHbaEntry& hba)
{
    hba.worst_condition = SAS_CONDITION_OTHER;
    UpdateHba(&hba);
    UpdataPhyDrv(&hba);
    UpdataLogDrv(&hba);
    hba.worst_condition = worstCondition(hba, hba.worst_condition);
}

} // namespace

extern "C" {

// Scans every index below MPTSAS_MAX_PORTS and appends through a tail pointer, so HBAs stay in
// index order. Each HBA gets its own allocated handle holding its index. If an allocation fails,
// the scan stops and keeps the HBAs made so far, and the function still returns 0.
int CreateSasLists(SasListHead* head)
{
    if (!head)
        return 0;
    if (head->limit_a == 0 && head->limit_b == 0) {
        head->limit_a = kDefaultLimitA;
        head->limit_b = kDefaultLimitB;
    }
    head->hba_list = nullptr;
    SasHbaEntry** tail = &head->hba_list;
    for (int index = 0; index < MPTSAS_MAX_PORTS; ++index) {
        mpi2_port_t* port = nullptr;
        if (mpip_find_port_by_index(index, &port))
            continue;
        SasHbaEntry* hba = allocate<SasHbaEntry>();
        uint32_t* handle = hba ? allocate<uint32_t>() : nullptr;
        if (!handle) {
            SasFreeMemory(hba);
            break;
        }
        *handle = static_cast<uint32_t>(index);
        hba->handle = handle;
        hba->port_index = static_cast<uint64_t>(index);
        hba->user_value = head->user_value;
        *tail = hba;
        tail = &hba->next;
    }
    return 0;
}

// Starting at SAS_CONDITION_OTHER means an empty list reports that value.
int UpdateSasData(SasListHead* head)
{
    if (!head)
        return 0;
    uint8_t worst = SAS_CONDITION_OTHER;
    for (SasHbaEntry* hba = head->hba_list; hba; hba = hba->next) {
        refresh(*hba);
        raise(worst, hba->worst_condition);
    }
    head->worst_condition = worst;
    return 0;
}

// Each HBA is unlinked before it is freed. Its boxes leave the table before their nodes are freed,
// because the table holds pointers into those nodes. condition_list belongs to the caller and is
// not freed.
int FreeSasList(SasHbaEntry** head)
{
    if (!head)
        return 0;
    while (SasHbaEntry* hba = *head) {
        *head = hba->next;
        CloseSasHandle(hba->handle);
        freeChain(hba->log_drives);
        freeChain(hba->phy_drives);
        for (SasBoxNode* node = hba->box_nodes; node; node = node->next)
            mptsasmra::forgetBox(&node->box); // no entry may outlive its node
        freeChain(hba->box_nodes);
        freeChain(hba->element_list);
        SasFreeMemory(hba);
    }
    return 0;
}

// Returns -1 without changes when there is no port. After that, each failing query returns -1 at
// once, leaving the fields that would have followed as they were.
int UpdateHba(SasHbaEntry* hba)
{
    mpi2_port_t* port = nullptr;
    if (mpip_find_port(hba, &port))
        return -1;
    hba->condition = SAS_CONDITION_OTHER;
    hba->hba_status = SAS_CONDITION_OTHER;

    uint32_t identity = 0;
    if (mpip_ctrl_cfg_board_id(port, &identity))
        return -1;
    hba->board_type = boardType(identity);

    uint16_t major = 0, minor = 0, unit = 0, dev = 0;
    if (mpip_ctrl_cfg_revision(port, &major, &minor, &unit, &dev))
        return -1;
    std::snprintf(hba->firmware_version, sizeof hba->firmware_version, "%u.%u.%u.%u", major, minor, unit, dev);

    if (mpip_ctrl_cfg_serial_num(port, hba->serial_number))
        return -1;

    if (mpip_hba_slot(port, &hba->slot))
        return -1;
    if (hba->slot == SAS_SLOT_NONE)
        hba->location[0] = '\0';
    else
        std::snprintf(hba->location, sizeof hba->location, "Slot %d", hba->slot);

    uint8_t portStatus = 0;
    if (mpip_hba_status(port, &portStatus))
        return -1;
    // Port status 1 maps to OK and 2 to FAILED; anything else is OTHER.
    hba->hba_status = portStatus == 1 ? SAS_CONDITION_OK : portStatus == 2 ? SAS_CONDITION_FAILED : SAS_CONDITION_OTHER;
    raise(hba->condition, hba->hba_status);
    return 0;
}

// The old records are freed before the port's drives are listed again. An allocation failure
// returns -1 and keeps the records built so far.
int UpdataPhyDrv(SasHbaEntry* hba)
{
    mpi2_port_t* port = nullptr;
    if (mpip_find_port(hba, &port))
        return -1;
    // Each refresh lists the port's drives afresh.
    freeChain(hba->phy_drives);
    SasPhyDrvEntry** tail = &hba->phy_drives;
    for (const sas_phy_drive_t* drive = port->phy_drives; drive; drive = drive->next) {
        SasPhyDrvEntry* record = allocate<SasPhyDrvEntry>();
        if (!record)
            return -1;
        fillDrive(*record, *hba, *drive);
        *tail = record;
        tail = &record->next;
    }
    return 0;
}

// Every physical drive is marked mapped again before the logical list is rebuilt.
int UpdataLogDrv(SasHbaEntry* hba)
{
    mpi2_port_t* port = nullptr;
    if (mpip_find_port(hba, &port))
        return -1;
    ClearLogicalDriveMapping(hba);
    freeChain(hba->log_drives);
    SasLogDrvEntry** tail = &hba->log_drives;
    for (const sas_log_drive_t* drive = port->log_drives; drive; drive = drive->next) {
        SasLogDrvEntry* record = allocate<SasLogDrvEntry>();
        if (!record)
            return -1;
        fillLogicalDrive(*record, *hba, *drive);
        *tail = record;
        tail = &record->next;
    }
    return 0;
}

void ClearLogicalDriveMapping(SasHbaEntry* hba)
{
    if (!hba)
        return;
    for (SasPhyDrvEntry* drive = hba->phy_drives; drive; drive = drive->next)
        drive->mapping = SAS_DRIVE_MAPPED;
}

} // extern "C"
