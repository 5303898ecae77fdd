// The broker on a temporary socket with two simulated controllers, talked to
// through the client library.
#include "ControllerTable.h"
#include "Logger.h"
#include "ScratchDirectory.h"
#include "SimSystem.h"
#include "ol_eventbroker.h"
#include "ol_eventbroker_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using qkbmic_sim::SimController;
using qkbmic_sim::SimSystem;

// The uid the tests switch to for a process that is not root.
constexpr uid_t kNobody = 65534;
// Passed to registration as its attempt count.
constexpr int kAttempts = 10;

struct Event {
    std::string path;
    uint16_t eventClass;
    uint16_t detail;
    bool operator==(const Event& other) const
    {
        return path == other.path && eventClass == other.eventClass && detail == other.detail;
    }
};

std::ostream& operator<<(std::ostream& out, const Event& event)
{
    return out << event.path << ":" << event.eventClass << "/" << event.detail;
}

sockaddr_un unixAddress(const std::string& path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    return address;
}

// Binds without listening, leaving a socket file behind; -1 on any failure.
int bindAt(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = unixAddress(path);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// A request by hand: length, then the body.
bool sendRequest(int fd, const std::string& body, uint32_t announced)
{
    std::string bytes(4, '\0');
    const uint32_t length = htonl(announced);
    std::memcpy(&bytes[0], &length, 4);
    bytes += body;
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// An ignored request: it wakes the broker for a turn and asks for no answer.
bool poke(int fd)
{
    // Five bytes, counting the trailing NUL, announced as 5.
    return sendRequest(fd, std::string("wake", 5), 5);
}

// Runs body in a child process as another user; the child's exit code is body's result.
pid_t forkAs(uid_t uid, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(20);
        // setgid comes first because after setuid the child could no longer change its group; exit
        // code 100 marks a failed switch, and the alarm bounds the child's run to 20 seconds.
        if (::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(100);
        ::_exit(body());
    }
    return child;
}

int exitCode(pid_t child)
{
    int status = 0;
    // -1 when the child did not exit normally, for example when killed by the alarm.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class BrokerTest : public ::testing::Test {
protected:
    BrokerTest() { path = dir.path("ol_event_broker"); }

    // The broker is stopped before any member is destroyed, because its thread uses the logger and
    // the socket path.
    ~BrokerTest() override
    {
        stopBroker();
        for (int fd : clientsNow())
            ol_eventbroker_disconnect(fd);
    }

    void startBroker(int allowShutdown = 1)
    {
        broker = std::async(std::launch::async, [this, allowShutdown] {
            return ol_eventbroker_start_at(logger, allowShutdown, path.c_str());
        });
        // Registering finds the socket at once instead of retrying a second later.
        struct stat status;
        // The broker makes its file mode 0600 right after bind, so that mode shows the bind is
        // done; the wait is at most 1000 × 10 ms.
        for (int i = 0; i < 1000 && (::lstat(path.c_str(), &status) != 0 || (status.st_mode & 07777) != 0600); ++i)
            std::this_thread::sleep_for(10ms);
    }

    // The broker's result; stops asked for until it has ended.
    int stopBroker()
    {
        if (!broker.valid())
            return -100;
        // run clears the stop flag when it starts, so a single early stop could be lost; it is
        // repeated every 50 ms until the broker ends.
        while (broker.wait_for(50ms) != std::future_status::ready)
            ol_eventbroker_stop();
        return broker.get();
    }

    int registerClient()
    {
        const int fd = ol_eventbroker_register_for_events_at(path.c_str(), kAttempts);
        if (fd >= 0) {
            std::lock_guard<std::mutex> lock(clientsMutex);
            clients.push_back(fd);
        }
        return fd;
    }

    void disconnect(int fd)
    {
        {
            std::lock_guard<std::mutex> lock(clientsMutex);
            // The fd is dropped from the list before disconnecting so the destructor does not
            // disconnect it again.
            clients.erase(std::find(clients.begin(), clients.end(), fd));
        }
        ol_eventbroker_disconnect(fd);
    }

    std::vector<int> clientsNow()
    {
        std::lock_guard<std::mutex> lock(clientsMutex);
        return clients;
    }

    void push(SimController& controller, uint16_t eventClass, uint16_t detail)
    {
        // Events are pushed under the simulator's lock because the broker thread sweeps the same
        // controllers.
        sim.locked([&] { controller.pushEvent(eventClass, 0, detail); });
    }

    // One batch: its events, up to the closing record.
    std::vector<Event> readBatch(int fd)
    {
        std::vector<Event> events;
        for (;;) {
            ol_event_record_t* record = ol_eventbroker_get_event(fd, 10);
            if (record == nullptr || ol_eventbroker_timeout_event(record)) {
                ADD_FAILURE() << "batch not closed after " << events.size() << " events";
                ol_eventbroker_free_event(record);
                return events;
            }
            if (ol_eventbroker_no_more_events(record)) {
                ol_eventbroker_free_event(record);
                return events;
            }
            const uint8_t* payload = ol_eventbroker_event_payload(record);
            EXPECT_EQ(record->length, 512u);
            EXPECT_EQ(std::vector<uint8_t>(record->lun, record->lun + 8), std::vector<uint8_t>(8, 0));
            // The class is read little-endian from payload bytes 4–5 and the detail from bytes
            // 8–9.
            events.push_back({record->path, static_cast<uint16_t>(payload[4] | payload[5] << 8),
                              static_cast<uint16_t>(payload[8] | payload[9] << 8)});
            ol_eventbroker_free_event(record);
        }
    }

    std::string path0() const { return sim.hostPath("/dev/glnss/c0d0"); }
    std::string path1() const { return sim.hostPath("/dev/glnss/c1d0"); }

    // sim is declared before c0 and c1 because their initialisers call into it, and members are
    // built in declaration order.
    SimSystem sim;
    SimController& c0 = sim.addControllerAt("/dev/glnss/c0d0", 0);
    SimController& c1 = sim.addControllerAt("/dev/glnss/c1d0", 0);
    Logger logger;
    ScratchDirectory dir{"olbroker"};
    std::string path;
    std::mutex clientsMutex;  // clients register from other threads too
    std::vector<int> clients;
    std::future<int> broker;
};

TEST_F(BrokerTest, BatchOfEventsWithPendingCount)
{
    startBroker();
    const int early = registerClient();
    ASSERT_GE(early, 0);
    push(c0, 9, 1);
    // One queued event is reported as 2, following the count rule in EventBroker::answer.
    ASSERT_EQ(ol_eventbroker_events_pending(early), 2) << "the request's turn polls the controllers first";
    EXPECT_EQ(readBatch(early), (std::vector<Event>{{path0(), 9, 1}}));

    const int client = registerClient();
    ASSERT_GE(client, 0);
    // Registered after the first batch was read, this client has nothing queued.
    EXPECT_EQ(ol_eventbroker_events_pending(client), 0);
    push(c0, 1, 1);
    push(c0, 5, 2);
    push(c1, 6, 3);
    // Three queued events give a count of 4.
    EXPECT_EQ(ol_eventbroker_events_pending(client), 4);
    const std::vector<Event> expected = {{path0(), 1, 1}, {path0(), 5, 2}, {path1(), 6, 3}};
    EXPECT_EQ(readBatch(client), expected);
    EXPECT_EQ(readBatch(early), expected) << "every client gets its own copy";
    EXPECT_EQ(ol_eventbroker_events_pending(client), 0);
    EXPECT_EQ(stopBroker(), 0);
    EXPECT_FALSE(std::filesystem::exists(path)) << "the broker removes its socket file";
}

TEST_F(BrokerTest, OneControllerCannotHoldTheLoop)
{
    startBroker();
    const int client = registerClient();
    ASSERT_GE(client, 0);
    const unsigned share = olbroker::ControllerTable::kMaxEventsPerSweep;
    std::vector<Event> expected;
    for (unsigned i = 1; i <= share + 6; ++i) {
        push(c0, 2, static_cast<uint16_t>(i));
        expected.push_back({path0(), 2, static_cast<uint16_t>(i)});
    }
    push(c1, 3, 1);
    // The first sweep takes kMaxEventsPerSweep events from c0 and then c1's one, so c1's event
    // lands after that share.
    expected.insert(expected.begin() + share, {path1(), 3, 1});
    // share + 1 queued records, reported as share + 2.
    EXPECT_EQ(ol_eventbroker_events_pending(client), static_cast<int>(share + 2))
        << "one share of the first controller, then the second controller";
    EXPECT_EQ(readBatch(client), expected) << "the rest is taken on the very next turn";
}

TEST_F(BrokerTest, FailingControllerDoesNotStopTheSweep)
{
    startBroker();
    const int client = registerClient();
    ASSERT_GE(client, 0);
    push(c0, 1, 1);
    push(c1, 1, 2);
    sim.locked([&] {
        qkbmic_sim::SimFailure once;
        once.times = 1;
        // c0's event query fails once, so the sweep goes on to c1 and c0 is asked again on the
        // next turn.
        c0.fail(qkbmic_sim::SimCommand::NotifyOnEvent, qkbmic_sim::kAnyIndex, once);
    });
    EXPECT_EQ(ol_eventbroker_events_pending(client), 2) << "the second controller's event alone";
    EXPECT_EQ(readBatch(client), (std::vector<Event>{{path1(), 1, 2}, {path0(), 1, 1}}))
        << "the first controller is asked again on the next turn";
}

TEST_F(BrokerTest, FiveClientsAtMost)
{
    startBroker();
    // These five fill every slot, so the broker stops watching the listener.
    for (int i = 0; i < 5; ++i)
        ASSERT_GE(registerClient(), 0);
    auto sixth = std::async(std::launch::async, [this] { return registerClient(); });
    EXPECT_EQ(sixth.wait_for(300ms), std::future_status::timeout) << "the sixth waits in the backlog";
    // The broker sees the hangup, removes that client and watches the listener again, which takes
    // the waiting connection.
    disconnect(clientsNow().front());
    const bool accepted = sixth.wait_for(10s) == std::future_status::ready;
    if (!accepted)
        stopBroker();  // ends the registration still waiting in the backlog
    EXPECT_TRUE(accepted) << "a freed slot takes the waiting connection";
    EXPECT_GE(sixth.get(), 0);
}

TEST_F(BrokerTest, ShutdownRequest)
{
    // With allowShutdown 0 the request is ignored and the broker keeps serving; with 1 it ends and
    // returns 0.
    for (const int allowShutdown : {0, 1}) {
        SCOPED_TRACE(allowShutdown);
        startBroker(allowShutdown);
        const int client = registerClient();
        ASSERT_GE(client, 0);
        ASSERT_EQ(ol_eventbroker_request_server_shutdown(client), 0);
        if (allowShutdown) {
            ASSERT_EQ(broker.wait_for(10s), std::future_status::ready);
            EXPECT_EQ(broker.get(), 0);
            EXPECT_EQ(ol_eventbroker_get_event(client, 10), nullptr) << "the ended broker closed the connection";
        } else {
            EXPECT_EQ(ol_eventbroker_events_pending(client), 0) << "still serving";
            EXPECT_EQ(stopBroker(), 0);
        }
        disconnect(client);
    }
}

TEST_F(BrokerTest, OversizedRequestIsIgnoredWhole)
{
    startBroker();
    const int client = registerClient();
    ASSERT_GE(client, 0);
    // A body that itself reads as a shutdown request must not be taken as one.
    std::string body(5000, 'x');
    // The body begins with bytes framed like a complete shutdown request; the announced 5000 must
    // cover the whole body.
    const std::string shutdown("\0\0\0\x09shutdown", 13);
    body.replace(0, shutdown.size() + 1, shutdown + '\0');
    ASSERT_TRUE(sendRequest(client, body, 5000));
    EXPECT_EQ(ol_eventbroker_events_pending(client), 0);
    // The broker is still running.
    EXPECT_EQ(broker.wait_for(0s), std::future_status::timeout);
}

TEST_F(BrokerTest, StaleSocketFileIsReplaced)
{
    // Binding and closing without listen leaves a file where connect is refused, so the broker
    // unlinks it and binds again.
    const int stale = bindAt(path);
    ASSERT_GE(stale, 0);
    ::close(stale);  // the file stays, with no one listening
    startBroker();
    EXPECT_GE(registerClient(), 0);
}

TEST_F(BrokerTest, LiveBrokerKeepsItsPath)
{
    const int live = bindAt(path);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::listen(live, 5), 0);
    // The probe reaches a listener owned by root, so the broker keeps the file and start fails.
    EXPECT_EQ(ol_eventbroker_start_at(logger, 1, path.c_str()), -1);
    EXPECT_TRUE(std::filesystem::exists(path));
    ::close(live);
}

TEST_F(BrokerTest, SocketOfAnotherUserIsReplaced)
{
    // The directory is handed to that user so the child can bind at the broker's path; the pipe
    // tells the parent when it is listening.
    ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t planter = forkAs(kNobody, [&] {
        const int fd = bindAt(path);
        if (fd < 0 || ::listen(fd, 5) != 0 || ::write(ready[1], "r", 1) != 1)
            return 1;
        ::pause();
        return 0;
    });
    ASSERT_GT(planter, 0);
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    startBroker();
    EXPECT_GE(registerClient(), 0);
    ::kill(planter, SIGKILL);
    ::waitpid(planter, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(BrokerTest, ClientOfAnotherUserIsRefused)
{
    // 0711 lets the other user reach the socket by path without listing the directory.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
    startBroker();
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);  // past the file mode, to the broker's own check
    const pid_t child = forkAs(kNobody, [this] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = unixAddress(path);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
            return 2;
        char byte;
        // Exit 0 means end of file: the broker closed the connection without a handshake.
        return ::read(fd, &byte, 1) > 0 ? 1 : 0;  // a handshake would mean it was accepted
    });
    ASSERT_GT(child, 0);
    EXPECT_EQ(exitCode(child), 0);
    // A root client is still accepted after the refusal.
    const int client = registerClient();
    ASSERT_GE(client, 0);
    EXPECT_EQ(ol_eventbroker_events_pending(client), 0);
}

TEST_F(BrokerTest, ClientThatStopsReadingIsDropped)
{
    startBroker();
    const int idle = registerClient();
    const int reader = registerClient();
    ASSERT_GE(idle, 0);
    ASSERT_GE(reader, 0);
    // Rounds the reader takes in full, so only the idle client's backlog grows.
    constexpr int kRounds = 4;
    constexpr int kPerRound = 400;
    uint16_t next = 1;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kPerRound; ++i)
            push(c0, 1, static_cast<uint16_t>(round * kPerRound + i + 1));
        ASSERT_TRUE(poke(reader));
        for (int got = 0; got < kPerRound;) {
            const std::vector<Event> batch = readBatch(reader);
            ASSERT_FALSE(batch.empty());
            for (const Event& event : batch)
                ASSERT_EQ(event.detail, next++);
            got += static_cast<int>(batch.size());
        }
    }
    int received = 0;
    ol_event_record_t* record;
    while ((record = ol_eventbroker_get_event(idle, 10)) != nullptr && !ol_eventbroker_timeout_event(record)) {
        received += ol_eventbroker_no_more_events(record) ? 0 : 1;
        ol_eventbroker_free_event(record);
    }
    // A null record means the connection ended: the broker dropped the idle client when its
    // backlog grew too long.
    EXPECT_EQ(record, nullptr) << "the idle client was dropped";
    ol_eventbroker_free_event(record);
    // Fewer than all 1600 events reached the idle client before it was dropped.
    EXPECT_LT(received, kRounds * kPerRound);
    EXPECT_EQ(ol_eventbroker_events_pending(reader), 0) << "the reader is still served";
}

}  // namespace
