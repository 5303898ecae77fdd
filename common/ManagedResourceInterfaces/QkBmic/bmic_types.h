// Records of the array-controller command interface: the passthrough block,
// the error record, the LUN address, drive bitmaps, the controller replies and
// the discovered-controller list.
//
// Reply fields are little-endian wherever they sit; read them with
// bmic16_to_cpu and its siblings. Fixed-size replies are typed, so a command
// cannot be handed a buffer shorter than its reply.
#ifndef BMIC_TYPES_H
#define BMIC_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Driver ioctls, shared by both array-controller drivers. */
#define BMIC_PASSTHRU_IOCTL 0xC058420BUL
#define BMIC_PCI_INFO_IOCTL 0x80084201UL
#define BMIC_LUN_INFO_IOCTL 0x800C4211UL

/* Command bytes (byte 6 of a BMIC CDB). */
enum {
    BMIC_IDENTIFY_LOGICAL_DRIVE = 0x10,
    BMIC_IDENTIFY_CONTROLLER = 0x11,
    BMIC_IDENTIFY_LOGICAL_DRIVE_STATUS = 0x12,
    BMIC_IDENTIFY_PHYSICAL_DEVICE = 0x15,
    BMIC_BLINK_PHYSICAL_DRIVES = 0x16,
    BMIC_SENSE_CONFIGURATION = 0x50,
    BMIC_SENSE_ORIGINAL_CONFIGURATION = 0x55,
    BMIC_MIRROR_PAIRS_AND_PARITY_GROUPS = 0x5D,
    BMIC_SENSE_CONTROLLER_PARAMETERS = 0x64,
    BMIC_SENSE_BUS_PARAMETERS = 0x65,
    BMIC_SENSE_SUBSYSTEM_INFO = 0x66,
    BMIC_PAUSE_BACKGROUND_ACTIVITY = 0x98,
    BMIC_RESUME_BACKGROUND_ACTIVITY = 0x99,
    BMIC_SENSE_MONITOR_AND_PERFORMANCE_STATISTICS = 0xA0,
    BMIC_POSTED_WRITE_STATUS = 0xC1,
    BMIC_SENSE_ERASE_PROGRESS = 0xE4,
    BMIC_FAIL_PHYSICAL_DRIVE = 0xF1
};
/* First bytes of the blocks that are not a plain BMIC CDB. */
enum {
    BMIC_CDB_READ = 0x26,
    BMIC_CDB_WRITE = 0x27,
    BMIC_CDB_NOTIFY_ON_EVENT = 0xC0,
    BMIC_CDB_INQUIRY = 0x12
};

/* Data direction of the passthrough block (bits 6-7 of its type byte). */
enum { BMIC_DIRECTION_NONE = 0, BMIC_DIRECTION_WRITE = 1, BMIC_DIRECTION_READ = 2 };

/* Command status values with a meaning for the library. */
enum { BMIC_STATUS_SUCCESS = 0, BMIC_STATUS_DATA_UNDERRUN = 2, BMIC_STATUS_DATA_OVERRUN = 3 };

/* Target of a command: all zero for the controller; for a logical volume the
 * first four bytes hold 0x40000000 | (LUN id & 0x3FFFFFFF), little-endian. */
typedef struct bmic_lun_address {
    uint8_t bytes[8];
} bmic_lun_address_t;

/* The passthrough block, host byte order. The driver fills the fields from
 * scsi_status to sense_data. */
typedef struct bmic_ioctl_command {
    bmic_lun_address_t lun;
    uint8_t cdb_length;
    uint8_t type;            /* request type 0-2, attribute 3-5, direction 6-7 */
    uint16_t timeout;
    uint8_t cdb[16];
    uint8_t scsi_status;
    uint8_t sense_length;
    uint16_t command_status;
    uint32_t residual_count;
    uint16_t reserved;
    uint8_t offending_field_size;
    uint8_t offending_field_number;
    uint32_t offending_value;
    uint8_t sense_data[32];
    uint16_t buffer_size;
    uint16_t padding;
    uint64_t buffer;         /* address of the data buffer */
} bmic_ioctl_command_t;

