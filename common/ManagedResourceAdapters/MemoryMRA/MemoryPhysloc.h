// Location codes of memory: kind 7 in the high nibble of byte 0, with the
// sub-kind in the low nibble telling board, module, socket or board slot.
#ifndef QDT_MEMORY_PHYSLOC_H
#define QDT_MEMORY_PHYSLOC_H

#include <string>

#include "kabmc.h"

namespace MemoryLocation {
constexpr unsigned char Board = 0x72;
constexpr unsigned char Module = 0x74;
constexpr unsigned char Socket = 0x79;
constexpr unsigned char BoardSlot = 0x7A;
constexpr unsigned char NotSet = 255;

// The code with its sub-kind (low nibble of byte 0) replaced.
physloc_t withSubKind(physloc_t code, unsigned char subKind);
// All bytes "not set", byte 0 the given kind and sub-kind.
physloc_t unset(unsigned char kind);
// The text form of BMC_physloc_to_str.
std::string text(const physloc_t& code);
}  // namespace MemoryLocation

// The 8 bytes are those of BMC_physloc_NULL.
bool physlocIsNull(physloc_t code);
// The same place: bytes 3 to 7 equal, or one 0 and the other 255 (a number a
// source leaves out reads either way); bytes 1 and 2 and both nibbles of
// byte 0 equal.
bool physlocMatches(physloc_t a, physloc_t b);

#endif
