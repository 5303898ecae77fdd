/* The one seam between this library and the system: every open, read, ioctl,
 * mapping and wait on the control device and the PCI files goes through this
 * table. The default entries are the real system calls; tests install a table
 * whose entries play an adapter. Failing entries return -1 (MAP_FAILED for
 * mmap) and set errno, as the system calls do. */
#ifndef QDT_MPTSAS_SYSTEM_H
#define QDT_MPTSAS_SYSTEM_H

#include <stddef.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct mptsas_system {
    void* context; /* handed to every entry */
    int (*open)(void* context, const char* path, int flags);
    int (*close)(void* context, int fd);
    ssize_t (*read)(void* context, int fd, void* buffer, size_t length);
    int (*ioctl)(void* context, int fd, unsigned long request, void* argument);
    void* (*mmap)(void* context, size_t length, int protection, int flags, int fd, off_t offset);
    int (*munmap)(void* context, void* address, size_t length);
    void (*sleep)(void* context, unsigned seconds);
} mptsas_system_t;

/* Installs a copy of the table; null entries (or a null table) take the real
 * system call. Install before discovery, not while ports are in use. */
void mptsas_set_system(const mptsas_system_t* system);

/* The table in force. */
const mptsas_system_t* mptsas_system(void);

#ifdef __cplusplus
}
#endif

#endif
