/*
 * The broker's side of one client connection: records are queued, turned into batches that end
 * with a closing record, and pushed out without blocking, while request bytes are parsed as they
 * arrive across reads. send and writeBatch both append to _outgoing and drain it through
 * write_client_data, which remembers how much of the front chunk went so a later call resumes
 * mid-chunk. readRequests feeds each recv into consume, which keeps the part-built request in
 * _request, _bodyLength and _skip between calls.
 */
#include "BrokerClient.h"

#include "Logger.h"
#include "ol_eventbroker_protocol.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace olbroker {
namespace {

constexpr size_t kLengthSize = sizeof(uint32_t);
// What one turn reads from one client at most, so a chatty client cannot hold the loop.
constexpr size_t kReadPerTurn = 4 * (kLengthSize + OL_EVENTBROKER_MAX_REQUEST);

template <size_t N>
bool bodyIs(const std::vector<uint8_t>& request, const char (&text)[N])
{
    // The text with its NUL, exactly.
    return request.size() == kLengthSize + N && std::memcmp(request.data() + kLengthSize, text, N) == 0;
}

}  // namespace

BrokerClient::~BrokerClient()
{
    ::shutdown(_socket, SHUT_RDWR);
    ::close(_socket);
}

bool BrokerClient::send(const WireChunk& chunk, Logger& logger)
{
    _outgoing.push_back(chunk);
    return write_client_data(logger);
}

bool BrokerClient::writeBatch(Logger& logger)
{
    // With nothing queued no closing record is added, so the call only goes on sending bytes
    // already on their way.
    if (!_queue.empty()) {
        _outgoing.insert(_outgoing.end(), _queue.begin(), _queue.end());
        _outgoing.push_back(closingRecord());
        _queue.clear();
    }
    return write_client_data(logger);
}

bool BrokerClient::write_client_data(Logger& logger)
{
    while (!_outgoing.empty()) {
        const std::vector<uint8_t>& front = *_outgoing.front();
        // Sending starts at _sentOfFront, so a chunk the socket took only part of earlier resumes
        // at its next byte.
        const ssize_t sent = ::send(_socket, front.data() + _sentOfFront, front.size() - _sentOfFront,
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return true;  // the rest goes when the socket turns writable
            logger.info("write_client_data error %d, errno=%s\n", eventRecordPart(_sentOfFront), std::strerror(errno));
            return false;
        }
        _sentOfFront += static_cast<size_t>(sent);
        // Only a fully sent chunk leaves the deque: with 1036 of a 1548-byte record sent, it stays
        // at the front with _sentOfFront at 1036.
        if (_sentOfFront == front.size()) {
            _outgoing.pop_front();
            _sentOfFront = 0;
        }
    }
    return true;
}

ReadOutcome BrokerClient::readRequests(std::vector<BrokerRequest>& requests)
{
    uint8_t buffer[kLengthSize + OL_EVENTBROKER_MAX_REQUEST];
    // The turn stops once at least kReadPerTurn bytes are in, 4 × (4 + 4096) = 16400, leaving the
    // rest for the next turn.
    for (size_t total = 0; total < kReadPerTurn;) {
        const ssize_t got = ::recv(_socket, buffer, sizeof(buffer), MSG_DONTWAIT);
        // A recv of 0 means the client closed its side.
        if (got == 0)
            return ReadOutcome::Closed;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK ? ReadOutcome::Open : ReadOutcome::Failed;
        }
        consume(buffer, static_cast<size_t>(got), requests);
        total += static_cast<size_t>(got);
    }
    return ReadOutcome::Open;
}

void BrokerClient::consume(const uint8_t* data, size_t size, std::vector<BrokerRequest>& requests)
{
    while (size > 0) {
        if (_skip > 0) {
            // Skipping takes no more than this read holds; whatever is left of _skip carries over
            // to later calls.
            const size_t passed = static_cast<size_t>(std::min<uint64_t>(_skip, size));
            _skip -= passed;
            data += passed;
            size -= passed;
            continue;
        }
        // The length word is completed first, then the body: with 2 length bytes held, 2 more are
        // wanted; with length 8 and 6 body bytes held, 2 more.
        const size_t wanted = _request.size() < kLengthSize ? kLengthSize - _request.size()
                                                            : kLengthSize + _bodyLength - _request.size();
        const size_t taken = std::min(wanted, size);
        _request.insert(_request.end(), data, data + taken);
        data += taken;
        size -= taken;
        // The length is decoded once, when its fourth byte arrives; 5000, over the 4096 limit,
        // sets _skip to 5000 and starts afresh.
        if (_request.size() == kLengthSize) {
            uint32_t length;
            std::memcpy(&length, _request.data(), kLengthSize);
            _bodyLength = ntohl(length);
            if (_bodyLength > OL_EVENTBROKER_MAX_REQUEST) {
                // Ignored whole: its body is passed over so the next request is read from its start.
                _skip = _bodyLength;
                _request.clear();
                continue;
            }
        }
        // A length of 0 completes here at once, as Other.
        if (_request.size() >= kLengthSize && _request.size() == kLengthSize + _bodyLength) {
            // Only an exact match with the NUL counts: "pending" without it, or with bytes after
            // it, is Other.
            requests.push_back(bodyIs(_request, OL_EVENTBROKER_REQUEST_PENDING)    ? BrokerRequest::Pending
                               : bodyIs(_request, OL_EVENTBROKER_REQUEST_SHUTDOWN) ? BrokerRequest::Shutdown
                                                                                    : BrokerRequest::Other);
            _request.clear();
        }
    }
}

}  // namespace olbroker
