/* Script of the stand-in vendor library the loader's tests build: what its
 * GLNFC_* entry points answer, and the record of the calls they received. */
#ifndef QDT_FAKE_VENDOR_LIBRARY_H
#define QDT_FAKE_VENDOR_LIBRARY_H

#include <stdint.h>

#define FAKE_VENDOR_MAX_ADAPTERS 4
/* Handles wider than 16 bits, so a cut handle shows. */
#define FAKE_VENDOR_HANDLE_BASE 0x10000u

typedef struct {
    uint32_t loadStatus;
    uint32_t adapterCount;
    int nameFailsAt; /* adapter index whose calls fail; -1 for none */
    int openFailsAt;
    int attributesFailAt;
    uint32_t attributesStatus;
    const char* names[FAKE_VENDOR_MAX_ADAPTERS];
    uint8_t nodeWwn[FAKE_VENDOR_MAX_ADAPTERS][8];
    uint32_t word[FAKE_VENDOR_MAX_ADAPTERS];
    uint8_t bus[FAKE_VENDOR_MAX_ADAPTERS];
    uint8_t devfn[FAKE_VENDOR_MAX_ADAPTERS];
    uint8_t segment[FAKE_VENDOR_MAX_ADAPTERS];
} FakeVendorScript;

typedef void (*FakeVendorSetScriptFn)(const FakeVendorScript* script);
/* The calls received since the script was set, e.g. "load count name0 open0 attributes10000 close10000 free". */
typedef const char* (*FakeVendorCallsFn)(void);

#endif
