/* MPT SAS adapter: the ports of the SAS host bus adapters that the MPT SAS
 * interface discovers (MptSas.h) as a list of HBA records with their physical
 * and logical drives, a roll-up of each HBA's worst condition, and a sorted
 * table of storage boxes. Its users are outside this system; several
 * functions are empty stubs kept for their interface.
 *
 * Plain functions over plain records, without locks: the discovered ports and
 * the box table are process-wide, so callers serialise every call.
 * InitMpi2Proxy runs before the lists are made and ExitMpi2Proxy after they
 * are freed. Accessors answer 0 or 1, list functions 0 or -1. */
#ifndef QDT_MPTSAS_MRA_H
#define QDT_MPTSAS_MRA_H

#include <stdint.h>

#include "MptSas.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Conditions: a larger value is worse. */
#define SAS_CONDITION_OTHER 1
#define SAS_CONDITION_OK 2
#define SAS_CONDITION_FAILED 3

#define SAS_SLOT_NONE 255
#define SAS_MAX_STORAGE_BOXES 128
#define SAS_DRIVE_MAPPED 4 /* the mapping byte of a drive after a refresh */

struct SasHbaEntry;

typedef struct SasListHead {
    struct SasHbaEntry* hba_list;
    uint8_t reserved0[8];
    uint8_t worst_condition; /* of all HBAs */
    uint8_t limit_a;         /* 8 by default; for the callers */
    uint8_t limit_b;         /* 20 by default; for the callers */
    uint8_t reserved1[2];
    uint64_t user_value;     /* copied into every HBA record */
} SasListHead;

typedef struct SasStorageBox {
    uint8_t table_index;     /* written by the box table */
    uint8_t counted;         /* raised by the callers */
    uint8_t reserved0;
    uint8_t secondary_key;
    uint8_t reserved1[36];
    uint8_t condition;
    uint8_t reserved2[37];
    uint64_t primary_key;    /* ordered by its low 32 bits as a signed number */
} SasStorageBox;

typedef struct SasBoxNode {
    struct SasBoxNode* next;
    uint8_t reserved[16];
    SasStorageBox box;
} SasBoxNode;

/* A node of the two further lists the callers keep on an HBA. */
typedef struct SasElementNode {
    struct SasElementNode* next;
    uint8_t condition;
} SasElementNode;

typedef struct SasPhyDrvEntry {
    struct SasPhyDrvEntry* next;
    uint64_t port_index;
    uint8_t reserved0[8];
    uint64_t capacity;        /* bytes */
    uint8_t reserved1[12];
    uint8_t condition;        /* set by the callers */
    uint8_t mapping;          /* SAS_DRIVE_MAPPED after a refresh */
    uint8_t rotation_class;   /* 1, or 2, 3, 4 for about 7200, 10000, 15000 rpm */
    uint8_t placement;        /* 2 or 3 */
    uint8_t reserved2[2];
    uint8_t interface_kind;   /* 1 STP/SMP, 2 SSP, 3 SATA, 0 none */
    char hba_location[128];
    char port_text[81];       /* "Port %d" */
    char vendor_product[41];
    char firmware_revision[9];
    char serial_number[41];
    char empty_text[12];
    char sas_address_text[17]; /* 16 upper-case hexadecimal digits */
    uint64_t block_size;
    uint64_t last_block;
    uint8_t reserved3[4];
    uint8_t sas_address[8];   /* most significant byte first */
    uint8_t reserved4[16];
    uint8_t fixed_one;        /* 1 */
    uint8_t reserved5;
    uint8_t fixed_zero;       /* 0 */
    uint8_t reserved6[5];
} SasPhyDrvEntry;

typedef struct SasLogDrvEntry {
    struct SasLogDrvEntry* next;
    uint64_t port_index;
    uint64_t number;
    uint64_t size;            /* bytes */
    uint8_t reserved0[17];
    uint8_t attribute_a;
    uint8_t status;           /* counted in the roll-up */
    uint8_t reserved1[129];
    char name[13];
    uint8_t attribute_b;
    uint8_t reserved2[274];
} SasLogDrvEntry;

