/* SCSI HBA adapter: the parallel-SCSI controllers of the Fusion-MPT driver,
 * found through "/proc/mpt" and the control device "/dev/mptctl" (see
 * MptCtl.h), kept in a scan table and described as a list of controller
 * records for the SCSI HBA provider; also lookups in a PCI identity file
 * (pci.ids layout).
 *
 * Plain functions over process-wide state, without locks: callers serialise
 * scans, builds and refreshes. Controller records belong to the library and
 * live until the process ends. */
#ifndef QDT_SCSI_MRA_H
#define QDT_SCSI_MRA_H

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SCSI_MAX_CONTROLLERS 32
#define SCSI_CTLR_TYPE_MPT 3

/* One scan-table entry, zero-filled when a controller is taken. */
typedef struct scsi_cntrl {
    uint8_t unused;
    uint8_t pci_bus;
    uint8_t pci_device;
    uint8_t pci_function;
    uint8_t slot_number;
    uint8_t model_code;     /* 0 when the host-information request failed */
    int32_t host_number;
    uint64_t base_address;  /* the driver's 32-bit base I/O address */
    int32_t ctlr_type;      /* SCSI_CTLR_TYPE_MPT */
    int32_t ioc_number;
    int32_t adapter_type;   /* 0: parallel SCSI */
    int32_t port;
    uint32_t fw_version;    /* as the driver reports it */
    char driver_version[32];
    char vendor_text[80];   /* left empty by the scans */
    char model_text[44];    /* left empty by the scans */
    uint64_t ioc_status;    /* the driver's 32-bit IOC status word */
    char serial_number[24]; /* at most 17 characters */
} scsi_cntrl_t;

/* One controller record, zero-filled when built, linked through next. */
typedef struct scsi_ctlr_info {
    int32_t slot;
    int32_t channel;        /* PCI function + 1 */
    int32_t model_code;
    char model_name[256];   /* "SCSI_CNTRL_..." by the model code, or empty */
    uint32_t fw_version;
    char driver_version[32]; /* terminated */
    int32_t slot_number;    /* 255 when the location has no slot */
    int32_t ioc_port;
    uint32_t ioc_status;    /* the driver's IOC status word */
    uint8_t reserved0[28];
    int32_t base_address;   /* low half of the base I/O address */
    int32_t fixed_word_a;   /* 2 */
    char serial_number[20]; /* at most 17 characters, terminated */
    int32_t fixed_word_b;   /* 3 */
    uint8_t reserved1[17];
    char location[256];     /* "Slot %d" */
    char vendor_name[256];  /* "LSI" for the LSI models, else empty */
    char model_key[256];    /* model_name again */
    char drv_name[19];      /* "mptscsih" for every MPT controller */
    int32_t host_number;    /* -1 until set */
    int32_t ctlr_type;
    int32_t ioc_number;
    int32_t fixed_word_c;   /* 2 */
    uint32_t reported_status; /* the status when built; the provider keeps it afterwards */
    struct scsi_ctlr_info* next;
} scsi_ctlr_info_t;

extern scsi_cntrl_t scsi_cntrl[SCSI_MAX_CONTROLLERS];
extern int64_t nScsiHosts;            /* entries filled by the last CreateScsiHBAList */
extern char driver_name[20];          /* empty; read by the model table for the codes 8 and 11 */
extern scsi_ctlr_info_t* start_ptr;   /* head of the record list, null until a record is built */
extern scsi_ctlr_info_t* cntrl_ptr;   /* the list cursor of builds and refreshes */
/* Rows of {PCI subsystem identity (device << 16 | vendor), controller type, model code}. */
extern uint32_t scsi_ctlr_family_map[4][3];

/* Scans the controllers into the table; their number, also kept in nScsiHosts. */
int64_t CreateScsiHBAList(void);
/* build 1: a record for every entry of the last scan (a controller already
 * listed has its record refreshed from the scan instead); any other value:
 * refreshes every record through the driver. Returns the list head. */
scsi_ctlr_info_t* do_controller_poll(int build);

/* The controllers listed in "/proc/mpt", in name order: how many were taken. */
int scan_mpt_scsi_adapters(void);
/* The same over IOC numbers 0 to 31, stopping when `wanted` are taken. */
int scan_mpt_scsi_adapters_lspci(int wanted);
/* 0, or -1 when the index is outside the table or no memory is left. */
int build_SCSI_controller_list(int index);
/* Fills the record from the scan entry; 0, or -1 for a bad index or record. */
int update_SCSI_controller_info(int index, scsi_ctlr_info_t* record);
void do_init_controller(void);

int get_ctlr_type(int identity);  /* -1 when the identity is not in the map */
int get_ctlr_model(int identity); /* 16 when the identity is not in the map */

/* The slot number (third byte) of the function's physical-location code; the
 * location library's sessions must be open (QDTPhyslocInit). */
int GetPciSlotNumber(int domain, int bus, int device, int function);
int QDTPhyslocInit(void);
int QDTPhyslocClose(void);

int glnscsid_logic_ioctl(int fd, unsigned long request, void* argument);

/* Lookups in a file of the pci.ids layout: 0 with a name the caller frees
 * (the rest of the line, line end included), or -1. The product lookup goes on
 * reading after the vendor line the vendor lookup found. */
int iscsi_get_vendor_name(FILE* file, int vendor, char** name);
int iscsi_get_product_name(FILE* file, int device, int subsystemVendor, int subsystemDevice, char** name);
/* Upper-cases the text in place; 1 when it contains "ISCSI". */
int IsISCSI(char* text);

#ifdef __cplusplus
}

class Logger;
/* The library's log, source "QDTSCSIHBA". */
extern Logger gScsiMRALog;
#endif

#endif
