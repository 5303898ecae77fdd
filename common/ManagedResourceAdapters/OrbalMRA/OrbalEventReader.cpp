// The reader thread: a client of the broker that counts each controller's
// significant events and, at every end of a batch and every time-out, brings
// the controllers that are due up to date.
#include "OrbalEventMonitor.h"

#include "AutoMutex.h"
#include "OrbalController.h"
#include "ol_eventbroker_client.h"

#include <chrono>
#include <exception>
#include <new>
#include <string>

namespace {

// The events' extra text for a logical drive's change of state.
std::string stateChangeText(const OrbalEvent& event)
{
    // Only class 5, subclass 0, detail 0 carries the logical drive's states; every other event
    // gets empty text in the log line.
    if (event.eventClass != 5 || event.subclass != 0 || event.detail != 0)
        return "";
    // snprintf truncates at 128 bytes, so a long line is cut, never overrun.
    char text[128];
    snprintf(text, sizeof(text), "logical drive %d: prev state:%d, new state:%d, spare state:%d\n",
             event.logicalDrive, event.previousState, event.newState, event.spareState);
    return text;
}

}  // namespace

void OrbalEventMonitor::event_reader_thread()
{
    _logger.info("event_reader_thread started");
    try {
        // The first registration waits for the broker thread to open its
        // socket; after a loss, each turn tries once.
        int attempts = _settings.registrationAttempts;
        // Keeps one error per loss of the broker instead of one per turn; a new registration
        // clears it.
        bool lossReported = false;
        for (;;) {
            _logger.info("event_reading_thread running");
            if (!_event_reader_threadRunning)
                break;
            if (_brokerSocket < 0) {
                if (_register(attempts)) {
                    if (lossReported)
                        _logger.info("registered with the event broker again");
                    lossReported = false;
                } else {
                    // A registration that failed because of a stop ends the thread without an
                    // error.
                    if (!_event_reader_threadRunning)
                        break;
                    if (!lossReported)
                        _logger.error("ol_eventbroker_register_for_events failed.");
                    lossReported = true;
                }
                // After the first try, each turn tries once: with the defaults, 30 tries a second
                // apart at first, then one try per 30-second pause.
                attempts = 1;
            }
            ol_event_record_t* record = nullptr;
            if (_brokerSocket >= 0) {
                // stopThreads shuts the socket down, which wakes this read with a null record and
                // a cleared flag.
                record = ol_eventbroker_get_event(_brokerSocket, _settings.readerWaitSeconds);
                if (record == nullptr) {
                    if (!_event_reader_threadRunning)
                        break;
                    if (!lossReported)
                        _logger.error("Unexpected NULL event at %s:%d\n", __FILE__, __LINE__);
                    lossReported = true;
                    // Dropping the connection makes the next turn register again.
                    _disconnect();
                }
            }
            // Without a broker every turn is a time-out of the reader's own.
            if (record == nullptr && !_pauseUnlessStopped(_settings.readerWaitSeconds))
                break;
            // A missing record ends the turn too, so time-based updates go on while the broker is
            // unreachable.
            const bool turnEnds =
                record == nullptr || ol_eventbroker_no_more_events(record) || ol_eventbroker_timeout_event(record);
            if (!turnEnds)
                _takeEvent(*record);
            ol_eventbroker_free_event(record);
            if (turnEnds)
                _updateDueControllers();
        }
    } catch (const std::exception& failure) {
        // Out of memory outside an update: the controllers keep their last data.
        _logger.error("event reader ends: %s", failure.what());
        // Cleared so that _register and _pauseUnlessStopped treat the reader as stopped.
        _event_reader_threadRunning = false;
    }
    // Every exit passes here, since only the reader closes its socket.
    _disconnect();
    _logger.info("leaving reader thread, _event_reader_threadRunning is false");
}

