#include "ManagedInstanceList.h"

#include <algorithm>

namespace QDT {

namespace {

bool isIntegerType(CMPIType type)
{
    return type >= CMPI_uint8 && type <= CMPI_sint64 && (type & 0x0F) == 0;
}

std::string lowered(const std::string& name)
{
    std::string out = name;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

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
    if (!value.isArray() && isIntegerType(type))
        return "I" + value.str();
    switch (value.isArray() ? CMPI_null : type) {
    case CMPI_string: return "S" + static_cast<std::string>(value);
    case CMPI_ref: return "R" + pathIndexKey(static_cast<CmpiCpp::CmpiObjectPath>(value));
    case CMPI_dateTime: {
        const CmpiCpp::CmpiDateTime time = value;
        return "D" + std::to_string(time.getBinaryFormat()) + (time.isInterval() ? "i" : "t");
    }
    default: return "T" + std::to_string(type) + ":" + value.str();
    }
}

}  // namespace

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

bool ManagedInstanceList::add(CmpiManagedInstance* instance)
{
    if (!instance || !_held.insert(instance).second)
        return false;
    const uint64_t serial = _nextSerial++;
    _entries.push_back(Entry{std::unique_ptr<CmpiManagedInstance>(instance), serial, std::string()});
    _pending.push_back(serial);
    return true;
}

long ManagedInstanceList::find(const CmpiCpp::CmpiObjectPath& path, bool visibleOnly, bool requestOnLeft)
{
    _indexPending();

    std::vector<uint64_t> candidates;
    bool indexed = true;
    try {
        const auto bucket = _index.find(pathIndexKey(path));
        if (bucket != _index.end())
            candidates = bucket->second;
    } catch (const CmpiCpp::CmpiStatus&) {
        indexed = false;  // a path we cannot read: compare with every instance
    }
    if (indexed) {
        candidates.insert(candidates.end(), _pending.begin(), _pending.end());
        std::sort(candidates.begin(), candidates.end());
    } else {
        for (const Entry& entry : _entries)
            candidates.push_back(entry.serial);
    }

    for (uint64_t serial : candidates) {
        const size_t position = _positionOf(serial);
        CmpiManagedInstance* instance = _entries[position].instance.get();
        if (visibleOnly && !instance->visible())
            continue;
        const CmpiCpp::CmpiObjectPath own = instance->getPath();
        if (requestOnLeft ? path == own : own == path)
            return static_cast<long>(position);
    }
    return -1;
}

void ManagedInstanceList::eraseAt(size_t position)
{
    Entry& entry = _entries[position];
    _unindex(entry);
    _held.erase(entry.instance.get());
    _entries.erase(_entries.begin() + static_cast<long>(position));
}

void ManagedInstanceList::clear()
{
    _entries.clear();
    _held.clear();
    _index.clear();
    _pending.clear();
}

void ManagedInstanceList::eraseHidden()
{
    std::vector<Entry> kept;
    for (Entry& entry : _entries) {
        if (entry.instance->visible())
            kept.push_back(std::move(entry));
        else
            _held.erase(entry.instance.get());
    }
    _entries = std::move(kept);  // the hidden ones are deleted here
    _rebuildIndex();
}

void ManagedInstanceList::_indexPending()
{
    std::vector<uint64_t> stillPending;
    for (uint64_t serial : _pending) {
        Entry& entry = _entries[_positionOf(serial)];
        try {
            entry.key = pathIndexKey(entry.instance->getPath());
        } catch (...) {
            stillPending.push_back(serial);  // not ready yet; compared on every lookup instead
            continue;
        }
        std::vector<uint64_t>& bucket = _index[entry.key];
        bucket.insert(std::upper_bound(bucket.begin(), bucket.end(), serial), serial);
    }
    _pending = std::move(stillPending);
}

size_t ManagedInstanceList::_positionOf(uint64_t serial) const
{
    const auto it = std::lower_bound(_entries.begin(), _entries.end(), serial,
                                     [](const Entry& entry, uint64_t value) { return entry.serial < value; });
    return static_cast<size_t>(it - _entries.begin());
}

void ManagedInstanceList::_unindex(const Entry& entry)
{
    const auto pending = std::lower_bound(_pending.begin(), _pending.end(), entry.serial);
    if (pending != _pending.end() && *pending == entry.serial) {
        _pending.erase(pending);
        return;
    }
    const auto bucket = _index.find(entry.key);
    if (bucket == _index.end())
        return;
    std::vector<uint64_t>& serials = bucket->second;
    const auto it = std::lower_bound(serials.begin(), serials.end(), entry.serial);
    if (it != serials.end() && *it == entry.serial)
        serials.erase(it);
    if (serials.empty())
        _index.erase(bucket);
}

void ManagedInstanceList::_rebuildIndex()
{
    _index.clear();
    _pending.clear();
    for (const Entry& entry : _entries) {
        if (entry.key.empty())
            _pending.push_back(entry.serial);
        else
            _index[entry.key].push_back(entry.serial);
    }
}

}  // namespace QDT