/* What every command hands back, copied from the block after a successful
 * ioctl; untouched when the ioctl fails. */
typedef struct orbal_error_info {
    uint32_t command_status;
    uint8_t scsi_status;
    uint8_t sense_length;
    uint32_t residual_count;
    uint8_t offending_field_size;
    uint8_t offending_field_number;
    uint32_t offending_value;
    uint8_t sense_data[32];
} orbal_error_info_t;

/* One bit per drive 0-1023: drive n is bit (n & 7) of byte (n >> 3). */
#define BMIC_MAX_DRIVES 1024
typedef struct bmic_drive_bitmap {
    uint8_t bits[BMIC_MAX_DRIVES / 8];
} bmic_drive_bitmap_t;

/* Fixed-size replies, raw little-endian bytes. */
#define BMIC_REPLY(name, size) typedef struct name { uint8_t bytes[size]; } name##_t
BMIC_REPLY(bmic_identify_controller, 512);
BMIC_REPLY(bmic_controller_parameters, 512);
BMIC_REPLY(bmic_posted_write_status, 512);
BMIC_REPLY(bmic_sense_subsystem_info, 1024);
BMIC_REPLY(bmic_sense_configuration, 512);
BMIC_REPLY(bmic_identify_logical_drive, 512);
BMIC_REPLY(bmic_identify_physical_device, 2048);
BMIC_REPLY(bmic_small_identify_physical_device, 512);
BMIC_REPLY(bmic_sense_bus_parameters, 512);
BMIC_REPLY(bmic_monitor_and_performance_statistics, 256);
BMIC_REPLY(bmic_sense_erase_progress, 8704);
BMIC_REPLY(bmic_notify_on_event, 512);
#undef BMIC_REPLY

/* The logical-drive status reply is variable: at least this size, its total
 * length at byte 1020, read into heap buffers no larger than the cap. */
#define BMIC_LOGICAL_DRIVE_STATUS_MIN_SIZE 1536
#define BMIC_LOGICAL_DRIVE_STATUS_MAX_SIZE 65535
/* The mirror-pair and parity-group reply: first size and cap. */
#define BMIC_MIRROR_PAIRS_FIRST_SIZE 4620
#define BMIC_MIRROR_PAIRS_MAX_SIZE 23100

/* One data drive of a RAID 50 or RAID 60 logical drive and its parity group. */
typedef struct BMIC_drive_to_parity_group_tuple {
    uint16_t drive_id;
    uint16_t parity_group_id;
} BMIC_drive_to_parity_group_tuple;

/* The blink request. */
#define BMIC_BLINK_REQUEST_SIZE 1024
#define BMIC_BLINK_MAX_DRIVES 256

/* One discovered controller, in a list the caller frees. */
#define BMIC_PATH_SIZE 1024
typedef struct bmic_controller_node {
    char path[BMIC_PATH_SIZE];
    bmic_lun_address_t lun;
    struct bmic_controller_node* next;
} bmic_controller_node_t;

typedef struct OrbalControllerPCIInfo {
    uint32_t board_id;   /* subsystem device id << 16 | subsystem vendor id */
    uint16_t domain;
    uint8_t bus;
    uint8_t device;
    uint8_t function;
} OrbalControllerPCIInfo;

#ifdef __cplusplus
}

static_assert(sizeof(bmic_ioctl_command_t) == 88, "passthrough block is 88 bytes");
static_assert(offsetof(bmic_ioctl_command_t, cdb) == 12, "CDB at 12");
static_assert(offsetof(bmic_ioctl_command_t, command_status) == 30, "command status at 30");
static_assert(offsetof(bmic_ioctl_command_t, offending_value) == 40, "offending value at 40");
static_assert(offsetof(bmic_ioctl_command_t, sense_data) == 44, "sense data at 44");
static_assert(offsetof(bmic_ioctl_command_t, buffer_size) == 76, "buffer size at 76");
static_assert(offsetof(bmic_ioctl_command_t, buffer) == 80, "buffer address at 80");
#endif

#endif
