// The monitor's construction, its two threads' start and the broker thread,
// and the destructor that stops and joins them.
#include "OrbalEventMonitor.h"

#include "AutoMutex.h"
#include "PhyslocSessions.h"
#include "ol_eventbroker.h"
#include "ol_eventbroker_client.h"

#include <chrono>
#include <ctime>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

int64_t monotonicSeconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec);
}

// How often a stop is asked of the broker until its thread has left it: a
// stop asked before the broker began is not seen by it.
constexpr std::chrono::milliseconds kBrokerStopRepeat{20};

}  // namespace

OrbalEventMonitor::OrbalEventMonitor(Logger& logger, std::vector<OrbalController*>* controllers,
                                     QDT::DataStore* partNumberStore, OrbalEventMonitorSettings settings)
    : _controllers(controllers), _partNumberStore(partNumberStore), _settings(std::move(settings))
{
    if (!_settings.clock)
        _settings.clock = monotonicSeconds;
    _logger = logger;
    _logger.appendLogSource(":OrbalEventMonitor");
    _logger.info("cxtor()");
    _physloc = std::make_unique<QDT::PhyslocSessions>();
}

OrbalEventMonitor::~OrbalEventMonitor()
{
    _logger.info("dxtor");
    stopThreads();
    _logger.info("clearing  lists");
    {
        QDT::AutoMutex lock(&_listLock);
        _addresses.clear();
        _eventCounters.clear();
        _lastRescanTimes.clear();
    }
    _physloc.reset();
    _logger.info("dxtor done");
    pthread_mutex_destroy(&_listLock);
}

void OrbalEventMonitor::stopThreads()
{
    // One stop at a time; a later one finds nothing left to join. The flag
    // keeps a later first registration from starting the threads again.
    std::lock_guard<std::mutex> serial(_threadControl);
    _threadsStopped = true;
    if (_readerThread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(_stopLock);
            _event_reader_threadRunning = false;
            const int socket = _brokerSocket;
            if (socket >= 0) {
                // Only a broker of this monitor is asked to end: another one
                // serves whoever else started it.
                if (_brokerRunning && _connectedToThisProcess())
                    ol_eventbroker_request_server_shutdown(socket);
                // Wakes a blocked read; the reader closes the socket itself.
                ::shutdown(socket, SHUT_RDWR);
            }
        }
        _stopped.notify_all();
        _readerThread.join();
        _logger.info("event read thread join complete");
    }
    if (_brokerThread.joinable()) {
        std::unique_lock<std::mutex> lock(_stopLock);
        while (_brokerRunning) {
            ol_eventbroker_stop();
            _stopped.wait_for(lock, kBrokerStopRepeat, [this] { return !_brokerRunning; });
        }
        lock.unlock();
        _brokerThread.join();
    }
}

bool OrbalEventMonitor::_connectedToThisProcess() const
{
    ucred peer = {};
    socklen_t size = sizeof(peer);
    return ::getsockopt(_brokerSocket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid == ::getpid();
}

void OrbalEventMonitor::start_event_broker_thread()
{
    // Set before the thread exists, so a destructor that follows at once
    // still waits for the broker.
    _brokerRunning = true;
    try {
        _brokerThread = std::thread(&OrbalEventMonitor::event_broker_thread, this);
    } catch (const std::system_error& failure) {
        _brokerRunning = false;
        _logger.error("pthread create error return code: %d", failure.code().value());
        return;
    }
    _logger.info("thread started");
}

void OrbalEventMonitor::start_event_reading_thread()
{
    _event_reader_threadRunning = true;
    try {
        _readerThread = std::thread(&OrbalEventMonitor::event_reader_thread, this);
    } catch (const std::system_error& failure) {
        _event_reader_threadRunning = false;
        _logger.error("pthread create error return code: %d", failure.code().value());
        return;
    }
    _logger.info("thread started");
}

void OrbalEventMonitor::event_broker_thread()
{
    // A client's shutdown request may end it: the monitor sends one only to
    // the broker of its own process.
    const int result = ol_eventbroker_start_at(_logger, 1, _settings.brokerSocketPath.c_str());
    if (result != 0)
        _logger.warn("the event broker at %s ended with %d", _settings.brokerSocketPath.c_str(), result);
    {
        std::lock_guard<std::mutex> lock(_stopLock);
        _brokerRunning = false;
    }
    _stopped.notify_all();
}
