// The owned, ordered list behind CmpiManagedInstanceCollection, with indexes
// so that a request does not rebuild the path of every instance held:
// - instances by the class and keys of their path (not host or namespace,
//   which path equality may skip);
// - associations by the class and keys of each of their ends (for those that
//   list their ends; the others are asked on every request).
//
// Both indexes are caches of live data. Keys and ends may change while an
// instance is held (a host rename, a new serial number) and nothing tells the
// list, so an index entry only names candidates, and each is confirmed by
// asking the instance. When the index names no candidate, or one that no
// longer matches, the caller falls back to a pass that reads again every
// instance of the requested class (for ends: every association with an end
// of that class) and rebuilds their entries. So a hit costs the few
// candidates; a miss costs one pass over the instances of that class, and
// nothing for classes the list does not hold. No caller ever asks for a
// re-index.
//
// An instance is classed once, by getClassName, on the first lookup after it
// was added: its class must not change (its keys and ends may). An association
// end that moves to another element (rather than changing its keys) is a new
// association: delete the old one and add the new one.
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
    // When nothing matches and an instance of the class could not build its
    // path (it may be the one asked for), that instance's exception is thrown.
    long find(const CmpiCpp::CmpiObjectPath& path, bool visibleOnly, bool requestOnLeft);

    // The associations, in list order, that may have `end` as an end: those
    // indexed under its path (indexed), and those whose ends are not known
    // (not listed, or not readable yet). Each must still be asked.
    struct AssociationCandidate {
        CmpiManagedInstance* association;
        bool indexed;
    };
    std::vector<AssociationCandidate> associationsOf(const CmpiCpp::CmpiObjectPath& end);
    // Reads again the ends of every association that has an end of the class
    // of `end`; for when associationsOf had no indexed candidate or a stale one.
    void reindexAssociationsOf(const CmpiCpp::CmpiObjectPath& end);

    void eraseAt(size_t position);
    void clear();
    void eraseHidden();

private:
    // What the list knows of an instance's ends.
    enum class Ends { None, Pending, Listed, Unlisted };

    struct Entry {
        std::unique_ptr<CmpiManagedInstance> instance;
        uint64_t serial;          // insertion order; entries stay sorted by it
        std::string classKey;     // empty until classed
        std::string pathKey;      // empty while not indexed
        Ends ends = Ends::None;   // None for an instance that is no association
        std::vector<std::string> endKeys, endClassKeys;  // of a Listed association
    };

    // Key -> serials, ascending.
    class SerialIndex {
    public:
        void add(const std::string& key, uint64_t serial);
        void remove(const std::string& key, uint64_t serial);
        std::vector<uint64_t> get(const std::string& key) const;
        void clear() { _buckets.clear(); }

    private:
        std::unordered_map<std::string, std::vector<uint64_t>> _buckets;
    };

    Entry& _entry(uint64_t serial);
    size_t _positionOf(uint64_t serial) const;
    std::vector<uint64_t> _allSerials() const;

    void _classifyNew();
    // The instance's current path; its index entry follows it (dropped when
    // the path cannot be built, and the exception passed on).
    CmpiCpp::CmpiObjectPath _readPath(Entry& entry);
    void _setPathKey(Entry& entry, const std::string& key);
    template <class Matches>
    long _pass(const std::vector<uint64_t>& serials, bool visibleOnly, Matches&& matches);

    void _readPendingEnds();
    void _readEnds(Entry& entry);
    void _setEnds(Entry& entry, Ends ends, std::vector<std::string> endKeys, std::vector<std::string> endClassKeys);
    void _unindex(Entry& entry);

    std::vector<Entry> _entries;
    std::unordered_set<const CmpiManagedInstance*> _held;
    uint64_t _nextSerial = 0;

    SerialIndex _byClass, _byPath, _byEnd, _byEndClass;
    std::vector<uint64_t> _unclassed;     // added, not classed yet
    std::vector<uint64_t> _endsPending;   // associations whose ends were not read yet
    std::vector<uint64_t> _endsUnlisted;  // associations that do not list their ends
};

// The index key of a path: its class and keys in a canonical form; paths
// equal under the wrapper's equality have equal keys.
std::string pathIndexKey(const CmpiCpp::CmpiObjectPath& path);

}  // namespace QDT

#endif
