// The event monitor's reader: which events count, what it makes of the
// records a broker sends, and its threads' start and stop.
#include "OrbalEventMonitor.h"

#include "CapturedLog.h"
#include "OrbalMonitorTesting.h"
#include "SimSystem.h"
#include "ol_eventbroker_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A notify-on-event reply with the fields the monitor reads.
std::vector<uint8_t> eventPayload(uint16_t eventClass, uint16_t subclass, uint16_t detail, uint8_t previous = 0,
                                  uint8_t next = 0, size_t length = 512)
{
    // Every byte starts at zero, so any field not written below reads as 0 and the message at
    // offset 74 is empty.
    std::vector<uint8_t> payload(length, 0);
    const uint16_t fields[] = {eventClass, subclass, detail};
    // Each 16-bit field is written low byte first at offsets 4, 6 and 8; the bound skips a field
    // whose high byte would fall past a short payload, so a length of 14 still gets all three (5,
    // 7 and 9 are below 14).
    for (size_t i = 0; i < 3 && 5 + 2 * i < length; ++i) {
        payload[4 + 2 * i] = static_cast<uint8_t>(fields[i]);
        payload[5 + 2 * i] = static_cast<uint8_t>(fields[i] >> 8);
    }
    // The previous and new states go to bytes 12 and 13 only when byte 13 exists.
    if (length > 13) {
        payload[12] = previous;
        payload[13] = next;
    }
    return payload;
}

// Each case is built into a 512-byte payload, long enough to decode; class 261 has 5 as its low
// byte, so that case shows the whole 16-bit class is compared.
TEST(OrbalEvent, SignificantEvents)
{
    const struct {
        const char* name;
        uint16_t eventClass, subclass, detail;
        uint8_t previous, next;
        bool significant;
    } cases[] = {
        {"state change 3 to 3", 5, 0, 0, 3, 3, true},
        {"state change 3 to 4", 5, 0, 0, 3, 4, false},
        {"previous state 2", 5, 0, 0, 2, 4, true},
        {"new state 2", 5, 0, 0, 4, 2, true},
        {"previous state 5", 5, 0, 0, 5, 4, true},
        {"previous state 10", 5, 0, 0, 10, 4, true},
        {"new state 10", 5, 0, 0, 4, 10, true},
        {"new state 12", 5, 0, 0, 4, 12, true},
        {"class 5 subclass 0 other detail", 5, 0, 1, 3, 3, false},
        {"class 5 subclass 3", 5, 3, 7, 3, 4, true},
        {"class 5 subclass 1", 5, 1, 0, 3, 3, false},
        {"class 1", 1, 9, 9, 0, 0, true},
        {"class 6 subclass 0", 6, 0, 0, 0, 0, true},
        {"class 6 subclass 200", 6, 200, 4, 0, 0, true},
        {"class 0/1/0", 0, 1, 0, 0, 0, true},
        {"class 0/1/1", 0, 1, 1, 0, 0, false},
        {"class 0/0/0", 0, 0, 0, 0, 0, false},
        {"class 2", 2, 0, 0, 3, 3, false},
        {"class 256 + 5 is not class 5", 261, 0, 0, 3, 3, false},
    };
    // Decoding is asserted first, so a wrong significance is never mistaken for a failed decode.
    for (const auto& c : cases) {
        const std::vector<uint8_t> payload = eventPayload(c.eventClass, c.subclass, c.detail, c.previous, c.next);
        OrbalEvent event;
        ASSERT_TRUE(orbalDecodeEvent(payload.data(), payload.size(), &event)) << c.name;
        EXPECT_EQ(orbalEventIsSignificant(event), c.significant) << c.name;
    }
}

TEST(OrbalEvent, DecodingStaysInsideThePayload)
{
    OrbalEvent event;
    // Fourteen bytes stop one short of MinimumLength (15), which the spare state at byte 14 needs.
    std::vector<uint8_t> payload = eventPayload(1, 0, 0, 0, 0, 14);
    EXPECT_FALSE(orbalDecodeEvent(payload.data(), payload.size(), &event)) << "the spare state is missing";
    EXPECT_FALSE(orbalDecodeEvent(nullptr, 0, &event));

    // Exactly the minimum of 15 bytes decodes; bytes 10 and 11 hold the logical drive low byte
    // first, so 0x02 then 0x01 reads as 0x0102.
    payload = eventPayload(5, 0, 0, 7, 8, 15);
    payload[10] = 0x02;
    payload[11] = 0x01;
    payload[14] = 9;
    ASSERT_TRUE(orbalDecodeEvent(payload.data(), payload.size(), &event));
    EXPECT_EQ(event.logicalDrive, 0x0102);
    EXPECT_EQ(event.previousState, 7);
    EXPECT_EQ(event.newState, 8);
    EXPECT_EQ(event.spareState, 9);
    // The payload ends long before MessageOffset 74, so the message stays empty.
    EXPECT_EQ(event.message, "");

    // A message without its terminator ends with the payload.
    payload = eventPayload(1, 0, 0, 0, 0, 80);
    // 80 bytes leave exactly six after offset 74, all filled, so no terminating zero is inside the
    // payload.
    std::memcpy(payload.data() + 74, "Drive!", 6);
    ASSERT_TRUE(orbalDecodeEvent(payload.data(), payload.size(), &event));
    EXPECT_EQ(event.message, "Drive!");
    payload = eventPayload(1, 0, 0);
    // The default 512-byte payload leaves room for the text and its terminator.
    std::strcpy(reinterpret_cast<char*>(payload.data() + 74), "Physical drive inserted");
    ASSERT_TRUE(orbalDecodeEvent(payload.data(), payload.size(), &event));
    EXPECT_EQ(event.message, "Physical drive inserted");
}

