/*
 * Sends each formatted message to up to four sinks: an XML file, a text file, syslog and stdout. A
 * sink is switched on at construction when a root-owned marker file named after the source, or the
 * log-all source, exists. A process-wide busy flag keeps one message's writes to all sinks from
 * mixing with another's. Copies share the original's file sinks and close nothing, so only the
 * original closes them. The marker directory and the clock can be replaced for tests.
 */
#include "Logger.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <set>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

namespace {

// The process-wide write lock: one message reaches every sink before the next
// message of any logger is written. The mutex only guards the busy flag.
pthread_mutex_t _eventLogMutex = PTHREAD_MUTEX_INITIALIZER;
// Waiters sleep on this until the current writer clears _eventLogBusy.
pthread_cond_t _eventLogCond = PTHREAD_COND_INITIALIZER;
bool _eventLogBusy = false;

class WriteLock {
public:
    // The mutex is held only to test and set the flag. The sink writes themselves run without the
    // mutex, while other writers wait on the condition.
    WriteLock()
    {
        pthread_mutex_lock(&_eventLogMutex);
        while (_eventLogBusy)
            pthread_cond_wait(&_eventLogCond, &_eventLogMutex);
        _eventLogBusy = true;
        pthread_mutex_unlock(&_eventLogMutex);
    }
    ~WriteLock()
    {
        pthread_mutex_lock(&_eventLogMutex);
        _eventLogBusy = false;
        pthread_mutex_unlock(&_eventLogMutex);
        // Signalled after unlocking. One waiter wakes and checks the flag again in its while loop.
        pthread_cond_signal(&_eventLogCond);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
};

// Written in place of a message whose formatted length exceeds the limit in _message.
const char* const OverLengthNotice = "<<<< logger msg over max len, cannot log this message! >>>";
// A marker named with this source and a kind turns that kind on for every logger.
const char* const LogAllSource = "QDTLogAll";

std::mutex& seamMutex()
{
    static std::mutex m;
    return m;
}

std::string& markerDirectory()
{
    // Ends in a slash because _outputEnabled joins the source name directly onto it.
    static std::string directory = "/tmp/";
    return directory;
}

struct timeval realClock()
{
    struct timeval now;
    gettimeofday(&now, nullptr);
    return now;
}

// Read by every _getTime call. setClockForTests swaps it.
Logger::Clock clock_ = realClock;

// openlog keeps the identity pointer, so identities live as long as the process.
// The set also tells which logger opened the connection last.
std::mutex sysLogMutex;
const void* sysLogOpener = nullptr;

const char* internIdentity(const std::string& ident)
{
    static std::set<std::string> identities;
    // For a duplicate, insert returns the node that already exists. Nodes of a std::set do not
    // move, so a returned c_str() stays valid while later identities are added.
    return identities.insert(ident).first->c_str();
}

// XML text content must not carry markup characters, whatever a message holds.
std::string escapeXml(const char* text)
{
    std::string out;
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += *p;
        }
    }
    return out;
}

} // namespace

// ---- sinks ----

bool Logger::FileLog::open(const char* path, const char* mode)
{
    // A null mode, or one that does not start with 'a', truncates the file.
    const bool append = mode && mode[0] == 'a';
    const int flags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | (append ? O_APPEND : O_TRUNC);
    bool created = true;
    // Trying O_EXCL first shows whether this call created the file; an existing file is then
    // reopened without O_CREAT. O_NOFOLLOW makes the open fail when the last path component is a
    // symbolic link.
    int fd = ::open(path, flags | O_CREAT | O_EXCL, 0600);
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = ::open(path, flags);
    }
    _file = fd < 0 ? nullptr : fdopen(fd, append ? "a" : "w");
    if (!_file && fd >= 0)
        ::close(fd);
    // True only for a newly created file. setOutputToFile therefore writes the XML header once,
    // not again each time it appends to an existing file.
    return _file && created;
}

void Logger::FileLog::close()
{
    if (!_file)
        return;
    fflush(_file);
    fclose(_file);
    _file = nullptr;
}

void Logger::XmlLog::writeHeader()
{
    if (!_file)
        return;
    fputs("<?xml version=\"1.0\"?>\n<logfile>\n", _file);
    fflush(_file);
}

