// Memory totals of the operating-system memory adapter, counted from
// outside data (SMBIOS sizes, cell tables, FRU sizes) in 64 bits that never
// wrap: a sum that would pass the largest count stays at it.
#ifndef QDT_MEMORY_OS_MEMORY_TOTALS_H
#define QDT_MEMORY_OS_MEMORY_TOTALS_H

#include <cstdint>

namespace MemoryOsMemoryTotals {

constexpr uint64_t Megabyte = 1ull << 20;
// The most megabytes whose bytes a 64-bit count holds.
constexpr uint64_t LargestMegabytes = UINT64_MAX / Megabyte;

inline uint64_t addMegabytes(uint64_t total, uint64_t megabytes)
{
    return megabytes > LargestMegabytes - total ? LargestMegabytes : total + megabytes;
}

inline uint64_t addBytes(uint64_t total, uint64_t bytes)
{
    return bytes > UINT64_MAX - total ? UINT64_MAX : total + bytes;
}

inline uint64_t bytesOf(uint64_t megabytes)
{
    return megabytes > LargestMegabytes ? LargestMegabytes * Megabyte : megabytes * Megabyte;
}

}  // namespace MemoryOsMemoryTotals

#endif
