// The broker's listening socket. It binds over a leftover socket file with no
// broker behind it, never over a live broker, and removes on destruction the
// file it bound (when that file is still there).
#ifndef OL_EVENTBROKER_LISTENING_SOCKET_H
#define OL_EVENTBROKER_LISTENING_SOCKET_H

#include <string>
#include <sys/types.h>

class Logger;

namespace olbroker {

class ListeningSocket {
public:
    explicit ListeningSocket(std::string path) : _path(std::move(path)) {}
    ~ListeningSocket();
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    // Creates and binds the socket; false when it gives up.
    bool setup_connection_socket(Logger& logger);
    // Listens with a backlog of 5; false (and the socket closed) on failure.
    bool listen_for_new_clients(Logger& logger);

    int descriptor() const { return _fd; }

private:
    bool bindOnce(Logger& logger, bool* retry);
    // True when a broker (a root process) answers at the path.
    bool try_connecting(Logger& logger) const;
    void close();

    const std::string _path;
    int _fd = -1;
    // The file this socket made, so only that one is removed.
    bool _bound = false;
    dev_t _device = 0;
    ino_t _inode = 0;
};

}  // namespace olbroker

#endif
