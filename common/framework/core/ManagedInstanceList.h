// The owned, ordered list behind CmpiManagedInstanceCollection, with an index
// from object path to position so that a lookup does not rebuild the path of
// every instance held.
//
// An instance is indexed by the class and keys of its path (not host or
// namespace, which path equality may skip), computed the first time a lookup
// runs after it was added. So its class and keys must be final by the first
// request and not change while the list holds it; its host may change. An
// instance whose path cannot be built yet stays unindexed and is compared on
// every lookup until it can. Every match is confirmed with the wrapper's path
// equality, so the index only narrows the search.
//
// Not thread-safe: the collection calls it under its lock.
#ifndef QDT_FRAMEWORK_MANAGEDINSTANCELIST_H
#define QDT_FRAMEWORK_MANAGEDINSTANCELIST_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CmpiManagedInstance.h"

namespace QDT {

class ManagedInstanceList {
public:
    // Takes ownership, except of null or an instance already held (false).
    bool add(CmpiManagedInstance* instance);
    size_t size() const { return _entries.size(); }
    CmpiManagedInstance* at(size_t position) const { return _entries[position].instance.get(); }

    // The position of the first instance in list order whose current path
    // equals `path`, or -1. visibleOnly skips hidden instances; requestOnLeft
    // puts `path` on the left of the comparison (else the instance's path).
    long find(const CmpiCpp::CmpiObjectPath& path, bool visibleOnly, bool requestOnLeft);

    void eraseAt(size_t position);
    void clear();
    void eraseHidden();

private:
    struct Entry {
        std::unique_ptr<CmpiManagedInstance> instance;
        uint64_t serial;  // insertion order; entries stay sorted by it
        std::string key;  // index key, empty until indexed
    };

    void _indexPending();
    size_t _positionOf(uint64_t serial) const;
    void _unindex(const Entry& entry);
    void _rebuildIndex();

    std::vector<Entry> _entries;
    std::unordered_set<const CmpiManagedInstance*> _held;
    std::unordered_map<std::string, std::vector<uint64_t>> _index;  // key -> serials, ascending
    std::vector<uint64_t> _pending;                                  // not indexed yet, ascending
    uint64_t _nextSerial = 0;
};

// The index key of a path: its class and keys in a canonical form; paths
// equal under the wrapper's equality have equal keys.
std::string pathIndexKey(const CmpiCpp::CmpiObjectPath& path);

}  // namespace QDT

#endif