bool OrbalEventMonitor::_register(int attempts)
{
    for (int attempt = 1;; ++attempt) {
        const int socket = ol_eventbroker_register_for_events_at(_settings.brokerSocketPath.c_str(), 1);
        if (socket >= 0) {
            std::lock_guard<std::mutex> lock(_stopLock);
            // Checked under _stopLock, the lock stopThreads holds while it clears the flag and
            // reads the socket: either the stop sees this socket and shuts it down, or this sees
            // the stop and disconnects.
            if (!_event_reader_threadRunning) {
                ol_eventbroker_disconnect(socket);
                return false;
            }
            _brokerSocket = socket;
            return true;
        }
        // A return of -2 ends the tries at once; retrying would not change the answer.
        if (socket == -2) {
            _logger.error("the event broker at %s speaks another version", _settings.brokerSocketPath.c_str());
            return false;
        }
        if (attempt >= attempts || !_pauseUnlessStopped(1))
            return false;
    }
}

void OrbalEventMonitor::_disconnect()
{
    int socket;
    {
        std::lock_guard<std::mutex> lock(_stopLock);
        // Taking the number under _stopLock means stopThreads never shuts down a number already
        // closed and perhaps reused.
        socket = _brokerSocket.exchange(-1);
    }
    if (socket >= 0)
        ol_eventbroker_disconnect(socket);
}

bool OrbalEventMonitor::_pauseUnlessStopped(int seconds)
{
    std::unique_lock<std::mutex> lock(_stopLock);
    // The predicate is true on a stop, so a stop returns false and a full wait with the flag still
    // set returns true.
    return !_stopped.wait_for(lock, std::chrono::seconds(seconds), [this] { return !_event_reader_threadRunning; });
}

void OrbalEventMonitor::_takeEvent(const ol_event_record_t& record)
{
    const uint8_t* lun = record.lun;
    _logger.info("Event received from: %s/%02x%02x%02x%02x%02x%02x%02x%02x\n", record.path, lun[0], lun[1], lun[2],
                 lun[3], lun[4], lun[5], lun[6], lun[7]);
    OrbalEvent event;
    // A payload too short to decode is logged and dropped, not counted.
    if (!orbalDecodeEvent(ol_eventbroker_event_payload(&record), record.length, &event)) {
        _logger.warn("malformed event from %s: %u payload bytes, %zu needed", record.path,
                     static_cast<unsigned>(record.length), OrbalEvent::MinimumLength);
        return;
    }
    _logger.info("Event:  %d/%d/%d:'%s %s'\n", event.eventClass, event.subclass, event.detail, event.message.c_str(),
                 stateChangeText(event).c_str());
    if (!orbalEventIsSignificant(event))
        return;
    // An address built from an unregistered path is ignored by count_significant_event.
    OrbalControllerAddress address;
    address.set_device_node(record.path);
    address.set_lunaddress(reinterpret_cast<const char*>(record.lun));
    count_significant_event(address);
}

void OrbalEventMonitor::_updateDueControllers()
{
    // A copy taken under listLock, so the updates run without it; updateAll asks the monitor back,
    // and those calls take listLock themselves.
    std::vector<OrbalController*> controllers;
    try {
        controllers = copyControllers();
    } catch (const std::bad_alloc&) {
        _logger.error("no memory to walk the controllers; they wait for the next turn");
        return;
    }
    // No lock of the monitor is held here: each update asks the monitor itself.
    for (OrbalController* controller : controllers) {
        // Checked between controllers, so a stop waits for at most the update in progress.
        if (!_event_reader_threadRunning)
            return;
        const OrbalControllerData data = controller->getOLData();
        const OrbalControllerAddress address = data.get_controller_address();
        // For example, a word with high half 2 and low half 1 gives 2 and forces an update; with
        // none pending, a last rescan at 1000 and a clock at 1031 give 31 > 30 seconds, so the
        // controller is due.
        if (controller_needs_rescan(address) != 0 || time_for_rescan(address, _settings.rescanIntervalSeconds))
            controller->updateAll(this, data, _partNumberStore);
    }
}
