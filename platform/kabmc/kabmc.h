/*
 * libkabmc: access to the server's baseboard management controller (BMC).
 *
 * A caller provides a BMC_t record, opens it with BMC_open and reads the
 * records the open session carries through the record's fields; the other
 * calls talk to the controller through that session. Every record a session
 * points to belongs to the library and stays valid until BMC_close.
 *
 * Results: 0 is success. Values 1 to 0xFF are the IPMI completion code the
 * controller answered with (0xCB: the requested record is not present);
 * larger values and BMC_E_AGAIN are the library's own (see BMC_strerror).
 *
 * The location-code helpers (BMC_physloc_*) need no session.
 */
#ifndef QDT_KABMC_H
#define QDT_KABMC_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Results ---- */

#define BMC_E_OK 0
#define BMC_E_NOT_PRESENT 0xCB       /* IPMI: requested record or data not present */
#define BMC_E_NO_DEVICE 0x100        /* no management controller on this machine */
#define BMC_E_INVALID_ARGUMENT 0x101 /* null pointer, bad length or bad text */
#define BMC_E_NOT_OPEN 0x102         /* the session record is not open */
#define BMC_E_NOT_SUPPORTED 0x103    /* the controller does not offer the call */
#define BMC_E_TIMEOUT 0x104          /* the controller did not answer in time */
#define BMC_E_BUFFER_TOO_SMALL 0x105 /* the value was cut to the caller's buffer */
#define BMC_E_INTERRUPTED 0x106      /* the command was cut short */
#define BMC_E_BAD_REPLY 0x107        /* the controller's reply was malformed */
#define BMC_E_DEVICE_ERROR 0x108     /* the controller's device refused the request */
#define BMC_E_FRU_PARTIAL 0x601      /* FRU read with errors; what was read can be parsed */
#define BMC_E_AGAIN (-11)            /* sensor busy: try again later */

/* ---- BMC_open options: what the session is for ---- */

#define BMC_OPEN_COMMAND 0        /* commands to the enclosure manager */
#define BMC_OPEN_MP 2             /* management-processor NIC and firmware lists */
#define BMC_OPEN_LOCATION 97      /* identity, partition and enclosure records, RXL, locations */
#define BMC_OPEN_SENSORS 98       /* sensor records and the enclosure record */
#define BMC_OPEN_LOGS 0xF60       /* SEL and FPL */
#define BMC_OPEN_LOGS_READER 0xF61 /* SEL and FPL, for a background reader */

/* ---- Physical-location codes ---- */

/* Byte 0: location kind (high nibble) and sub-kind (low nibble); bytes 1 to 7
 * are location numbers, 255 meaning "not set". */
typedef struct physloc_s {
    unsigned char byte[8];
} physloc_t;

/* Text form "##-##-##-##-##-##-##-##": 23 characters and a terminating zero. */
#define BMC_PHYSLOC_STR_LEN 23

/* The code of no location: all eight bytes 255. */
extern const physloc_t BMC_physloc_NULL;

/* Writes the text form (upper-case hexadecimal) into buffer, which must hold
 * at least BMC_PHYSLOC_STR_LEN + 1 bytes. Returns 0, or BMC_E_INVALID_ARGUMENT
 * for a null pointer. */
int BMC_physloc_to_str(const physloc_t* code, char* buffer);

/* Parses a text form (either letter case). On any other text the code is set
 * to BMC_physloc_NULL (byte 0 is then 255) and BMC_E_INVALID_ARGUMENT returned. */
int BMC_str_to_physloc(const char* text, physloc_t* code);

/* ---- Records a session carries ---- */

/* This operating-system instance's partition. */
typedef struct BMC_partition_s {
    int32_t number;
    uint32_t property; /* selector of the partition's Group A property (BMC_property_get) */
} BMC_partition_t;

typedef struct BMC_ipv6_entry_s {
    uint8_t flags; /* BMC_IPV6_ENCLOSURE_ADDRESS marks the enclosure's own address */
    uint8_t address[16];
} BMC_ipv6_entry_t;

