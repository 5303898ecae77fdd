// Variable-length replies: heap buffers that grow to what the controller
// announces, within a cap and a bounded number of sends.
#include "bmic_commands.h"
#include "bmic_replies.h"

#include "BmicSender.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Caps the sends per call, so a controller that keeps announcing more data stops after four
// attempts.
constexpr int kMaxSends = 4;
constexpr size_t kStatusTotalLengthOffset = 1020;
constexpr size_t kMirrorTotalLengthOffset = 516;

// Sets the buffer and its size together, so callers never see one updated without the other.
void handOver(void** buffer, uint64_t* size, void* data, size_t dataSize)
{
    *buffer = data;
    *size = dataSize;
}

// A successful reply asks for more only when the announced length exceeds the buffer; underrun and
// overrun statuses ask again whatever the length, and any other status stops.
bool statusNeedsMore(uint32_t commandStatus, uint64_t announced, size_t size)
{
    if (commandStatus == BMIC_STATUS_SUCCESS)
        return announced > size;
    return commandStatus == BMIC_STATUS_DATA_UNDERRUN || commandStatus == BMIC_STATUS_DATA_OVERRUN;
}

}  // namespace

extern "C" {

// Reuses a caller-supplied buffer, described by *size, when it is large enough. On success,
// ownership of *buffer passes to the caller with *size set; on any failure the buffer is freed and
// both outputs are zeroed.
int bmic_identify_logical_drive_status_alloc(int fd, const bmic_lun_address_t* lun, unsigned logicalDrive,
                                             void** buffer, uint64_t* size, orbal_error_info_t* err)
{
    if (buffer == nullptr || size == nullptr || err == nullptr)
        return bmic::invalidRequest();
    // The buffer only ever grows: never below the minimum, never past the cap.
    const size_t stored = *buffer != nullptr ? static_cast<size_t>(std::min<uint64_t>(*size, SIZE_MAX)) : 0;
    // For example, a null *buffer counts as 0 bytes and gets the minimum size; a stored size above
    // the cap is used as the cap without reallocating.
    size_t current = std::clamp<size_t>(stored, BMIC_LOGICAL_DRIVE_STATUS_MIN_SIZE, BMIC_LOGICAL_DRIVE_STATUS_MAX_SIZE);
    void* data = *buffer;
    if (data == nullptr || stored < current)
        data = std::realloc(data, current);
    if (data == nullptr) {
        std::free(*buffer);
        handOver(buffer, size, nullptr, 0);
        return -1;
    }
    for (int send = 1;; ++send) {
        // Zeroed before each send so a short reply leaves zeros, not stale bytes, in the length
        // field and beyond.
        std::memset(data, 0, current);
        const int result = bmic_identify_logical_drive_status(fd, lun, logicalDrive, data, current, err);
        if (result != 0) {
            std::free(data);
            handOver(buffer, size, nullptr, 0);
            return result;
        }
        const uint32_t announced = bmic32_to_cpu(static_cast<uint8_t*>(data) + kStatusTotalLengthOffset);
        const size_t wanted = std::min<size_t>(announced, BMIC_LOGICAL_DRIVE_STATUS_MAX_SIZE);
        // For example, a reply reporting success and announcing 4096 gives wanted = min(4096,
        // cap); if that exceeds current, the buffer is replaced and the command resent. On the
        // fourth send the last reply is kept as it is.
        if (!statusNeedsMore(err->command_status, announced, current) || wanted <= current || send == kMaxSends)
            break;
        // Freed rather than reallocated because the contents are discarded and fully rewritten by
        // the next send.
        std::free(data);
        current = wanted;
        data = std::malloc(current);
        if (data == nullptr) {
            handOver(buffer, size, nullptr, 0);
            return -1;
        }
    }
    // Returns 0 even when the last status was an underrun or overrun; err->command_status still
    // reports it.
    handOver(buffer, size, data, current);
    return 0;
}

int bmic_allocate_and_get_mirror_drive_pairs_and_parity_drive_groups(int fd, const bmic_lun_address_t* lun,
                                                                     unsigned logicalDrive, void** buffer,
                                                                     uint64_t* size, orbal_error_info_t* err)
{
    if (buffer == nullptr || size == nullptr || err == nullptr)
        return bmic::invalidRequest();
    // Cleared first so every early return below leaves both outputs empty.
    handOver(buffer, size, nullptr, 0);
    // Accepts logical drives 0-255 only.
    if (logicalDrive >= 256)
        return bmic::invalidRequest();
    size_t current = BMIC_MIRROR_PAIRS_FIRST_SIZE;
    for (int send = 1;; ++send) {
        // calloc leaves the length field at zero if the controller writes nothing there.
        void* data = std::calloc(1, current);
        if (data == nullptr)
            return -1;
        const int result = bmic_get_mirror_drive_pairs_and_parity_drive_groups(fd, lun, logicalDrive, data,
                                                                               current, err);
        const size_t announced = std::min<size_t>(
            bmic32_to_cpu(static_cast<uint8_t*>(data) + kMirrorTotalLengthOffset), BMIC_MIRROR_PAIRS_MAX_SIZE);
        // Only an overrun with a larger announced length triggers a retry; otherwise the buffer is
        // handed over even when result is non-zero, so the caller frees it in that case too.
        if (result != 0 || err->command_status != BMIC_STATUS_DATA_OVERRUN || announced <= current ||
            send == kMaxSends) {
            handOver(buffer, size, data, current);
            return result;
        }
        std::free(data);
        current = announced;
    }
}

uint16_t bmic_sense_erase_progress_size(void)
{
    return sizeof(bmic_sense_erase_progress_t);
}

bmic_sense_erase_progress_t* bmic_sense_erase_progress_allocate(void)
{
    return static_cast<bmic_sense_erase_progress_t*>(std::calloc(1, sizeof(bmic_sense_erase_progress_t)));
}

// A null source releases *copy and returns 0; a size that does not fit size_t is handled the same
// way but returns -1. The existing copy is reused when the sizes are equal and reallocated
// otherwise, with a zero size still allocating one byte so a non-null pointer comes back. On
// allocation failure the old copy is freed.
int bmic_copy_var_struct_pointer(void** copy, uint64_t* copySize, const void* source, uint64_t sourceSize)
{
    if (copy == nullptr || copySize == nullptr)
        return bmic::invalidRequest();
    if (source == nullptr || sourceSize > SIZE_MAX) {
        std::free(*copy);
        handOver(copy, copySize, nullptr, 0);
        return source == nullptr ? 0 : -1;
    }
    if (*copy == nullptr || *copySize != sourceSize) {
        void* resized = std::realloc(*copy, sourceSize != 0 ? sourceSize : 1);
        if (resized == nullptr) {
            std::free(*copy);
            handOver(copy, copySize, nullptr, 0);
            return -1;
        }
        *copy = resized;
    }
    if (sourceSize != 0)
        std::memcpy(*copy, source, sourceSize);
    *copySize = sourceSize;
    return 0;
}

}  // extern "C"
