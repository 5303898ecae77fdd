/*
 * Blocking helpers that move whole buffers over a stream socket, retrying calls a signal
 * interrupted and continuing partial transfers; readExactly can first wait, through poll, for data
 * to arrive within a timeout.
 */
#include "SocketIo.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace olbroker {
namespace {

// Waits for the socket to turn readable (or report an error or hang-up, which
// the read then sees); an interrupted wait resumes with the time left.
IoResult waitReadable(int socket, int timeoutSeconds)
{
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so a wait resumed after EINTR gets only the time left, not the
    // full timeout again.
    const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return IoResult::TimedOut;
        pollfd watch = {socket, POLLIN, 0};
        // poll takes its timeout as an int of milliseconds, hence the clamp.
        const int ready = ::poll(&watch, 1, left > INT_MAX ? INT_MAX : static_cast<int>(left));
        if (ready > 0)
            return IoResult::Done;
        if (ready == 0)
            return IoResult::TimedOut;
        if (errno != EINTR)
            return IoResult::Failed;
    }
}

}  // namespace

IoResult readExactly(int socket, void* buffer, size_t size, int timeoutSeconds)
{
    // The timeout covers only the first data becoming readable; the reads after it block until
    // every byte has come or the peer ends.
    if (timeoutSeconds > 0) {
        const IoResult ready = waitReadable(socket, timeoutSeconds);
        if (ready != IoResult::Done)
            return ready;
    }
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t got = ::read(socket, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        // A read of 0 is end of file with the buffer still short, and counts as Failed.
        if (got <= 0)
            return IoResult::Failed;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return IoResult::Done;
}

bool writeAll(int socket, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = ::send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

}  // namespace olbroker
