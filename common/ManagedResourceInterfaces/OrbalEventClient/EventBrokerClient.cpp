// The broker's client functions.
#include "ol_eventbroker_client.h"

#include "SocketIo.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using olbroker::IoResult;
using olbroker::readExactly;
using olbroker::writeAll;

namespace {

// 31 attempts with a one-second sleep between them wait about 30 seconds in all.
constexpr int kDefaultAttempts = 31;

// Errors after which trying again cannot help.
bool connectErrorIsFinal(int error)
{
    // Every other error, such as ENOENT or ECONNREFUSED while the broker is starting, is retried.
    return error == EPERM || error == EADDRINUSE || error == EISCONN || error == EALREADY || error == EINPROGRESS;
}

int connectOnce(const sockaddr_un& address, int* error)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = EPERM;  // no socket at all: give up at once
        return -1;
    }
    // errno is read before close, which could change it.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        return fd;
    *error = errno;
    ::close(fd);
    return -1;
}

// -1 when the connection is not to be kept, else the socket.
int checkHandshake(int fd)
{
    // Reads a 4-byte network-order length and then that many version bytes. A short read or an
    // over-long length closes the socket and gives -1; a different version closes it and gives -2.
    // The buffer keeps one spare zeroed byte, so strcmp stops even when the broker sends no NUL.
    uint32_t length = 0;
    char version[OL_EVENTBROKER_MAX_VERSION_LENGTH + 1] = {};
    if (readExactly(fd, &length, sizeof(length)) != IoResult::Done ||
        (length = ntohl(length)) > OL_EVENTBROKER_MAX_VERSION_LENGTH ||
        readExactly(fd, version, length) != IoResult::Done) {
        ::close(fd);
        return -1;
    }
    if (std::strcmp(version, OL_EVENTBROKER_VERSION) != 0) {
        ::close(fd);
        return -2;
    }
    return fd;
}

ol_event_record_t* namedRecord(const char* path)
{
    // calloc zeroes length and payload, and strncpy leaves the last path byte zero, so the path
    // stays terminated. Callers free the record with ol_eventbroker_free_event.
    auto* record = static_cast<ol_event_record_t*>(std::calloc(1, sizeof(ol_event_record_t)));
    if (record != nullptr)
        std::strncpy(record->path, path, sizeof(record->path) - 1);
    return record;
}

bool isNamedEmptyRecord(const ol_event_record_t* record, const char* path)
{
    // A marker record has zero length and exactly this path.
    return record != nullptr && record->length == 0 && std::strncmp(record->path, path, sizeof(record->path)) == 0;
}

// A request: its length, then the text with its NUL.
int sendRequest(int socket, const char* text)
{
    // The size counts the NUL, so "abc" is sent as length 4 followed by 4 bytes.
    const size_t size = std::strlen(text) + 1;
    char request[sizeof(uint32_t) + 16];
    const uint32_t length = htonl(static_cast<uint32_t>(size));
    std::memcpy(request, &length, sizeof(length));
    std::memcpy(request + sizeof(length), text, size);
    return writeAll(socket, request, sizeof(length) + size) ? 0 : -1;
}

}  // namespace

extern "C" int ol_eventbroker_register_for_events(void)
{
    return ol_eventbroker_register_for_events_at(OL_EVENTBROKER_SOCKET_PATH, kDefaultAttempts);
}

extern "C" int ol_eventbroker_register_for_events_at(const char* socketPath, int attempts)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The path must leave room for its NUL in sun_path. Any attempts value of 1 or less still
    // makes one try.
    if (socketPath == nullptr || std::strlen(socketPath) >= sizeof(address.sun_path))
        return -1;
    std::strcpy(address.sun_path, socketPath);
    for (int failures = 1;; ++failures) {
        int error = 0;
        const int fd = connectOnce(address, &error);
        if (fd >= 0) {
            // A socket planted by another user at the broker's path is never trusted.
            if (ol_eventbroker_peer_is_root(fd) != 1) {
                ::close(fd);
                return -1;
            }
            // Passes on the handshake result: the socket, -1 or -2.
            return checkHandshake(fd);
        }
        if (connectErrorIsFinal(error) || failures >= attempts)
            return -1;
        ::sleep(1);
    }
}

extern "C" ol_event_record_t* ol_eventbroker_get_event(int socket, int timeoutSeconds)
{
    ol_event_record_t header;
    // A timeout yields a synthesized OL_EVENT_TIME_OUT record rather than null, so callers tell a
    // timeout from a failure with ol_eventbroker_timeout_event.
    const IoResult result = readExactly(socket, &header, sizeof(header), timeoutSeconds);
    if (result == IoResult::TimedOut)
        return namedRecord(OL_EVENT_TIME_OUT);
    if (result != IoResult::Done)
        return nullptr;
    // The length arrives in network order. Over the maximum, the call returns null without reading
    // the payload.
    header.length = ntohl(header.length);
    if (header.length > OL_EVENT_MAX_PAYLOAD)
        return nullptr;
    header.path[sizeof(header.path) - 1] = '\0';
    // Header and payload share one block, with the payload right after the header at record + 1.
    auto* record = static_cast<ol_event_record_t*>(std::malloc(sizeof(header) + header.length));
    if (record == nullptr)
        return nullptr;
    *record = header;
    if (readExactly(socket, record + 1, header.length) != IoResult::Done) {
        std::free(record);
        return nullptr;
    }
    return record;
}

extern "C" void ol_eventbroker_free_event(ol_event_record_t* record)
{
    std::free(record);
}

extern "C" int ol_eventbroker_no_more_events(const ol_event_record_t* record)
{
    return isNamedEmptyRecord(record, OL_EVENT_NO_MORE_EVENTS) ? 1 : 0;
}

extern "C" int ol_eventbroker_timeout_event(const ol_event_record_t* record)
{
    return isNamedEmptyRecord(record, OL_EVENT_TIME_OUT) ? 1 : 0;
}

extern "C" int ol_eventbroker_events_pending(int socket)
{
    uint32_t count = 0;
    // The reply is a 4-byte network-order count; either failure gives -1.
    if (sendRequest(socket, OL_EVENTBROKER_REQUEST_PENDING) != 0 ||
        readExactly(socket, &count, sizeof(count)) != IoResult::Done)
        return -1;
    return static_cast<int>(ntohl(count));
}

extern "C" int ol_eventbroker_request_server_shutdown(int socket)
{
    return sendRequest(socket, OL_EVENTBROKER_REQUEST_SHUTDOWN);
}

extern "C" int ol_eventbroker_disconnect(int socket)
{
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    // Always returns 0, whether or not shutdown and close succeeded.
    return 0;
}
