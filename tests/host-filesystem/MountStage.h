// The host file systems the fixture plug-in sees, set by the test: the mount
// table it reads (a file the stage owns) and what its statfs answers per mount
// point. The stage is a shared library, so the test and the plug-in the CIMOM
// loads share the one instance.
#ifndef QDT_TESTS_HOSTFILESYSTEM_MOUNTSTAGE_H
#define QDT_TESTS_HOSTFILESYSTEM_MOUNTSTAGE_H

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <sys/vfs.h>

#include "ScratchDirectory.h"

namespace HostFilesystemTest {

class MountStage {
public:
    static MountStage& instance();

    // The fixture table's path, the same for the life of the process.
    const std::string& mountTable() const { return _mountTable; }
    void writeMountTable(const std::string& text);
    void removeMountTable();

    // What statfs answers for every mount point not set otherwise: 262144
    // blocks of 4096 bytes, 1000 free (500 for ordinary users), 100 inodes
    // with 40 free, names of 255 bytes.
    static struct statfs defaultStatistics();
    void setStatistics(const std::string& mountPoint, const struct statfs& statistics);
    void setFailure(const std::string& mountPoint, int error);
    // Every mount point back to the default; the call count to 0.
    void reset();
    int calls() const { return _calls.load(); }

    // The plug-in's statfs; a path of PATH_MAX bytes or more fails with
    // ENAMETOOLONG, as the kernel's does.
    static int statfs(const char* path, struct statfs* statistics);

private:
    MountStage();

    struct Answer {
        struct statfs statistics;
        int error;  // 0: answer statistics
    };
    ScratchDirectory _directory;
    std::string _mountTable;
    mutable std::mutex _mutex;
    std::map<std::string, Answer> _answers;
    std::atomic<int> _calls{0};
};

}  // namespace HostFilesystemTest

#endif
