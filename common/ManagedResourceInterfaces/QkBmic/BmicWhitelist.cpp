/*
 * Keeps the process-wide board whitelist behind one mutex. The C entry points add or clear
 * entries, and whitelistSnapshot hands discovery a copy, so matching runs without holding the
 * lock.
 */
#include "BmicWhitelist.h"

#include "bmic_discovery.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace bmic {
namespace {

constexpr unsigned kMaxPatternBytes = 16;

std::mutex whitelistLock;
std::vector<WhitelistEntry> whitelist;

}  // namespace

std::vector<WhitelistEntry> whitelistSnapshot()
{
    std::lock_guard<std::mutex> lock(whitelistLock);
    return whitelist;
}

}  // namespace bmic

extern "C" int bmic_whitelist_add_board(uint32_t boardId, const void* pattern, unsigned length)
{
    using namespace bmic;
    std::lock_guard<std::mutex> lock(whitelistLock);
    // A board already listed keeps its first pattern; a repeat add returns 0 and changes nothing.
    const bool known = std::any_of(whitelist.begin(), whitelist.end(),
                                   [boardId](const WhitelistEntry& e) { return e.boardId == boardId; });
    if (known)
        return 0;
    try {
        const char* bytes = static_cast<const char*>(pattern);
        // A null pattern becomes an empty string, and a longer one is cut to 16 bytes.
        const unsigned kept = bytes != nullptr ? std::min(length, kMaxPatternBytes) : 0;
        // Inserting at the front is what makes the snapshot list the newest entry first.
        whitelist.insert(whitelist.begin(), WhitelistEntry{boardId, std::string(bytes ? bytes : "", kept)});
    } catch (const std::bad_alloc&) {
        // If allocation fails the list is left as it was and the call returns -1.
        return -1;
    }
    return 0;
}

extern "C" void bmic_free_whitelist(void)
{
    std::lock_guard<std::mutex> lock(bmic::whitelistLock);
    // Swapping with an empty vector releases the storage as well as the entries.
    std::vector<bmic::WhitelistEntry>().swap(bmic::whitelist);
}
