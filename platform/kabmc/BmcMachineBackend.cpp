// The machine's management controller: a standard BMC behind the kernel's
// IPMI driver. Each session opens the driver's device for itself; after a
// look that finds no device the next look waits a minute, so a machine
// without the driver pays one look a minute, and a driver loaded after the
// CIMOM started is used.
#include <mutex>
#include <optional>

#include "BmcBackend.h"
#include "IpmiBmcBackend.h"
#include "KernelIpmiDevice.h"

namespace {

class IpmiDeviceLookout {
public:
    explicit IpmiDeviceLookout(std::shared_ptr<const IpmiSystemCalls> calls) : _calls(std::move(calls)) {}

    std::unique_ptr<IpmiDevice> open()
    {
        const auto now = _calls->now();
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_failedAt && now - *_failedAt < KernelIpmiDevice::AbsentRelookInterval)
                return nullptr;
        }
        std::unique_ptr<IpmiDevice> device = KernelIpmiDevice::open(_calls);
        std::lock_guard<std::mutex> lock(_mutex);
        if (device)
            _failedAt.reset();
        else
            _failedAt = now;
        return device;
    }

private:
    std::shared_ptr<const IpmiSystemCalls> _calls;
    std::mutex _mutex;
    std::optional<std::chrono::steady_clock::time_point> _failedAt;  // of the last look, when it found none
};

}  // namespace

std::shared_ptr<BmcBackend> makeKernelBmcBackend(std::shared_ptr<const IpmiSystemCalls> calls)
{
    auto lookout = std::make_shared<IpmiDeviceLookout>(std::move(calls));
    return std::make_shared<IpmiBmcBackend>([lookout] { return lookout->open(); });
}

std::shared_ptr<BmcBackend> makeMachineBmcBackend()
{
    return makeKernelBmcBackend(IpmiSystemCalls::machine());
}
