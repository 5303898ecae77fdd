/* The Fusion-MPT control device ("/dev/mptctl") as this library uses it: the
 * two requests it sends and the one seam between the library and the system.
 * Every open, close and ioctl on the device and every listing of "/proc/mpt"
 * goes through the table; the default entries are the real system calls and
 * tests install a table whose entries play the driver. Records are
 * little-endian, as the driver lays them out on x86-64. */
#ifndef QDT_MPTCTL_H
#define QDT_MPTCTL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MPTCTL_CONTROL_DEVICE "/dev/mptctl"
#define MPTCTL_PROC_DIRECTORY "/proc/mpt"

#define MPTCTL_CONTROLLER_INFO 0xC0606D11UL /* read-write, 96 bytes */
#define MPTCTL_HOST_INFO 0x80705A14UL       /* read, 112 bytes */

/* The PCI location word: device in bits 0-4, function in bits 5-7, bus in bits 8-15. */
#define MPTCTL_PCI_DEVICE(word) ((word) & 0x1Fu)
#define MPTCTL_PCI_FUNCTION(word) (((word) >> 5) & 0x07u)
#define MPTCTL_PCI_BUS(word) (((word) >> 8) & 0xFFu)

/* Controller information. The caller zero-fills it and sets the IOC number
 * and the maximum data size (the record's size). */
typedef struct mptctl_controller_info {
    uint32_t ioc_number;
    uint32_t port_header;
    uint32_t max_data_size;
    uint32_t adapter_type; /* 0: parallel SCSI */
    uint32_t port;
    uint8_t reserved0[20];
    uint32_t firmware_version;
    uint32_t reserved1;
    char driver_version[32]; /* not terminated when it fills the field */
    uint8_t reserved2[8];
    uint32_t pci_location;
    uint32_t reserved3;
} mptctl_controller_info_t;

#define MPTCTL_ADAPTER_TYPE_SCSI 0u

/* Host information. The caller sets the IOC number. */
typedef struct mptctl_host_info {
    uint32_t ioc_number;
    uint8_t reserved0[20];
    uint16_t subsystem_vendor;
    uint16_t subsystem_device;
    uint16_t reserved1;
    uint16_t host_number;
    uint8_t reserved2[16];
    char serial_number[24]; /* not terminated when it fills the field */
    uint32_t ioc_status;
    uint32_t reserved3;
    uint32_t base_io_address;
    uint8_t reserved4[28];
} mptctl_host_info_t;

typedef struct mptctl_system {
    void* context; /* handed to every entry */
    int (*open)(void* context, const char* path, int flags);
    int (*close)(void* context, int fd);
    int (*ioctl)(void* context, int fd, unsigned long request, void* argument);
    /* Hands the name of every entry of the directory to visit, in the
     * directory's own order; 0, or -1 when the directory cannot be read. */
    int (*list_directory)(void* context, const char* path, void (*visit)(void* cookie, const char* name),
                          void* cookie);
} mptctl_system_t;

/* Installs a copy of the table; null entries (or a null table) take the real
 * system call. Install before a scan, not during one. */
void mptctl_set_system(const mptctl_system_t* system);

/* The table in force. */
const mptctl_system_t* mptctl_system(void);

#ifdef __cplusplus
}
#endif

#endif
