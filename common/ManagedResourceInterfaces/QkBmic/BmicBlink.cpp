// Locate-LED requests: duration at byte 0 (host order, as given), one flag
// byte per drive 0-255 from byte 8; an all-zero request stops every LED.
#include "bmic_commands.h"

#include "BmicSender.h"

#include <cstring>
#include <memory>

namespace {

// Flags start at byte 8. Bytes 4 to 7 stay zero from value-initialization.
constexpr size_t kFlagsOffset = 8;

struct BlinkRequest {
    // new BlinkRequest() value-initializes this array, so every flag not set explicitly is zero.
    uint8_t bytes[BMIC_BLINK_REQUEST_SIZE];
};

int sendBlink(int fd, const bmic_lun_address_t* lun, const BlinkRequest& request)
{
    orbal_error_info_t err = {};
    const int result = bmic_blink_physical_drives(fd, lun, request.bytes, sizeof(request.bytes), &err);
    // Returns 0 only when bmic::succeeded accepts both the result and the error record.
    return bmic::succeeded(result, err) ? 0 : -1;
}

std::unique_ptr<BlinkRequest> newRequest(uint32_t duration)
{
    // Allocated without throwing; a null return makes every caller answer -1. The duration is
    // copied in host byte order.
    std::unique_ptr<BlinkRequest> request(new (std::nothrow) BlinkRequest());
    if (request != nullptr)
        std::memcpy(request->bytes, &duration, sizeof(duration));
    return request;
}

}  // namespace

extern "C" {

int bmic_blink_physical_drive_set(int fd, const bmic_lun_address_t* lun, const uint8_t* flags, int count,
                                  uint32_t duration)
{
    // Count is limited to BMIC_BLINK_MAX_DRIVES. Null flags are accepted only with count 0, which
    // sends the duration with every flag zero.
    if (count < 0 || count > BMIC_BLINK_MAX_DRIVES || (flags == nullptr && count > 0))
        return -1;
    std::unique_ptr<BlinkRequest> request = newRequest(duration);
    if (request == nullptr)
        return -1;
    if (count > 0)
        std::memcpy(request->bytes + kFlagsOffset, flags, static_cast<size_t>(count));
    return sendBlink(fd, lun, *request);
}

int bmic_blink_physical_drive(int fd, const bmic_lun_address_t* lun, int drive, uint32_t duration)
{
    if (drive < 0 || drive >= BMIC_BLINK_MAX_DRIVES)
        return -1;
    std::unique_ptr<BlinkRequest> request = newRequest(duration);
    if (request == nullptr)
        return -1;
    // A single flag at 8 + drive: drive 5 sets byte 13.
    request->bytes[kFlagsOffset + static_cast<size_t>(drive)] = 1;
    return sendBlink(fd, lun, *request);
}

int bmic_stop_blinking_drives(int fd, const bmic_lun_address_t* lun)
{
    // Duration 0 with no flags: the all-zero request that stops every LED.
    std::unique_ptr<BlinkRequest> request = newRequest(0);
    return request != nullptr ? sendBlink(fd, lun, *request) : -1;
}

}  // extern "C"