#define BMC_IPV6_ENCLOSURE_ADDRESS 0x40
#define BMC_ENCLOSURE_IPV6_ENTRIES 16

/* Present when the server is a blade in an enclosure. Texts are zero-terminated. */
typedef struct BMC_enclosure_s {
    char blade_name[64];  /* this server's blade name */
    int32_t bay;          /* this server's bay in the enclosure */
    char name[64];
    char model[64];
    char serial_number[36];
    uint8_t ipv4[4]; /* network order */
    BMC_ipv6_entry_t ipv6[BMC_ENCLOSURE_IPV6_ENTRIES];
    char rack_name[64];
    char dns_name[48];
    char rack_uid[32];
    char product_id[72];
    char firmware_version[32];
} BMC_enclosure_t;

/* One IPv6 address of a management-processor interface. */
typedef struct BMC_nic_ipv6_s {
    uint8_t address[16];
    uint8_t prefix_length;
    uint8_t source; /* BMC_IPV6_SOURCE_* */
} BMC_nic_ipv6_t;

#define BMC_IPV6_SOURCE_STATIC 0
#define BMC_IPV6_SOURCE_SLAAC 1
#define BMC_IPV6_SOURCE_DHCPV6 2
#define BMC_NIC_IPV6_ENTRIES 4

/* One network interface of the management processor. */
typedef struct BMC_nic_entry_s {
    uint8_t ipv4[4]; /* network order */
    uint8_t subnet_mask[4];
    uint8_t gateway[4];
    uint8_t mac[6];
    int32_t enabled; /* BMC_NIC_ENABLED when the interface is on */
    char address[64]; /* the address the interface is reached at (an IPv6 one in brackets) */
    char host_name[32];
    char url[128];
    /* Filled by a standard BMC; the maker's processor leaves them 0. */
    uint8_t channel;   /* the IPMI LAN channel */
    uint8_t ip_source; /* BMC_IP_SOURCE_*: how the IPv4 address was set */
    uint8_t unanswered; /* BMC_NIC_NO_* bits: values the controller did not give (their fields are 0) */
    uint8_t ipv6_count; /* entries used in ipv6 */
    BMC_nic_ipv6_t ipv6[BMC_NIC_IPV6_ENTRIES];
} BMC_nic_entry_t;

#define BMC_NIC_ENABLED 2

#define BMC_IP_SOURCE_UNSPECIFIED 0
#define BMC_IP_SOURCE_STATIC 1
#define BMC_IP_SOURCE_DHCP 2
#define BMC_IP_SOURCE_BIOS 3
#define BMC_IP_SOURCE_OTHER 4

#define BMC_NIC_NO_IPV4 0x01
#define BMC_NIC_NO_SUBNET_MASK 0x02
#define BMC_NIC_NO_GATEWAY 0x04
#define BMC_NIC_NO_MAC 0x08
#define BMC_NIC_NO_IP_SOURCE 0x10

/* One firmware image of the management processor. */
typedef struct BMC_firmware_entry_s {
    char name[40];
    char version[30];
    uint8_t flag1;
    uint8_t flag2;
} BMC_firmware_entry_t;

/* Size and history of one record log (SEL or FPL). */
typedef struct BMC_log_info_s {
    uint32_t entries;
    int64_t last_addition_time; /* seconds since the epoch */
    int64_t last_deletion_time;
    uint32_t size; /* the log's capacity in entries */
} BMC_log_info_t;

/* The maker's extension of a memory sensor record. */
typedef struct BMC_memory_extension_s {
    uint8_t board;
    uint8_t reserved[7];
} BMC_memory_extension_t;

/* One sensor data record (SDR). */
#define BMC_SDR_FULL 0x01
#define BMC_SDR_COMPACT 0x02
#define BMC_SDR_FRU_LOCATOR 0x11

