/* A vendor HBA management library reduced to its GLNFC_* entry points,
 * answering as the test's script says. Built twice: once whole, once without
 * GLNFC_OpenAdapter. */
#include "FakeVendorLibrary.h"

#include <stdio.h>
#include <string.h>

/* Offsets of the extended attribute record the loader reads. */
#define NODE_WWN_OFFSET 640
/* The word the loader returns sits here, followed by bus, devfn and segment at +4, +5 and +6. */
#define WORD_OFFSET 2192

/* One script and one call record per loaded copy of the library; FakeVendor_SetScript replaces the
   script and clears the record. */
static FakeVendorScript script;
static char calls[4096];

/* Appends the call name, with its number in hex when not negative, space-separated; e.g.
   note("attributes", 0x10000) adds "attributes10000". snprintf keeps the record within 4096 bytes. */
static void note(const char* call, long number)
{
    size_t used = strlen(calls);
    if (number >= 0)
        snprintf(calls + used, sizeof(calls) - used, "%s%s%lx", used ? " " : "", call, number);
    else
        snprintf(calls + used, sizeof(calls) - used, "%s%s", used ? " " : "", call);
}

/* Handle 0x10002 gives adapter 2; a handle below the base, such as one cut to 16 bits, wraps to a
   value the range check in GLNFC_GetAdapterAttributes2 rejects with status 2. */
static int adapterOf(uint32_t handle)
{
    return (int)(handle - FAKE_VENDOR_HANDLE_BASE);
}

void FakeVendor_SetScript(const FakeVendorScript* newScript)
{
    script = *newScript;
    calls[0] = '\0';
}

const char* FakeVendor_Calls(void)
{
    return calls;
}

uint32_t GLNFC_LoadLibrary(void)
{
    note("load", -1);
    return script.loadStatus;
}

uint32_t GLNFC_GetNumberOfAdapters(void)
{
    note("count", -1);
    return script.adapterCount;
}

uint32_t GLNFC_GetAdapterName(uint32_t index, char* name)
{
    note("name", index);
    /* Fails with 1 at the scripted index or past the script's four adapters. */
    if ((int)index == script.nameFailsAt || index >= FAKE_VENDOR_MAX_ADAPTERS)
        return 1;
    strcpy(name, script.names[index]);
    return 0;
}

#ifndef FAKE_VENDOR_WITHOUT_OPEN
uint32_t GLNFC_OpenAdapter(char* name)
{
    for (int i = 0; i < FAKE_VENDOR_MAX_ADAPTERS; ++i) {
        if (script.names[i] && strcmp(script.names[i], name) == 0) {
            note("open", i);
            /* Adapter i opens as FAKE_VENDOR_HANDLE_BASE + i, or fails with handle 0 at
               openFailsAt. */
            return i == script.openFailsAt ? 0 : FAKE_VENDOR_HANDLE_BASE + (uint32_t)i;
        }
    }
    /* An unknown name is recorded as "open?". */
    note("open?", -1);
    return 0;
}
#endif

uint32_t GLNFC_GetAdapterAttributes2(uint32_t handle, void* attributes)
{
    note("attributes", handle);
    int i = adapterOf(handle);
    if (i < 0 || i >= FAKE_VENDOR_MAX_ADAPTERS)
        return 2;
    if (i == script.attributesFailAt)
        return script.attributesStatus;
    unsigned char* record = attributes;
    /* Bytes not set from the script read 0x33, so a field taken from the wrong offset shows. */
    memset(record, 0x33, WORD_OFFSET);
    memcpy(record + NODE_WWN_OFFSET, script.nodeWwn[i], 8);
    /* The word is copied in host byte order. */
    memcpy(record + WORD_OFFSET, &script.word[i], 4);
    record[WORD_OFFSET + 4] = script.bus[i];
    record[WORD_OFFSET + 5] = script.devfn[i];
    record[WORD_OFFSET + 6] = script.segment[i];
    return 0;
}

void GLNFC_CloseAdapter(uint32_t handle)
{
    note("close", handle);
}

uint32_t GLNFC_FreeLibrary(void)
{
    note("free", -1);
    return 0;
}