typedef struct SasHbaEntry {
    struct SasHbaEntry* next;
    uint32_t* handle;         /* the port index; released with CloseSasHandle */
    SasPhyDrvEntry* phy_drives;
    SasLogDrvEntry* log_drives;
    SasBoxNode* box_nodes;
    SasElementNode* element_list;   /* freed with the HBA */
    SasElementNode* condition_list; /* read by the roll-up */
    uint64_t port_index;
    char location[128];       /* "Slot %d", empty for slot 255 */
    uint8_t slot;
    uint8_t board_type;
    uint8_t condition;
    uint8_t worst_condition;
    uint8_t hba_status;
    uint8_t reserved0[2];
    char firmware_version[34]; /* "%u.%u.%u.%u" */
    char serial_number[115];
    uint64_t user_value;
    uint8_t reserved1[4];
} SasHbaEntry;

/* The storage boxes, sorted by primary then secondary key. */
typedef struct SasBoxTable {
    SasStorageBox* boxes[SAS_MAX_STORAGE_BOXES];
    uint8_t count;
    uint8_t counted; /* boxes with the counted flag; raised by the callers */
} SasBoxTable;
extern SasBoxTable sas_box_table;

/* Set-up and tear-down. */
int InitMpi2Proxy(void);  /* 0, or -1 */
int init_mpi2_proxy(void); /* 0, or 1 */
void ExitMpi2Proxy(void);
void exit_mpi2_proxy(void);
int SetSasDebugLog(int on);

/* Lists. */
int CreateSasLists(SasListHead* head);
int UpdateSasData(SasListHead* head);
int FreeSasList(SasHbaEntry** head);
int UpdateHba(SasHbaEntry* hba);
int UpdataPhyDrv(SasHbaEntry* hba);
int UpdataLogDrv(SasHbaEntry* hba);
void ClearLogicalDriveMapping(SasHbaEntry* hba);

/* Storage boxes. */
int BoxInsertInstance(SasStorageBox* box);
int BoxRemoveInstance(SasStorageBox* box);

/* Port accessors: 0 with the outputs written, or 1. */
int mpip_find_port(SasHbaEntry* hba, mpi2_port_t** port);
int mpip_find_port_by_index(int index, mpi2_port_t** port);
int mpip_ctrl_cfg_board_id(mpi2_port_t* port, uint32_t* boardId);
int mpip_ctrl_cfg_revision(mpi2_port_t* port, uint16_t* major, uint16_t* minor, uint16_t* unit, uint16_t* dev);
int mpip_ctrl_cfg_bios_revision(mpi2_port_t* port, uint16_t* major, uint16_t* minor, uint16_t* unit, uint16_t* dev);
int mpip_ctrl_cfg_serial_num(mpi2_port_t* port, char* serial); /* 16 characters and a terminator */
int mpip_hba_slot(mpi2_port_t* port, uint8_t* slot);
int mpip_hba_status(mpi2_port_t* port, uint8_t* status);

/* Memory. */
int SasGetMemory(uint64_t size, void** block);
int SasFreeMemory(void* block);
int CloseSasHandle(void* handle);

/* Stubs kept for the callers' interface. */
void CheckSasTraps(void* argument);
int ReadAllEventData(void* argument);
int CsmiGetLocationBuffer(void* argument);
int CsmiGetLocation(void* argument, uint8_t a, uint8_t b, uint8_t c, uint8_t d, void* out);
int OpenSasHandle(void* argument, void* out);
void GetHBASlot(void* argument, void* out);
void ProcessEnclosure(void* a, void* b, void* c);
void GetDriveName(void* argument, void* out);
void SasGetLogicalDriveMapping(void* argument);
int FreeHbaByIndex(void* argument, void* out);
int FindMatchingPhyDrvLocation(void* a, void* b, uint8_t c, uint8_t d, uint8_t e, uint8_t f); /* 0, no meaning */
int FindMatchingLocation(void* argument, uint8_t a, uint8_t b, uint8_t c, uint8_t d, void* out);
int FindLowestPhy(void* argument);

#ifdef __cplusplus
}
#endif

#endif
