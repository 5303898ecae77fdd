/*
 * Reads and writes the 8-byte time files. readLogTime opens the file read-only and takes its first
 * 8 bytes through pread. writeLogTime builds the replacement under the path plus ".new" and
 * renames it over the path. Descriptor closes whatever descriptor a failing step leaves open.
 * readWhole and writeWhole retry interrupted and partial transfers, so a short count means end of
 * file or an error, never a signal. The stored form is a signed 64-bit integer whatever width
 * time_t has here.
 */
#include "BootHistoryFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BootHistory.h"

namespace QDT {

namespace {

using StoredTime = int64_t;
// The file layout is fixed at 8 bytes, so the count read and written never follows the platform's
// time_t.
static_assert(sizeof(StoredTime) == 8, "the files hold 8 bytes");

constexpr mode_t LogFileMode = 0644;

// Closes the descriptor however the caller leaves.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }
    // Closes now: a failing close can mean the data never reached the disk.
    int close()
    {
        const int rc = ::close(_fd);
        // Marking it closed keeps the destructor from closing the same number a second time, after
        // it may have been reused.
        _fd = -1;
        return rc;
    }

private:
    int _fd;
};

// Reads up to `size` bytes from the start; the count read, or -1.
ssize_t readWhole(int fd, unsigned char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        // pread at offset done reads from the file's start whatever the descriptor's position; a
        // return of 0 is end of file, so a 7-byte file gives 7.
        const ssize_t got = pread(fd, bytes + done, size - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

bool writeWhole(int fd, const unsigned char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t put = write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        // A write that takes nothing would loop forever; EIO gives the caller's log an error to
        // name.
        if (put == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

}  // namespace

time_t readLogTime(const std::string& path, Logger& logger)
{
    Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) {
        const int error = errno;
        // A missing file is the normal state before the first write, so it reads as 0 silently
        // and, opened without O_CREAT, is not created.
        if (error != ENOENT)
            logger.error("Error opening log: %s for read", strerror(error));
        return 0;
    }
    unsigned char bytes[sizeof(StoredTime)];
    const ssize_t got = readWhole(file.get(), bytes, sizeof bytes);
    if (got < 0) {
        const int error = errno;
        logger.error("Error reading log: %s", strerror(error));
    }
    // Covers both a read error and a short file; bytes beyond the eighth are never read.
    if (got != static_cast<ssize_t>(sizeof bytes))
        return 0;
    StoredTime stored;
    memcpy(&stored, bytes, sizeof stored);
    const time_t value = static_cast<time_t>(stored);
    logger.info("Last Log Time: %s", timeText(value).c_str());
    return value;
}

bool writeLogTime(const std::string& path, time_t value, Logger& logger)
{
    // long long matches %lld whatever integer type time_t is.
    const long long shown = static_cast<long long>(value);
    // Only the worker writes these files, and its runs never overlap: one fixed
    // name serves. A leftover of a crash (or anything planted there) goes first.
    const std::string temporary = path + ".new";
    // Removes a file or a link at the temporary name, not what a link points at, so the exclusive
    // open below can succeed; a directory there is not removed by unlink and the open then fails
    // with EEXIST.
    unlink(temporary.c_str());
    Descriptor file(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, LogFileMode));
    if (!file.valid()) {
        const int error = errno;
        logger.error("Error opening log file: %s", strerror(error));
        return false;
    }
    // Copied in host byte order, which readLogTime reverses with the same memcpy.
    const StoredTime stored = static_cast<StoredTime>(value);
    unsigned char bytes[sizeof stored];
    memcpy(bytes, &stored, sizeof stored);
    // The creation mode passed through the process's umask.
    const bool written = fchmod(file.get(), LogFileMode) == 0 && writeWhole(file.get(), bytes, sizeof bytes) &&
                         fsync(file.get()) == 0 && file.close() == 0 &&
                         rename(temporary.c_str(), path.c_str()) == 0;
    // Any failing step ends the chain here with the old file untouched, since only the final
    // rename touches path; errno is taken before unlink can change it, and the temporary is
    // removed so nothing is left beside the old file.
    if (!written) {
        const int error = errno;
        logger.error("Error writing log time %lld to %s: %s", shown, path.c_str(), strerror(error));
        unlink(temporary.c_str());
        return false;
    }
    logger.info("Wrote log time %lld (%s) to %s", shown, timeText(value).c_str(), path.c_str());
    return true;
}

}  // namespace QDT
