/*
 * Helpers that build location codes from a kind (a code with every number unset, or an existing
 * code moved to another sub-kind), render them through BMC_physloc_to_str, and compare them with
 * the null code or with each other.
 */
#include "MemoryPhysloc.h"

#include <cstring>

namespace MemoryLocation {

physloc_t withSubKind(physloc_t code, unsigned char subKind)
{
    // Example: 0x74 given sub-kind 0x7A becomes 0x7A; only the low nibble of subKind is used, so
    // kind 7 stays.
    code.byte[0] = static_cast<unsigned char>((code.byte[0] & 0xF0) | (subKind & 0x0F));
    return code;
}

physloc_t unset(unsigned char kind)
{
    physloc_t code;
    memset(code.byte, NotSet, sizeof code.byte);
    code.byte[0] = kind;
    return code;
}

std::string text(const physloc_t& code)
{
    // Zeroed, with one byte past the longest text for the terminator.
    char buffer[BMC_PHYSLOC_STR_LEN + 1] = {};
    BMC_physloc_to_str(&code, buffer);
    return buffer;
}

}  // namespace MemoryLocation

bool physlocIsNull(physloc_t code)
{
    return memcmp(code.byte, BMC_physloc_NULL.byte, sizeof code.byte) == 0;
}

bool physlocMatches(physloc_t a, physloc_t b)
{
    for (int i = 3; i <= 7; ++i) {
        const unsigned char x = a.byte[i];
        const unsigned char y = b.byte[i];
        const bool unsetEither = (x == 0 && y == 255) || (x == 255 && y == 0);
        if (x != y && !unsetEither)
            return false;
    }
    return a.byte[2] == b.byte[2] && a.byte[1] == b.byte[1] && a.byte[0] == b.byte[0];
}
