/*
 * Opens the first kernel IPMI device node that opens, then runs one request and reply exchange for
 * each execute call. The request is sent with IPMICTL_SEND_COMMAND under a fresh message id. A
 * loop of poll and IPMICTL_RECEIVE_MSG_TRUNC then runs until the matching reply arrives, the
 * deadline passes or too many other messages have been dropped. Every system call and every clock
 * reading goes through a shared IpmiSystemCalls table, so the same code runs on the machine or on
 * a fake. The device owns its descriptor and closes it when destroyed.
 */
#include "KernelIpmiDevice.h"

#include <fcntl.h>
#include <linux/ipmi.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "kabmc.h"

namespace {

// Signals that cut a send short are retried this often.
constexpr int MaxInterruptedSends = 8;

}  // namespace

IpmiDevice::~IpmiDevice() = default;

std::shared_ptr<const IpmiSystemCalls> IpmiSystemCalls::machine()
{
    // The table is built on the first call and the same shared pointer is returned after that.
    // Function-local static initialization is thread-safe.
    static const std::shared_ptr<const IpmiSystemCalls> calls = [] {
        auto table = std::make_shared<IpmiSystemCalls>();
        table->open = [](const char* path, int flags) { return ::open(path, flags); };
        table->close = [](int fd) { return ::close(fd); };
        table->ioctl = [](int fd, unsigned long request, void* argument) { return ::ioctl(fd, request, argument); };
        table->poll = [](struct pollfd* fds, nfds_t count, int timeoutMs) { return ::poll(fds, count, timeoutMs); };
        table->now = [] { return std::chrono::steady_clock::now(); };
        return table;
    }();
    return calls;
}

const char* const KernelIpmiDevice::Paths[3] = {"/dev/ipmi0", "/dev/ipmi/0", "/dev/ipmidev/0"};

std::unique_ptr<KernelIpmiDevice> KernelIpmiDevice::open(std::shared_ptr<const IpmiSystemCalls> calls)
{
    for (const char* path : Paths) {
        // O_CLOEXEC keeps the descriptor from passing into programs started through exec.
        const int fd = calls->open(path, O_RDWR | O_CLOEXEC);
        if (fd >= 0)
            return std::unique_ptr<KernelIpmiDevice>(new KernelIpmiDevice(std::move(calls), fd));
    }
    // Every node failed to open, so there is nothing to close.
    return nullptr;
}

KernelIpmiDevice::KernelIpmiDevice(std::shared_ptr<const IpmiSystemCalls> calls, int fd)
    : _calls(std::move(calls)), _fd(fd)
{
}

KernelIpmiDevice::~KernelIpmiDevice()
{
    // The result of close is ignored, because a destructor has no way to report it.
    _calls->close(_fd);
}

int KernelIpmiDevice::_send(const IpmiRequest& request, long messageId)
{
    ipmi_system_interface_addr address{};
    address.addr_type = IPMI_SYSTEM_INTERFACE_ADDR_TYPE;
    address.channel = IPMI_BMC_CHANNEL;
    // Only two LUN bits fit the address, so a lun of 5 is sent as 1.
    address.lun = request.lun & 0x03;
    ipmi_req message{};
    message.addr = reinterpret_cast<unsigned char*>(&address);
    message.addr_len = sizeof address;
    message.msgid = messageId;
    message.msg.netfn = request.netFn;
    message.msg.cmd = request.command;
    // execute has already limited the size to IPMI_MAX_MSG_LENGTH - 2, so the cast cannot lose
    // bits.
    message.msg.data_len = static_cast<unsigned short>(request.data.size());
    // The driver only reads the request's data.
    message.msg.data = const_cast<unsigned char*>(request.data.data());
    // Only EINTR is retried. After MaxInterruptedSends interruptions in a row, the send fails with
    // the same code as any other error.
    for (int attempt = 0; attempt < MaxInterruptedSends; ++attempt) {
        if (_calls->ioctl(_fd, IPMICTL_SEND_COMMAND, &message) == 0)
            return 0;
        if (errno != EINTR)
            return BMC_E_DEVICE_ERROR;
    }
    return BMC_E_DEVICE_ERROR;
}

