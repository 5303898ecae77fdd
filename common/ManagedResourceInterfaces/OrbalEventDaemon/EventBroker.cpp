/*
 * Runs the event broker: it opens the controllers, binds and listens on the socket, then loops on
 * poll until a stop is requested. Each turn builds a fresh watch list from the client slots,
 * sweeps the controllers, copies any new records into every client's queue, accepts a connection,
 * answers client requests and then writes queued batches. The slot array and _nclients are kept in
 * step by accept_client and remove_client. The stop flag lives in the shared BrokerControl, so
 * stopped() is checked again after every step that can block or answer a shutdown.
 */
#include "EventBroker.h"

#include "ol_eventbroker_protocol.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace olbroker {
namespace {

constexpr const char* kPrefix = "ol_event_broker";
// How long the loop pauses when the listening descriptor has gone bad; a wakeup ends the pause
// early.
constexpr int kBadListenerPauseSeconds = 60;
// Positions in the watch list; the client slots follow.
constexpr size_t kWakeEntry = 0;
constexpr size_t kListenerEntry = 1;
// With kMaxClients of 5 the watch list has 7 entries, and client slot n sits at entry n + 2.
constexpr size_t kFirstClientEntry = 2;

}  // namespace

EventBroker::EventBroker(const Logger& logger, bool allowShutdown, const std::string& socketPath)
    : _logger(logger), _allowShutdown(allowShutdown), _control(BrokerControl::instance()), _listener(socketPath)
{
    _logger.appendLogSource("::eventbroker");
}

EventBroker::~EventBroker()
{
    // Each remaining client is released through remove_client, so _nclients returns to zero.
    for (size_t slot = 0; slot < kMaxClients; ++slot)
        if (_clients[slot])
            remove_client(slot);
}

int EventBroker::run()
{
    _logger.info("ol_eventbroker_start");
    // The control object is shared by every run, so a stop left over from an earlier run is
    // cleared before this one starts.
    _control.clearStop();
    // A nonzero result from opening the controllers is passed back unchanged as run's result.
    const int found = _controllers.open(_logger);
    if (found != 0)
        return found;
    if (!_listener.setup_connection_socket(_logger)) {
        _logger.warn("setup_connection_socket()");
        return -1;
    }
    if (!_listener.listen_for_new_clients(_logger)) {
        _logger.warn("listen_for_new_clients()");
        return -1;
    }
    poll_for_events_and_clients();
    return 0;
}

std::vector<pollfd> EventBroker::watchList() const
{
    // Unused entries keep fd -1, which poll skips, so the entry positions stay fixed whether or
    // not a slot is filled.
    std::vector<pollfd> watch(kFirstClientEntry + kMaxClients, pollfd{-1, 0, 0});
    watch[kWakeEntry] = {_control.wakeDescriptor(), POLLIN, 0};
    // With every slot taken a new connection waits in the backlog; watching
    // the listener then would only spin the loop.
    if (_nclients < static_cast<int>(kMaxClients))
        watch[kListenerEntry] = {_listener.descriptor(), POLLIN, 0};
    for (size_t slot = 0; slot < kMaxClients; ++slot)
        if (const auto& client = _clients[slot])
            watch[kFirstClientEntry + slot] = {
                client->socket(), static_cast<short>(POLLIN | POLLPRI | (client->wantsWrite() ? POLLOUT : 0)), 0};
    return watch;
}

void EventBroker::poll_for_events_and_clients()
{
    for (;;) {
        _logger.info("Top of loop, setting up for select.");
        if (stopped())
            return;
        std::vector<pollfd> watch = watchList();
        _logger.info("nclients = %d, selecting", _nclients);
        // While a controller still has events left over, the timeout is 0, so the next sweep comes
        // at once instead of after the poll period.
        const int ready = ::poll(watch.data(), watch.size(), _eventsLeft ? 0 : _control.pollPeriodMilliseconds());
        // errno is saved before stopped() and the logger can overwrite it.
        const int error = errno;
        if (stopped())
            return;
        _logger.info("select returns %d\n", ready);
        if (ready < 0) {
            if (error != EINTR)
                _logger.info("%s: select: '%s'", kPrefix, std::strerror(error));
            continue;
        }
        if (watch[kWakeEntry].revents != 0)
            _control.drainWakeups();
        // The controllers are swept on every turn, timeouts included, and that sweep can remove
        // clients that are over their backlog.
        poll_controllers_for_events();
        if (stopped())
            return;
        // On a timeout no entry has events, so the descriptor checks and client service are
        // skipped.
        if (ready == 0)
            continue;
        for (const pollfd& entry : watch)
            if (entry.revents & POLLNVAL) {
                check_bad_file_descriptors();
                break;
            }
        // When every slot is taken the listener entry is -1 and reports nothing, so a connection
        // is accepted only when a slot is free.
        if (watch[kListenerEntry].revents & POLLIN) {
            _logger.info("Accepting new connection.");
            accept_client();
        }
        // Requests are read before batches are written, so a client dropped while reading is
        // skipped by the null check in writeBatches.
        const std::array<bool, kMaxClients> writable = serveRequests(watch);
        if (stopped())
            return;
        writeBatches(writable);
    }
}

