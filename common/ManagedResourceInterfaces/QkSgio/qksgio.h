// SCSI generic pass-through: one SCSI command to an open SCSI generic node
// ("/dev/sg%d"), its data read back into the caller's buffer.
//
// Every command goes through one process-wide transport, SG_IO by default.
// Diagnostics go to the standard error stream only while the root-owned
// regular file "/tmp/debug_qksgio" exists (looked up once per process).
#ifndef QKSGIO_H
#define QKSGIO_H

#include <stdint.h>
#include <scsi/sg.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Data direction of every command here: from the device. */
#define QKSGIO_FROM_DEVICE SG_DXFER_FROM_DEV
/* Bytes of sense data kept per command. */
#define QKSGIO_SENSE_LENGTH 64
/* Data bytes a transport carries: its length is one byte wide. */
#define QKSGIO_MAX_TRANSFER 255

typedef int (*qksgio_transport_t)(int fd, const uint8_t* cdb, uint8_t cdbLength,
                                  void* buffer, uint8_t bufferLength, int direction);

/* Selects the transport of every command; null restores SG_IO. Returns the
 * previous one. */
qksgio_transport_t qksgio_set_transport(qksgio_transport_t transport);

void qksgio_setup_sgio(sg_io_hdr_t* header, const uint8_t* cdb, uint8_t cdbLength,
                       void* data, unsigned dataLength, uint8_t* sense,
                       uint8_t senseLength, int direction);

/* The transports: 0 (or the ioctl's result for send-command) or -1. */
int SG_IO_do_sg_io(int fd, const uint8_t* cdb, uint8_t cdbLength, void* buffer,
                   uint8_t bufferLength, int direction);
int SEND_COMMAND_do_sg_io(int fd, const uint8_t* cdb, uint8_t cdbLength, void* buffer,
                          uint8_t bufferLength, int direction);

/* The write-then-read interface of the SCSI generic driver: 0 or -1. */
int qksgio_passthru_with_sensedata(int fd, const uint8_t* cdb, uint8_t cdbLength,
                                   void* buffer, int bufferLength, int direction,
                                   void* senseOut, int senseOutLength, int* statusOut);
int qksgio_passthru(int fd, const uint8_t* cdb, uint8_t cdbLength, void* buffer,
                    int bufferLength, int direction);

/* Commands: 0 or -1; the buffer is cleared first. A length outside
 * 0..QKSGIO_MAX_TRANSFER is refused with -1. */
int qksgio_do_inquiry(int fd, int page, void* buffer, int length);
int qksgio_do_read_capacity(int fd, void* buffer, int length);
int qksgio_read_disk_defect_data(int fd, void* buffer, int length);
int qksgio_read_smart_enabled(int fd, void* buffer, int length);
int qksgio_modesense(int fd, int page, void* buffer, int length);
int qksgio_get_logsense_param(int fd, int page, int control, void* buffer, int length);
/* READ(6) of `blocks` blocks from lba into a buffer of `length` bytes. */
int qksgio_read6(int fd, uint32_t lba, uint8_t blocks, void* buffer, int length);

#ifdef __cplusplus
}
#endif

#endif
