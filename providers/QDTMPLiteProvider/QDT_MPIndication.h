// The alerts of the management-processor plug-in, class "QDT_MPIndication":
// event 1 when a client changed which processors count in the collection's
// status, 2, 3 and 4 when that status moved to OK, Degraded or Error, and
// the heartbeat 100. Each is filled from its row of the event table.
//
// A sender is made for one alert and dropped after it, by one thread that
// holds no lock: gathering the network addresses and delivering are
// up-calls that may come back into the plug-in. Failures are logged, never
// thrown.
#ifndef QDT_MPLITE_QDT_MPINDICATION_H
#define QDT_MPLITE_QDT_MPINDICATION_H

#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace QDT {

enum MPEvent {
    MPPolicyChangedEvent = 1,
    MPStatusOKEvent = 2,
    MPStatusDegradedEvent = 3,
    MPStatusErrorEvent = 4,
    MPHeartbeatEvent = 100,
};

// One alert to send: its event, the text form of the alerting element's
// path (none for the heartbeat) and the detail its description ends with.
struct MPAlert {
    int eventID;
    std::string alertingElement;
    std::string detail;
};

class QDT_MPIndication {
public:
    // Builds the class's event table; logs under the given source with
    // ":QDT_MPIndication" appended. Alerts go into nameSpace.
    QDT_MPIndication(Logger& logger, const std::string& nameSpace);
    ~QDT_MPIndication();
    QDT_MPIndication(const QDT_MPIndication&) = delete;
    QDT_MPIndication& operator=(const QDT_MPIndication&) = delete;

    // The heartbeat's summary ends with the alert's sequence number; the
    // others' descriptions end with "(detail)" when there is a detail. An
    // event without a row is logged and not sent.
    void sendIndication(int eventID, const std::string& alertingElement, const std::string& detail,
                        const CmpiCpp::CmpiContext& ctx);
    void sendIndication(const MPAlert& alert, const CmpiCpp::CmpiContext& ctx)
    {
        sendIndication(alert.eventID, alert.alertingElement, alert.detail, ctx);
    }

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _events;
};

}  // namespace QDT

#endif