int KernelIpmiDevice::execute(const IpmiRequest& request, IpmiResponse& response, std::chrono::milliseconds timeout)
{
    using namespace std::chrono;
    // A request the driver would refuse is refused here, before anything is sent.
    if (request.data.size() > IPMI_MAX_MSG_LENGTH - 2 || (request.netFn & 1) != 0)
        return BMC_E_INVALID_ARGUMENT;
    // The deadline is fixed once, before sending, so every wait and every dropped message shares
    // one timeout. A 500 ms timeout taken at time t ends all polls at t + 500 ms.
    const steady_clock::time_point deadline = _calls->now() + timeout;
    // Pre-incrementing makes the first id 1 and gives each request a new id, so a late reply to an
    // earlier request no longer matches.
    const long messageId = ++_lastMessageId;
    if (const int result = _send(request, messageId))
        return result;

    // Only dropped messages count toward the limit, while interrupted polls and receives are
    // bounded by the deadline instead. With MaxDroppedMessages at 32, the 33rd drop ends the loop
    // with BMC_E_TIMEOUT.
    for (int dropped = 0; dropped <= MaxDroppedMessages;) {
        const auto remaining = duration_cast<milliseconds>(deadline - _calls->now());
        if (remaining.count() <= 0)
            return BMC_E_TIMEOUT;
        pollfd ready{_fd, POLLIN, 0};
        // The time left is recomputed on each pass so every wait ends at the same deadline. It is
        // clamped to INT32_MAX because poll takes an int.
        const int polled = _calls->poll(&ready, 1, static_cast<int>(std::min<long long>(remaining.count(), INT32_MAX)));
        if (polled < 0 && errno == EINTR)
            continue;  // the deadline still bounds the wait
        if (polled < 0)
            return BMC_E_DEVICE_ERROR;
        // A result of zero means poll saw no message before the deadline.
        if (polled == 0)
            return BMC_E_TIMEOUT;

        // The buffer holds the longest IPMI message, including its completion code.
        unsigned char data[IPMI_MAX_MSG_LENGTH];
        ipmi_addr from{};
        ipmi_recv received{};
        received.addr = reinterpret_cast<unsigned char*>(&from);
        received.addr_len = sizeof from;
        received.msg.data = data;
        received.msg.data_len = sizeof data;
        bool truncated = false;
        // The TRUNC variant still delivers an oversized message, cut to fit and failing with
        // EMSGSIZE. Its id and type are therefore known, and a stale oversized message is dropped
        // instead of ending the wait.
        if (_calls->ioctl(_fd, IPMICTL_RECEIVE_MSG_TRUNC, &received) != 0) {
            // EAGAIN means the message that poll reported is no longer there, so the loop polls
            // again.
            if (errno == EINTR || errno == EAGAIN)
                continue;
            if (errno != EMSGSIZE)
                return BMC_E_DEVICE_ERROR;
            truncated = true;  // the driver cut a reply longer than any IPMI message
        }
        // Late replies to earlier requests, events and replies to other commands are dropped.
        if (received.recv_type != IPMI_RESPONSE_RECV_TYPE || received.msgid != messageId ||
            received.msg.netfn != (request.netFn | 1) || received.msg.cmd != request.command) {
            // A reply's network function is the request's with the low bit set, so a request with
            // 0x06 expects 0x07. This is why execute refuses odd request netFns.
            ++dropped;
            continue;
        }
        // The length is bounded by the buffer, whatever data_len reports.
        const size_t length = std::min<size_t>(received.msg.data_len, sizeof data);
        // A matching reply that was truncated is refused rather than returned in part. Any reply
        // must hold at least its completion code.
        if (truncated || length < 1)
            return BMC_E_BAD_REPLY;
        // The first byte is the completion code and the rest is the data, so a one-byte reply
        // gives empty data.
        response.completionCode = data[0];
        response.data.assign(data + 1, data + length);
        return 0;
    }
    // The loop only ends here after more than MaxDroppedMessages messages were dropped.
    return BMC_E_TIMEOUT;
}
