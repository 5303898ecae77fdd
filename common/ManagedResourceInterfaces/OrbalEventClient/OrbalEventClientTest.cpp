// The broker client against a stand-in broker the test drives byte by byte.
#include "ol_eventbroker_client.h"

#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uid_t kNobody = 65534;

// Appends value as the protocol's 4-byte length word in network order, most significant byte
// first, so 5 becomes 00 00 00 05.
void appendLength(Bytes& bytes, uint32_t value)
{
    const uint32_t network = htonl(value);
    const auto* raw = reinterpret_cast<const uint8_t*>(&network);
    bytes.insert(bytes.end(), raw, raw + 4);
}

// The length is taken apart from the text so a case can announce more bytes than it sends: "cut
// short" announces 5 and sends only the 2 bytes of "1.".
Bytes handshake(const std::string& text, uint32_t length)
{
    Bytes bytes;
    appendLength(bytes, length);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// Lays out one record as the broker writes it: lunByte then seven zero LUN bytes, the path copied
// into its zero-padded field and cut at the field size (a path of exactly that size keeps no NUL),
// the length word, then length bytes of fill.
Bytes record(uint8_t lunByte, const std::string& path, uint32_t length, uint8_t fill = 0xA5)
{
    Bytes bytes(OL_EVENT_HEADER_SIZE, 0);
    bytes[0] = lunByte;
    std::memcpy(bytes.data() + OL_EVENT_LUN_SIZE, path.data(), std::min<size_t>(path.size(), OL_EVENT_PATH_SIZE));
    appendLength(bytes, length);
    bytes.insert(bytes.end(), length, fill);
    return bytes;
}

// -1 when the socket, bind or listen call fails.
int listenAt(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 5) != 0)
        return -1;
    return fd;
}

