/*
 * libkabmcIPMItext: the event dictionary of SEL records: what an entry
 * means, how severe it is and what to do about it.
 *
 * A dictionary holds the rows of one record type. A row matches an entry by
 * up to three keys, -1 matching anything:
 *   system event records (type 0x02): sensor type, event/reading type (the
 *     low 7 bits of the event direction and type byte) and event offset (the
 *     low nibble of event data 1);
 *   other records: key1 is the low five bits of record byte 5 (the OEM
 *     class); key2 and key3 are not looked at.
 * The first matching row wins. The controller's own dictionary of a record
 * type, when it has one, is searched before the library's generic table.
 */
#ifndef QDT_KABMC_IPMI_TEXT_H
#define QDT_KABMC_IPMI_TEXT_H

#include "kabmc.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct BMC_event_dictionary_entry_s {
    const char* summary;
    const char* description;
    const char* probable_cause_description;
    const char* recommended_action;
    int report_entity;
    int severity;       /* the maker's log alert level */
    int event_number;   /* 0: no event in the management catalogue */
    int event_category;
    const char* provider_name;
} BMC_event_dictionary_entry_t;

typedef struct BMC_event_dictionary_row_s {
    int key1;
    int key2;
    int key3;
    BMC_event_dictionary_entry_t entry;
} BMC_event_dictionary_row_t;

typedef struct BMC_event_dictionary_s {
    uint8_t record_type;
    const BMC_event_dictionary_row_t* rows;
    uint32_t row_count;
} BMC_event_dictionary_t;

/* The dictionary of a record type, or null when there is none. */
const BMC_event_dictionary_t* BMC_event_dictionary_get(BMC_t* session, uint8_t record_type);

/* The entry for a SEL entry, or null. Entries belong to the library. */
const BMC_event_dictionary_entry_t* BMC_event_dictionary_entry_get(BMC_t* session,
                                                                   const BMC_event_dictionary_t* dictionary,
                                                                   const SEL_entry_t* entry);

#ifdef __cplusplus
}
#endif

#endif
