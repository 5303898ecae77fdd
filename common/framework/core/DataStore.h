// A persistent map from string keys to strings, unsigned 64-bit numbers,
// times and booleans: one tdb file per store name under "/var/lib/qk-qdt/".
// Values are kept as text, so a key holds whatever was stored last under it.
#ifndef QDT_FRAMEWORK_DATASTORE_H
#define QDT_FRAMEWORK_DATASTORE_H

#include <cstdint>
#include <ctime>
#include <string>

namespace QDT {

class DataStore {
public:
    virtual ~DataStore() = default;

    // Stores return 0 when stored and -1 on failure; they never throw.
    virtual int storeString(const std::string& key, const std::string& value) = 0;
    // The stored bytes, or the empty string for a missing key.
    virtual std::string fetchString(const std::string& key) = 0;
    virtual bool remove(const std::string& key) = 0;
    virtual bool exists(const std::string& key) = 0;
    virtual int storeUint64(const std::string& key, uint64_t value) = 0;
    // 0 when missing or not a number.
    virtual uint64_t fetchUint64(const std::string& key) = 0;
    virtual int storeTimeT(const std::string& key, time_t value) = 0;
    // -1 when missing or not a number.
    virtual time_t fetchTimeT(const std::string& key) = 0;
    virtual int storeBool(const std::string& key, bool value) = 0;
    // false when missing or not a number; any other number than 0 is true.
    virtual bool fetchBool(const std::string& key) = 0;
};

// Thrown when a store cannot be opened; the text is the system's error text.
class DataStoreError {
public:
    explicit DataStoreError(const std::string& text) : _text(text) {}
    const std::string& text() const { return _text; }

private:
    std::string _text;
};

// Opens the store of that name (a plain file name: no "/"); the caller owns
// the result. Throws DataStoreError when the file cannot be opened. The
// directory is never created here: installing the system creates it.
DataStore* makeDataStore(const std::string& name);

// Test seam: the directory of the stores (default "/var/lib/qk-qdt/"; an
// empty text restores it). Set it while no store is being opened.
void setDataStoreDirectoryForTests(const std::string& directory);

}  // namespace QDT

#endif