void Logger::XmlLog::log(const char* level, const char* time, const char* source, const char* message)
{
    if (!_loggingState || !_file)
        return;
    fprintf(_file,
            "<logmsg>\n"
            "   <timestamp>%s</timestamp>\n"
            "   <source>%s</source>\n"
            "   <level>%s</level>\n"
            "   <message>%s</message>\n"
            "</logmsg>\n",
            time, escapeXml(source).c_str(), level, escapeXml(message).c_str());
    fflush(_file);
}

void Logger::TextLog::log(const std::string& level, const std::string& time, const std::string& source,
                          const char* message)
{
    if (!_loggingState || !_file)
        return;
    fprintf(_file, "[%s][%s][%s] %s\n", time.c_str(), source.c_str(), level.c_str(), message);
    fflush(_file);
}

void Logger::StdOutLog::log(const char* level, const char* time, const char* source, const char* message)
{
    if (!_loggingState)
        return;
    printf("[%s][%s][%s] %s\n", time, source, level, message);
}

void Logger::SysLog::open(const char* ident, int option, int facility)
{
    std::lock_guard<std::mutex> lock(sysLogMutex);
    openlog(internIdentity(ident), option, facility);
    // Records which logger opened the connection last, so that only it closes the connection.
    sysLogOpener = this;
    _opened = true;
}

void Logger::SysLog::log(const std::string& source, int priority, const char* message)
{
    if (!_loggingState)
        return;
    // Passing the text through "%s" stops a '%' in a message from being read as a conversion.
    syslog(priority, "%s", ("[" + source + "] " + message + "\n").c_str());
}

void Logger::SysLog::close()
{
    // Closing a connection another logger opened would reset its identity.
    std::lock_guard<std::mutex> lock(sysLogMutex);
    if (_opened && sysLogOpener == this) {
        closelog();
        sysLogOpener = nullptr;
    }
    _opened = false;
}

// ---- construction ----

Logger::Logger() = default;

Logger::Logger(const std::string& source)
{
    _init(source);
    detectAndSetOutput(source);
}

Logger::Logger(const Logger& other)
{
    _assign(other, true);
}

Logger& Logger::operator=(const Logger& other)
{
    // Without this check, _closeOutput would close this logger's own files before _assign tried to
    // share them.
    if (&other == this)
        return *this;
    _closeOutput();
    _assign(other, true);
    return *this;
}

Logger::~Logger()
{
    _closeOutput();
}

void Logger::_init(const std::string& source)
{
    _logSource = source;
    // A logger built from a source owns its sinks and logs info, warnings and errors by default.
    _isCopy = false;
    _filter = InfoMask | WarnMask | ErrorMask;
}

void Logger::_assign(const Logger& other, bool isCopy)
{
    _textLog.share(other._textLog);
    _xmlLog.share(other._xmlLog);
    // Syslog and stdout copy only their on or off state. The copy opens no syslog connection of
    // its own.
    _sysLog.setLoggingState(other._sysLog.loggingState());
    _stdOutLog.setLoggingState(other._stdOutLog.loggingState());
    _logSource = other._logSource;
    _filter = other._filter;
    // A copy's _closeOutput does nothing. The RecordTable constructor assigns from a given logger,
    // so a table's logger is such a copy and leaves the original's files open.
    _isCopy = isCopy;
}

void Logger::_closeOutput()
{
    if (_isCopy)
        return;
    _textLog.close();
    _xmlLog.close();
    _sysLog.close();
}

// ---- sink selection ----

bool Logger::detectAndSetOutput(const std::string& source)
{
    bool any = false;
    // The four checks are independent, so any mix of sinks can be on. The result is false only
    // when no marker exists at all.
    if (_outputEnabled(source, "syslog")) {
        setOutputToSysLog(source, LOG_NDELAY, LOG_USER);
        any = true;
    }
    if (_outputEnabled(source, "text")) {
        // The path is relative to the working directory. For source "Foo" the text file is Foo.log
        // and the XML file is Foo.log.xml.
        setOutputToFile(source, "a", 0);
        any = true;
    }
    if (_outputEnabled(source, "xml")) {
        setOutputToFile(source, "a", 1);
        any = true;
    }
    if (_outputEnabled(source, "stdout")) {
        setOutputToStdOut(true);
        any = true;
    }
    return any;
}

