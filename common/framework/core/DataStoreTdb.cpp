/*
 * Implements DataStore on tdb files. makeDataStore builds a DataStoreTdb, whose constructor checks
 * the name and acquires a SharedTdb for the store directory + name + ".tdb" from a process-wide
 * registry; its destructor releases it. Each SharedTdb holds one tdb handle, a use count and a
 * mutex, and every tdb call of a store object runs under that mutex. Numbers and booleans are
 * written as decimal text through storeString and parsed back from the leading number of
 * fetchString's result, with a fallback chosen per type.
 */
#include "DataStoreTdb.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <pthread.h>
#include <tdb.h>

#include "AutoMutex.h"
#include "Logger.h"
#include "QDTConstants.h"

namespace QDT {

namespace {

// Receives tdb's own messages for as long as the library is loaded.
Logger dataStoreLogger("DataStore");

// The prefix that every store file name is appended to; setDataStoreDirectoryForTests replaces it
// and always leaves it ending in '/'.
std::string storeDirectory = DataStoreDirectory;

// Formats tdb's printf-style message and logs it as an error, whatever its debug level.
void logFromTdb(tdb_context*, tdb_debug_level, const char* format, ...)
{
    va_list args, again;
    va_start(args, format);
    // The first vsnprintf only measures and consumes args, so the copy is what the second call
    // formats from.
    va_copy(again, args);
    const int length = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length >= 0) {
        // One extra byte for vsnprintf's terminator, which the resize then drops.
        std::string text(static_cast<size_t>(length) + 1, '\0');
        vsnprintf(&text[0], text.size(), format, again);
        text.resize(static_cast<size_t>(length));
        dataStoreLogger.error("%s", text.c_str());
    }
    va_end(again);
}

// Wraps the string's bytes without copying and without a terminator, so the result is valid only
// while text lives unchanged.
TDB_DATA datum(const std::string& text)
{
    TDB_DATA data;
    data.dptr = reinterpret_cast<unsigned char*>(const_cast<char*>(text.data()));
    data.dsize = text.size();
    return data;
}

// The number at the start of the text after white space, or fallback when
// there is none or it does not fit.
template <class Number>
Number leadingNumber(const std::string& text, Number fallback)
{
    // from_chars skips no white space, so leading spaces are skipped here. " 42abc" gives 42,
    // "abc" or "" gives fallback, "-5" read as uint64_t gives fallback, and a value too large for
    // Number also gives fallback.
    size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    Number value{};
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : fallback;
}

// Rejects empty, "." and "..", any '/' (which would leave the directory) and an embedded NUL
// (which would cut the C path short).
bool validStoreName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

// One open tdb file, shared by every store object of its name in this process.
class SharedTdb {
public:
    static SharedTdb* acquire(const std::string& file);
    static void release(SharedTdb* shared);

    tdb_context* database() const { return _database; }
    pthread_mutex_t* lock() { return &_lock; }

private:
    SharedTdb(const std::string& file, tdb_context* database) : _file(file), _database(database)
    {
        pthread_mutex_init(&_lock, nullptr);
    }
    ~SharedTdb() { pthread_mutex_destroy(&_lock); }

    // Guards the registry map and every _users count.
    static pthread_mutex_t registryLock;
    static std::map<std::string, SharedTdb*>& registry();

