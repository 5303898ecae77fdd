/* The SNIA Common HBA API served by libQDTFcHbaApi over the kernel's Fibre
 * Channel transport class ("/sys/class/fc_host"), with the two calls of our
 * own that the standard header does not declare.
 *
 * Each fc_host of the kernel (one port of an HBA) is one adapter of one port;
 * NPIV virtual ports are not adapters. HBA_LoadLibrary and HBA_FreeLibrary
 * are counted: the adapter list lives while some load is outstanding, and a
 * free with no load outstanding does nothing. Every call is thread-safe. */
#ifndef QDT_FC_HBA_API_H
#define QDT_FC_HBA_API_H

/* The standard header uses struct tm without including its header. */
#include <time.h>

#include <hbaapi.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The handle (as dlopen gives it) and the file path of the library serving
 * the adapter of that index; the path is cut to pathSize - 1 characters and
 * terminated. Null, with an empty path, when no load is outstanding or the
 * index names no adapter. */
void* HBA_GetLibraryPath(HBA_UINT32 adapterIndex, char* path, size_t pathSize);

/* Test seam: the directory the sysfs tree is read below ("/" by default; null
 * or empty restores it). Takes effect at the next scan of the adapters. */
void HBA_SetSysfsRootForTests(const char* root);

#ifdef __cplusplus
}
#endif

#endif
