// Diagnostic log facility shared by every component of the system.
//
// A Logger carries a log source, a level filter and four sinks (text file, XML
// file, system log, standard output). Each sink is off unless a root-owned
// marker file in the marker directory ("/tmp/" by default) switches it on when
// the logger is constructed from a source. Copies share the sinks of the
// logger they come from; only the owning logger closes them.
#ifndef QDT_LOGGER_H
#define QDT_LOGGER_H

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/time.h>

#define QDT_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))

class Logger {
public:
    static constexpr unsigned char InfoMask = 2;
    static constexpr unsigned char WarnMask = 4;
    static constexpr unsigned char ErrorMask = 8;
    static constexpr size_t MessageBufferSize = 512;

    Logger();
    explicit Logger(const std::string& source);
    Logger(const Logger& other);
    Logger& operator=(const Logger& other);
    virtual ~Logger();

    void info(const char* format, ...) QDT_PRINTF_FORMAT(2, 3);
    void warn(const char* format, ...) QDT_PRINTF_FORMAT(2, 3);
    void error(const char* format, ...) QDT_PRINTF_FORMAT(2, 3);

    // Whether a message of this level (InfoMask, ...) would be written now:
    // callers on hot paths skip building costly arguments otherwise.
    bool writes(unsigned char levelMask) const { return (_filter & levelMask) && _anySinkOn(); }

    std::string getLogSource() const { return _logSource; }
    void setLogSource(const std::string& source) { _logSource = source; }
    void appendLogSource(const std::string& suffix) { _logSource += suffix; }
    unsigned char getFilter() const { return _filter; }
    void setFilter(unsigned char filter) { _filter = filter; }

    // Sink selection. Only the source constructor calls detectAndSetOutput.
    bool detectAndSetOutput(const std::string& source);
    void setOutputToFile(const std::string& name, const char* mode, int xml);
    void setOutputToSysLog(const std::string& ident, int option, int facility);
    void setOutputToStdOut(bool on);

    // Test seams: where marker files are looked for (default "/tmp/") and the
    // clock used for timestamps (default gettimeofday). Set them while no other
    // thread constructs loggers; an empty directory or null clock restores the default.
    using Clock = struct timeval (*)();
    static void setMarkerDirectoryForTests(const std::string& directory);
    static void setClockForTests(Clock clock);

    class Log {
    public:
        void setLoggingState(bool on) { _loggingState = on; }
        bool loggingState() const { return _loggingState; }

    protected:
        bool _loggingState = false;
    };

    class FileLog : public Log {
    public:
        // Opens for appending ('a') or truncating ('w'), never following a link;
        // a created file gets mode 0600. Returns true when the file was created.
        bool open(const char* path, const char* mode);
        void close();
        FILE* file() const { return _file; }
        void share(const FileLog& other) { _loggingState = other._loggingState; _file = other._file; }

    protected:
        FILE* _file = nullptr;
    };

    class XmlLog : public FileLog {
    public:
        void writeHeader();
        void log(const char* level, const char* time, const char* source, const char* message);
    };

    class TextLog : public FileLog {
    public:
        void log(const std::string& level, const std::string& time, const std::string& source,
                 const char* message);
    };

    class StdOutLog : public Log {
    public:
        void log(const char* level, const char* time, const char* source, const char* message);
    };

    class SysLog : public Log {
    public:
        void open(const char* ident, int option, int facility);
        void log(const std::string& source, int priority, const char* message);
        void close();

    private:
        bool _opened = false;
    };

private:
    struct Level {
        const char* text;
        unsigned char mask;
        int priority;
    };

    void _init(const std::string& source);
    void _assign(const Logger& other, bool isCopy);
    void _closeOutput();
    bool _anySinkOn() const;
    void _message(const Level& level, const char* format, va_list args);
    void _log(const char* level, int priority, const char* message);
    static bool _outputEnabled(const std::string& source, const std::string& kind);
    static bool _exists(const std::string& path);
    static std::string _getTime();

    XmlLog _xmlLog;
    TextLog _textLog;
    StdOutLog _stdOutLog;
    SysLog _sysLog;
    std::string _logSource;
    bool _isCopy = false;
    unsigned char _filter = InfoMask | WarnMask | ErrorMask;
};

#endif
