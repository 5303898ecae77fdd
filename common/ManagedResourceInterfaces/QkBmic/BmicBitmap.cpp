// Drive bitmaps and the byte-order readers of reply fields.
#include "bmic_replies.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Drives outside 0 to BMIC_MAX_DRIVES-1 are ignored when setting bits and read as absent when
// testing.
bool validDrive(int drive)
{
    return drive >= 0 && drive < BMIC_MAX_DRIVES;
}

}  // namespace

extern "C" {

// Assembled byte by byte: the same on either host byte order and at any alignment.
uint16_t bmic16_to_cpu(const void* field)
{
    // Little-endian read: bytes 0x34, 0x12 give 0x1234.
    const uint8_t* b = static_cast<const uint8_t*>(field);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t bmic32_to_cpu(const void* field)
{
    const uint8_t* b = static_cast<const uint8_t*>(field);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
           (static_cast<uint32_t>(b[3]) << 24);
}

uint64_t bmic64_to_cpu(const void* field)
{
    const uint8_t* b = static_cast<const uint8_t*>(field);
    // Two little-endian 32-bit halves, low half first.
    return static_cast<uint64_t>(bmic32_to_cpu(b)) | (static_cast<uint64_t>(bmic32_to_cpu(b + 4)) << 32);
}

void bmic_bitmap_set_bit(bmic_drive_bitmap_t* bitmap, int drive)
{
    // Drive n is bit n&7 of byte n>>3: drive 10 sets 0x04 in byte 1.
    if (validDrive(drive))
        bitmap->bits[drive >> 3] |= static_cast<uint8_t>(1u << (drive & 7));
}

int bmic_disk_in_bitmap(const bmic_drive_bitmap_t* bitmap, int drive)
{
    return validDrive(drive) && (bitmap->bits[drive >> 3] & (1u << (drive & 7))) != 0;
}

int bmic_next_disk(const bmic_drive_bitmap_t* bitmap, int after)
{
    // No drive can follow the last one. A negative start begins the search at drive 0.
    if (after >= BMIC_MAX_DRIVES - 1)
        return -1;
    for (int drive = after < 0 ? 0 : after + 1; drive < BMIC_MAX_DRIVES; ++drive) {
        if (bitmap->bits[drive >> 3] == 0) {
            // Jumps to bit 7 of an empty byte; the loop's increment then lands on the next byte's
            // first drive. Drive 8 in an empty byte 1 continues at 16.
            drive |= 7;  // skip the rest of an empty byte
            continue;
        }
        if (bmic_disk_in_bitmap(bitmap, drive))
            return drive;
    }
    return -1;
}

void bmic_or_disk_bitmaps(bmic_drive_bitmap_t* into, const bmic_drive_bitmap_t* from)
{
    for (size_t i = 0; i < sizeof(into->bits); ++i)
        into->bits[i] |= from->bits[i];
}

char* bmic_drive_bitmap_to_str(const bmic_drive_bitmap_t* bitmap)
{
    std::string text;
    // Each drive is written as a space and a width-4 number: drives 3 and 12 give "    3   12". An
    // empty bitmap gives "". The malloc'd copy is the caller's to free and is null if allocation
    // fails.
    for (int drive = bmic_next_disk(bitmap, -1); drive >= 0; drive = bmic_next_disk(bitmap, drive)) {
        char entry[16];
        std::snprintf(entry, sizeof(entry), " %4d", drive);
        text += entry;
    }
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // extern "C"
