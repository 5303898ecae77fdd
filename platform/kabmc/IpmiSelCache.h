// SEL entries already read from a standard BMC, kept while Get SEL Info's
// addition and erase times stay the same. Shared by the backend's sessions;
// every member takes the cache's own lock, never held while a device is awaited.
#ifndef QDT_IPMI_SEL_CACHE_H
#define QDT_IPMI_SEL_CACHE_H

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>

class IpmiSelCache {
public:
    struct Entry {
        uint16_t id = 0;
        uint16_t next = 0;  // 0xFFFF after the last entry
        std::array<uint8_t, 14> record{};
    };
    struct Info {
        uint32_t entries = 0;
        uint32_t additionTime = 0;
        uint32_t eraseTime = 0;
    };
    using Clock = std::chrono::steady_clock;
    // Entries are served without asking the BMC for this long after its times were compared.
    static constexpr std::chrono::seconds Freshness{1};

    // Takes the log's present times: an erased or shrunk log drops every
    // entry, an added entry drops what was the last one.
    void validate(const Info& info, Clock::time_point now);
    // Whether the times were compared within Freshness; gives the log's entry count.
    bool fresh(Clock::time_point now, uint32_t& entries) const;
    // The next read compares the times again (a raw request may have changed the log).
    void expire();

    // An entry by ID, or the first (0x0000) or last (0xFFFF) one, when known.
    bool find(uint16_t requested, Entry& entry) const;
    // Keeps an entry read for `requested`, unless the log was dropped since `generation`.
    void store(uint16_t requested, const Entry& entry, uint64_t generation);
    uint64_t generation() const;

private:
    mutable std::mutex _mutex;
    bool _known = false;
    Info _info;
    Clock::time_point _validatedAt;
    bool _expired = true;
    uint64_t _generation = 0;
    std::map<uint16_t, Entry> _entries;
    int32_t _first = -1;  // ids of the first and last entries, -1 while unknown
    int32_t _last = -1;
};

#endif
