// The kernel device's framing, driven through a table of system calls that
// stands in for the IPMI driver.
#include <gtest/gtest.h>

#include <linux/ipmi.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <set>
#include <string>

#include "KernelIpmiDevice.h"
#include "SimulatedBmc.h"
#include "kabmc.h"

namespace {

using namespace std::chrono;

// Any descriptor the fake open returns; close and ioctl check that they get this one back.
constexpr int DeviceFd = 7;

// A message the driver hands to IPMICTL_RECEIVE_MSG_TRUNC.
struct Incoming {
    // The defaults make a matching reply to the fixture's request: response type, the last sent
    // id, netFn 0x07 (0x06 with its low bit set) and command 0x01.
    int recvType = IPMI_RESPONSE_RECV_TYPE;
    long idOffset = 0;  // msgid = the last request's + offset
    uint8_t netFn = 0x07;
    uint8_t command = 0x01;
    std::vector<uint8_t> data = {0x00, 0xAA};  // completion code first
};

// Holds what the fake driver saw of one send, copied so a test can inspect it after the device's
// local buffers are gone.
struct SentRequest {
    ipmi_system_interface_addr address;
    long msgid;
    uint8_t netFn;
    uint8_t command;
    std::vector<uint8_t> data;
};

// Stands in for a driver with one descriptor. It records opens, closes, sends and poll timeouts,
// serves queued messages, and keeps a clock that moves only when a poll waits out its whole
// timeout or a test adds to it.
class FakeIpmiDriver {
public:
    // Only these paths open; every other path fails with ENOENT.
    std::set<std::string> nodes = {"/dev/ipmi0"};
    std::vector<std::string> opened;
    int closed = 0;
    std::vector<SentRequest> sent;
    std::deque<Incoming> incoming;
    std::vector<int> pollTimeouts;
    // Sends fail this many times, each with sendErrno, before one succeeds.
    int sendFailures = 0;
    int sendErrno = EINTR;
    // now() returns this value, which starts at the clock's epoch.
    steady_clock::time_point clock{};

    std::shared_ptr<const IpmiSystemCalls> calls()
    {
        // Each call builds a new table whose lambdas capture this, so the driver must outlive any
        // device opened through it.
        auto table = std::make_shared<IpmiSystemCalls>();
        table->open = [this](const char* path, int) {
            opened.push_back(path);
            // The comma expression sets errno to ENOENT and yields -1.
            return nodes.count(path) ? DeviceFd : (errno = ENOENT, -1);
        };
        table->close = [this](int fd) {
            EXPECT_EQ(fd, DeviceFd);
            ++closed;
            return 0;
        };
        table->ioctl = [this](int fd, unsigned long request, void* argument) {
            EXPECT_EQ(fd, DeviceFd);
            return request == IPMICTL_SEND_COMMAND ? send(*static_cast<ipmi_req*>(argument))
                                                   : receive(request, *static_cast<ipmi_recv*>(argument));
        };
        table->poll = [this](pollfd* fds, nfds_t count, int timeoutMs) {
            EXPECT_EQ(count, 1u);
            EXPECT_EQ(fds[0].events, POLLIN);
            pollTimeouts.push_back(timeoutMs);
            // Any queued message makes the descriptor readable at once, without moving the clock.
            if (!incoming.empty())
                return 1;
            clock += milliseconds(timeoutMs);  // the whole wait passes
            return 0;
        };
        table->now = [this] { return clock; };
        return table;
    }

private:
    int send(const ipmi_req& request)
    {
        // Failures are served first, so sendFailures of 2 with EINTR gives two interruptions and
        // then a successful send.
        if (sendFailures > 0) {
            --sendFailures;
            errno = sendErrno;
            return -1;
        }
        SentRequest copy{};
        EXPECT_EQ(request.addr_len, sizeof copy.address);
        std::memcpy(&copy.address, request.addr, sizeof copy.address);
        copy.msgid = request.msgid;
        copy.netFn = request.msg.netfn;
        copy.command = request.msg.cmd;
        copy.data.assign(request.msg.data, request.msg.data + request.msg.data_len);
        sent.push_back(copy);
        return 0;
    }

