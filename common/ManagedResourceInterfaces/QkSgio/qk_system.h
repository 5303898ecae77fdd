// The system calls through which the array-controller libraries reach their
// devices, and the root under which they find fixed paths.
//
// Production uses the real calls on the real root. Tests install a table that
// answers from a simulated controller and a root that is a temporary tree, so
// the code above this seam is the same in both.
#ifndef QK_SYSTEM_H
#define QK_SYSTEM_H

#include <sys/stat.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct qk_system {
    /* Prefix of every fixed path the libraries open or list ("" = "/"). */
    const char* root;
    /* Handed back to every call below. */
    void* context;
    /* The driver ioctls (passthrough, PCI and LUN information, SCSI send
     * command) and SG_IO on an open device node. Returns like ioctl(2). */
    int (*ioctl)(void* context, int fd, unsigned long request, void* arg);
    /* Discovery's file-type test of a device node; returns like lstat(2). */
    int (*lstat)(void* context, const char* path, struct stat* status);
} qk_system_t;

/* The table in use; never null. */
const qk_system_t* qk_system(void);

/* Installs a copy of the table (the root text is copied too); null restores
 * the real system calls and the real root. Install while no command is in
 * flight. Every install starts a new generation (see qk_system_generation). */
void qk_system_install(const qk_system_t* system);

/* Raised by every install, so state cached from the old root (the
 * diagnostics marker) is looked up again. */
unsigned qk_system_generation(void);

#ifdef __cplusplus
}

#include <string>

/* A fixed path such as "/dev/glnss" under the installed root. */
inline std::string qk_system_path(const std::string& fixedPath)
{
    return std::string(qk_system()->root) + fixedPath;
}
#endif

#endif
