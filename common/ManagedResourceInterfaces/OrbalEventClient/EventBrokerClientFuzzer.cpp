// Feeds the event broker's client whatever a broker could send on its
// socket: the input is the broker's side of one connection (handshake,
// records, the count reply) and the client registers, reads records until
// the connection gives no more, and asks for the pending count.
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "FuzzSupport.h"
#include "ol_eventbroker_client.h"

namespace {

using qdt::fuzz::Bytes;

// Caps the records read per input, so an endless stream of records still ends the run.
constexpr int MaxRecords = 1000;

// The broker's end: answers one connection with the input, then reads what
// the client sends until it hangs up.
void serve(int listening, const uint8_t* data, size_t size)
{
    pollfd waiting = {listening, POLLIN, 0};
    // Gives up if the client has not connected within 2 seconds, so the join below cannot hang.
    if (::poll(&waiting, 1, 2000) != 1)
        return;
    const int connection = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    for (size_t written = 0; written < size;) {
        // MSG_NOSIGNAL turns a client that hangs up early into an error instead of SIGPIPE.
        const ssize_t n = ::send(connection, data + written, size - written, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    ::shutdown(connection, SHUT_WR);
    char drain[256];
    // Keeps reading the client's requests until it hangs up, so its writes find a reader.
    while (::read(connection, drain, sizeof drain) > 0) {
    }
    ::close(connection);
}

void putLength(Bytes& bytes, uint32_t value)
{
    const uint32_t wire = htonl(value);
    const auto* raw = reinterpret_cast<const uint8_t*>(&wire);
    bytes.insert(bytes.end(), raw, raw + sizeof wire);
}

// One record on the wire: LUN, path field, payload length, payload.
void putRecord(Bytes& bytes, uint8_t lunByte, const std::string& path, const Bytes& payload)
{
    // The LUN field is filled with lunByte. The path is zero-padded and cut to the field size, and
    // is then not terminated.
    bytes.insert(bytes.end(), OL_EVENT_LUN_SIZE, lunByte);
    Bytes field(OL_EVENT_PATH_SIZE, 0);
    std::memcpy(field.data(), path.data(), std::min(path.size(), field.size()));
    bytes.insert(bytes.end(), field.begin(), field.end());
    putLength(bytes, static_cast<uint32_t>(payload.size()));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
}

std::vector<Bytes> seeds()
{
    // The first seed is a handshake, a full-size record, the no-more-events marker and a count
    // reply of 3. The second is a handshake with a different version.
    static const char version[] = OL_EVENTBROKER_VERSION;
    Bytes batch;
    // sizeof counts the version's NUL.
    putLength(batch, sizeof version);
    batch.insert(batch.end(), version, version + sizeof version);
    Bytes payload(OL_EVENT_MAX_PAYLOAD, 0);
    payload[0] = 0x01;
    putRecord(batch, 0, "/dev/glnss/c0d0", payload);
    putRecord(batch, 0, OL_EVENT_NO_MORE_EVENTS, {});
    putLength(batch, 3);
    Bytes otherVersion;
    putLength(otherVersion, 5);
    otherVersion.insert(otherVersion.end(), {'2', '.', '0', '0', 0});
    return {batch, otherVersion};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qdt::fuzz::initialize(*argc, *argv, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // These statics are built once per process, so the socket is bound once and its listener
    // serves every input.
    static const qdt::fuzz::FixtureDirectory directory;
    static const std::string path = directory.path() + "/broker";
    static const int listening = [] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // Setup failure aborts the run, since no input could be tested.
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd, 4) != 0)
            abort();
        return fd;
    }();

    std::thread broker(serve, listening, data, size);
    // One attempt is enough, since the listener already exists.
    const int socket = ol_eventbroker_register_for_events_at(path.c_str(), 1);
    if (socket >= 0) {
        for (int read = 0; read < MaxRecords; ++read) {
            ol_event_record_t* record = ol_eventbroker_get_event(socket, 0);
            if (record == nullptr)
                break;
            // Aborts when the client breaks its own guarantees: a payload within the maximum and a
            // terminated path.
            if (record->length > OL_EVENT_MAX_PAYLOAD || strnlen(record->path, sizeof record->path) == sizeof record->path)
                abort();
            const bool closing = ol_eventbroker_no_more_events(record) == 1;
            // Called only to run the check; its result is not needed.
            ol_eventbroker_timeout_event(record);
            ol_eventbroker_free_event(record);
            if (closing)
                break;
        }
        ol_eventbroker_events_pending(socket);
        ol_eventbroker_disconnect(socket);
    }
    broker.join();
    return 0;
}
