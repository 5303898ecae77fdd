/* Control interface of the mpt2sas driver ("/dev/mpt2ctl"): the request
 * blocks of the four ioctls this library issues. Layouts are those of the
 * driver on x86-64 (pointers 8 bytes wide). */
#ifndef QDT_MPT2_IOCTL_H
#define QDT_MPT2_IOCTL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MPT2IOCINFO 0xC05C4C11UL
#define MPT2COMMAND 0xC0484C14UL
#define MPT2EVENTQUERY 0xC0204C15UL
#define MPT2BTDHMAPPING 0xC0184C1FUL

/* Leads every request: which IOC, and how many bytes the caller can take. */
typedef struct mpt2_ioctl_header {
    uint32_t ioc_number;
    uint32_t port_number;
    uint32_t max_data_size;
} mpt2_ioctl_header_t;

/* The PCI location word: device in bits 0-4, function in bits 5-7, bus above. */
#define MPT2_PCI_DEVICE(word) ((word) & 0x1Fu)
#define MPT2_PCI_FUNCTION(word) (((word) >> 5) & 0x07u)
#define MPT2_PCI_BUS(word) ((word) >> 8)

typedef struct mpt2_ioctl_iocinfo {
    mpt2_ioctl_header_t hdr;
    uint32_t adapter_type;
    uint32_t port_number;
    uint32_t pci_id;
    uint32_t hw_rev;
    uint32_t subsystem_device;
    uint32_t subsystem_vendor;
    uint32_t rsvd0;
    uint32_t firmware_version;
    uint32_t bios_version;
    uint8_t driver_version[32];
    uint8_t rsvd1;
    uint8_t scsi_id;
    uint16_t rsvd2;
    uint32_t pci_address; /* see MPT2_PCI_DEVICE and its siblings */
    uint32_t segment_id;
} mpt2_ioctl_iocinfo_t;

/* The message frame begins at `mf` and runs on past the end of the block;
 * the driver copies data_sge_offset * 4 bytes of it and writes the data
 * scatter list at that offset. */
typedef struct mpt2_ioctl_command {
    mpt2_ioctl_header_t hdr;
    uint32_t timeout; /* seconds */
    void* reply_frame_buf_ptr;
    void* data_in_buf_ptr;
    const void* data_out_buf_ptr;
    void* sense_data_ptr;
    uint32_t max_reply_bytes;
    uint32_t data_in_size;
    uint32_t data_out_size;
    uint32_t max_sense_bytes;
    uint32_t data_sge_offset; /* in 32-bit words */
    uint8_t mf[1];
} mpt2_ioctl_command_t;

typedef struct mpt2_ioctl_eventquery {
    mpt2_ioctl_header_t hdr;
    uint16_t event_entries;
    uint16_t rsvd;
    uint32_t event_types[4];
} mpt2_ioctl_eventquery_t;

/* Maps a bus and target id to the firmware's device handle; a handle of
 * 0xFFFF asks the driver to look it up. */
typedef struct mpt2_ioctl_btdh_mapping {
    mpt2_ioctl_header_t hdr;
    uint32_t id;
    uint32_t bus;
    uint16_t handle;
    uint16_t rsvd;
} mpt2_ioctl_btdh_mapping_t;

#ifdef __cplusplus
}
#endif

#endif
