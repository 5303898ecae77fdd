// Whole reads and writes on a stream socket: partial transfers are continued
// and interrupted calls retried.
#ifndef OL_EVENTBROKER_SOCKET_IO_H
#define OL_EVENTBROKER_SOCKET_IO_H

#include <cstddef>

namespace olbroker {

enum class IoResult { Done, Failed, TimedOut };

// Exactly size bytes; end of file is a failure. With timeoutSeconds above 0
// the socket must turn readable within that time first.
IoResult readExactly(int socket, void* buffer, size_t size, int timeoutSeconds = 0);

// All size bytes, without raising SIGPIPE when the peer has gone.
bool writeAll(int socket, const void* data, size_t size);

}  // namespace olbroker

#endif
