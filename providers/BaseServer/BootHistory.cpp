#include "BootHistory.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace QDT {

namespace {

// The Linux login accounting record (struct utmp on x86-64), by the offsets
// of the three fields read: the file is the kernel's and glibc's, not ours.
struct LoginRecord {
    static constexpr size_t Size = 384;
    static constexpr size_t TypeOffset = 0;    // signed 16 bits
    static constexpr size_t UserOffset = 44;   // 32 bytes, not always terminated
    static constexpr size_t UserLength = 32;
    static constexpr size_t SecondsOffset = 340;  // signed 32 bits

    static constexpr int16_t BootTime = 2;

    unsigned char bytes[Size];

    int16_t type() const
    {
        int16_t value;
        memcpy(&value, bytes + TypeOffset, sizeof value);
        return value;
    }
    time_t seconds() const
    {
        int32_t value;
        memcpy(&value, bytes + SecondsOffset, sizeof value);
        return static_cast<time_t>(value);
    }
    // The user name of a shutdown record: "shutdown" in its first 8 bytes.
    bool isShutdown() const
    {
        static const char shutdown[] = "shutdown";
        static_assert(sizeof shutdown - 1 <= UserLength, "within the user field");
        return memcmp(bytes + UserOffset, shutdown, sizeof shutdown - 1) == 0;
    }
};

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};

}  // namespace

BootHistory readBootHistory(const std::string& path, Logger& logger)
{
    BootHistory history;
    std::unique_ptr<FILE, FileCloser> file(fopen(path.c_str(), "rbe"));
    if (!file) {
        const int error = errno;
        logger.error("Error opening %s: %s", path.c_str(), strerror(error));
        return history;
    }
    // stdio buffers the reads: one pass over the file, one whole record at a time.
    LoginRecord record;
    while (fread(record.bytes, LoginRecord::Size, 1, file.get()) == 1) {
        if (record.type() == LoginRecord::BootTime) {
            history.previousBoot = history.lastBoot;
            history.lastBoot = record.seconds();
        }
        if (record.isShutdown())
            history.lastGracefulShutdown = record.seconds();
    }
    return history;
}

std::string timeText(time_t seconds)
{
    char text[64] = {};
    if (!ctime_r(&seconds, text))
        return "(time out of range)";
    std::string line(text);
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

}  // namespace QDT
