// Texts taken from the driver: bounded by the field they come from and by
// the field they go to, and always terminated.
#ifndef QDT_SCSI_TEXT_H
#define QDT_SCSI_TEXT_H

#include <cstddef>
#include <cstring>

namespace QDT {

// The driver's serial number is taken up to this many bytes.
constexpr size_t SerialNumberBytes = 17;

// Zero-fills the target and copies the source up to its first zero byte, at
// most `limit` bytes and one less than the target holds.
template <size_t N> void copyText(char (&target)[N], const char* source, size_t limit)
{
    std::memset(target, 0, N);
    const size_t length = strnlen(source, limit < N - 1 ? limit : N - 1);
    std::memcpy(target, source, length);
}

template <size_t N, size_t M> void copyText(char (&target)[N], const char (&source)[M])
{
    copyText(target, source, M);
}

}  // namespace QDT

#endif