    int receive(unsigned long request, ipmi_recv& received)
    {
        EXPECT_EQ(request, IPMICTL_RECEIVE_MSG_TRUNC);
        if (incoming.empty()) {
            errno = EAGAIN;
            return -1;
        }
        const Incoming message = incoming.front();
        incoming.pop_front();
        received.recv_type = message.recvType;
        // Ids are relative to the most recent send, so an idOffset of -1 imitates a late reply to
        // the previous request. At least one send must come first.
        received.msgid = sent.back().msgid + message.idOffset;
        received.msg.netfn = message.netFn;
        received.msg.cmd = message.command;
        // As the driver does: copy what fits, report the cut with EMSGSIZE.
        const size_t fits = std::min<size_t>(message.data.size(), received.msg.data_len);
        if (fits > 0)
            std::memcpy(received.msg.data, message.data.data(), fits);
        received.msg.data_len = static_cast<unsigned short>(fits);
        // A message of IPMI_MAX_MSG_LENGTH + 40 bytes copies IPMI_MAX_MSG_LENGTH bytes, sets
        // data_len to that and fails with EMSGSIZE.
        if (fits < message.data.size()) {
            errno = EMSGSIZE;
            return -1;
        }
        return 0;
    }
};

class KernelIpmiDeviceTest : public ::testing::Test {
protected:
    // Each call opens a fresh device whose message ids start again at 1, and the device is closed
    // when the call returns.
    int execute(IpmiResponse& response, milliseconds timeout = milliseconds(500))
    {
        auto device = KernelIpmiDevice::open(driver.calls());
        EXPECT_NE(device, nullptr);
        return device ? device->execute(request, response, timeout) : -1;
    }

