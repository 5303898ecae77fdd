// The memory-protection flags of the firmware's configuration record: 32-bit
// words, non-zero when set. The record names its words after the service's
// capability bits and mode classes; here they are named after the modes they
// tell of (spare: bit 0 and class A, ECC: always and class C, mirror: bits
// 6, 4 or 1 and class B, lockstep: bit 7 and class D). The RAID words and
// the first two mirror pairs are words the service leaves at 0.
#ifndef QDT_MEMORY_PROTECTION_FLAGS_H
#define QDT_MEMORY_PROTECTION_FLAGS_H

#include <cstddef>
#include <cstring>

#include "ResMemoryTypes.h"

namespace MemoryProtection {

// Each flag's byte offset in the record.
enum Flag : size_t {
    RaidSupported = 12,
    SpareSupported = 16,
    MirrorSupportedA = 20,
    RaidConfigured = 24,
    SpareConfigured = 28,
    MirrorConfiguredA = 32,
    EccSupported = 84,
    EccConfigured = 88,
    MirrorSupportedB = 92,
    MirrorConfiguredB = 96,
    MirrorSupportedC = 100,
    MirrorConfiguredC = 104,
    LockstepSupported = 108,
    LockstepConfigured = 112,
};

static_assert(SpareSupported == offsetof(_RESMEM_CONFIG, capabilityBit0), "spare support");
static_assert(SpareConfigured == offsetof(_RESMEM_CONFIG, modeClassA), "spare mode");
static_assert(EccSupported == offsetof(_RESMEM_CONFIG, alwaysOne), "ECC support");
static_assert(EccConfigured == offsetof(_RESMEM_CONFIG, modeClassC), "ECC mode");
static_assert(MirrorSupportedC == offsetof(_RESMEM_CONFIG, capabilityBit6Or4Or1), "mirror support");
static_assert(MirrorConfiguredC == offsetof(_RESMEM_CONFIG, modeClassB), "mirror mode");
static_assert(LockstepSupported == offsetof(_RESMEM_CONFIG, capabilityBit7), "lockstep support");
static_assert(LockstepConfigured == offsetof(_RESMEM_CONFIG, modeClassD), "lockstep mode");
static_assert(LockstepConfigured + 4 <= sizeof(_RESMEM_CONFIG), "every flag inside the record");

// The record is packed: the word is copied out, never read in place.
inline bool isSet(const _RESMEM_CONFIG& config, Flag flag)
{
    uint32_t word;
    memcpy(&word, reinterpret_cast<const unsigned char*>(&config) + flag, sizeof word);
    return word != 0;
}

}  // namespace MemoryProtection

#endif
