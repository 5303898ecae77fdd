/*
 * libkapci: the server's PCI functions and the slots they sit in, read from
 * sysfs ("/sys/bus/pci/devices" and "/sys/bus/pci/slots").
 *
 * PCI_initLib takes a reference on the library and reads the tree when the
 * first reference is taken; PCI_closeLib gives one back and forgets the tree
 * when the last goes. Records handed out belong to the library and stay valid
 * while any reference is held. All calls are thread-safe.
 *
 * The library lists entries ("interfaces"): one per PCI function, in address
 * order, followed by one per empty slot (device_absent set).
 *
 * Results: 0 is success, else one of the PCI_E_ codes (PCI_strerror).
 */
#ifndef QDT_KAPCI_H
#define QDT_KAPCI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PCI_E_OK 0
#define PCI_E_NOT_INITIALISED 1 /* no reference is held */
#define PCI_E_NO_SYSFS 2        /* the sysfs PCI tree cannot be read */
#define PCI_E_INVALID_ARGUMENT 3
#define PCI_E_NOT_FOUND 4 /* no function at that address */
#define PCI_E_INDEX 5     /* index beyond the list */
#define PCI_E_NOT_IN_SLOT 6 /* the function is built into the system board */

#define PCI_NOT_SET 255u

#define PCI_BUS_TYPE_PCI 2
#define PCI_BUS_TYPE_PCIX 3
#define PCI_BUS_TYPE_PCIE 4

/* One entry. Numbers are PCI_NOT_SET where the machine does not tell them. */
typedef struct PciSlotData {
    uint32_t cabinet;
    uint32_t bay;
    uint32_t chassis;
    uint32_t slot; /* slot number; PCI_NOT_SET for an embedded function */
    uint32_t domain;
    uint32_t bus;
    uint32_t device;
    uint32_t function;
    uint8_t reserved0[8];
    uint16_t bus_clock_mhz;
    uint16_t slot_clock_mhz;
    uint16_t reserved1;
    uint8_t link_width; /* PCI Express lanes, 0 when unknown */
    uint8_t reserved2;
    uint8_t bus_type; /* PCI_BUS_TYPE_* */
    uint8_t reserved3[263];
    const uint8_t* config_header; /* the function's configuration header, null when none */
    uint32_t config_header_length;
    uint8_t reserved4[4];
    char description[328]; /* "vendor name: device name", zero-terminated */
    uint8_t prog_if;
    uint8_t sub_class;
    uint8_t base_class;
    char class_text[81]; /* zero-terminated */
    uint16_t device_id;
    uint16_t vendor_id;
    uint16_t subsystem_device_id;
    uint16_t subsystem_vendor_id;
    uint8_t revision;
    uint8_t reserved5[153];
    uint8_t embedded;      /* non-zero: built into the system board, not in a slot */
    uint8_t device_absent; /* non-zero: an empty slot, no function */
    uint8_t reserved6;
    uint8_t root_complex; /* PCI_NOT_SET when unknown */
    uint8_t root_port;    /* PCI_NOT_SET when unknown */
    uint8_t reserved7[5];
} PciSlotData;

/* Both arguments are reserved and must be null. */
int PCI_initLib(void* reserved1, void* reserved2);
int PCI_closeLib(void);
/* Non-zero while a reference is held. */
int IsPCILibInit(void);

int PCI_getNumInterfaces(unsigned int* count);
int PCI_getSlotDataByIndex(unsigned int index, PciSlotData** record);
int PCI_getSlotDataByDevFn(unsigned int domain, unsigned int bus, unsigned int device, unsigned int function,
                           PciSlotData** record);
/* The slot number of a function, or the negated PCI_E_ code. */
int PCI_getSlotNumber(unsigned int domain, unsigned int bus, unsigned int device, unsigned int function);

const char* PCI_strerror(int code);

/* Test seam: the directory the sysfs tree is read below ("/" by default; null
 * or empty restores it). Takes effect when the tree is next read. */
void PCI_setSysfsRootForTests(const char* root);

#ifdef __cplusplus
}
#endif

#endif