    FakeIpmiDriver driver;
    IpmiRequest request{0x06, 0, 0x01, {}};  // Get Device ID
};

TEST_F(KernelIpmiDeviceTest, TheDeviceNodesAreTriedInOrderAndClosedWithTheDevice)
{
    // Only the last node exists, so all three paths must be tried, in order, before one opens.
    driver.nodes = {"/dev/ipmidev/0"};
    {
        auto device = KernelIpmiDevice::open(driver.calls());
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(driver.opened, (std::vector<std::string>{"/dev/ipmi0", "/dev/ipmi/0", "/dev/ipmidev/0"}));
    }
    EXPECT_EQ(driver.closed, 1);

    driver.nodes.clear();
    // With no node, open returns null and closes nothing, so the count stays at 1.
    EXPECT_EQ(KernelIpmiDevice::open(driver.calls()), nullptr);
    EXPECT_EQ(driver.closed, 1);
}

TEST_F(KernelIpmiDeviceTest, ARequestGoesToTheSystemInterfaceAndItsReplyComesBack)
{
    request = {0x0A, 0, 0x43, {0, 0, 0x34, 0x12, 0, 0xFF}};
    // Reply netFn 0x0B answers request 0x0A. Its first byte is the completion code, and the other
    // four bytes become response.data.
    driver.incoming.push_back({IPMI_RESPONSE_RECV_TYPE, 0, 0x0B, 0x43, {0x00, 0xFF, 0xFF, 0x34, 0x12}});
    IpmiResponse response;
    ASSERT_EQ(execute(response), 0);
    ASSERT_EQ(driver.sent.size(), 1u);
    const SentRequest& sent = driver.sent[0];
    EXPECT_EQ(sent.address.addr_type, IPMI_SYSTEM_INTERFACE_ADDR_TYPE);
    EXPECT_EQ(sent.address.channel, IPMI_BMC_CHANNEL);
    EXPECT_EQ(sent.address.lun, 0);
    EXPECT_EQ(sent.netFn, 0x0A);
    EXPECT_EQ(sent.command, 0x43);
    EXPECT_EQ(sent.data, request.data);
    EXPECT_EQ(response.completionCode, 0);
    EXPECT_EQ(response.data, (std::vector<uint8_t>{0xFF, 0xFF, 0x34, 0x12}));

    // Completion codes are the BMC's answer, not the device's failure.
    driver.incoming.push_back({IPMI_RESPONSE_RECV_TYPE, 0, 0x0B, 0x43, {0xCB}});
    ASSERT_EQ(execute(response), 0);
    EXPECT_EQ(response.completionCode, 0xCB);
    EXPECT_TRUE(response.data.empty());
}

TEST_F(KernelIpmiDeviceTest, MessagesThatAreNotTheReplyAreDropped)
{
    // A late reply to an earlier request, an event, and replies of another
    // function or command; then the reply.
    driver.incoming = {{IPMI_RESPONSE_RECV_TYPE, -1, 0x07, 0x01, {0x00, 0x01}},
                       {IPMI_ASYNC_EVENT_RECV_TYPE, 0, 0x07, 0x01, {0x00, 0x02}},
                       {IPMI_RESPONSE_RECV_TYPE, 0, 0x0B, 0x01, {0x00, 0x03}},
                       {IPMI_RESPONSE_RECV_TYPE, 0, 0x07, 0x02, {0x00, 0x04}},
                       {IPMI_RESPONSE_RECV_TYPE, 0, 0x07, 0x01, {0x00, 0x05}}};
    IpmiResponse response;
    // Four messages are dropped before the fifth matches, well under MaxDroppedMessages, and each
    // is received once, so the queue ends empty.
    ASSERT_EQ(execute(response), 0);
    EXPECT_EQ(response.data, std::vector<uint8_t>{0x05});
    EXPECT_TRUE(driver.incoming.empty());

    // Each request has its own message id.
    driver.incoming.push_back({});
    // One device serves both executes, so the second request gets the next message id.
    auto device = KernelIpmiDevice::open(driver.calls());
    ASSERT_EQ(device->execute(request, response, milliseconds(100)), 0);
    driver.incoming.push_back({IPMI_RESPONSE_RECV_TYPE, -1});  // the previous request's id
    // The only queued message carries the first request's id, so it is dropped. The queue then
    // empties, poll waits out the 100 ms and the call times out.
    EXPECT_EQ(device->execute(request, response, milliseconds(100)), BMC_E_TIMEOUT);
    EXPECT_NE(driver.sent[driver.sent.size() - 1].msgid, driver.sent[driver.sent.size() - 2].msgid);
}

TEST_F(KernelIpmiDeviceTest, EveryWaitEndsAtItsDeadline)
{
    IpmiResponse response;
    // Nothing is queued, so a single poll waits the whole 250 ms and the clock reaches the
    // deadline.
    EXPECT_EQ(execute(response, milliseconds(250)), BMC_E_TIMEOUT);
    ASSERT_EQ(driver.pollTimeouts.size(), 1u);
    EXPECT_EQ(driver.pollTimeouts[0], 250);

    // Stale messages arriving while waiting shorten nothing beyond the deadline,
    // and a flood of them ends the wait.
    driver.pollTimeouts.clear();
    for (int i = 0; i < 1000; ++i)
        driver.incoming.push_back({IPMI_RESPONSE_RECV_TYPE, -1});
    // Every message is stale and dropped, and the 33rd drop ends the loop. That allows at most
    // MaxDroppedMessages + 1 polls, each bounded by the time left.
    EXPECT_EQ(execute(response, milliseconds(250)), BMC_E_TIMEOUT);
    EXPECT_LE(driver.pollTimeouts.size(), size_t{KernelIpmiDevice::MaxDroppedMessages} + 1);
    for (int timeout : driver.pollTimeouts)
        EXPECT_LE(timeout, 250);
}

TEST_F(KernelIpmiDeviceTest, ShortAndOversizedRepliesAreRefused)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        int expected;
    };
    const Case cases[] = {
        {"no completion code", {}, BMC_E_BAD_REPLY},
        {"longer than any IPMI message", std::vector<uint8_t>(IPMI_MAX_MSG_LENGTH + 40, 0), BMC_E_BAD_REPLY},
        {"the longest message", std::vector<uint8_t>(IPMI_MAX_MSG_LENGTH, 0), 0},
    };
    for (const Case& c : cases) {
        // Each case replaces the queue. The oversized reply arrives cut, with EMSGSIZE, and
        // becomes BMC_E_BAD_REPLY. Exactly IPMI_MAX_MSG_LENGTH bytes fit and leave one byte less
        // of data.
        driver.incoming = {{IPMI_RESPONSE_RECV_TYPE, 0, 0x07, 0x01, c.data}};
        IpmiResponse response;
        EXPECT_EQ(execute(response), c.expected) << c.what;
        if (c.expected == 0) {
            EXPECT_EQ(response.data.size(), c.data.size() - 1) << c.what;
        }
    }
    // An oversized stale message is dropped like any stale one.
    driver.incoming = {{IPMI_RESPONSE_RECV_TYPE, -1, 0x07, 0x01, std::vector<uint8_t>(400, 0)}, {}};
    IpmiResponse response;
    // The 400-byte stale message is cut and dropped, then the default reply matches.
    EXPECT_EQ(execute(response), 0);
}