// One send call, true only when it took every byte; MSG_NOSIGNAL keeps a peer that has gone from
// raising SIGPIPE.
bool sendAll(int fd, const Bytes& bytes)
{
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

class ClientTest : public ::testing::Test {
protected:
    ClientTest() { path = dir.path("broker"); }
    ~ClientTest() override
    {
        // Closes whichever descriptors a test left open; an unused one stays -1.
        for (int fd : {client, server, listener})
            if (fd >= 0)
                ::close(fd);
    }

    // Registers against the stand-in broker, which answers with reply.
    int registerWith(const Bytes& reply)
    {
        listener = listenAt(path);
        // Registration runs on another thread because it blocks reading the handshake, which this
        // thread can only send after accepting the connection.
        auto registration = std::async(std::launch::async, [this] {
            return ol_eventbroker_register_for_events_at(path.c_str(), 3);
        });
        server = ::accept(listener, nullptr, nullptr);
        sendAll(server, reply);
        // A whole handshake is 9 bytes, the length word plus "1.00" and its NUL; anything shorter
        // would leave the client's read waiting, so the write side is shut to give it end of file.
        if (reply.size() < 9)
            ::shutdown(server, SHUT_WR);  // a short handshake ends there
        // Only a non-negative result is a socket, and only then does the fixture own and later
        // close it.
        const int result = registration.get();
        if (result >= 0)
            client = result;
        return result;
    }

    void connect()
    {
        // The two-argument string keeps the NUL, so the 5 announced bytes are "1.00" and its
        // terminator.
        ASSERT_GE(registerWith(handshake(std::string("1.00", 5), 5)), 0);
    }

    Bytes readRequest(size_t size)
    {
        Bytes bytes(size);
        // MSG_WAITALL waits until all size bytes have come, so a request the client wrote in parts
        // is still compared whole.
        EXPECT_EQ(::recv(server, bytes.data(), size, MSG_WAITALL), static_cast<ssize_t>(size));
        return bytes;
    }

    ScratchDirectory dir{"olclient"};
    std::string path;
    int listener = -1;
    int server = -1;
    int client = -1;
};

TEST_F(ClientTest, HandshakeVersion)
{
    struct Case {
        const char* name;
        Bytes reply;
        int expected;  // -3: any socket
    };
    // Twenty 'x' bytes are within OL_EVENTBROKER_MAX_VERSION_LENGTH and read whole but are not the
    // version, so -2; 21 are over it, so -1; "cut short" meets end of file after 2 of 5 bytes, so
    // -1.
    const Case cases[] = {
        {"our version", handshake(std::string("1.00", 5), 5), -3},
        {"another version", handshake(std::string("2.00", 5), 5), -2},
        {"longest text taken", handshake(std::string(20, 'x'), 20), -2},
        {"text over 20 bytes", handshake(std::string(21, 'x'), 21), -1},
        {"cut short", handshake("1.", 5), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int result = registerWith(c.reply);
        if (c.expected == -3)
            EXPECT_GE(result, 0);
        else
            EXPECT_EQ(result, c.expected);
        // Each case listens again at the same path, so all descriptors go back to -1 and the
        // socket file is removed; otherwise the next bind finds the path taken.
        for (int* fd : {&client, &server, &listener})
            if (*fd >= 0)
                ::close(*fd), *fd = -1;
        ::unlink(path.c_str());
    }
}

TEST_F(ClientTest, RecordsAreBoundedAndTerminated)
{
    connect();
    // All four records go out in one send, so the client must split the stream by each record's
    // own length word.
    Bytes stream = record(7, "/dev/glnss/c0d0", OL_EVENT_MAX_PAYLOAD);
    const Bytes unterminated = record(0, std::string(OL_EVENT_PATH_SIZE, 'p'), 0);
    const Bytes closing = record(0, OL_EVENT_NO_MORE_EVENTS, 0);
    const Bytes oversized = record(0, "/dev/glnss/c0d0", OL_EVENT_MAX_PAYLOAD + 1);
    for (const Bytes* part : {&unterminated, &closing, &oversized})
        stream.insert(stream.end(), part->begin(), part->end());
    ASSERT_TRUE(sendAll(server, stream));

    ol_event_record_t* event = ol_eventbroker_get_event(client, 5);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->lun[0], 7);
    EXPECT_STREQ(event->path, "/dev/glnss/c0d0");
    ASSERT_EQ(event->length, static_cast<uint32_t>(OL_EVENT_MAX_PAYLOAD));
    // Index 511 is the last of the 512 payload bytes, so the whole payload was read after the
    // header.
    EXPECT_EQ(ol_eventbroker_event_payload(event)[OL_EVENT_MAX_PAYLOAD - 1], 0xA5);
    EXPECT_FALSE(ol_eventbroker_no_more_events(event));
    ol_eventbroker_free_event(event);

    event = ol_eventbroker_get_event(client, 5);
    ASSERT_NE(event, nullptr);
    // All 1024 'p' bytes arrive, and the client puts a NUL in the last byte, leaving 1023.
    EXPECT_EQ(std::strlen(event->path), static_cast<size_t>(OL_EVENT_PATH_SIZE - 1)) << "terminated inside the field";
    ol_eventbroker_free_event(event);

    event = ol_eventbroker_get_event(client, 5);
    EXPECT_TRUE(ol_eventbroker_no_more_events(event));
    EXPECT_FALSE(ol_eventbroker_timeout_event(event));
    ol_eventbroker_free_event(event);

    // The fourth record announces 513 bytes, one over OL_EVENT_MAX_PAYLOAD.
    EXPECT_EQ(ol_eventbroker_get_event(client, 5), nullptr) << "a payload over the largest record is refused";
}

TEST_F(ClientTest, TimeOutThenHangUp)
{
    connect();
    // Nothing is sent within the 1 second, so the client hands out its "Time out" record, not
    // null.
    ol_event_record_t* event = ol_eventbroker_get_event(client, 1);
    EXPECT_TRUE(ol_eventbroker_timeout_event(event));
    EXPECT_FALSE(ol_eventbroker_no_more_events(event));
    ol_eventbroker_free_event(event);

    // The full record would be 1032 header bytes, 4 length bytes and 100 payload bytes, 1136 in
    // all; 50 short of that are sent, so the client's exact read meets end of file partway.
    const Bytes half = record(0, "/dev/sg0", 100);
    ASSERT_TRUE(sendAll(server, Bytes(half.begin(), half.end() - 50)));
    ::close(server);
    server = -1;
    EXPECT_EQ(ol_eventbroker_get_event(client, 0), nullptr) << "a record cut short by the broker's end";
}

TEST_F(ClientTest, Requests)
{
    connect();
    Bytes reply;
    appendLength(reply, 4);
    ASSERT_TRUE(sendAll(server, reply));
    // The count reply is already waiting, so the client's read returns at once and 4 comes back as
    // sent.
    EXPECT_EQ(ol_eventbroker_events_pending(client), 4);
    // The request is 12 bytes: the length word 8, then "pending" and its NUL.
    EXPECT_EQ(readRequest(12), handshake(std::string("pending", 8), 8));

    EXPECT_EQ(ol_eventbroker_request_server_shutdown(client), 0);
    // The length word 9 plus "shutdown" and its NUL, 13 bytes.
    EXPECT_EQ(readRequest(13), handshake(std::string("shutdown", 9), 9));

    EXPECT_EQ(ol_eventbroker_disconnect(client), 0);
    // disconnect has closed the socket, so the fixture must not close that number again.
    client = -1;
    char byte;
    EXPECT_EQ(::recv(server, &byte, 1, 0), 0) << "the broker sees the end of the connection";
}

TEST_F(ClientTest, NoBrokerGivesUp)
{
    // No one listens at path, so both tries fail to connect.
    EXPECT_EQ(ol_eventbroker_register_for_events_at(path.c_str(), 2), -1);
    // 200 bytes do not fit the path field of sockaddr_un.
    EXPECT_EQ(ol_eventbroker_register_for_events_at(std::string(200, 'x').c_str(), 2), -1) << "path too long";
}

TEST_F(ClientTest, BrokerNotRunningAsRootIsRefused)
{
    // Once it runs as that user, the child must still be able to create its socket file in the
    // directory.
    ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A full stand-in broker of another user: it even speaks our version.
        ::alarm(20);
        // The group is set first, because after setuid the process may no longer change its group.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        const int fd = listenAt(path);
        const int peer = fd < 0 ? -1 : ::accept(fd, nullptr, nullptr);
        if (peer < 0)
            ::_exit(3);
        sendAll(peer, handshake(std::string("1.00", 5), 5));  // the client may have hung up already
        char byte;
        // Reads until the client hangs up, so exit status 0 shows the client did connect before
        // refusing.
        while (::read(peer, &byte, 1) > 0) {
        }
        ::_exit(0);
    }
    // The client reaches a broker that speaks its version, yet the peer is not root, so -1.
    EXPECT_EQ(ol_eventbroker_register_for_events_at(path.c_str(), 20), -1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the stand-in was reached";
}

}  // namespace
