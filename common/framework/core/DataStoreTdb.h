// The data store over Samba's tdb. tdb refuses a second open of one file in
// a process, and several providers of one object manager open the same store
// names, so all objects of one name share one reference-counted handle and
// serialise their tdb calls on its lock.
#ifndef QDT_FRAMEWORK_DATASTORETDB_H
#define QDT_FRAMEWORK_DATASTORETDB_H

#include "DataStore.h"

namespace QDT {

class SharedTdb;

class DataStoreTdb : public DataStore {
public:
    // Throws DataStoreError when the file cannot be opened.
    explicit DataStoreTdb(const std::string& name);
    ~DataStoreTdb() override;
    DataStoreTdb(const DataStoreTdb&) = delete;
    DataStoreTdb& operator=(const DataStoreTdb&) = delete;

    int storeString(const std::string& key, const std::string& value) override;
    std::string fetchString(const std::string& key) override;
    bool remove(const std::string& key) override;
    bool exists(const std::string& key) override;
    int storeUint64(const std::string& key, uint64_t value) override;
    uint64_t fetchUint64(const std::string& key) override;
    int storeTimeT(const std::string& key, time_t value) override;
    time_t fetchTimeT(const std::string& key) override;
    int storeBool(const std::string& key, bool value) override;
    bool fetchBool(const std::string& key) override;

private:
    SharedTdb* _database;  // shared with every store of this name; never null
};

}  // namespace QDT

#endif
