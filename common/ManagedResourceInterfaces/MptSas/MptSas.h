/* MPT SAS interface: discovers the ports (IOC instances) of Fusion-MPT 2 SAS
 * host bus adapters through the mpt2sas driver's control device
 * "/dev/mpt2ctl", with their identity, register windows and the disk drives
 * behind them, and sends configuration-page and SCSI requests to them.
 *
 * Functions return 0 on success and 1 on failure (null for lists); nothing
 * throws. The caller owns the port list from discover_ports and hands it back
 * to free_ports. Diagnostics go to standard output while the debug flag is on. */
#ifndef QDT_MPTSAS_H
#define QDT_MPTSAS_H

#include <stdint.h>

#include "Mpi2Messages.h"
#include "Mpt2Ioctl.h"
#include "MptSasSystem.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MPTSAS_CONTROL_DEVICE "/dev/mpt2ctl"
#define MPTSAS_MAX_PORTS 64
#define MPTSAS_REGISTER_WINDOW_SIZE 256
#define MPTSAS_SECOND_WINDOW_SIZE 0x10000

/* One disk drive (peripheral type 0) behind a port. Texts are terminated. */
typedef struct sas_phy_drive {
    struct sas_phy_drive* next;
    uint32_t port;          /* IOC number */
    uint32_t dev_handle;
    uint32_t drive_index;   /* 0, 1, 2 ... in discovery order on the port */
    uint32_t bus;
    uint32_t target;
    uint32_t lun;
    char model[41];         /* INQUIRY vendor and first 8 product bytes */
    char revision[5];       /* INQUIRY product revision */
    char serial_reserved[10]; /* always zero */
    char serial[81];        /* unit serial number page */
    uint64_t block_size;
    uint64_t capacity;      /* bytes: block size x (last block + 1); 0 when unknown */
    uint64_t last_block;
    uint8_t sas_address[8]; /* most significant byte first */
    uint32_t device_info;   /* MPI2_SAS_DEVICE_INFO_* target bits */
    uint32_t phy_port;      /* port number of the attached controller phy */
    uint32_t rotation_rate; /* revolutions per minute */
    uint8_t link_rate;      /* negotiated link rate of the attached phy */
} sas_phy_drive_t;

/* A logical drive of a port. Discovery finds none on these adapters. */
typedef struct sas_log_drive {
    struct sas_log_drive* next;
    uint32_t reserved;
    uint32_t index;
    uint64_t size;          /* bytes */
    uint32_t fault_tolerance;
    char name[20];
    uint32_t status;
    uint32_t condition;
} sas_log_drive_t;

typedef struct mpi2_port {
    uint32_t port;          /* IOC number, 0-63 */
    int ctl_fd;             /* "/dev/mpt2ctl", shared by the ports of one discovery */
    struct mpi2_port* next;
    mpt2_ioctl_iocinfo_t ioc_info;
    mpi2_ioc_facts_reply_t ioc_facts;
    mpi2_port_facts_reply_t port_facts;
    int pci_fd;             /* "/proc/bus/pci" file of the device, -1 when not open */
    uint64_t reg_address;   /* start of PCI BAR 1 */
    uint64_t reg_offset;    /* offset of the mapped register window, 0 when unmapped */
    const volatile uint32_t* reg_window; /* MPTSAS_REGISTER_WINDOW_SIZE bytes, read-only */
    uint64_t reg2_offset;   /* start of PCI BAR 3 when mapped, else 0 */
    const volatile void* reg2_window; /* MPTSAS_SECOND_WINDOW_SIZE bytes, read-only */
    uint16_t device_id;     /* PCI device id */
    uint16_t device_id_base; /* the same with bit 0 cleared */
    sas_phy_drive_t* phy_drives;
    sas_log_drive_t* log_drives;
} mpi2_port_t;

/* Debug trace to standard output, "sas_log::<source>::<function>() @<line> ". */
extern int enable_sas_debug;
void set_sas_debug_log(int on);
int sas_debug_log_enabled(void);

/* Ports. */
mpi2_port_t* discover_ports(void);
mpi2_port_t* next_port(mpi2_port_t* port);
/* Frees the list from this port on with its drives, descriptors and mappings;
 * the control device closes with the last port that uses it. */
void free_ports(mpi2_port_t* port);
int get_port_max_bus(const mpi2_port_t* port);
int get_port_max_target(const mpi2_port_t* port);
int get_port_max_lun(const mpi2_port_t* port);
uint32_t get_port_capabilities(const mpi2_port_t* port);
uint32_t get_port_pid_type(const mpi2_port_t* port);

/* Controller queries. */
int mpi2_check_port(int fd, int port); /* 1 when there is no such port */
int mpi2_check_port_status(const mpi2_port_t* port, uint32_t* state);
int mpi2_get_ioc_info(mpi2_port_t* port);
int mpi2_get_ioc_facts(mpi2_port_t* port);
int mpi2_get_port_facts(mpi2_port_t* port);
/* type below 16: a standard page type; 16 and above: an extended page type. */
int mpi2_get_config_page(mpi2_port_t* port, int type, int number, uint32_t address, void* buffer, int length);
int mpi2_get_man(mpi2_port_t* port, int number, uint32_t address, void* buffer, int length);
/* The device handle, or 0 when the driver cannot map it. */
uint16_t mpi2_translate_bus_target_to_devhandle(mpi2_port_t* port, uint32_t bus, uint32_t target);

/* SCSI commands (read direction). */
int mpi2_do_inquiry(mpi2_port_t* port, uint32_t bus, uint32_t target, uint32_t lun, void* buffer, int length);
int mpi2_inquiry(mpi2_port_t* port, uint32_t bus, uint32_t target, uint32_t lun, void* buffer, int length);
int mpi2_get_device_serial_num(mpi2_port_t* port, uint32_t bus, uint32_t target, uint32_t lun, void* buffer,
                               int length);
int mpi2_get_device_capacity(mpi2_port_t* port, uint32_t bus, uint32_t target, uint32_t lun, void* buffer,
                             int length);
int mpi2_get_device_geometry(mpi2_port_t* port, uint32_t bus, uint32_t target, uint32_t lun, void* buffer,
                             int length);
/* The SCSI IO engine; the reply area holds the 48-byte reply and then sense data. */
int mpi2_do_scsi_io(mpi2_port_t* port, const void* request, int requestLength, void* reply, int replyLength,
                    void* dataIn, int dataInLength, const void* dataOut, int dataOutLength, int timeoutSeconds);

/* The two drive discoveries that discover_ports runs on every port. */
int discover_sas_phy_drive(mpi2_port_t* port);
int discover_sas_log_drive(mpi2_port_t* port);

#ifdef __cplusplus
}
#endif

#endif