    std::string _file;
    tdb_context* _database;
    pthread_mutex_t _lock;
    unsigned _users = 0;
};

pthread_mutex_t SharedTdb::registryLock = PTHREAD_MUTEX_INITIALIZER;

// A function-local static, so it is built on its first call, whatever order other files' statics
// are initialised in.
std::map<std::string, SharedTdb*>& SharedTdb::registry()
{
    static std::map<std::string, SharedTdb*> open;
    return open;
}

// Opening and the last close happen under the registry lock, so a file is
// never opened twice at once.
SharedTdb* SharedTdb::acquire(const std::string& file)
{
    AutoMutex lock(&registryLock);
    // operator[] inserts a null slot for a new file; the reference lets the new object be stored
    // in place.
    SharedTdb*& shared = registry()[file];
    if (!shared) {
        static const tdb_logging_context logging = {logFromTdb, nullptr};
        // Never through a link: the store is a root daemon's file.
        tdb_context* database =
            tdb_open_ex(file.c_str(), 0, 0, O_RDWR | O_CREAT | O_NOFOLLOW, 0600, &logging, nullptr);
        if (!database) {
            // errno is saved before erase and the exception's construction can overwrite it; the
            // null slot is erased so no empty entry remains.
            const int error = errno;
            registry().erase(file);
            throw DataStoreError(strerror(error));
        }
        shared = new SharedTdb(file, database);
    }
    // Counted on every acquire, including reuse of an already open file.
    ++shared->_users;
    return shared;
}

void SharedTdb::release(SharedTdb* shared)
{
    AutoMutex lock(&registryLock);
    // Only the last user closes the handle and removes the registry entry.
    if (--shared->_users > 0)
        return;
    registry().erase(shared->_file);
    tdb_close(shared->_database);
    delete shared;
}

DataStore* makeDataStore(const std::string& name)
{
    return new DataStoreTdb(name);
}

void setDataStoreDirectoryForTests(const std::string& directory)
{
    // "/tmp/x" becomes "/tmp/x/". Nothing locks storeDirectory, so no other thread may be opening
    // a store meanwhile.
    storeDirectory = directory.empty() ? DataStoreDirectory : directory;
    if (storeDirectory.back() != '/')
        storeDirectory += '/';
}

DataStoreTdb::DataStoreTdb(const std::string& name) : _database(nullptr)
{
    // Names are plain file names; anything else would leave the directory.
    if (!validStoreName(name))
        throw DataStoreError(strerror(EINVAL));
    // For name "alerts" this opens <directory>alerts.tdb. If acquire throws, the object is never
    // built, so the destructor does not run.
    _database = SharedTdb::acquire(storeDirectory + name + ".tdb");
}

DataStoreTdb::~DataStoreTdb()
{
    SharedTdb::release(_database);
}

int DataStoreTdb::storeString(const std::string& key, const std::string& value)
{
    AutoMutex lock(_database->lock());
    // tdb_store's result is returned as is, as the 0/-1 result of the interface.
    return tdb_store(_database->database(), datum(key), datum(value), TDB_REPLACE);
}

std::string DataStoreTdb::fetchString(const std::string& key)
{
    // tdb_fetch returns its own malloc'd copy, so only the fetch needs the lock; the copy is freed
    // after its bytes are taken out.
    TDB_DATA found;
    {
        AutoMutex lock(_database->lock());
        found = tdb_fetch(_database->database(), datum(key));
    }
    // A missing key and a stored empty value both give ""; exists tells them apart.
    if (!found.dptr)
        return std::string();
    std::string value(reinterpret_cast<const char*>(found.dptr), found.dsize);
    free(found.dptr);
    return value;
}

bool DataStoreTdb::remove(const std::string& key)
{
    AutoMutex lock(_database->lock());
    // Any nonzero result of tdb_delete, including for a key that is not there, gives false.
    return tdb_delete(_database->database(), datum(key)) == 0;
}

bool DataStoreTdb::exists(const std::string& key)
{
    AutoMutex lock(_database->lock());
    return tdb_exists(_database->database(), datum(key)) != 0;
}

int DataStoreTdb::storeUint64(const std::string& key, uint64_t value)
{
    return storeString(key, std::to_string(value));
}

uint64_t DataStoreTdb::fetchUint64(const std::string& key)
{
    return leadingNumber<uint64_t>(fetchString(key), 0);
}

int DataStoreTdb::storeTimeT(const std::string& key, time_t value)
{
    // Cast to long long so that to_string writes the same decimal form whatever the width of
    // time_t; fetchTimeT reads it back as long long.
    return storeString(key, std::to_string(static_cast<long long>(value)));
}

time_t DataStoreTdb::fetchTimeT(const std::string& key)
{
    return static_cast<time_t>(leadingNumber<long long>(fetchString(key), -1));
}

int DataStoreTdb::storeBool(const std::string& key, bool value)
{
    return storeString(key, value ? "1" : "0");
}

bool DataStoreTdb::fetchBool(const std::string& key)
{
    // Any leading number other than 0 counts: "2" gives true, while "yes" or a missing key gives
    // false.
    return leadingNumber<long long>(fetchString(key), 0) != 0;
}

}  // namespace QDT
