/*
 * CMPI operating-system bindings: thread, mutex and condition handle types used
 * by the broker's extended functions, and the linkage macros of the MI factory
 * entry points.
 */
#ifndef _CMPIOS_H_
#define _CMPIOS_H_

#include "cmpipl.h"
#include <stdlib.h>
#include <pthread.h>
#include <time.h>

#define CMPI_THREAD_RETURN void*
#define CMPI_THREAD_TYPE void*
#define CMPI_THREAD_CDECL
#define CMPI_THREAD_KEY_TYPE pthread_key_t
#define CMPI_MUTEX_TYPE void*
#define CMPI_COND_TYPE void*

#define CMPI_EXPORT __attribute__((visibility("default")))
#define CMPI_IMPORT

#ifdef __cplusplus
#  define CMPI_EXTERN_C extern "C" CMPI_EXPORT
#else
#  define CMPI_EXTERN_C CMPI_EXPORT
#endif

#endif /* _CMPIOS_H_ */
