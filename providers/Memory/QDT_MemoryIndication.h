// The memory plug-in's alerts, class "QDT_MemoryIndication": event 1 for a
// degraded memory module, 2 for a degraded memory board, 3 when the memory
// redundancy becomes degraded, 4 when it is whole again, and the heartbeat
// 100. Each is filled from its row of the event table.
//
// A sender lives for one worker run, is used by one thread and holds no
// lock; its caller must hold none either, since gathering the network
// addresses and delivering are up-calls that can come back into the
// plug-in. Failures are logged, never thrown.
#ifndef QDT_MEMORY_QDT_MEMORYINDICATION_H
#define QDT_MEMORY_QDT_MEMORYINDICATION_H

#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace QDT {

class QDT_MemoryIndication {
public:
    static constexpr int ModuleDegradedEvent = 1;
    static constexpr int BoardDegradedEvent = 2;
    static constexpr int RedundancyDegradedEvent = 3;
    static constexpr int RedundancyRestoredEvent = 4;
    static constexpr int HeartbeatEvent = 100;

    // Builds the event table of the class; logs under the given source with
    // ":QDT_MemoryIndication" appended. Alerts go into nameSpace.
    QDT_MemoryIndication(Logger& logger, const std::string& nameSpace);
    ~QDT_MemoryIndication();
    QDT_MemoryIndication(const QDT_MemoryIndication&) = delete;
    QDT_MemoryIndication& operator=(const QDT_MemoryIndication&) = delete;

    // An element's event names the element's path as the alerting element and
    // ends its description with "(" elementText ")"; the heartbeat names no
    // element and ends its summary with the alert's sequence number. An event
    // without a row is logged ("No DB record for EventID: %d") and not sent.
    void sendIndication(int eventID, const std::string& alertingElement, const std::string& elementText,
                        const std::string& physicalLocation, const CmpiCpp::CmpiContext& ctx);

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _events;
};

}  // namespace QDT

#endif
