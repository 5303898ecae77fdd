/*
 * Runs two background threads, each on its own BMC connection: one searches the event log for the
 * last critical shutdown and stores its time atomically, the other runs the enclosure
 * partition-status command with up to EnclosureCommandTries tries. All stop coordination goes
 * through _stateMutex, which guards _stopping, the published enclosure connection and the
 * enclosure thread's done flag. stop() sets _stopping, interrupts any published connection, wakes
 * the reader's paced wait through _stopSignal and joins both threads. The enclosure thread
 * publishes its connection before its first try and hides it again before closing it, so stop()
 * only interrupts an open record.
 */
#include "BaseServerThreads.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <system_error>

#include "CriticalShutdownSearch.h"

namespace QDT {

namespace {

// The enclosure manager's partition-status command; its output is not used.
const char* const EnclosureCommand = "nplist";
const char* const EnclosureCommandArguments = "-1";
// Byte sizes of the stdout and stderr buffers that _update_os_status allocates afresh on each try
// and frees when the try returns.
constexpr uint32_t CommandOutputSize = 200000;
constexpr uint32_t CommandErrorSize = 15000;

// Closes a connection the calling thread opened, however it leaves.
struct OpenConnection {
    // Zeroed so that the destructor's BMC_close always sees a defined record, including when
    // BMC_open failed.
    BMC_t record{};
    ~OpenConnection() { BMC_close(&record); }
};

}  // namespace

BaseServerThreads::BaseServerThreads(const Logger& logger, std::chrono::milliseconds readPause)
    : _logger(logger), _readPause(readPause)
{
}

BaseServerThreads::~BaseServerThreads()
{
    // Destroying a joinable std::thread calls std::terminate, so both threads must be joined here
    // before the members go.
    stop();
}

void BaseServerThreads::startSELThread()
{
    _logger.info("create SEL Thread");
    try {
        // std::thread reports a failed creation by throwing std::system_error; the handler below
        // then leaves _selThread unjoinable, so stop() skips its join.
        _selThread = std::thread(&BaseServerThreads::_selReaderThread, this);
    } catch (const std::system_error& failure) {
        _logger.error("pthread create error return code: %d", failure.code().value());
        return;
    }
    _logger.info("SEL Thread Started");
}

void BaseServerThreads::startEnclosureThread()
{
    try {
        _enclosureThread = std::thread(&BaseServerThreads::_enclosureCommandThread, this);
    } catch (const std::system_error& failure) {
        _logger.error("pthread create error return code: %d", failure.code().value());
        return;
    }
    _logger.info("BWD Thread Started");
}

void BaseServerThreads::stop()
{
    bool enclosureRunning = false;
    {
        std::lock_guard<std::mutex> lock(_stateMutex);
        // A second stop(), such as the destructor's after an explicit call, returns here without
        // doing anything.
        if (_stopping)
            return;
        _stopping = true;
        // Read before the joins and under the lock; it decides only whether the "didn't exists"
        // line is logged.
        enclosureRunning = _enclosureThread.joinable() && !_enclosureThreadDone;
        // The connection stays open while it is shown here, so the call is safe
        // whether the command is pending, about to start or between tries.
        if (_enclosureConnection != nullptr)
            BMC_interrupt(_enclosureConnection);
    }
    // Wakes a reader blocked in _pauseBeforeRead at once instead of letting it wait out its read
    // pause.
    _stopSignal.notify_all();

    if (_selThread.joinable()) {
        _selThread.join();
        _logger.info("fpl/sel event read thread join complete");
    }
    if (!enclosureRunning)
        _logger.info("BWDthread didn't exists or already quit");
    if (_enclosureThread.joinable())
        _enclosureThread.join();
}

// ---- the event-log reader ----

void BaseServerThreads::_selReaderThread()
{
    OpenConnection connection;
    const int opened = BMC_open(&connection.record, 0, BMC_OPEN_LOGS_READER);
    if (opened != 0) {
        _logger.info("SEL reader: no BMC connection (%s)", BMC_strerror(opened));
        return;
    }
    std::optional<time_t> found;
    try {
        // The search calls _pauseBeforeRead before each paced read, so a stop ends the walk within
        // one wait.
        found = CriticalShutdownSearch(connection.record, [this] { return _pauseBeforeRead(); }).run();
    } catch (const std::exception& failure) {
        _logger.error("SEL reader stopped: %s", failure.what());
    }
    // An exception or an empty result leaves the stored time at its initial 0.
    if (found)
        _lastCriticalShutdownTime.store(*found);
}

bool BaseServerThreads::_pauseBeforeRead()
{
    std::unique_lock<std::mutex> lock(_stateMutex);
    // wait_for with a predicate returns true as soon as _stopping holds, and also returns at once
    // if it already held. The negation therefore gives true, meaning read on, only when the whole
    // pause passed with no stop. For example, a stop 30 ms into a 100 ms pause returns false at
    // the 30 ms mark.
    return !_stopSignal.wait_for(lock, _readPause, [this] { return _stopping; });
}

// ---- the enclosure command ----

void BaseServerThreads::_enclosureCommandThread()
{
    {
        // The inner scope closes the connection before _enclosureThreadDone is set under the lock
        // below.
        OpenConnection connection;
        const int opened = BMC_open(&connection.record, 0, BMC_OPEN_COMMAND);
        if (opened != 0) {
            _logger.info("BWD thread: no BMC connection (%s)", BMC_strerror(opened));
        } else if (_publishEnclosureConnection(&connection.record)) {
            // Any nonzero result, including 2 for missing memory, counts as a failed try. With two
            // failures followed by a success, the loop runs three tries and ends on the third.
            for (int tries = 0; tries < EnclosureCommandTries && !_stopRequested(); ++tries)
                if (_update_os_status(connection.record) == 0)
                    break;
            // Hidden while still open; the OpenConnection destructor closes it only when the scope
            // ends.
            _publishEnclosureConnection(nullptr);
        }
    }
    std::lock_guard<std::mutex> lock(_stateMutex);
    _enclosureThreadDone = true;
}

bool BaseServerThreads::_publishEnclosureConnection(BMC_t* connection)
{
    std::lock_guard<std::mutex> lock(_stateMutex);
    // Only publishing is refused after a stop; hiding with null is always allowed, so the pointer
    // is always cleared.
    if (connection != nullptr && _stopping)
        return false;
    _enclosureConnection = connection;
    return true;
}

bool BaseServerThreads::_stopRequested()
{
    std::lock_guard<std::mutex> lock(_stateMutex);
    return _stopping;
}

int BaseServerThreads::_update_os_status(BMC_t& connection)
{
    _logger.info("_update_os_status");
    BWD_CLI_request_t request{};
    // snprintf truncates to the field's size and always terminates it.
    snprintf(request.command, sizeof request.command, "%s", EnclosureCommand);
    snprintf(request.arguments, sizeof request.arguments, "%s", EnclosureCommandArguments);

    // nothrow new returns null instead of throwing, which turns an allocation failure into return
    // code 2.
    std::unique_ptr<char[]> output(new (std::nothrow) char[CommandOutputSize]);
    if (!output) {
        _logger.error("malloc for BWD command stdout failed.");
        return 2;
    }
    std::unique_ptr<char[]> errors(new (std::nothrow) char[CommandErrorSize]);
    if (!errors) {
        _logger.error("malloc for BWD command stderr failed.");
        return 2;
    }
    BWD_CLI_output_t standardOutput{CommandOutputSize, output.get()};
    BWD_CLI_output_t standardError{CommandErrorSize, errors.get()};
    uint8_t status = 0;
    const int result = BWD_CLI_Exec(&connection, &request, &status, &standardOutput, &standardError);
    if (result != 0) {
        _logger.error("BWD_CLI_Exec() return 0x%x\n, status = %u", static_cast<unsigned>(result), status);
        return 1;
    }
    _logger.info("BWD successfully run \"nplist -1\"");
    return 0;
}

}  // namespace QDT
