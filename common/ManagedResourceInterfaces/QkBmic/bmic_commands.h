// The array-controller commands. Each sends one passthrough request to an
// open controller node and returns 0 when the ioctl went through (the
// controller's own completion is then in *err) or the ioctl's non-zero result;
// a request the library refuses before sending returns -1 with errno EINVAL.
// A command succeeded only when it returned 0 and err->command_status is 0.
#ifndef BMIC_COMMANDS_H
#define BMIC_COMMANDS_H

#include "bmic_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define BMIC_ARGS int fd, const bmic_lun_address_t* lun

int bmic_identify_controller(BMIC_ARGS, bmic_identify_controller_t* reply, orbal_error_info_t* err);
int bmic_posted_write_status(BMIC_ARGS, bmic_posted_write_status_t* reply, orbal_error_info_t* err);
int bmic_sense_subsystem_info(BMIC_ARGS, bmic_sense_subsystem_info_t* reply, orbal_error_info_t* err);
int bmic_sense_controller_parameters(BMIC_ARGS, bmic_controller_parameters_t* reply, orbal_error_info_t* err);
/* Logical drives 65536 and above are refused. */
int bmic_sense_configuration(BMIC_ARGS, unsigned logicalDrive, bmic_sense_configuration_t* reply,
                             orbal_error_info_t* err);
int bmic_sense_original_configuration(BMIC_ARGS, unsigned logicalDrive, bmic_sense_configuration_t* reply,
                                      orbal_error_info_t* err);
int bmic_identify_logical_drive(BMIC_ARGS, unsigned logicalDrive, bmic_identify_logical_drive_t* reply,
                                orbal_error_info_t* err);
/* Reads `size` bytes (BMIC_LOGICAL_DRIVE_STATUS_MIN_SIZE to _MAX_SIZE). */
int bmic_identify_logical_drive_status(BMIC_ARGS, unsigned logicalDrive, void* reply, size_t size,
                                       orbal_error_info_t* err);
int bmic_identify_physical_device(BMIC_ARGS, int drive, bmic_identify_physical_device_t* reply,
                                  orbal_error_info_t* err);
int bmic_small_identify_physical_device(BMIC_ARGS, int drive, bmic_small_identify_physical_device_t* reply,
                                        orbal_error_info_t* err);
/* SCSI INQUIRY of the addressed target; length 0-255. */
int bmic_inquiry(BMIC_ARGS, int page, void* reply, int length, orbal_error_info_t* err);
int bmic_sense_bus_parameters(BMIC_ARGS, const uint8_t address[4], bmic_sense_bus_parameters_t* reply,
                              orbal_error_info_t* err);
int bmic_sense_monitor_and_performance_statistics(BMIC_ARGS, int drive, int flag,
                                                  bmic_monitor_and_performance_statistics_t* reply,
                                                  orbal_error_info_t* err);
int bmic_sense_erase_progress(BMIC_ARGS, bmic_sense_erase_progress_t* reply, orbal_error_info_t* err);
/* Refused without sending for a size above 65535 or a logical drive of 256 or more. */
int bmic_get_mirror_drive_pairs_and_parity_drive_groups(BMIC_ARGS, unsigned logicalDrive, void* reply,
                                                        size_t size, orbal_error_info_t* err);
int bmic_blink_physical_drives(BMIC_ARGS, const void* request, size_t size, orbal_error_info_t* err);
int bmic_fail_physical_drive(BMIC_ARGS, uint32_t drive, orbal_error_info_t* err);
int bmic_pause_background_activity(BMIC_ARGS, int flag, orbal_error_info_t* err);
int bmic_resume_background_activity(BMIC_ARGS, orbal_error_info_t* err);
int bmic_notify_on_event(BMIC_ARGS, bmic_notify_on_event_t* reply, orbal_error_info_t* err);

/* The status reply in a heap buffer that grows until it holds what the
 * controller announces (never beyond BMIC_LOGICAL_DRIVE_STATUS_MAX_SIZE, a
 * bounded number of times). A buffer passed in must be one this function
 * handed out, with its size. On 0 *buffer and *size hold the last reply and
 * err its status; a failed ioctl frees the buffer and returns its result; -1
 * when memory runs out. The caller frees the buffer. */
int bmic_identify_logical_drive_status_alloc(BMIC_ARGS, unsigned logicalDrive, void** buffer, uint64_t* size,
                                             orbal_error_info_t* err);
/* The same for mirror pairs and parity groups (first 4620 bytes, at most 23100). */
int bmic_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(BMIC_ARGS, unsigned logicalDrive,
                                                                     void** buffer, uint64_t* size,
                                                                     orbal_error_info_t* err);

uint16_t bmic_sense_erase_progress_size(void);
/* A zeroed heap reply, null when memory runs out; the caller frees it. */
bmic_sense_erase_progress_t* bmic_sense_erase_progress_allocate(void);

/* Blink requests: 0 only when the ioctl went through with command status 0. */
int bmic_blink_physical_drive_set(BMIC_ARGS, const uint8_t* flags, int count, uint32_t duration);
int bmic_blink_physical_drive(BMIC_ARGS, int drive, uint32_t duration);
int bmic_stop_blinking_drives(BMIC_ARGS);

void bmic_sense_bus_parameters_init_sas_box_index(uint8_t address[4], unsigned box);
void bmic_sense_bus_parameters_init_scsi_box_and_bus(uint8_t address[4], unsigned box, unsigned bus);

#undef BMIC_ARGS

#ifdef __cplusplus
}
#endif

#endif
