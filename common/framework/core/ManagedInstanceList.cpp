/*
 * Owns CmpiManagedInstance objects in a vector of entries, each with a serial that grows with
 * every add, so the vector stays sorted by serial and positions are found by binary search. Four
 * SerialIndex maps, from string keys to sorted serial lists, are built lazily: by class, by path
 * key, by association end path and by end class. New instances wait in _unclassed until the next
 * find, and associations wait in _endsPending until associationsOf or reindexAssociationsOf reads
 * their ends. Lookups narrow with the indexes and then confirm with real path equality, widening
 * the scan when a key cannot be built. Every removal goes through _unindex, so no index keeps a
 * serial that has gone.
 */
#include "ManagedInstanceList.h"

#include <algorithm>
#include <exception>

namespace QDT {

namespace {

bool isIntegerType(CMPIType type)
{
    return type >= CMPI_uint8 && type <= CMPI_sint64 && (type & 0x0F) == 0;
}

// ASCII-only lowering, independent of locale: class and key names are indexed without regard to
// case.
std::string lowered(const std::string& name)
{
    std::string out = name;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The length prefix keeps parts from running together: "ab","c" gives "2:ab1:c", but "a","bc"
// gives "1:a2:bc".
void appendPart(std::string& out, const std::string& part)
{
    out += std::to_string(part.size());
    out += ':';
    out += part;
}

// Canonical text of a key value, following how path equality compares values:
// integers by value across widths, references as paths, date-times by instant.
std::string valueKey(const CmpiCpp::CmpiData& value)
{
    if (value.isNull())
        return "N";
    const CMPIType type = value.getType();
    // Every integer kind shares the "I" form, so 5 as uint8 and 5 as sint32 give the same key.
    if (!value.isArray() && isIntegerType(type))
        return "I" + value.str();
    // Arrays fall to the default branch and are keyed by their type code and str() text.
    switch (value.isArray() ? CMPI_null : type) {
    case CMPI_string: return "S" + static_cast<std::string>(value);
    case CMPI_ref: return "R" + pathIndexKey(static_cast<CmpiCpp::CmpiObjectPath>(value));
    case CMPI_dateTime: {
        const CmpiCpp::CmpiDateTime time = value;
        // The trailing i/t keeps an interval apart from a point in time with the same binary
        // value.
        return "D" + std::to_string(time.getBinaryFormat()) + (time.isInterval() ? "i" : "t");
    }
    default: return "T" + std::to_string(type) + ":" + value.str();
    }
}

}  // namespace

// Key names are lowered and the pairs are sorted, so the order of keys in the path does not
// matter. Class "Foo" with key Name="x" gives "3:foo4:name2:Sx". Namespace and host are not part
// of the key, so callers confirm a hit with ==.
std::string pathIndexKey(const CmpiCpp::CmpiObjectPath& path)
{
    std::vector<std::pair<std::string, std::string>> keys;
    const unsigned count = path.getKeyCount();
    keys.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        CmpiCpp::CmpiName name;
        const CmpiCpp::CmpiData value = path.getKeyAt(i, name);
        keys.emplace_back(lowered(name.str()), valueKey(value));
    }
    std::sort(keys.begin(), keys.end());
    std::string out;
    appendPart(out, lowered(path.getClassName().str()));
    for (const auto& key : keys) {
        appendPart(out, key.first);
        appendPart(out, key.second);
    }
    return out;
}

namespace {

void insertSorted(std::vector<uint64_t>& serials, uint64_t serial)
{
    // upper_bound keeps the list sorted; a duplicate serial is inserted again, not refused.
    serials.insert(std::upper_bound(serials.begin(), serials.end(), serial), serial);
}

bool eraseSorted(std::vector<uint64_t>& serials, uint64_t serial)
{
    const auto it = std::lower_bound(serials.begin(), serials.end(), serial);
    if (it == serials.end() || *it != serial)
        return false;
    serials.erase(it);
    return true;
}

// Both inputs must be sorted; duplicates are kept. {1,4} and {2,3} give {1,2,3,4}.
std::vector<uint64_t> merged(std::vector<uint64_t> a, const std::vector<uint64_t>& b)
{
    const size_t middle = a.size();
    a.insert(a.end(), b.begin(), b.end());
    std::inplace_merge(a.begin(), a.begin() + static_cast<long>(middle), a.end());
    return a;
}

std::vector<std::string> sortedUnique(std::vector<std::string> keys)
{
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// False both for a non-association and when getEndPaths reports failure; _readEnds marks either
// case Unlisted.
bool listEnds(CmpiManagedInstance& instance, std::vector<CmpiCpp::CmpiObjectPath>& ends)
{
    if (auto* association = dynamic_cast<CmpiManagedInstanceAssociation*>(&instance))
        return association->getEndPaths(ends);
    if (auto* multi = dynamic_cast<CmpiManagedInstanceMultiAssociation*>(&instance))
        return multi->getEndPaths(ends);
    return false;
}

bool isAssociation(CmpiManagedInstance* instance)
{
    return dynamic_cast<CmpiManagedInstanceAssociation*>(instance) ||
           dynamic_cast<CmpiManagedInstanceMultiAssociation*>(instance);
}

}  // namespace

void ManagedInstanceList::SerialIndex::add(const std::string& key, uint64_t serial)
{
    insertSorted(_buckets[key], serial);
}

void ManagedInstanceList::SerialIndex::remove(const std::string& key, uint64_t serial)
{
    const auto bucket = _buckets.find(key);
    if (bucket == _buckets.end())
        return;
    eraseSorted(bucket->second, serial);
    // An emptied bucket is dropped so that dead keys do not pile up in the map.
    if (bucket->second.empty())
        _buckets.erase(bucket);
}

std::vector<uint64_t> ManagedInstanceList::SerialIndex::get(const std::string& key) const
{
    const auto bucket = _buckets.find(key);
    // Returns a copy, so loops over it stay valid while the index changes under them.
    return bucket == _buckets.end() ? std::vector<uint64_t>() : bucket->second;
}

bool ManagedInstanceList::add(CmpiManagedInstance* instance)
{
    // A null or already-held pointer is refused and not taken over; otherwise the list owns the
    // instance from here on.
    if (!instance || !_held.insert(instance).second)
        return false;
    // Strictly increasing serials keep _entries sorted by serial, which _positionOf relies on.
    const uint64_t serial = _nextSerial++;
    _entries.push_back(Entry{std::unique_ptr<CmpiManagedInstance>(instance), serial, {}, {}, Ends::None, {}, {}});
    _unclassed.push_back(serial);
    if (isAssociation(instance)) {
        _entries.back().ends = Ends::Pending;
        _endsPending.push_back(serial);
    }
    return true;
}

// Returns the position of the first match in serial order, or -1. requestOnLeft picks which side
// of == the requested path goes on. New instances are classified first so that they are in the
// class index.
long ManagedInstanceList::find(const CmpiCpp::CmpiObjectPath& path, bool visibleOnly, bool requestOnLeft)
{
    _classifyNew();
    const auto matches = [&](const CmpiCpp::CmpiObjectPath& own) { return requestOnLeft ? path == own : own == path; };

    std::string key, classKey;
    try {
        key = pathIndexKey(path);
        classKey = lowered(path.getClassName().str());
    } catch (const CmpiCpp::CmpiStatus&) {
        return _pass(_allSerials(), visibleOnly, matches);  // a path we cannot read: compare with every instance
    }

    // Fast path: entries last indexed under the same key, which may be stale if a path has since
    // changed.
    for (uint64_t serial : _byPath.get(key)) {
        Entry& entry = _entry(serial);
        if (visibleOnly && !entry.instance->visible())
            continue;
        try {
            if (matches(entry.instance->getPath()))
                return static_cast<long>(_positionOf(serial));
        } catch (...) {
            break;  // the pass below reads it again and reports it when nothing else matches
        }
    }
    // A miss, or a hit that no longer matches: the class's instances are read again.
    return _pass(merged(_byClass.get(classKey), _unclassed), visibleOnly, matches);
}

// Reads every given path, even after a match, so the path index is refreshed for all of them. A
// read failure is rethrown only if nothing matched and the failing entry was eligible: if serial 3
// throws and serial 5 matches, 5's position is returned.
template <class Matches>
long ManagedInstanceList::_pass(const std::vector<uint64_t>& serials, bool visibleOnly, Matches&& matches)
{
    long found = -1;
    std::exception_ptr failure;
    for (uint64_t serial : serials) {
        Entry& entry = _entry(serial);
        const bool eligible = !visibleOnly || entry.instance->visible();
        CmpiCpp::CmpiObjectPath own;
        try {
            own = _readPath(entry);
        } catch (...) {
            if (eligible && !failure)
                failure = std::current_exception();
            continue;
        }
        if (found < 0 && eligible && matches(own))
            found = static_cast<long>(_positionOf(serial));
    }
    if (found < 0 && failure)
        std::rethrow_exception(failure);
    return found;
}

// A candidate flagged true came from the end index; one flagged false has ends that are pending or
// unlisted, so the caller must check it itself.
std::vector<ManagedInstanceList::AssociationCandidate> ManagedInstanceList::associationsOf(
    const CmpiCpp::CmpiObjectPath& end)
{
    _readPendingEnds();
    std::vector<AssociationCandidate> candidates;
    std::vector<uint64_t> indexed;
    try {
        indexed = _byEnd.get(pathIndexKey(end));
    } catch (const CmpiCpp::CmpiStatus&) {
        // An end we cannot read: every association is a candidate.
        for (const Entry& entry : _entries)
            if (entry.ends != Ends::None)
                candidates.push_back(AssociationCandidate{entry.instance.get(), false});
        return candidates;
    }
    // A serial is in _byEnd only while Listed and in these lists only while not, so the two
    // sequences never share a serial and the merge below yields each one once, in serial order.
    const std::vector<uint64_t> unknown = merged(_endsPending, _endsUnlisted);
    candidates.reserve(indexed.size() + unknown.size());
    size_t i = 0, j = 0;
    while (i < indexed.size() || j < unknown.size()) {
        const bool fromIndex = j == unknown.size() || (i < indexed.size() && indexed[i] < unknown[j]);
        const uint64_t serial = fromIndex ? indexed[i++] : unknown[j++];
        candidates.push_back(AssociationCandidate{_entry(serial).instance.get(), fromIndex});
    }
    return candidates;
}

void ManagedInstanceList::reindexAssociationsOf(const CmpiCpp::CmpiObjectPath& end)
{
    _readPendingEnds();
    std::vector<uint64_t> serials;
    try {
        // Re-reads the ends of the associations indexed under end's class; when that class cannot
        // be read, every Listed association is re-read.
        serials = _byEndClass.get(lowered(end.getClassName().str()));
    } catch (const CmpiCpp::CmpiStatus&) {
        for (const Entry& entry : _entries)
            if (entry.ends == Ends::Listed)
                serials.push_back(entry.serial);
    }
    for (uint64_t serial : serials)
        _readEnds(_entry(serial));
}

void ManagedInstanceList::eraseAt(size_t position)
{
    Entry& entry = _entries[position];
    // Unindexing needs the entry's keys, so it must run before the erase, which deletes the
    // instance.
    _unindex(entry);
    _held.erase(entry.instance.get());
    _entries.erase(_entries.begin() + static_cast<long>(position));
}

// Deletes every owned instance; _nextSerial is not reset, so serials keep growing.
void ManagedInstanceList::clear()
{
    _entries.clear();
    _held.clear();
    for (SerialIndex* index : {&_byClass, &_byPath, &_byEnd, &_byEndClass})
        index->clear();
    _unclassed.clear();
    _endsPending.clear();
    _endsUnlisted.clear();
}

void ManagedInstanceList::eraseHidden()
{
    // Kept entries stay in their order, so _entries remains sorted by serial.
    std::vector<Entry> kept;
    for (Entry& entry : _entries) {
        if (entry.instance->visible()) {
            kept.push_back(std::move(entry));
        } else {
            _unindex(entry);
            _held.erase(entry.instance.get());
        }
    }
    _entries = std::move(kept);  // the hidden ones are deleted here
}

ManagedInstanceList::Entry& ManagedInstanceList::_entry(uint64_t serial)
{
    return _entries[_positionOf(serial)];
}

size_t ManagedInstanceList::_positionOf(uint64_t serial) const
{
    // The serial must be present; otherwise this gives the position of the next larger serial, or
    // size().
    const auto it = std::lower_bound(_entries.begin(), _entries.end(), serial,
                                     [](const Entry& entry, uint64_t value) { return entry.serial < value; });
    return static_cast<size_t>(it - _entries.begin());
}

std::vector<uint64_t> ManagedInstanceList::_allSerials() const
{
    std::vector<uint64_t> serials;
    serials.reserve(_entries.size());
    for (const Entry& entry : _entries)
        serials.push_back(entry.serial);
    return serials;
}

// Classes what was added since the last lookup and indexes its path when it
// can be built; an instance whose class cannot be read yet is tried again.
void ManagedInstanceList::_classifyNew()
{
    std::vector<uint64_t> stillUnclassed;
    for (uint64_t serial : _unclassed) {
        Entry& entry = _entry(serial);
        try {
            entry.classKey = lowered(entry.instance->getClassName().str());
        } catch (...) {
            // Tried again on the next lookup.
            stillUnclassed.push_back(serial);
            continue;
        }
        // Classed before its path is read, so a path that fails now is still reached by the pass
        // over its class.
        _byClass.add(entry.classKey, serial);
        try {
            _readPath(entry);
        } catch (...) {
            // not ready yet: the pass over its class reads it again
        }
    }
    _unclassed = std::move(stillUnclassed);
}

CmpiCpp::CmpiObjectPath ManagedInstanceList::_readPath(Entry& entry)
{
    CmpiCpp::CmpiObjectPath own;
    std::string key;
    try {
        own = entry.instance->getPath();
        key = pathIndexKey(own);
    } catch (...) {
        // A failed read drops the old key so that _byPath does not keep pointing at a path that is
        // no longer known.
        _setPathKey(entry, std::string());
        throw;
    }
    _setPathKey(entry, key);
    return own;
}

void ManagedInstanceList::_setPathKey(Entry& entry, const std::string& key)
{
    if (entry.pathKey == key)
        return;
    // An empty key means the entry is not in _byPath.
    if (!entry.pathKey.empty())
        _byPath.remove(entry.pathKey, entry.serial);
    entry.pathKey = key;
    if (!key.empty())
        _byPath.add(key, entry.serial);
}

void ManagedInstanceList::_readPendingEnds()
{
    // Copied because _readEnds edits _endsPending while this loops.
    const std::vector<uint64_t> pending = _endsPending;
    for (uint64_t serial : pending)
        _readEnds(_entry(serial));
}

// An association whose ends cannot be read (or one of them is empty) stays
// pending: it is asked on every request and read again on the next.
void ManagedInstanceList::_readEnds(Entry& entry)
{
    std::vector<CmpiCpp::CmpiObjectPath> ends;
    std::vector<std::string> endKeys, endClassKeys;
    try {
        if (!listEnds(*entry.instance, ends)) {
            // Its ends cannot be listed, so it is returned as a candidate for every end.
            _setEnds(entry, Ends::Unlisted, {}, {});
            return;
        }
        for (const CmpiCpp::CmpiObjectPath& end : ends) {
            if (end.empty()) {
                // An end not known yet: indexed once it is.
                _setEnds(entry, Ends::Pending, {}, {});
                return;
            }
            endKeys.push_back(pathIndexKey(end));
            endClassKeys.push_back(lowered(end.getClassName().str()));
        }
    } catch (...) {
        _setEnds(entry, Ends::Pending, {}, {});
        return;
    }
    // Deduplicated because SerialIndex::add allows duplicates and remove erases one: an
    // association with both ends at the same path is indexed once under that key.
    _setEnds(entry, Ends::Listed, sortedUnique(std::move(endKeys)), sortedUnique(std::move(endClassKeys)));
}

void ManagedInstanceList::_setEnds(Entry& entry, Ends ends, std::vector<std::string> endKeys,
                                   std::vector<std::string> endClassKeys)
{
    // Old index entries and list membership are removed from the entry's current state before it
    // is overwritten; then the new state is indexed. Calling again with the same state leaves the
    // indexes as they were.
    const uint64_t serial = entry.serial;
    for (const std::string& key : entry.endKeys)
        _byEnd.remove(key, serial);
    for (const std::string& key : entry.endClassKeys)
        _byEndClass.remove(key, serial);
    if (entry.ends == Ends::Pending)
        eraseSorted(_endsPending, serial);
    else if (entry.ends == Ends::Unlisted)
        eraseSorted(_endsUnlisted, serial);

    entry.ends = ends;
    entry.endKeys = std::move(endKeys);
    entry.endClassKeys = std::move(endClassKeys);
    for (const std::string& key : entry.endKeys)
        _byEnd.add(key, serial);
    for (const std::string& key : entry.endClassKeys)
        _byEndClass.add(key, serial);
    if (ends == Ends::Pending)
        insertSorted(_endsPending, serial);
    else if (ends == Ends::Unlisted)
        insertSorted(_endsUnlisted, serial);
}

void ManagedInstanceList::_unindex(Entry& entry)
{
    // An empty class key means the serial is still waiting in _unclassed. After this, no index or
    // list holds the serial.
    if (entry.classKey.empty())
        eraseSorted(_unclassed, entry.serial);
    else
        _byClass.remove(entry.classKey, entry.serial);
    _setPathKey(entry, std::string());
    _setEnds(entry, Ends::None, {}, {});
}

}  // namespace QDT
