// The base server's periodic work ("PerformWork"): the boot-history files and
// the alerts of start-up, shutdown, boot failure, heartbeat and tests.
#include <ctime>
#include <sys/stat.h>

#include "BaseServerConstants.h"
#include "BaseServerFiles.h"
#include "BootHistory.h"
#include "BootHistoryFile.h"
#include "QDTBaseServerProvider.h"
#include "QDTSimulate.h"
#include "QDTUtil.h"
#include "QDT_BaseServerIndication.h"

namespace QDT {

namespace {

// A time counts as newer only when more than a second lies between them.
bool newer(time_t time, time_t than)
{
    return difftime(time, than) > 1.0;
}

// The alert telling why the system restarted, by the shutdown cause the computer system reports.
struct ShutdownCauseEvent {
    int cause;
    int event;
};
const ShutdownCauseEvent ShutdownCauseEvents[] = {
    {1, RestartAfterAutomaticRecoveryEvent},
    {2, RestartAfterThermalShutdownEvent},
    {3, RestartAfterFanFailureEvent},
    {4, RestartAfterVoltageRegulatorFailureEvent},
};

}  // namespace

uint32_t QDTBaseServerProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx)
{
    _ensureInstances();
    _logger.info("::_backgroundWorker");
    _recordFirstStart();
    if (!_indicationsEnabled.load())
        return 0;

    _logger.info("Creating BaseServerIndication object");
    QDT_BaseServerIndication sender(_logger, BaseServerNameSpace);
    _logger.info("Done creating BaseServerIndication object");
    const BootFailureData failure = _takeBootFailureData();
    const SendEvent send = [&](int event, time_t eventTime) {
        sender.sendIndication(event, "", failure.postErrorCodes, failure.postErrorMessages, ctx, eventTime);
    };

    if (!_bootHistoryChecked)
        _checkBootHistory(send);
    if (!_startupEventSent) {
        send(ProvidersStartedEvent, 0);
        _startupEventSent = true;
    }
    if (_heartbeatEnabled)
        send(HeartbeatEvent, 0);
    for (const ShutdownCauseEvent& row : ShutdownCauseEvents)
        if (failure.shutdownCause == row.cause)
            send(row.event, 0);
    if (failure.postErrorOccurred)
        send(PostErrorsEvent, 0);
    if (QDTUtil::TestIndicationsEnabled())
        send(InformationalTestEvent, 0);
    if (QDTSimulate::getIndArray(_logger))
        sender.sendSimulatedIndications(ctx);
    return 0;
}

void QDTBaseServerProvider::_recordFirstStart()
{
    struct stat status;
    if (stat(BaseServerFiles::path(BaseServerFiles::StartupLog).c_str(), &status) == 0)
        return;
    const time_t now = time(nullptr);
    _logger.info("first qdt start up! write current time to log file");
    _bootHistoryChecked = true;
    _writeLogTime(BaseServerFiles::StartupLog, now);
    _writeLogTime(BaseServerFiles::ShutdownLog, now);
}

// Each alert is sent once per boot: the file then holds the time it reported.
void QDTBaseServerProvider::_checkBootHistory(const SendEvent& send)
{
    const time_t startFile = _readLogTime(BaseServerFiles::StartupLog);
    const time_t shutFile = _readLogTime(BaseServerFiles::ShutdownLog);

    // 0 until the event-log reader has finished; once known, this is the last check.
    const time_t critical = _threads.lastCriticalShutdownTime();
    if (critical != 0) {
        _logger.info("Last critical shutdown time: %s", timeText(critical).c_str());
        if (newer(critical, _lastGracefulShutdownTime)) {
            if (newer(critical, shutFile)) {
                send(CriticalShutdownEvent, critical);
                _writeLogTime(BaseServerFiles::ShutdownLog, critical);
            } else {
                _logger.info("Already sent server critical shutdown event! ");
            }
        }
        _bootHistoryChecked = true;
    }
    // Against the file as read above: a graceful shutdown due with a critical
    // one is reported too, and the file ends holding the graceful time.
    if (newer(_lastGracefulShutdownTime, shutFile)) {
        send(GracefulShutdownEvent, _lastGracefulShutdownTime);
        _writeLogTime(BaseServerFiles::ShutdownLog, _lastGracefulShutdownTime);
    } else {
        _logger.info("Already sent server shutdown event! ");
    }
    if (newer(_lastBootTime, startFile)) {
        send(BootCompletedEvent, _lastBootTime);
        _writeLogTime(BaseServerFiles::StartupLog, _lastBootTime);
    } else {
        _logger.info("Already sent server start up event! ");
    }
}

QDTBaseServerProvider::BootFailureData QDTBaseServerProvider::_takeBootFailureData()
{
    std::lock_guard<std::mutex> lock(_instanceMutex);
    BootFailureData taken = _bootFailure;
    _bootFailure.shutdownCause = shutdownCauseEnum{};
    _bootFailure.postErrorOccurred = false;
    return taken;
}

time_t QDTBaseServerProvider::_readLogTime(const char* file)
{
    return readLogTime(BaseServerFiles::path(file), _logger);
}

void QDTBaseServerProvider::_writeLogTime(const char* file, time_t value)
{
    writeLogTime(BaseServerFiles::path(file), value, _logger);
}

}  // namespace QDT
