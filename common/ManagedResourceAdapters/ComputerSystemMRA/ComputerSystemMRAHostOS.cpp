// The answers the data object reads from the running operating system: the
// distribution's caption and the time of the last boot.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <unistd.h>

#include "ComputerSystemMRADataObject.h"

namespace {

// These paths appear in log text as written. They are opened only through _path.
const char RedHatRelease[] = "/etc/redhat-release";
const char SuSERelease[] = "/etc/SuSE-release";
const char Utmp[] = "/var/run/utmp";

// These are the statuses returned to callers. The tests check for 3 on failure.
const int Found = 0;
const int NotFound = 3;
// A release file whose first line cannot be read names no distribution.
const int NoFirstLine = -1;

// utmp records: 384 bytes, the record type (16 bits) first, the seconds of
// the record's time (32 bits, signed) at byte 340.
const size_t UtmpRecordSize = 384;
const size_t UtmpSecondsOffset = 340;
const int16_t BootTimeRecord = 2;

// File closes its stream on every return path, including the early error returns below.
struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// One line as a 128-byte fgets buffer takes it: at most 127 characters.
bool readLine(FILE* file, std::string& line)
{
    char buffer[128];
    // fgets returns null on an empty file or an error, so readLine then reports no line.
    if (!fgets(buffer, sizeof buffer, file))
        return false;
    // The line keeps its newline only if the newline fit in the 127 characters.
    line = buffer;
    return true;
}

void dropOneNewline(std::string& line)
{
    // At most one trailing newline is removed. A line that was cut at 127 characters has none, so
    // it is kept as is.
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
}

// The decimal number at the start of `text`, blanks first skipped.
bool readNumber(const char* text, long& number)
{
    char* end = nullptr;
    // strtol reports overflow only through errno, so errno is cleared first. If end equals text,
    // no digits were read, as with "x".
    errno = 0;
    number = strtol(text, &end, 10);
    return end != text && errno != ERANGE;
}

}  // namespace

int ComputerSystemMRADataObject::getHostOSCaption(std::string& caption)
{
    using Reader = int (ComputerSystemMRADataObject::*)(const std::string&, std::string&);
    const struct {
        const char* path;
        Reader read;
    } releaseFiles[] = {{RedHatRelease, &ComputerSystemMRADataObject::_readRedHatCaption},
                        {SuSERelease, &ComputerSystemMRADataObject::_readSuSECaption}};
    for (const auto& file : releaseFiles) {
        // A file that is missing or unreadable is skipped without logging, and the next file is
        // tried.
        if (access(_path(file.path).c_str(), R_OK) != 0)
            continue;
        const int status = (this->*file.read)(file.path, caption);
        // Only an empty file (NoFirstLine) passes the question to the next file. Every other
        // status, including a parse failure, is final.
        if (status != NoFirstLine)
            return status;
    }
    _logger.warn("Unable to determine OS type for getHostOSCaption()");
    return NotFound;
}

int ComputerSystemMRADataObject::_readRedHatCaption(const std::string& path, std::string& caption)
{
    // The "e" in the mode opens the file close-on-exec. The log line shows the unmapped path.
    File file(fopen(_path(path.c_str()).c_str(), "re"));
    if (!file) {
        _logger.error("Error opening %s: %s", path.c_str(), strerror(errno));
        return NotFound;
    }
    std::string name;
    if (!readLine(file.get(), name))
        return NoFirstLine;
    dropOneNewline(name);
    // The caption is assigned only on success, so the caller's value survives every failure.
    caption = name;
    return Found;
}

int ComputerSystemMRADataObject::_readSuSECaption(const std::string& path, std::string& caption)
{
    File file(fopen(_path(path.c_str()).c_str(), "re"));
    if (!file) {
        _logger.error("Error opening %s: %s", path.c_str(), strerror(errno));
        return NotFound;
    }
    std::string name, version, patchLevel;
    if (!readLine(file.get(), name))
        return NoFirstLine;
    dropOneNewline(name);
    // Results are ignored. A missing line leaves the string empty, which then fails the " = "
    // search, as the two-line case shows.
    readLine(file.get(), version);
    readLine(file.get(), patchLevel);
    file.reset();

    // Spaces are required around the "=": "PATCHLEVEL 3" is rejected.
    const size_t equals = patchLevel.find(" = ");
    if (equals == std::string::npos) {
        _logger.error("Error parsing patchlevel in %s", path.c_str());
        return NotFound;
    }
    long number = 0;
    // Skips the three-character separator, so "PATCHLEVEL = 3\n" reads as 3.
    if (!readNumber(patchLevel.c_str() + equals + 3, number)) {
        _logger.error("Error parsing patchlevel_num in %s", path.c_str());
        return NotFound;
    }
    caption = name;
    // Level 0 or below adds no Service Pack suffix.
    if (number > 0)
        caption += " Service Pack " + std::to_string(number);
    return Found;
}

int ComputerSystemMRADataObject::getLastBootUpTime(long& seconds)
{
    // A cached nonzero time is returned without touching the file. 0 means nothing has been cached
    // yet.
    if (_lastBootTime != 0) {
        seconds = _lastBootTime;
        return 0;
    }
    File file(fopen(_path(Utmp).c_str(), "re"));
    if (!file) {
        _logger.error("Error opening /var/run/utmp: %s", strerror(errno));
        return 1;
    }
    unsigned char record[UtmpRecordSize];
    // Only whole 384-byte records are examined. A short trailing read, or a read on a directory,
    // ends the loop.
    while (fread(record, 1, sizeof record, file.get()) == sizeof record) {
        int16_t type;
        // memcpy reads the fields from the raw bytes in host byte order.
        memcpy(&type, record, sizeof type);
        if (type != BootTimeRecord)
            continue;
        int32_t bootSeconds;
        memcpy(&bootSeconds, record + UtmpSecondsOffset, sizeof bootSeconds);
        // The time is cached only here, on success, so every failure leads to a fresh read on the
        // next call.
        _lastBootTime = bootSeconds;
        const time_t bootTime = bootSeconds;
        // ctime_r needs at least 26 bytes. Its newline is removed before logging.
        char text[32] = "";
        if (ctime_r(&bootTime, text)) {
            std::string line = text;
            dropOneNewline(line);
            _logger.info("Last Boot Up Time: %s", line.c_str());
        }
        seconds = _lastBootTime;
        return 0;
    }
    // Having no boot record returns 1 without logging and leaves seconds unchanged.
    return 1;
}