void Logger::setOutputToFile(const std::string& name, const char* mode, int xml)
{
    const std::string path = name + ".log";
    if (xml) {
        _xmlLog.close();
        if (_xmlLog.open((path + ".xml").c_str(), mode))
            _xmlLog.writeHeader();
        // The sink is marked on even if the open failed. Its log then returns early because _file
        // is null.
        _xmlLog.setLoggingState(true);
    } else {
        _textLog.close();
        _textLog.open(path.c_str(), mode);
        _textLog.setLoggingState(true);
    }
}

void Logger::setOutputToSysLog(const std::string& ident, int option, int facility)
{
    _sysLog.open(ident.c_str(), option, facility);
    _sysLog.setLoggingState(true);
}

void Logger::setOutputToStdOut(bool on)
{
    _stdOutLog.setLoggingState(on);
}

bool Logger::_outputEnabled(const std::string& source, const std::string& kind)
{
    std::string directory;
    {
        // The directory is copied under the lock, so a concurrent setMarkerDirectoryForTests
        // cannot change the string while it is being read.
        std::lock_guard<std::mutex> lock(seamMutex());
        directory = markerDirectory();
    }
    // For directory "/tmp/", source "Foo" and kind "text", this checks "/tmp/Foo.text", then
    // "/tmp/QDTLogAll.text".
    return _exists(directory + source + "." + kind) || _exists(directory + LogAllSource + "." + kind);
}

bool Logger::_exists(const std::string& path)
{
    // A marker counts only as a root-owned regular file; a link never switches anything on.
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == 0;
}

void Logger::setMarkerDirectoryForTests(const std::string& directory)
{
    std::lock_guard<std::mutex> lock(seamMutex());
    // An empty directory restores the default.
    markerDirectory() = directory.empty() ? "/tmp/" : directory;
}

void Logger::setClockForTests(Clock clock)
{
    // A null clock restores gettimeofday.
    clock_ = clock ? clock : realClock;
}

// ---- messages ----

void Logger::info(const char* format, ...)
{
    static constexpr Level level{"Info", InfoMask, LOG_INFO};
    va_list args;
    va_start(args, format);
    _message(level, format, args);
    va_end(args);
}

void Logger::warn(const char* format, ...)
{
    static constexpr Level level{"Warn", WarnMask, LOG_WARNING};
    va_list args;
    va_start(args, format);
    _message(level, format, args);
    va_end(args);
}

void Logger::error(const char* format, ...)
{
    static constexpr Level level{"Error", ErrorMask, LOG_ERR};
    va_list args;
    va_start(args, format);
    _message(level, format, args);
    va_end(args);
}

bool Logger::_anySinkOn() const
{
    return _xmlLog.loggingState() || _textLog.loggingState() || _sysLog.loggingState() ||
           _stdOutLog.loggingState();
}

void Logger::_message(const Level& level, const char* format, va_list args)
{
    // With every sink off nothing could be written: skip the formatting and timestamps.
    if (!(_filter & level.mask) || !_anySinkOn() || !format)
        return;
    // Scanning stops at MessageBufferSize + 1 characters, so an unterminated or very long format
    // is not read to its end.
    const size_t formatLength = strnlen(format, MessageBufferSize + 1);
    if (formatLength > MessageBufferSize)
        return;
    char buffer[MessageBufferSize];
    const int length = vsnprintf(buffer, sizeof buffer, format, args);
    // The limit shrinks by the format's own length, as the log readers expect.
    if (length < 0 || static_cast<size_t>(length) >= MessageBufferSize - formatLength)
        snprintf(buffer, sizeof buffer, "%s", OverLengthNotice);
    _log(level.text, level.priority, buffer);
}

void Logger::_log(const char* level, int priority, const char* message)
{
    // Held across all four sinks, so a message is written everywhere before any other logger's
    // message starts.
    WriteLock lock;
    // _getTime is called once per sink, so the XML, text and stdout timestamps of one message can
    // differ by a few microseconds.
    _xmlLog.log(level, _getTime().c_str(), _logSource.c_str(), message);
    _textLog.log(level, _getTime(), _logSource, message);
    _sysLog.log(_logSource, priority, message);
    _stdOutLog.log(level, _getTime().c_str(), _logSource.c_str(), message);
}

std::string Logger::_getTime()
{
    const struct timeval now = clock_();
    struct tm local;
    const time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    char date[64];
    strftime(date, sizeof date, "%F %T", &local);
    char text[96];
    // The microseconds are zero-padded to six digits: 5 µs prints as "000005".
    snprintf(text, sizeof text, "%s:%06ld", date, static_cast<long>(now.tv_usec));
    return text;
}