std::array<bool, EventBroker::kMaxClients> EventBroker::serveRequests(const std::vector<pollfd>& watch)
{
    std::array<bool, kMaxClients> writable = {};
    for (size_t slot = 0; slot < kMaxClients && !stopped(); ++slot) {
        const pollfd& entry = watch[kFirstClientEntry + slot];
        if (!_clients[slot] || entry.revents == 0 || entry.fd != _clients[slot]->socket())
            continue;  // a slot filled during this turn was not watched
        // Writability comes from this poll, taken before any request is read in this turn.
        writable[slot] = entry.revents & POLLOUT;
        if (writable[slot])
            _logger.info("Client %d ready for data.", static_cast<int>(slot));
        if (entry.revents & (POLLPRI | POLLERR))
            _logger.info("exception on socket %d, client %d", entry.fd, static_cast<int>(slot));
        if (entry.revents & (POLLIN | POLLHUP | POLLERR)) {
            _logger.info("Data from %d, client %d", entry.fd, static_cast<int>(slot));
            // Hangup and error are routed to a read as well, so the read sees the end of file and
            // the slot is removed there.
            read_from_client(slot);
        }
    }
    return writable;
}

void EventBroker::writeBatches(const std::array<bool, kMaxClients>& writable)
{
    for (size_t slot = 0; slot < kMaxClients; ++slot) {
        if (!writable[slot] || !_clients[slot] || !_clients[slot]->wantsWrite())
            continue;
        _logger.info("Writing data to clients.");
        if (!_clients[slot]->writeBatch(_logger))
            remove_client(slot);
    }
}

void EventBroker::poll_controllers_for_events()
{
    _logger.info("polling orbals.");
    std::vector<WireChunk> batch;
    // _eventsLeft set here decides the next poll timeout.
    _eventsLeft = _controllers.sweep(_logger, batch);
    if (batch.empty())
        return;
    for (size_t slot = 0; slot < kMaxClients; ++slot) {
        BrokerClient* client = _clients[slot].get();
        if (client == nullptr)
            continue;
        for (const WireChunk& record : batch)
            client->enqueue(record);
        // The backlog is checked after the whole batch is queued, so a slow client is dropped at
        // most once per sweep.
        if (client->overBacklog()) {
            _logger.warn("%s: client %d is not reading its events, dropping it", kPrefix, static_cast<int>(slot));
            remove_client(slot);
        }
    }
}

void EventBroker::accept_client()
{
    const int fd = ::accept4(_listener.descriptor(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    _logger.info("Accept returns %d", fd);
    if (fd < 0) {
        _logger.warn("%s: accept: '%s'", kPrefix, std::strerror(errno));
        return;
    }
    // The new client is created before the peer check and the handshake, so on either failure it
    // is released without ever taking a slot.
    auto client = std::make_unique<BrokerClient>(fd);
    if (ol_eventbroker_peer_is_root(fd) != 1) {
        _logger.warn("%s: refused a client not running as root", kPrefix);
        return;
    }
    // The handshake goes out before the client takes a slot, so a client in a slot has always been
    // sent it.
    if (!client->send(makeHandshake(), _logger))
        return;
    // The listener is only watched while a slot is free, so this loop finds an empty slot.
    for (auto& slot : _clients)
        if (!slot) {
            slot = std::move(client);
            ++_nclients;
            return;
        }
}

void EventBroker::read_from_client(size_t slot)
{
    std::vector<BrokerRequest> requests;
    const ReadOutcome outcome = _clients[slot]->readRequests(requests);
    // Requests that arrived before an end of file still count: a client may
    // ask for shutdown and hang up at once.
    for (BrokerRequest request : requests) {
        answer(slot, request);
        // answer can remove the client, for example when a reply fails to send, so the slot is
        // checked before the next request.
        if (!_clients[slot])
            return;
    }
    if (outcome != ReadOutcome::Open)
        remove_client(slot);
}

void EventBroker::answer(size_t slot, BrokerRequest request)
{
    BrokerClient& client = *_clients[slot];
    switch (request) {
    case BrokerRequest::Pending: {
        const size_t queued = client.queued();
        // The reply is one more than the queue length unless the queue is empty: 1 queued record
        // gives 2, 0 gives 0.
        if (!client.send(makeCountReply(queued == 0 ? 0 : static_cast<uint32_t>(queued + 1)), _logger) ||
            client.overBacklog())
            remove_client(slot);
        break;
    }
    case BrokerRequest::Shutdown:
        // A shutdown only sets the stop flag; the loop notices it through stopped() and returns.
        if (_allowShutdown)
            _control.requestStop();
        break;
    case BrokerRequest::Other: break;
    }
}

void EventBroker::remove_client(size_t slot)
{
    _logger.info("Removing client %d", static_cast<int>(slot));
    _clients[slot].reset();
    // Callers check that the slot is filled first, so the count matches the filled slots.
    --_nclients;
}

void EventBroker::check_bad_file_descriptors()
{
    struct stat status;
    for (size_t slot = 0; slot < kMaxClients; ++slot)
        if (_clients[slot] && ::fstat(_clients[slot]->socket(), &status) != 0 && errno == EBADF) {
            _logger.info("client %d has bad file descriptor, dropping.\n", static_cast<int>(slot));
            remove_client(slot);
        }
    if (::fstat(_listener.descriptor(), &status) != 0 && errno == EBADF) {
        _logger.info("%s:%d connection socket is a bad file descriptor!\n", __FILE__, __LINE__);
        // The listener is kept; pausing keeps a bad listener from spinning the loop.
        sleepUnlessStopped(kBadListenerPauseSeconds);
    }
}

void EventBroker::sleepUnlessStopped(int seconds)
{
    pollfd wake = {_control.wakeDescriptor(), POLLIN, 0};
    // Waiting on the wake descriptor lets a stop end the pause early; the wakeup is not drained
    // here, so the main loop still sees it.
    if (!stopped())
        ::poll(&wake, 1, seconds * 1000);
}

}  // namespace olbroker