typedef struct BMC_SDR_s {
    uint16_t record_id;
    uint8_t record_type; /* BMC_SDR_FULL, BMC_SDR_COMPACT, BMC_SDR_FRU_LOCATOR, ... */
    uint8_t sensor_number; /* for FRU locators: the FRU device id */
    uint8_t entity_id;
    uint8_t entity_instance;
    uint8_t sensor_type;
    uint8_t event_reading_type;
    uint8_t units_flags;
    uint8_t units_base;
    uint8_t units_modifier;
    char name[17]; /* zero-terminated */
    physloc_t location; /* where the sensed device or FRU sits */
    const BMC_memory_extension_t* memory_extension; /* null when absent */
} BMC_SDR_t;

/* A sensor reading (IPMI Get Sensor Reading). */
typedef struct BMC_sensor_reading_s {
    uint8_t raw[4];      /* the reply after its completion code; raw[0] is the reading */
    uint16_t state_bits; /* raw[2] | raw[3] << 8: the (masked) discrete state */
} BMC_sensor_reading_t;

/* One DIMM of a cell. */
typedef struct BMC_cell_dimm_s {
    uint8_t dimm_number;
    uint8_t size_exponent; /* size = 2^exponent megabytes */
    uint8_t state;         /* BMC_CELL_DIMM_NO_SIZE: no size to report */
    uint8_t marker;        /* 255: the entry is empty */
} BMC_cell_dimm_t;

#define BMC_CELL_DIMM_NO_SIZE 3
#define BMC_CELL_MAX_DIMMS 64

typedef struct BMC_cell_info_s {
    physloc_t location; /* byte 4 is the cell number */
    uint16_t dimm_count;
    BMC_cell_dimm_t dimms[BMC_CELL_MAX_DIMMS];
} BMC_cell_info_t;

/* FRU data read through a FRU locator record; free with BMC_FRU_free. */
typedef struct BMC_FRU_s {
    int memory_kind; /* 2: SPD of DDR2 or earlier; 3: DDR3 SPD; 0: not a memory FRU, or a later SPD layout */
    uint32_t product_name_length;
    char* product_name; /* zero-terminated, null when absent */
    uint32_t spd_length;
    uint8_t* spd; /* raw SPD bytes, null when absent */
    uint64_t size_bytes; /* module size */
} BMC_FRU_t;

/* The session record. The caller provides it; BMC_open fills it. */
typedef struct BMC_s {
    uint8_t device_kind; /* BMC_DEVICE_KIND_LOW_END: the low-end management processor */
    uint32_t manufacturer_id; /* IPMI manufacturer number */
    uint16_t product_id;
    uint32_t platform; /* platform value */
    BMC_firmware_entry_t** firmware;
    int32_t firmware_count;
    BMC_nic_entry_t** nics;
    int32_t nic_count;
    BMC_partition_t* partition; /* null when absent */
    BMC_enclosure_t* enclosure; /* null when not a blade in an enclosure */
    BMC_log_info_t sel;
    BMC_log_info_t fpl;
    BMC_SDR_t** sdrs;
    int32_t sdr_count;
    void* _session; /* the library's; null while closed */
} BMC_t;

#define BMC_DEVICE_KIND_LOW_END 18

/* ---- Log entries ---- */

#define BMC_RECORD_ID_FIRST 0u
#define BMC_RECORD_ID_LAST 0xFFFFFFFFu

/* One SEL or FPL entry. */
typedef struct SEL_entry_s {
    uint32_t next_record_id; /* BMC_RECORD_ID_LAST after the last entry */
    uint32_t record_id;      /* in: the entry wanted (0 first, BMC_RECORD_ID_LAST last); out: the entry read */
    int64_t timestamp;       /* seconds since the epoch */
    /* The IPMI SEL record after its 2-byte record ID: record type, time stamp
     * (4 bytes), generator ID (2), event message revision, sensor type, sensor
     * number, event direction and type, event data 1 to 3. */
    uint8_t record[14];
} SEL_entry_t;

/* One RXL (hardware management log) entry. */
#define RXL_ENTRY_DATA_SIZE 320
#define RXL_INDEX_NONE 0xFFFFFFFFu

