// The array controller's alerts, class "QDT_OrbalIndication": controller,
// battery and cache status changes (events 1, 2 and 6 to 11) and the
// heartbeat (100).
#ifndef QDT_ORBAL_QDT_ORBALINDICATION_H
#define QDT_ORBAL_QDT_ORBALINDICATION_H

#include <cstdint>
#include <string>

#include "OrbalAlertSender.h"

namespace QDT {

class QDT_OrbalIndication : private OrbalAlertSender {
public:
    static constexpr const char* ClassName = "QDT_OrbalIndication";
    static constexpr int HeartbeatEvent = 100;

    // What an alert says of the controller. An empty text is left out.
    struct Values {
        std::string firmwareVersion;
        std::string logicalLocation;
        std::string physicalLocation;
        std::string encodingPhysicalLocation;
        std::string manufacturer;
        std::string serialNumber;
        std::string partNumber;
        std::string model;
        // Not empty: the three variable arrays (with the cache's size and serial number).
        std::string failureDescription;
        uint32_t cacheSizeTotal = 0;
        std::string cacheSerialNumber;
        // The controller's object path as text; the heartbeat names no element.
        std::string alertingManagedElement;
    };

    QDT_OrbalIndication(Logger& logger, const std::string& nameSpace);

    // Appends the event's alert to alerts; nothing for an event without a row.
    void prepareIndication(int eventID, const Values& values, OrbalPreparedAlerts& alerts);
    // Prepares and delivers at once: only with no provider lock held.
    void sendIndication(int eventID, const Values& values, const CmpiCpp::CmpiContext& context);
};

}  // namespace QDT

#endif
