#include "QDTSimulate.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <locale>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "FLCIndicationDB.h"
#include "QDTUtil.h"

std::vector<std::string> QDTSimulate::indNameArray;
std::vector<int> QDTSimulate::eventIDArray;
std::vector<int> QDTSimulate::countArray;
std::vector<std::string> QDTSimulate::physlocArray;
std::mutex QDTSimulate::arrayMutex;

namespace {

// The fields of one line; a line that lacks some keeps those of the line before.
struct Entry {
    std::string indName;
    int eventID = 0;
    int count = 0;
    std::string physloc;
};

class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor()
    {
        if (_fd >= 0)
            close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

// Lines of a descriptor, each cut to MaxLineLength characters (the rest of a
// longer line is read past, never stored). The last line may lack its newline.
class LineReader {
public:
    explicit LineReader(int fd) : _fd(fd) {}

    // False at the end of the file or on a read error.
    bool next(std::string& line, bool& cut)
    {
        line.clear();
        cut = false;
        bool any = false;
        for (;;) {
            if (_begin == _end && !_fill())
                return any;
            any = true;
            const char c = _buffer[_begin++];
            if (c == '\n')
                return true;
            if (line.size() < QDTSimulate::MaxLineLength)
                line.push_back(c);
            else
                cut = true;
        }
    }

    // The errno of a failed read, 0 when none failed.
    int error() const { return _error; }

private:
    bool _fill()
    {
        if (_done)
            return false;
        ssize_t n;
        do
            n = read(_fd, _buffer, sizeof _buffer);
        while (n < 0 && errno == EINTR);
        if (n <= 0) {
            _error = n < 0 ? errno : 0;
            _done = true;
            return false;
        }
        _begin = 0;
        _end = static_cast<size_t>(n);
        return true;
    }

    int _fd;
    char _buffer[4096];
    size_t _begin = 0;
    size_t _end = 0;
    bool _done = false;
    int _error = 0;
};

bool isBlank(const std::string& line)
{
    for (char c : line) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Reads the fields the line has into the holders, in order, up to the first
// that is missing or not a number where one is due.
void readFields(const std::string& line, Entry& holders)
{
    std::istringstream fields(line);
    fields.imbue(std::locale::classic());
    std::string indName;
    int eventID = 0;
    int count = 0;
    std::string physloc;
    if (!(fields >> indName))
        return;
    holders.indName = indName;
    if (!(fields >> eventID))
        return;
    holders.eventID = eventID;
    if (!(fields >> count))
        return;
    holders.count = count;
    if (fields >> physloc)
        holders.physloc = physloc;
}

std::vector<Entry> readEntries(int fd, const std::string& path, Logger& logger)
{
    std::vector<Entry> entries;
    Entry holders;
    LineReader reader(fd);
    std::string line;
    bool cut = false;
    size_t lineNumber = 0;
    while (reader.next(line, cut)) {
        if (++lineNumber > QDTSimulate::MaxLines) {
            logger.warn("%s has more than %zu lines; the rest is ignored", path.c_str(), QDTSimulate::MaxLines);
            break;
        }
        if (cut)
            logger.warn("%s line %zu is longer than %zu characters; the rest of it is ignored", path.c_str(),
                        lineNumber, QDTSimulate::MaxLineLength);
        if (isBlank(line))
            continue;
        readFields(line, holders);
        if (holders.count > QDTSimulate::MaxCount) {
            logger.warn("%s line %zu asks for %d alerts; %d are sent", path.c_str(), lineNumber, holders.count,
                        QDTSimulate::MaxCount);
            holders.count = QDTSimulate::MaxCount;
        }
        entries.push_back(holders);
    }
    if (reader.error() != 0)
        logger.error("reading %s failed: %s", path.c_str(), strerror(reader.error()));
    return entries;
}

// Deletes the file only while the path still names the one that was read.
void removeRead(const std::string& path, const struct stat& read, Logger& logger)
{
    struct stat now;
    if (lstat(path.c_str(), &now) != 0 || now.st_dev != read.st_dev || now.st_ino != read.st_ino) {
        logger.warn("%s was replaced while it was read; left in place", path.c_str());
        return;
    }
    if (unlink(path.c_str()) != 0)
        logger.error("cannot delete %s: %s", path.c_str(), strerror(errno));
}

}  // namespace

bool QDTSimulate::getIndArray()
{
    return getIndArray(FLCIndicationDB::libraryLogger());
}

bool QDTSimulate::getIndArray(Logger& callerLogger)
{
    Logger logger(callerLogger);
    logger.appendLogSource(":");
    logger.appendLogSource("QDTSimulate");
    // One read at a time, and no reader sees the arrays half filled.
    std::lock_guard<std::mutex> lock(arrayMutex);
    indNameArray.clear();
    eventIDArray.clear();
    countArray.clear();
    physlocArray.clear();

    // Checked on the descriptor it is read through: a link is not followed,
    // and a file swapped in after the check is never the one read.
    const std::string path = QDT::QDTUtil::markerPath(FLCIndicationDB::SimulateMarkerName);
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno != ENOENT)
            logger.info("%s is not read: %s", path.c_str(), strerror(errno));
        return false;
    }
    struct stat info;
    if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != 0) {
        logger.info("%s is not read: not a regular file owned by root", path.c_str());
        return false;
    }

    const std::vector<Entry> entries = readEntries(file.get(), path, logger);
    removeRead(path, info, logger);
    logger.info("%zu simulated events read from %s", entries.size(), path.c_str());
    for (const Entry& entry : entries) {
        indNameArray.push_back(entry.indName);
        eventIDArray.push_back(entry.eventID);
        countArray.push_back(entry.count);
        physlocArray.push_back(entry.physloc);
    }
    return !indNameArray.empty();
}

std::vector<int> QDTSimulate::getCountArray()
{
    std::lock_guard<std::mutex> lock(arrayMutex);
    for (int& count : countArray) {
        if (count < 1)
            count = 1;
    }
    return countArray;
}

std::vector<std::string> QDTSimulate::getEncodingPhyslocArray()
{
    std::lock_guard<std::mutex> lock(arrayMutex);
    for (std::string& physloc : physlocArray) {
        if (physloc.size() != std::strlen(DefaultPhysloc))
            physloc = DefaultPhysloc;
    }
    return physlocArray;
}

std::vector<std::string> QDTSimulate::getIndNameArray()
{
    std::lock_guard<std::mutex> lock(arrayMutex);
    return indNameArray;
}

std::vector<int> QDTSimulate::getEventIDArray()
{
    std::lock_guard<std::mutex> lock(arrayMutex);
    return eventIDArray;
}
