// The commands: their blocks, data sizes and directions.
#include "bmic_commands.h"

#include "BmicSender.h"

#include <cstring>

using bmic::invalidRequest;
using bmic::sendBmicCdb;
using bmic::sendCommand;

namespace {

// Indexes above this are rejected before any command is sent.
constexpr unsigned kMaxIndex = 0xFFFF;  // two index bytes in the BMIC CDB

// A fixed-size reply read with a BMIC CDB.
template <typename Reply>
int readReply(int fd, const bmic_lun_address_t* lun, uint8_t command, unsigned index, Reply* reply,
              orbal_error_info_t* err)
{
    // The reply size comes from the reply type, so one template serves each fixed-size read.
    if (reply == nullptr || index > kMaxIndex)
        return invalidRequest();
    return sendBmicCdb(fd, lun, command, index, reply, sizeof(*reply), err);
}

uint8_t byteOf(unsigned value, unsigned shift)
{
    // Shifts and then truncates: byteOf(0x1234, 8) is 0x12 and byteOf(0x1234, 0) is 0x34.
    return static_cast<uint8_t>(value >> shift);
}

bool isControllerLun(const bmic_lun_address_t* lun)
{
    // True only when every byte of *lun equals a value-initialized address; a null lun is never
    // the controller.
    static const bmic_lun_address_t controller = {};
    return lun != nullptr && std::memcmp(lun, &controller, sizeof(controller)) == 0;
}

// Identify physical device: the drive's low byte goes to byte 2 on the
// controller's own LUN and to byte 5 on any other; byte 9 holds the high byte.
int identifyPhysical(int fd, const bmic_lun_address_t* lun, int drive, void* reply, uint16_t size,
                     orbal_error_info_t* err)
{
    if (reply == nullptr || lun == nullptr)
        return invalidRequest();
    const unsigned index = static_cast<unsigned>(drive);
    // Bytes 7 and 8 hold the reply size, high byte first, and byte 9 holds the drive's high byte.
    // Drive 300 (0x12C) puts 0x01 in byte 9 and 0x2C in byte 2 or 5.
    uint8_t cdb[10] = {BMIC_CDB_READ, 0, 0, 0, 0, 0, BMIC_IDENTIFY_PHYSICAL_DEVICE, byteOf(size, 8),
                       byteOf(size, 0), byteOf(index, 8)};
    cdb[isControllerLun(lun) ? 2 : 5] = byteOf(index, 0);
    return sendCommand(fd, lun, cdb, sizeof(cdb), reply, size, BMIC_DIRECTION_READ, err);
}

}  // namespace

