// Readers of controller replies and drive bitmaps: pure functions that never
// read outside the reply. Readers of the variable replies take the reply's
// size and fail (-1) when a field, or an array at an offset the reply gives,
// would pass it.
#ifndef BMIC_REPLIES_H
#define BMIC_REPLIES_H

#include "bmic_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Little-endian reply fields, any alignment, in host order. */
uint16_t bmic16_to_cpu(const void* field);
uint32_t bmic32_to_cpu(const void* field);
uint64_t bmic64_to_cpu(const void* field);

/* Drive bitmaps. Drive numbers outside 0-1023 are never set and never found. */
void bmic_bitmap_set_bit(bmic_drive_bitmap_t* bitmap, int drive);
int bmic_disk_in_bitmap(const bmic_drive_bitmap_t* bitmap, int drive);
/* The lowest set drive above `after` (start with -1); -1 when none. */
int bmic_next_disk(const bmic_drive_bitmap_t* bitmap, int after);
void bmic_or_disk_bitmaps(bmic_drive_bitmap_t* into, const bmic_drive_bitmap_t* from);
/* " %4d" for each set drive, ascending; the caller frees; null without memory. */
char* bmic_drive_bitmap_to_str(const bmic_drive_bitmap_t* bitmap);

void bmic_get_phy_disk_bitmap(const bmic_identify_controller_t* reply, bmic_drive_bitmap_t* out);
void bmic_get_data_disk_bitmap(const bmic_sense_configuration_t* reply, bmic_drive_bitmap_t* out);
void bmic_get_spare_disk_bitmap(const bmic_sense_configuration_t* reply, bmic_drive_bitmap_t* out);

/* Logical-drive status reply (`size` bytes): 0 or -1. */
int bmic_get_active_spare_disk_bitmap(const void* status, size_t size, bmic_drive_bitmap_t* out);
/* ORs into out without clearing it first. */
int bmic_get_failed_disk_bitmap(const void* status, size_t size, bmic_drive_bitmap_t* out);
int bmic_get_rebuilding_disk_bitmap(const void* status, size_t size, bmic_drive_bitmap_t* out);
/* The drive standing in for a position, or -1 when none (or no such position). */
int bmic_replaced_phy_drive(const void* status, size_t size, int position);

/* 1 cache on, 0 cache off, -1 unknown. */
int bmic_logical_drive_cache_enabled(const bmic_posted_write_status_t* reply, int logicalDrive);
/* The 16-bit erase state, or -1 when the entry lies outside the reply. */
int bmic_physical_drive_erase_status(const bmic_sense_erase_progress_t* reply, int drive);
int bmic_logical_drive_erase_status(const bmic_sense_erase_progress_t* reply, int logicalDrive);
/* 0 and the drive's mirror partner or parity group, or -1 when the reply has none. */
int bmic_get_mirror_drive_pair_or_drive_group(const void* reply, uint64_t size, unsigned drive,
                                              uint16_t* group);
uint64_t bmic_xfer_speed_bits_per_sec(const bmic_identify_physical_device_t* reply);

unsigned bmic_compute_stripe_size_in_blocks(const bmic_sense_configuration_t* reply);
int bmic_logical_drive_has_mirror_info(const bmic_sense_configuration_t* reply);
int bmic_is_sas_controller(const bmic_identify_controller_t* reply);
/* Added to a drive's command index to get its drive number. */
int bmic_drive_number_offset(const bmic_identify_controller_t* reply);
int bmic_supports_phy_disk_hotplug(const bmic_identify_controller_t* reply);
/* The one older board whose hot-plug support rests on its capability bits. */
#define BMIC_HOTPLUG_BY_CAPABILITY_BOARD 0x3A1C5A11u

/* Keeps a heap copy of a variable reply: a null source frees the copy. 0, or
 * -1 (copy freed, size 0) when memory runs out. */
int bmic_copy_var_struct_pointer(void** copy, uint64_t* copySize, const void* source, uint64_t sourceSize);

#ifdef __cplusplus
}
#endif

#endif
