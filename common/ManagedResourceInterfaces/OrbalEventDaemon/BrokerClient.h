// One connected client of the broker: its queue of records not yet batched,
// the bytes on their way to it, and the requests it is part-way through
// sending. The socket is non-blocking, so a client that stops reading never
// holds the broker; one whose backlog passes kMaxBacklog is to be dropped.
#ifndef OL_EVENTBROKER_CLIENT_CONNECTION_H
#define OL_EVENTBROKER_CLIENT_CONNECTION_H

#include "WireRecord.h"

#include <deque>
#include <vector>

class Logger;

namespace olbroker {

enum class BrokerRequest { Pending, Shutdown, Other };
enum class ReadOutcome { Open, Closed, Failed };

class BrokerClient {
public:
    // Records queued plus chunks unsent; far more than the batches of a
    // client that keeps reading ever hold.
    static constexpr size_t kMaxBacklog = 1024;

    explicit BrokerClient(int socket) : _socket(socket) {}
    ~BrokerClient();  // shuts the socket down both ways and closes it
    BrokerClient(const BrokerClient&) = delete;
    BrokerClient& operator=(const BrokerClient&) = delete;

    int socket() const { return _socket; }

    void enqueue(const WireChunk& record) { _queue.push_back(record); }
    size_t queued() const { return _queue.size(); }
    bool overBacklog() const { return _queue.size() + _outgoing.size() > kMaxBacklog; }
    bool wantsWrite() const { return !_queue.empty() || !_outgoing.empty(); }

    // Sends chunk after whatever is already on its way. False when the socket failed.
    bool send(const WireChunk& chunk, Logger& logger);
    // Turns the queue into a batch with its closing record and sends what the
    // socket takes now. False when the socket failed.
    bool writeBatch(Logger& logger);

    // Reads what has arrived (a bounded amount) and appends the requests it completes.
    ReadOutcome readRequests(std::vector<BrokerRequest>& requests);

private:
    // Sends what the socket takes now of the chunks on their way; false when it failed.
    bool write_client_data(Logger& logger);
    void consume(const uint8_t* data, size_t size, std::vector<BrokerRequest>& requests);

    const int _socket;
    std::deque<WireChunk> _queue;
    std::deque<WireChunk> _outgoing;
    size_t _sentOfFront = 0;
    // A request in progress: its length word, then its body.
    std::vector<uint8_t> _request;
    uint32_t _bodyLength = 0;
    // Bytes of an oversized request still to be passed over.
    uint64_t _skip = 0;
};

}  // namespace olbroker

#endif
