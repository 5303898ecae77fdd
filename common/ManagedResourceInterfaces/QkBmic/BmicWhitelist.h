// The process-wide board whitelist of discovery.
#ifndef BMIC_WHITELIST_H
#define BMIC_WHITELIST_H

#include <cstdint>
#include <string>
#include <vector>

namespace bmic {

struct WhitelistEntry {
    uint32_t boardId;
    std::string pattern;  // at most 16 bytes, matched as a substring of the product name
};

// A copy taken under the whitelist's lock, newest entry first.
std::vector<WhitelistEntry> whitelistSnapshot();

}  // namespace bmic

#endif
