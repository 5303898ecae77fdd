/*
 * Owns the broker's Unix stream socket: builds the address, binds, restricts the file to its owner
 * and listens. When bind finds the path taken, it probes the path, and only a file with no root
 * process answering behind it is unlinked and the bind tried again, up to five times. The bound
 * file's device and inode are recorded so the destructor unlinks that file only, and not one that
 * later replaced it.
 */
#include "ListeningSocket.h"

#include "Logger.h"
#include "ol_eventbroker_protocol.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace olbroker {
namespace {

constexpr const char* kPrefix = "ol_event_broker";
constexpr int kBacklog = 5;
// Replacing a leftover file and binding again; a path that keeps coming back is given up.
constexpr int kBindAttempts = 5;

bool makeAddress(const std::string& path, sockaddr_un* address)
{
    *address = {};
    address->sun_family = AF_UNIX;
    // The path must leave room for its terminating NUL, so a path of sizeof(sun_path) bytes or
    // more is refused.
    if (path.size() >= sizeof(address->sun_path))
        return false;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

ListeningSocket::~ListeningSocket()
{
    close();
    struct stat status;
    // lstat checks the entry itself, without following a link, and it is unlinked only if it is
    // still the same inode this socket bound.
    if (_bound && ::lstat(_path.c_str(), &status) == 0 && status.st_dev == _device && status.st_ino == _inode)
        ::unlink(_path.c_str());
}

void ListeningSocket::close()
{
    if (_fd >= 0)
        ::close(_fd);
    _fd = -1;
}

bool ListeningSocket::setup_connection_socket(Logger& logger)
{
    // Only an unlinked leftover file leads to another attempt; every other failure ends the loop
    // at once.
    for (int attempt = 0; attempt < kBindAttempts; ++attempt) {
        bool retry = false;
        if (bindOnce(logger, &retry))
            return true;
        if (!retry)
            return false;
    }
    return false;
}

bool ListeningSocket::bindOnce(Logger& logger, bool* retry)
{
    sockaddr_un address;
    if (!makeAddress(_path, &address)) {
        logger.warn("%s: socket path too long: '%s'", kPrefix, _path.c_str());
        return false;
    }
    _fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (_fd < 0) {
        logger.warn("%s: socket() failed: %s", kPrefix, std::strerror(errno));
        return false;
    }
    if (::bind(_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        // Only root clients are served; no one else need reach the socket.
        // Nobody can connect before listen, so there is no window here.
        struct stat status;
        // lstat runs after chmod so the recorded identity is that of the file as it now stands.
        if (::chmod(_path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::lstat(_path.c_str(), &status) != 0) {
            logger.warn("%s: cannot restrict '%s': %s", kPrefix, _path.c_str(), std::strerror(errno));
            close();
            return false;
        }
        _bound = true;
        _device = status.st_dev;
        _inode = status.st_ino;
        return true;
    }
    const int error = errno;
    close();
    // A permission failure is returned without logging.
    if (error == EPERM)
        return false;
    if (error != EADDRINUSE && error != EEXIST) {
        logger.info("%s bind: %s", kPrefix, std::strerror(error));
        return false;
    }
    // A live broker answered: errno is set so the caller can see the address was in use, and retry
    // stays false, so its file is kept.
    if (try_connecting(logger)) {
        errno = EADDRINUSE;
        return false;
    }
    *retry = ::unlink(_path.c_str()) == 0;
    return false;
}

bool ListeningSocket::try_connecting(Logger& logger) const
{
    logger.info("Trying connection...");
    sockaddr_un address;
    makeAddress(_path, &address);
    // The probe is blocking, so connect settles at once on a Unix socket: refused means no
    // listener is behind the file.
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        logger.warn("try_connecting: socket() failed: %s", std::strerror(errno));
        return true;  // cannot tell: leave the path alone
    }
    bool alive = false;
    if (::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        logger.info("Connection failed: %s", std::strerror(errno));
    } else if (ol_eventbroker_peer_is_root(probe) == 1) {
        alive = true;
    } else {
        // Another user's socket at the broker's path is no broker; it is replaced.
        logger.warn("%s: '%s' is held by a process that is not root; replacing it", kPrefix, _path.c_str());
    }
    ::close(probe);
    return alive;
}

bool ListeningSocket::listen_for_new_clients(Logger& logger)
{
    // On failure the descriptor is closed, leaving descriptor() at -1.
    if (::listen(_fd, kBacklog) == 0)
        return true;
    logger.warn("%s: listen failed: '%s'", kPrefix, std::strerror(errno));
    close();
    return false;
}

}  // namespace olbroker
