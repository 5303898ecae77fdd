// The alerts of the Fibre Channel HBA plug-in, class "QDT_FCHBAIndication":
// events 1 to 8 for a port's new state and the heartbeat 100, each filled
// from its row of the event table.
//
// A sender is made for one alert and dropped after it, by one thread that
// holds no lock: gathering the network addresses and delivering are
// up-calls that may come back into the plug-in. Failures are logged, never
// thrown.
#ifndef QDT_FCHBA_QDT_FCHBAINDICATION_H
#define QDT_FCHBA_QDT_FCHBAINDICATION_H

#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace QDT {

constexpr int FCHBAHeartbeatEvent = 100;

class QDT_FCHBAIndication {
public:
    // Builds the class's event table; logs under the given source with
    // ":QDT_FCHBAIndication" appended. Alerts go into nameSpace.
    QDT_FCHBAIndication(Logger& logger, const std::string& nameSpace);
    ~QDT_FCHBAIndication();
    QDT_FCHBAIndication(const QDT_FCHBAIndication&) = delete;
    QDT_FCHBAIndication& operator=(const QDT_FCHBAIndication&) = delete;

    // Empty texts are left out. alertingElement is the text of a path (format
    // 2), never sent with the heartbeat. A non-empty failure description adds
    // the three variable arrays. An event without a row is logged, not sent.
    void sendIndication(int eventID, const std::string& firmwareVersion, const std::string& logicalLocation,
                        const std::string& physicalLocation, const std::string& encodingPhysicalLocation,
                        const std::string& manufacturer, const std::string& serialNumber,
                        const std::string& partNumber, const std::string& model,
                        const std::string& failureDescription, unsigned int cacheSizeTotal,
                        const std::string& cacheSerialNumber, const std::string& alertingElement,
                        const std::string& userComment, const CmpiCpp::CmpiContext& ctx);

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _events;
};

}  // namespace QDT

#endif
