// What the array-controller event broker and its clients say to each other
// over the local stream socket. Counts and lengths on the wire are 32-bit
// unsigned in network byte order.
//
//   handshake (broker, once):   length 5, "1.00" and its NUL
//   event record (broker):      8 LUN bytes, 1024-byte zero-padded node path,
//                               payload length, payload (a notify-on-event reply)
//   closing record (broker):    zero LUN, path "No more events", length 0; ends every batch
//   request (client):           length (at most 4096), body: "pending" or "shutdown" with its NUL
//   count reply (broker):       0 for an empty queue, else queued records + 1
#ifndef OL_EVENTBROKER_PROTOCOL_H
#define OL_EVENTBROKER_PROTOCOL_H

#define OL_EVENTBROKER_SOCKET_PATH "/tmp/ol_event_broker"
#define OL_EVENTBROKER_VERSION "1.00"
/* The client refuses a handshake text longer than this. */
#define OL_EVENTBROKER_MAX_VERSION_LENGTH 20

#define OL_EVENT_LUN_SIZE 8
#define OL_EVENT_PATH_SIZE 1024
#define OL_EVENT_HEADER_SIZE (OL_EVENT_LUN_SIZE + OL_EVENT_PATH_SIZE)
/* The largest payload the broker sends: one 512-byte notify-on-event reply. */
#define OL_EVENT_MAX_PAYLOAD 512

#define OL_EVENT_NO_MORE_EVENTS "No more events"
#define OL_EVENT_TIME_OUT "Time out"

#define OL_EVENTBROKER_MAX_REQUEST 4096
#define OL_EVENTBROKER_REQUEST_PENDING "pending"
#define OL_EVENTBROKER_REQUEST_SHUTDOWN "shutdown"

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when the process at the other end of a connected local socket runs as
 * root; the broker and its clients trust no one else. */
int ol_eventbroker_peer_is_root(int socket);

#ifdef __cplusplus
}
#endif

#endif
