// The alerts of the SCSI HBA plug-in, class "QDT_SCSIIndication": event 2
// when a controller's status became OK, 3 when it became Error, and the
// heartbeat 100. Each is filled from its row of the event table; a status
// alert names its controller by the text of its HBA system's path.
//
// A sender is made for one alert and dropped after it, by one thread that
// holds no lock: gathering the network addresses and delivering are
// up-calls that may come back into the plug-in. Failures are logged, never
// thrown.
#ifndef QDT_SCSIHBA_QDT_SCSIINDICATION_H
#define QDT_SCSIHBA_QDT_SCSIINDICATION_H

#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace QDT {

enum SCSIEvent {
    SCSIStatusOKEvent = 2,
    SCSIStatusErrorEvent = 3,
    SCSIHeartbeatEvent = 100,
};

class QDT_SCSIIndication {
public:
    // Builds the class's event table; logs under the given source with
    // ":QDT_SCSIIndication" appended. Alerts go into nameSpace.
    QDT_SCSIIndication(Logger& logger, const std::string& nameSpace);
    ~QDT_SCSIIndication();
    QDT_SCSIIndication(const QDT_SCSIIndication&) = delete;
    QDT_SCSIIndication& operator=(const QDT_SCSIIndication&) = delete;

    // alertingElement is the text of a path (sent with format 2), or empty
    // for an alert about no one element. An event without a row is logged
    // and not sent.
    void sendIndication(int eventID, const std::string& alertingElement, const CmpiCpp::CmpiContext& ctx);

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _events;
};

}  // namespace QDT

#endif
