// The client of the array-controller event broker. The functions keep no
// state: different sockets may be used from different threads, one socket by
// one thread at a time.
#ifndef OL_EVENTBROKER_CLIENT_H
#define OL_EVENTBROKER_CLIENT_H

#include "ol_eventbroker_protocol.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One record as the client hands it out: a heap block of this header followed
 * by `length` payload bytes. The path is always terminated inside its field. */
typedef struct ol_event_record {
    uint8_t lun[OL_EVENT_LUN_SIZE];
    char path[OL_EVENT_PATH_SIZE];
    uint32_t length; /* host order, at most OL_EVENT_MAX_PAYLOAD */
} ol_event_record_t;

static inline const uint8_t* ol_eventbroker_event_payload(const ol_event_record_t* record)
{
    return (const uint8_t*)(record + 1);
}

/* Connects to the broker at "/tmp/ol_event_broker", trying once a second, at
 * most 31 times, and checks its version. The socket; -1 on failure (a broker
 * not running as root included); -2 when the broker speaks another version. */
int ol_eventbroker_register_for_events(void);
/* The same against the broker at socketPath, with at most `attempts` tries. */
int ol_eventbroker_register_for_events_at(const char* socketPath, int attempts);

/* The next record; with timeoutSeconds above 0 a "Time out" record when none
 * starts within that time. Null when the connection fails or the broker sends
 * a payload longer than OL_EVENT_MAX_PAYLOAD. Free it with ol_eventbroker_free_event. */
ol_event_record_t* ol_eventbroker_get_event(int socket, int timeoutSeconds);
void ol_eventbroker_free_event(ol_event_record_t* record);
/* 1 for the record that closes a batch, 1 for the time-out record; else 0. */
int ol_eventbroker_no_more_events(const ol_event_record_t* record);
int ol_eventbroker_timeout_event(const ol_event_record_t* record);

/* The broker's count reply (see the protocol header); -1 when a write or the read fails. */
int ol_eventbroker_events_pending(int socket);
/* 0 when the request was written, -1 otherwise. */
int ol_eventbroker_request_server_shutdown(int socket);
/* Shuts the socket down both ways and closes it; 0. */
int ol_eventbroker_disconnect(int socket);

#ifdef __cplusplus
}

static_assert(sizeof(ol_event_record_t) == OL_EVENT_HEADER_SIZE + 4, "the record header has no padding");
#endif

#endif
