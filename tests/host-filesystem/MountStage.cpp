/*
 * Stands in for statfs and the mount table in tests. The test writes or removes a table file in
 * its own scratch directory and sets statistics or an errno failure per mount point. The static
 * statfs serves these answers under a mutex, falls back to fixed defaults for other paths, and
 * counts every call.
 */
#include "MountStage.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace HostFilesystemTest {

MountStage& MountStage::instance()
{
    static MountStage stage;
    return stage;
}

MountStage::MountStage() : _directory("qdt-host-filesystem"), _mountTable(_directory.path("mtab")) {}

void MountStage::writeMountTable(const std::string& text)
{
    std::ofstream(_mountTable, std::ios::trunc) << text;
}

void MountStage::removeMountTable()
{
    unlink(_mountTable.c_str());
}

struct statfs MountStage::defaultStatistics()
{
    struct statfs statistics = {};
    statistics.f_type = 0xEF53;
    statistics.f_bsize = 4096;
    statistics.f_blocks = 262144;
    statistics.f_bfree = 1000;
    statistics.f_bavail = 500;
    statistics.f_files = 100;
    statistics.f_ffree = 40;
    statistics.f_namelen = 255;
    return statistics;
}

void MountStage::setStatistics(const std::string& mountPoint, const struct statfs& statistics)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _answers[mountPoint] = Answer{statistics, 0};
}

void MountStage::setFailure(const std::string& mountPoint, int error)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _answers[mountPoint] = Answer{{}, error};
}

void MountStage::reset()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _answers.clear();
    _calls = 0;
}

int MountStage::statfs(const char* path, struct statfs* statistics)
{
    MountStage& stage = instance();
    // The call is counted before the length check, so paths that are rejected for length still
    // raise calls().
    ++stage._calls;
    // As the kernel refuses a path it cannot take.
    if (std::strlen(path) >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::lock_guard<std::mutex> lock(stage._mutex);
    // The lookup is an exact string match, so "/home/" does not find an answer set for "/home".
    const auto answer = stage._answers.find(path);
    if (answer == stage._answers.end()) {
        *statistics = defaultStatistics();
        return 0;
    }
    // A nonzero error wins. If setFailure is given 0, statfs succeeds and returns zeroed
    // statistics.
    if (answer->second.error) {
        errno = answer->second.error;
        return -1;
    }
    *statistics = answer->second.statistics;
    return 0;
}

}  // namespace HostFilesystemTest