extern "C" {

int bmic_identify_controller(int fd, const bmic_lun_address_t* lun, bmic_identify_controller_t* reply,
                             orbal_error_info_t* err)
{
    // Controller-wide reads use index 0.
    return readReply(fd, lun, BMIC_IDENTIFY_CONTROLLER, 0, reply, err);
}

int bmic_posted_write_status(int fd, const bmic_lun_address_t* lun, bmic_posted_write_status_t* reply,
                             orbal_error_info_t* err)
{
    return readReply(fd, lun, BMIC_POSTED_WRITE_STATUS, 0, reply, err);
}

int bmic_sense_subsystem_info(int fd, const bmic_lun_address_t* lun, bmic_sense_subsystem_info_t* reply,
                              orbal_error_info_t* err)
{
    return readReply(fd, lun, BMIC_SENSE_SUBSYSTEM_INFO, 0, reply, err);
}

int bmic_sense_controller_parameters(int fd, const bmic_lun_address_t* lun, bmic_controller_parameters_t* reply,
                                     orbal_error_info_t* err)
{
    return readReply(fd, lun, BMIC_SENSE_CONTROLLER_PARAMETERS, 0, reply, err);
}

int bmic_sense_configuration(int fd, const bmic_lun_address_t* lun, unsigned logicalDrive,
                             bmic_sense_configuration_t* reply, orbal_error_info_t* err)
{
    return readReply(fd, lun, BMIC_SENSE_CONFIGURATION, logicalDrive, reply, err);
}

int bmic_sense_original_configuration(int fd, const bmic_lun_address_t* lun, unsigned logicalDrive,
                                      bmic_sense_configuration_t* reply, orbal_error_info_t* err)
{
    return readReply(fd, lun, BMIC_SENSE_ORIGINAL_CONFIGURATION, logicalDrive, reply, err);
}

int bmic_identify_logical_drive(int fd, const bmic_lun_address_t* lun, unsigned logicalDrive,
                                bmic_identify_logical_drive_t* reply, orbal_error_info_t* err)
{
    return readReply(fd, lun, BMIC_IDENTIFY_LOGICAL_DRIVE, logicalDrive, reply, err);
}

int bmic_identify_logical_drive_status(int fd, const bmic_lun_address_t* lun, unsigned logicalDrive, void* reply,
                                       size_t size, orbal_error_info_t* err)
{
    // The caller chooses the reply length, which must lie between the status minimum and maximum
    // constants.
    if (reply == nullptr || logicalDrive > kMaxIndex || size < BMIC_LOGICAL_DRIVE_STATUS_MIN_SIZE ||
        size > BMIC_LOGICAL_DRIVE_STATUS_MAX_SIZE)
        return invalidRequest();
    return sendBmicCdb(fd, lun, BMIC_IDENTIFY_LOGICAL_DRIVE_STATUS, logicalDrive, reply, size, err);
}

int bmic_identify_physical_device(int fd, const bmic_lun_address_t* lun, int drive,
                                  bmic_identify_physical_device_t* reply, orbal_error_info_t* err)
{
    // Both identify variants share one block and differ only in the reply size placed in bytes 7
    // and 8.
    return identifyPhysical(fd, lun, drive, reply, sizeof(*reply), err);
}

int bmic_small_identify_physical_device(int fd, const bmic_lun_address_t* lun, int drive,
                                        bmic_small_identify_physical_device_t* reply, orbal_error_info_t* err)
{
    return identifyPhysical(fd, lun, drive, reply, sizeof(*reply), err);
}

int bmic_inquiry(int fd, const bmic_lun_address_t* lun, int page, void* reply, int length, orbal_error_info_t* err)
{
    // Length must fit the single length byte (byte 4). A nonzero page sets byte 1 to 1 and puts
    // the page in byte 2. Length 0 sends the command with no data phase.
    if (length < 0 || length > 255 || (reply == nullptr && length > 0))
        return invalidRequest();
    return sendCommand(fd, lun, {BMIC_CDB_INQUIRY, static_cast<uint8_t>(page != 0 ? 1 : 0), byteOf(page, 0), 0,
                                 byteOf(length, 0), 0},
                       reply, length, length > 0 ? BMIC_DIRECTION_READ : BMIC_DIRECTION_NONE, err);
}

int bmic_sense_bus_parameters(int fd, const bmic_lun_address_t* lun, const uint8_t address[4],
                              bmic_sense_bus_parameters_t* reply, orbal_error_info_t* err)
{
    if (address == nullptr || reply == nullptr)
        return invalidRequest();
    // The four address bytes fill bytes 2 to 5. The two init helpers below build them.
    return sendCommand(fd, lun,
                       {BMIC_CDB_READ, 0, address[0], address[1], address[2], address[3], BMIC_SENSE_BUS_PARAMETERS,
                        0, 0, 0, 0, 0, 0, 0, 0, 0},
                       reply, sizeof(*reply), BMIC_DIRECTION_READ, err);
}

int bmic_sense_monitor_and_performance_statistics(int fd, const bmic_lun_address_t* lun, int drive, int flag,
                                                  bmic_monitor_and_performance_statistics_t* reply,
                                                  orbal_error_info_t* err)
{
    if (reply == nullptr)
        return invalidRequest();
    const unsigned index = static_cast<unsigned>(drive);
    // The drive's low byte goes to byte 2 and its high byte to byte 9. Only bit 0 of flag is sent,
    // in byte 3.
    return sendCommand(fd, lun,
                       {BMIC_CDB_READ, 0, byteOf(index, 0), static_cast<uint8_t>(flag & 1), 2, 0,
                        BMIC_SENSE_MONITOR_AND_PERFORMANCE_STATISTICS, 0, 0, byteOf(index, 8), 0, 0, 0, 0, 0, 0},
                       reply, sizeof(*reply), BMIC_DIRECTION_READ, err);
}

int bmic_sense_erase_progress(int fd, const bmic_lun_address_t* lun, bmic_sense_erase_progress_t* reply,
                              orbal_error_info_t* err)
{
    if (reply == nullptr)
        return invalidRequest();
    constexpr unsigned size = sizeof(*reply);
    // The reply size goes in bytes 7 and 8, high byte first.
    return sendCommand(fd, lun,
                       {BMIC_CDB_READ, 0, 0, 0, 0, 0, BMIC_SENSE_ERASE_PROGRESS, byteOf(size, 8), byteOf(size, 0), 0,
                        0, 0, 0, 0, 0, 0},
                       reply, size, BMIC_DIRECTION_READ, err);
}

int bmic_get_mirror_drive_pairs_and_parity_drive_groups(int fd, const bmic_lun_address_t* lun,
                                                        unsigned logicalDrive, void* reply, size_t size,
                                                        orbal_error_info_t* err)
{
    // The logical drive has one byte (byte 1) and the length has two (bytes 7 and 8), hence the
    // 256 and UINT16_MAX bounds.
    if (size > UINT16_MAX || logicalDrive >= 256 || reply == nullptr)
        return invalidRequest();
    const unsigned length = static_cast<unsigned>(size);
    return sendCommand(fd, lun,
                       {BMIC_CDB_READ, byteOf(logicalDrive, 0), 0, 0, 0, 0, BMIC_MIRROR_PAIRS_AND_PARITY_GROUPS,
                        byteOf(length, 8), byteOf(length, 0), 0, 0, 0, 0, 0, 0, 0},
                       reply, size, BMIC_DIRECTION_READ, err);
}

// The size is passed through unchecked. Within these sources, the blink helpers always pass the
// full blink request size.
int bmic_blink_physical_drives(int fd, const bmic_lun_address_t* lun, const void* request, size_t size,
                               orbal_error_info_t* err)
{
    // A 0x26 block, but the request travels to the controller.
    return sendCommand(fd, lun, {BMIC_CDB_READ, 0, 0, 0, 0, 0, BMIC_BLINK_PHYSICAL_DRIVES, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                       const_cast<void*>(request), size, BMIC_DIRECTION_WRITE, err);
}

int bmic_fail_physical_drive(int fd, const bmic_lun_address_t* lun, uint32_t drive, orbal_error_info_t* err)
{
    // The drive is copied into a local so that its four host-order bytes can be sent; byte 8 of
    // the block gives that length of 4.
    uint32_t data = drive;
    return sendCommand(fd, lun, {BMIC_CDB_WRITE, 0, 0, 0, 0, 0, BMIC_FAIL_PHYSICAL_DRIVE, 0, 4, 0, 0, 0, 0, 0, 0, 0},
                       &data, sizeof(data), BMIC_DIRECTION_WRITE, err);
}

int bmic_pause_background_activity(int fd, const bmic_lun_address_t* lun, int flag, orbal_error_info_t* err)
{
    // The 512-byte reply is read into a zeroed local and discarded. Byte 5 carries the flag as 0
    // or 1.
    uint8_t data[512] = {};
    return sendCommand(fd, lun,
                       {BMIC_CDB_READ, 0, 0, 0, 0, static_cast<uint8_t>(flag != 0 ? 1 : 0),
                        BMIC_PAUSE_BACKGROUND_ACTIVITY, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                       data, sizeof(data), BMIC_DIRECTION_READ, err);
}

int bmic_resume_background_activity(int fd, const bmic_lun_address_t* lun, orbal_error_info_t* err)
{
    uint8_t data[512] = {};
    return sendCommand(fd, lun,
                       {BMIC_CDB_READ, 0, 0, 0, 0, 0, BMIC_RESUME_BACKGROUND_ACTIVITY, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                       data, sizeof(data), BMIC_DIRECTION_READ, err);
}

int bmic_notify_on_event(int fd, const bmic_lun_address_t* lun, bmic_notify_on_event_t* reply,
                         orbal_error_info_t* err)
{
    if (reply == nullptr)
        return invalidRequest();
    constexpr unsigned size = sizeof(*reply);
    // The reply size goes in bytes 8 to 11 as a 32-bit value, high byte first.
    return sendCommand(fd, lun,
                       {BMIC_CDB_NOTIFY_ON_EVENT, 0xD0, 0, 0, 0, 0, 0, 1, byteOf(size, 24), byteOf(size, 16),
                        byteOf(size, 8), byteOf(size, 0), 0, 0, 0, 0},
                       reply, size, BMIC_DIRECTION_READ, err);
}

void bmic_sense_bus_parameters_init_sas_box_index(uint8_t address[4], unsigned box)
{
    // SAS boxes use only byte 3. The box number is truncated to 8 bits and the other bytes are
    // zeroed.
    address[0] = 0;
    address[1] = 0;
    address[2] = 0;
    address[3] = static_cast<uint8_t>(box);
}

void bmic_sense_bus_parameters_init_scsi_box_and_bus(uint8_t address[4], unsigned box, unsigned bus)
{
    // SCSI puts the box in byte 2 and the bus in byte 3, each truncated to 8 bits.
    address[0] = 0;
    address[1] = 0;
    address[2] = static_cast<uint8_t>(box);
    address[3] = static_cast<uint8_t>(bus);
}

}  // extern "C"
