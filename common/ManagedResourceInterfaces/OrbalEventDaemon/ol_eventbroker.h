// The array-controller event broker: one per process. It finds every
// controller, listens on a local stream socket and, turn by turn, asks each
// controller for its pending events and sends every connected client its
// queue as a batch ended by a closing record (see ol_eventbroker_protocol.h).
#ifndef OL_EVENTBROKER_H
#define OL_EVENTBROKER_H

#include "ol_eventbroker_protocol.h"

class Logger;

// Runs the broker on the calling thread at "/tmp/ol_event_broker" until it is
// stopped (allowShutdown non-zero also lets a client's "shutdown" request stop
// it). 0 after a stop; the discovery's non-zero result; -1 when the socket
// cannot be set up or listened on. On return every descriptor the broker
// opened is closed and the socket file it bound is removed.
int ol_eventbroker_start(Logger& logger, int allowShutdown);
// The same at another socket path.
int ol_eventbroker_start_at(Logger& logger, int allowShutdown, const char* socketPath);

// Asks the running broker to stop; callable from any thread. 0.
int ol_eventbroker_stop();

// The longest wait between two controller polls, from the next turn on; a
// negative value counts as 0. Returns the value.
int ol_eventbroker_set_poll_period(int seconds);

// Drops every client whose descriptor has gone bad. Acts on the broker
// running on the calling thread; elsewhere it does nothing.
void check_bad_file_descriptors();

#endif
