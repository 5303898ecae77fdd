// Where the provider finds the host's mounts: the mount table it reads and the
// call that measures a mounted file system. The default is the system's own;
// tests hand in a fixture table and a stub.
#ifndef QDT_HOSTFILESYSTEM_MOUNTSOURCE_H
#define QDT_HOSTFILESYSTEM_MOUNTSOURCE_H

#include <string>
#include <sys/vfs.h>

namespace QDT {

struct MountSource {
    using Statfs = int (*)(const char* path, struct statfs* statistics);

    std::string mountTable = "/etc/mtab";
    Statfs statfs = &::statfs;
};

}  // namespace QDT

#endif