// ---------------------------------------------------------------------------
// The reader against a broker of the test's own

std::vector<uint8_t> wireRecord(const std::string& path, const std::vector<uint8_t>& payload)
{
    // Layout: the LUN bytes stay zero, the path follows them at OL_EVENT_LUN_SIZE, then a
    // four-byte payload length in network order, then the payload; the zero LUN is why the log
    // shows "0000000000000000".
    std::vector<uint8_t> record(OL_EVENT_HEADER_SIZE + 4 + payload.size(), 0);
    std::memcpy(record.data() + OL_EVENT_LUN_SIZE, path.c_str(), path.size());
    const uint32_t length = htonl(static_cast<uint32_t>(payload.size()));
    std::memcpy(record.data() + OL_EVENT_HEADER_SIZE, &length, 4);
    std::copy(payload.begin(), payload.end(), record.begin() + OL_EVENT_HEADER_SIZE + 4);
    return record;
}

// A broker that greets every connection and, once the test lets it, sends it
// the same records, then waits for the connection's end. It holds the socket,
// so the monitor's own broker cannot start.
class ScriptedBroker {
public:
    // Binding happens before the serving thread starts, so the path is taken by the time the test
    // builds the monitor; a failed bind or listen throws.
    ScriptedBroker(const std::string& path, std::vector<uint8_t> script) : _script(std::move(script))
    {
        _listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        if (::bind(_listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(_listener, 5) != 0)
            throw std::runtime_error("cannot listen at " + path);
        _thread = std::thread([this] { serve(); });
    }
    // Releases the script to the connection that is waiting and to every later one.
    void send() { _send = true; }

    // _stop ends every poll within 50 ms and ends the wait for send(); the join comes before the
    // close because serve() still polls the listener.
    ~ScriptedBroker()
    {
        _stop = true;
        _thread.join();
        ::close(_listener);
    }

private:
    // Polls in 50 ms slices so a stop is noticed; false only when the broker is stopping.
    bool readable(int fd)
    {
        pollfd entry = {fd, POLLIN, 0};
        while (!_stop)
            if (::poll(&entry, 1, 50) > 0)
                return true;
        return false;
    }

    void serve()
    {
        // One connection at a time: greeting, wait for send(), the whole script, then drain until
        // the peer closes.
        while (readable(_listener)) {
            const int client = ::accept(_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            // A four-byte big-endian length of 5, followed by the five bytes "1.00" and a
            // terminator.
            const char greeting[] = {0, 0, 0, 5, '1', '.', '0', '0', '\0'};
            ::send(client, greeting, sizeof(greeting), MSG_NOSIGNAL);
            while (!_send && !_stop)
                std::this_thread::sleep_for(10ms);
            ::send(client, _script.data(), _script.size(), MSG_NOSIGNAL);
            char byte;
            // A read of 0 means the monitor disconnected, which frees the loop to accept its next
            // registration.
            while (readable(client) && ::read(client, &byte, 1) > 0) {
            }
            ::close(client);
        }
    }

    std::vector<uint8_t> _script;
    int _listener = -1;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _send{false};
    std::thread _thread;
};

class OrbalEventReaderTest : public ::testing::Test {
protected:
    static OrbalControllerAddress addressOf(const std::string& node)
    {
        OrbalControllerAddress address;
        address.set_device_node(node.c_str());
        address.set_lunaddress(nullptr);
        return address;
    }

    // The monitor's broker discovers on the simulated host, never the real one.
    qkbmic_sim::SimSystem sim;
    ScopedSocketDirectory socket;
    CapturedLog log;
    // Atomic because the reader thread's time_for_rescan reads it while the test may change it.
    std::atomic<int64_t> now{1000};
    OrbalEventMonitorSettings settings = socket.settings([this] { return now.load(); });
};

// Expected counts: each address starts at 1 on registration; c0d0 gains one from class 1 while the
// 14-byte and class 2 records add nothing, and c1d0 gains one from class 6, so both end at 2.
TEST_F(OrbalEventReaderTest, RecordsAreCountedForTheirControllerAlone)
{
    const OrbalControllerAddress first = addressOf("/dev/glnss/c0d0");
    const OrbalControllerAddress second = addressOf("/dev/glnss/c1d0");
    std::vector<uint8_t> script;
    const auto add = [&](const std::string& path, const std::vector<uint8_t>& payload) {
        const std::vector<uint8_t> record = wireRecord(path, payload);
        script.insert(script.end(), record.begin(), record.end());
    };
    add("/dev/glnss/c0d0", eventPayload(1, 0, 0));
    add("/dev/glnss/c0d0", eventPayload(1, 0, 0, 0, 0, 14));  // malformed: not counted
    add("/dev/glnss/c0d0", eventPayload(2, 0, 0));            // not significant
    add("/dev/glnss/c1d0", eventPayload(6, 4, 0));
    // count_significant_event finds no entry for c9d0, so the record changes nothing.
    add("/dev/glnss/c9d0", eventPayload(6, 4, 0));  // no such controller
    // The end of the batch makes the reader update due controllers; with a null controller vector
    // copyControllers is empty, so no rescan clears a count.
    add(OL_EVENT_NO_MORE_EVENTS, {});
    ScriptedBroker broker(socket.socketPath(), script);

    OrbalEventMonitor monitor(log.logger, nullptr, nullptr, settings);
    monitor.addController(first);
    monitor.addController(second);
    // Sent only after both registrations, so no record arrives before its controller is known.
    broker.send();
    // Records are taken in order, so once the c1d0 count shows, the earlier c0d0 records are done
    // too.
    ASSERT_TRUE(eventually([&] { return monitor.controller_needs_rescan(second) == 2; }));
    EXPECT_EQ(monitor.controller_needs_rescan(first), 2u) << "one significant event of three";
    const std::string text = log.text();
    EXPECT_NE(text.find("malformed event from /dev/glnss/c0d0: 14 payload bytes"), std::string::npos) << text;
    EXPECT_NE(text.find("Event received from: /dev/glnss/c1d0/0000000000000000"), std::string::npos) << text;
    // The message is empty and class 6 has no state text, so only the separating space sits
    // between the quotes.
    EXPECT_NE(text.find("Event:  6/4/0:' '"), std::string::npos) << text;
}

TEST_F(OrbalEventReaderTest, FirstRegistrationStartsBothThreadsOnce)
{
    const unsigned before = threadsOfThisProcess();
    {
        OrbalEventMonitor monitor(log.logger, nullptr, nullptr, settings);
        EXPECT_EQ(threadsOfThisProcess(), before) << "creating the monitor starts no thread";
        monitor.addController(addressOf("/dev/glnss/c0d0"));
        // The broker thread and the reader thread.
        EXPECT_EQ(threadsOfThisProcess(), before + 2);
        // The same address again is left as it is and starts nothing.
        monitor.addController(addressOf("/dev/glnss/c0d0"));
        monitor.addController(addressOf("/dev/glnss/c1d0"));
        EXPECT_EQ(threadsOfThisProcess(), before + 2);
        monitor.count_significant_event(addressOf("/dev/glnss/c0d0"));
        // Registration's 1 plus the counted event give 2, so the second call did not add a fresh
        // entry.
        EXPECT_EQ(monitor.controller_needs_rescan(addressOf("/dev/glnss/c0d0")), 2u) << "one entry for the address";
    }
    EXPECT_EQ(threadsOfThisProcessSettlingAt(before), before) << "both threads joined";
    const std::string text = log.text();
    EXPECT_NE(text.find("event read thread join complete"), std::string::npos) << text;
    EXPECT_NE(text.find("clearing  lists"), std::string::npos) << text;
}

TEST_F(OrbalEventReaderTest, UnreachableBrokerDoesNotHoldTheDestructor)
{
    // Nothing can listen at a path inside a missing directory.
    settings.brokerSocketPath = socket.directory() + "/missing/ol_event_broker";
    // A thousand tries a second apart would take about 1000 s; the test relies on the stop ending
    // the reader's pause at once.
    settings.registrationAttempts = 1000;
    const unsigned before = threadsOfThisProcess();
    {
        OrbalEventMonitor monitor(log.logger, nullptr, nullptr, settings);
        monitor.addController(addressOf("/dev/glnss/c0d0"));
        // Lets the reader get into its retries before the destructor runs.
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(threadsOfThisProcessSettlingAt(before), before);
}

}  // namespace
