// The BMC through the kernel's IPMI driver: requests go to the system
// interface (BMC channel) with IPMICTL_SEND_COMMAND, replies come back with
// poll and IPMICTL_RECEIVE_MSG_TRUNC and are matched by message id. The
// system calls come from a table, so tests drive the framing without a driver.
#ifndef QDT_KERNEL_IPMI_DEVICE_H
#define QDT_KERNEL_IPMI_DEVICE_H

#include <poll.h>

#include <functional>
#include <memory>

#include "IpmiDevice.h"

struct IpmiSystemCalls {
    std::function<int(const char* path, int flags)> open;
    std::function<int(int fd)> close;
    std::function<int(int fd, unsigned long request, void* argument)> ioctl;
    std::function<int(struct pollfd* fds, nfds_t count, int timeoutMs)> poll;
    std::function<std::chrono::steady_clock::time_point()> now;

    // The machine's own calls and monotonic clock.
    static std::shared_ptr<const IpmiSystemCalls> machine();
};

class KernelIpmiDevice : public IpmiDevice {
public:
    // The device nodes the kernel's driver creates, tried in this order.
    static const char* const Paths[3];
    // Stale messages dropped while waiting for one reply, at most.
    static constexpr int MaxDroppedMessages = 32;
    // After a look that found no device node, the machine backend looks again this much later.
    static constexpr std::chrono::seconds AbsentRelookInterval{60};

    // Opens the first device node that opens; null when none does.
    static std::unique_ptr<KernelIpmiDevice> open(std::shared_ptr<const IpmiSystemCalls> calls);
    ~KernelIpmiDevice() override;
    KernelIpmiDevice(const KernelIpmiDevice&) = delete;
    KernelIpmiDevice& operator=(const KernelIpmiDevice&) = delete;

    int execute(const IpmiRequest& request, IpmiResponse& response, std::chrono::milliseconds timeout) override;

private:
    KernelIpmiDevice(std::shared_ptr<const IpmiSystemCalls> calls, int fd);
    int _send(const IpmiRequest& request, long messageId);

    std::shared_ptr<const IpmiSystemCalls> _calls;
    int _fd;
    long _lastMessageId = 0;
};

class BmcBackend;

// The standard backend over the kernel's device, opened for each session.
// While no device node opens, a session's open answers BMC_E_NO_DEVICE at
// once and the nodes are tried again at most once per AbsentRelookInterval
// (on the calls' clock). makeMachineBmcBackend() is this on the machine's calls.
std::shared_ptr<BmcBackend> makeKernelBmcBackend(std::shared_ptr<const IpmiSystemCalls> calls);

#endif
