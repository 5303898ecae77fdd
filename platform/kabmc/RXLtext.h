/*
 * libRXLtext: readable descriptions of RXL (hardware management log) entries.
 */
#ifndef QDT_RXL_TEXT_H
#define QDT_RXL_TEXT_H

#include "kabmc.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the entry's description, zero-terminated and cut to size. Returns 0,
 * or BMC_E_INVALID_ARGUMENT for a null pointer or a size below 1. */
int RXL_parse_entry(const RXL_entry_t* entry, char* buffer, int size);

#ifdef __cplusplus
}
#endif

#endif
