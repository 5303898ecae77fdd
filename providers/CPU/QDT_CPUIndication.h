// The processor plug-in's alerts, class "QDT_CPUIndication": event 1 for a
// processor in error (failed its power-on self test), 2 for one stopped
// (disabled by the firmware), 3 for a predicted failure, and the heartbeat
// 100. Each is filled from its row of the event table.
//
// A sender lives for one worker run, is used by one thread and holds no
// lock; its caller must hold none either, since gathering the network
// addresses and delivering are up-calls that can come back into the
// plug-in. Failures are logged, never thrown.
#ifndef QDT_CPU_QDT_CPUINDICATION_H
#define QDT_CPU_QDT_CPUINDICATION_H

#include <memory>
#include <optional>
#include <string>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"
#include "OperationalStatus.h"

namespace QDT {

class QDT_CPUIndication {
public:
    static constexpr int HeartbeatEvent = 100;
    // The status event of a processor in this status: 6 gives 1, 10 gives 2,
    // 5 gives 3; any other status has none.
    static std::optional<int> statusEvent(operationalStatus status);

    // Builds the event table of the class; logs under the given source with
    // ":QDT_CPUIndication" appended. Alerts go into nameSpace.
    QDT_CPUIndication(Logger& logger, const std::string& nameSpace);
    ~QDT_CPUIndication();
    QDT_CPUIndication(const QDT_CPUIndication&) = delete;
    QDT_CPUIndication& operator=(const QDT_CPUIndication&) = delete;

    // The heartbeat's summary ends with the alert's sequence number; a status
    // event names the processor's path as the alerting element, its location,
    // and ends its description with the processor number. An event without a
    // row is logged ("No DB record for EventID: %d") and not sent.
    void sendIndication(int eventID, int processorNumber, const std::string& alertingElement,
                        const std::string& physicalLocation, const CmpiCpp::CmpiContext& ctx);

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _events;
};

}  // namespace QDT

#endif
