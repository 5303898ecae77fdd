// The machine's management controller: a standard BMC behind the kernel's
// IPMI driver. On a machine without the driver's device every open fails at
// once, so callers that run everywhere pay nothing for it.
#include "BmcBackend.h"
#include "IpmiBmcBackend.h"
#include "KernelIpmiDevice.h"

namespace {

class BmcAbsentBackend : public BmcBackend {
public:
    int open(unsigned int, BmcSessionContent&) override { return BMC_E_NO_DEVICE; }
};

}  // namespace

std::shared_ptr<BmcBackend> makeKernelBmcBackend(std::shared_ptr<const IpmiSystemCalls> calls)
{
    if (!KernelIpmiDevice::open(calls))
        return std::make_shared<BmcAbsentBackend>();
    return std::make_shared<IpmiBmcBackend>([calls]() -> std::unique_ptr<IpmiDevice> {
        return KernelIpmiDevice::open(calls);
    });
}

std::shared_ptr<BmcBackend> makeMachineBmcBackend()
{
    return makeKernelBmcBackend(IpmiSystemCalls::machine());
}