typedef struct RXL_entry_s {
    uint32_t index; /* in: read from this index on; out: the index delivered, RXL_INDEX_NONE when none */
    uint32_t occurrence_count;
    int64_t time;        /* seconds since the epoch */
    int64_t update_time; /* seconds since the epoch */
    uint8_t reserved0;
    uint8_t severity;
    uint16_t event_class;
    uint16_t event_code;
    uint8_t reserved1[2];
    uint8_t data[RXL_ENTRY_DATA_SIZE];
} RXL_entry_t;

/* ---- Enclosure-manager commands ---- */

typedef struct BWD_CLI_request_s {
    char command[240];   /* zero-terminated */
    char arguments[8000]; /* zero-terminated */
    uint8_t reserved[256];
} BWD_CLI_request_t;

/* Where a command's output goes: at most length - 1 bytes and a terminating zero. */
typedef struct BWD_CLI_output_s {
    uint32_t length;
    char* buffer;
} BWD_CLI_output_t;

/* ---- Calls ---- */

int BMC_open(BMC_t* session, int reserved, unsigned int option);
int BMC_close(BMC_t* session);
const char* BMC_strerror(int code);

/* One raw IPMI request (network function and LUN byte, command, data). The
 * response buffer receives the reply data after the completion code, zero
 * filled beyond the reply; a non-zero completion code is the result. */
int BMC_CmdRsp(BMC_t* session, const unsigned char* request, int request_length,
               unsigned char* response, int response_length);

int BMC_sensor_read(BMC_t* session, const BMC_SDR_t* sdr, BMC_sensor_reading_t* reading);

/* Non-zero when an entry follows entry->record_id; next_record_id then names
 * it. For BMC_RECORD_ID_FIRST: whether the log holds any entry. For
 * BMC_RECORD_ID_LAST (no entry seen yet): 0, with record_id set to the last
 * entry present, so a poller starts from now. */
int BMC_SEL_entries_follow(BMC_t* session, SEL_entry_t* entry);
int BMC_SEL_get_entry(BMC_t* session, SEL_entry_t* entry);
/* Writes a readable decoding of the entry (zero-terminated, cut to size). */
int BMC_SEL_parse_entry(BMC_t* session, const SEL_entry_t* entry, char* buffer, int size);
int BMC_FPL_entries_follow(BMC_t* session, SEL_entry_t* entry);
int BMC_FPL_get_entry(BMC_t* session, SEL_entry_t* entry);

/* Delivers the first entry at or after entry->index; flags must be 0. */
int BMC_RXL_get_entry(BMC_t* session, RXL_entry_t* entry, int flags);

/* Firmware environment variables. *length goes in as the buffer's size and
 * comes back as the value's length. */
int BMC_EV_get(BMC_t* session, const char* name, void* buffer, uint32_t* length);
int BMC_EV_set(BMC_t* session, const char* name, const void* buffer, uint32_t length);

/* areas: 255 reads every area. The FRU record is always initialised, so
 * BMC_FRU_free may follow any read. */
int BMC_FRU_read(BMC_t* session, const BMC_SDR_t* sdr, int areas, BMC_FRU_t* fru);
void BMC_FRU_free(BMC_FRU_t* fru);

/* Copies at most length bytes of a BMC property, from offset, into buffer. */
int BMC_property_get(BMC_t* session, uint32_t property, uint32_t index, uint32_t offset,
                     uint32_t length, void* buffer);

/* Stores a pointer to the cell's information, valid while the session is open. */
int BMC_CellInfo_get(BMC_t* session, int cell, const BMC_cell_info_t** info);

/* Runs a command on the blade-enclosure manager. */
int BWD_CLI_Exec(BMC_t* session, const BWD_CLI_request_t* request, uint8_t* status,
                 BWD_CLI_output_t* standard_output, BWD_CLI_output_t* standard_error);

/* Cuts short a BWD_CLI_Exec that another thread has pending, or starts next,
 * on this open session: it answers BMC_E_INTERRUPTED. The session must stay
 * open until the call returns. */
int BMC_interrupt(BMC_t* session);

#ifdef __cplusplus
}
#endif

#endif
