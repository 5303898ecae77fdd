// The base server's alert sender: turns an event number of
// "QDT_BaseServerIndication" into a maker alert filled from the event's row
// and delivers it; it also sends the administrator's simulated alerts of any
// catalogued class, as the simulation file last read lists them.
//
// A sender lives for one worker poll, test-alert request or cleanup call, is
// used by one thread and holds no lock: the caller must hold none of its own
// either, since gathering the network addresses and delivering are up-calls
// that can come back into the plug-in. Failures are logged, never thrown.
#ifndef QDT_BASESERVER_QDT_BASESERVERINDICATION_H
#define QDT_BASESERVER_QDT_BASESERVERINDICATION_H

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace QDT {

// The events of "QDT_BaseServerIndication" this provider sends.
enum BaseServerEvent {
    ProvidersStartedEvent = 1,
    CriticalShutdownEvent = 2,
    GracefulShutdownEvent = 3,
    BootCompletedEvent = 4,
    ProvidersStoppedEvent = 20,
    HeartbeatEvent = 100,
    InformationalTestEvent = 101,
    WarningTestEvent = 102,
    CriticalTestEvent = 103,
    RestartAfterAutomaticRecoveryEvent = 200,
    RestartAfterThermalShutdownEvent = 201,
    PostErrorsEvent = 202,
    RestartAfterFanFailureEvent = 203,
    RestartAfterVoltageRegulatorFailureEvent = 204,
};

class QDT_BaseServerIndication {
public:
    // Builds the event table of the class; logs under the given source with
    // ":QDT_BaseServerIndication" appended. Alerts go into nameSpace.
    QDT_BaseServerIndication(Logger& logger, const std::string& nameSpace);
    ~QDT_BaseServerIndication();
    QDT_BaseServerIndication(const QDT_BaseServerIndication&) = delete;
    QDT_BaseServerIndication& operator=(const QDT_BaseServerIndication&) = delete;

    // Sends one alert of the event. Event 202 carries the POST error codes
    // with their texts (a code without a text gets the empty one); events 2,
    // 3 and 4 carry eventTime (seconds since the epoch) as EventTime, the
    // others ignore it. An event without a row is logged and not sent.
    void sendIndication(int eventID, const std::string& alertingElement,
                        const std::vector<unsigned char>& postErrorCodes,
                        const std::vector<std::string>& postErrorMessages, const CmpiCpp::CmpiContext& ctx,
                        time_t eventTime = 0);

    // Sends the simulated alerts of the lines QDTSimulate::getIndArray has
    // just read, line by line, each as many times as its count (at most
    // QDTSimulate::MaxCount); stops at the first line whose class or event
    // is not catalogued. The network addresses are asked for once per run.
    void sendSimulatedIndications(const CmpiCpp::CmpiContext& ctx);

private:
    // A refusal by the object manager is logged; the caller goes on.
    void _deliver(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiInstance& instance);

    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _events;
};

}  // namespace QDT

#endif
