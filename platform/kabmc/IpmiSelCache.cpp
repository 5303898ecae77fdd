/*
 * Keeps SEL entries by record ID behind one mutex so that sessions can share them. validate
 * compares the log's reported times and count with the last ones seen; it drops either everything
 * or only the former last entry, and raises the generation. fresh and expire decide when validate
 * must run again. find serves entries, mapping 0x0000 and 0xFFFF to the remembered first and last
 * IDs, and store refuses entries whose read began under an older generation.
 */
#include "IpmiSelCache.h"

void IpmiSelCache::validate(const Info& info, Clock::time_point now)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // A first validation, a changed erase time or fewer entries than before drops everything.
    if (!_known || info.eraseTime != _info.eraseTime || info.entries < _info.entries) {
        _entries.clear();
        _first = _last = -1;
        ++_generation;
    } else if (info.additionTime != _info.additionTime || info.entries != _info.entries) {
        // New entries: the former last one now has a successor, and a full
        // log may have dropped its oldest.
        for (auto it = _entries.begin(); it != _entries.end();)
            it = it->second.next == 0xFFFF ? _entries.erase(it) : std::next(it);
        // The first and last IDs are forgotten, since the oldest entry may be gone and the last
        // one has changed.
        _first = _last = -1;
        ++_generation;
    }
    _known = true;
    _info = info;
    _validatedAt = now;
    _expired = false;
}

bool IpmiSelCache::fresh(Clock::time_point now, uint32_t& entries) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    entries = _info.entries;
    return _known && !_expired && now - _validatedAt < Freshness;
}

void IpmiSelCache::expire()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _expired = true;
}

bool IpmiSelCache::find(uint16_t requested, Entry& entry) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Widened to int32_t so the -1 that _first and _last hold while unknown is told apart from
    // every 16-bit ID.
    int32_t id = requested;
    if (requested == 0x0000)
        id = _first;
    else if (requested == 0xFFFF)
        id = _last;
    const auto found = id < 0 ? _entries.end() : _entries.find(static_cast<uint16_t>(id));
    if (found == _entries.end())
        return false;
    entry = found->second;
    return true;
}

void IpmiSelCache::store(uint16_t requested, const Entry& entry, uint64_t generation)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // The log was dropped after this read began, so the entry may belong to the old log.
    if (generation != _generation)
        return;
    _entries[entry.id] = entry;
    // An entry read for 0x0000 is the log's first; one whose next is 0xFFFF is its last.
    if (requested == 0x0000)
        _first = entry.id;
    if (entry.next == 0xFFFF)
        _last = entry.id;
}

uint64_t IpmiSelCache::generation() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _generation;
}
