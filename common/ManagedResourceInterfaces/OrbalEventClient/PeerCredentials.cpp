/*
 * Reports 1 only when the kernel's SO_PEERCRED reply for the connected socket names user id 0.
 */
#include "ol_eventbroker_protocol.h"

#include <sys/socket.h>

extern "C" int ol_eventbroker_peer_is_root(int socket)
{
    ucred peer = {};
    socklen_t size = sizeof(peer);
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof(peer))
        return 0;
    return peer.uid == 0 ? 1 : 0;
}
