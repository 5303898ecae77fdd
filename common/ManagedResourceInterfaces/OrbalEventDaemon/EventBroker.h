// One run of the broker: set-up, the loop that polls the controllers and
// serves the clients, and on destruction the release of everything it opened.
#ifndef OL_EVENTBROKER_EVENT_BROKER_H
#define OL_EVENTBROKER_EVENT_BROKER_H

#include "BrokerClient.h"
#include "BrokerControl.h"
#include "ControllerTable.h"
#include "ListeningSocket.h"
#include "Logger.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct pollfd;

namespace olbroker {

class EventBroker {
public:
    static constexpr size_t kMaxClients = 5;

    EventBroker(const Logger& logger, bool allowShutdown, const std::string& socketPath);
    ~EventBroker();
    EventBroker(const EventBroker&) = delete;
    EventBroker& operator=(const EventBroker&) = delete;

    // Sets up and runs the loop until a stop; the result of ol_eventbroker_start.
    int run();
    void check_bad_file_descriptors();

private:
    bool stopped() const { return _control.stopRequested(); }
    void poll_for_events_and_clients();
    std::vector<pollfd> watchList() const;
    void poll_controllers_for_events();
    // Reads the requests of every client with something to say; which clients can take data.
    std::array<bool, kMaxClients> serveRequests(const std::vector<pollfd>& watch);
    void writeBatches(const std::array<bool, kMaxClients>& writable);
    void accept_client();
    void read_from_client(size_t slot);
    void answer(size_t slot, BrokerRequest request);
    void remove_client(size_t slot);
    void sleepUnlessStopped(int seconds);

    Logger _logger;
    const bool _allowShutdown;
    BrokerControl& _control;
    ControllerTable _controllers;
    ListeningSocket _listener;
    std::array<std::unique_ptr<BrokerClient>, kMaxClients> _clients;
    int _nclients = 0;
    // A controller had more events than one sweep takes: poll again at once.
    bool _eventsLeft = false;
};

}  // namespace olbroker

#endif