TEST_F(KernelIpmiDeviceTest, SendFailuresAndRequestsTheDriverWouldRefuse)
{
    driver.incoming.push_back({});
    driver.sendFailures = 2;  // interrupted twice, then sent
    IpmiResponse response;
    // Two EINTR failures are fewer than MaxInterruptedSends, so the third send goes through.
    EXPECT_EQ(execute(response), 0);

    driver.sendFailures = 1;
    driver.sendErrno = ENOMEM;
    // Any errno other than EINTR fails the send at once.
    EXPECT_EQ(execute(response), BMC_E_DEVICE_ERROR);

    driver.sent.clear();
    // IPMI_MAX_MSG_LENGTH bytes exceed the IPMI_MAX_MSG_LENGTH - 2 limit, so the request is
    // refused before any send.
    request.data.assign(IPMI_MAX_MSG_LENGTH, 0);
    EXPECT_EQ(execute(response), BMC_E_INVALID_ARGUMENT);
    request = {0x07, 0, 0x01, {}};  // a reply's network function
    EXPECT_EQ(execute(response), BMC_E_INVALID_ARGUMENT);
    // sent was cleared before these calls, so an empty list shows that neither refused request
    // reached the driver.
    EXPECT_TRUE(driver.sent.empty());
}

TEST_F(KernelIpmiDeviceTest, TheMachineBackendLooksForAnAbsentDeviceAgainAMinuteLater)
{
    driver.nodes.clear();
    // Installing the backend opens nothing; the nodes are only tried when a session opens.
    ScopedBmcBackend installed(makeKernelBmcBackend(driver.calls()));
    EXPECT_TRUE(driver.opened.empty()) << "nothing is opened before a session asks";
    BMC_t record;
    EXPECT_EQ(BMC_open(&record, 0, BMC_OPEN_SENSORS), BMC_E_NO_DEVICE);
    // Each of the three paths is tried once and fails.
    EXPECT_EQ(driver.opened.size(), 3u);  // each node once

    // The driver is loaded after the first look: the next look waits its minute.
    driver.nodes = {"/dev/ipmi/0"};
    // 59 seconds is under AbsentRelookInterval, so the node that now exists is not looked for.
    driver.clock += seconds(59);
    EXPECT_EQ(BMC_open(&record, 0, BMC_OPEN_LOCATION), BMC_E_NO_DEVICE);
    EXPECT_EQ(driver.opened.size(), 3u);

    // At a full minute, the next open looks again and finds /dev/ipmi/0.
    driver.clock += seconds(1);
    // Get Device ID: manufacturer 0x0002A2, product 0x0102.
    driver.incoming.push_back(
        {IPMI_RESPONSE_RECV_TYPE, 0, 0x07, 0x01, {0x00, 0x20, 0x01, 0x01, 0x00, 0x02, 0xBF, 0xA2, 0x02, 0x00, 0x02, 0x01}});
    ASSERT_EQ(BMC_open(&record, 0, BMC_OPEN_LOCATION), 0);
    EXPECT_EQ(record.manufacturer_id, 0x0002A2u);
    EXPECT_EQ(record.product_id, 0x0102);
    EXPECT_EQ(BMC_close(&record), 0);
    EXPECT_EQ(driver.closed, 1);  // the session's device, with the session

    // The driver goes away: found missing at the next session, then looked for a minute later.
    driver.nodes.clear();
    const size_t looks = driver.opened.size();
    // Two opens in a row with no clock change cost only three node opens: the first looks and
    // fails, and the second is answered without looking.
    EXPECT_EQ(BMC_open(&record, 0, BMC_OPEN_LOCATION), BMC_E_NO_DEVICE);
    EXPECT_EQ(BMC_open(&record, 0, BMC_OPEN_LOCATION), BMC_E_NO_DEVICE);
    EXPECT_EQ(driver.opened.size(), looks + 3);
}

}  // namespace
