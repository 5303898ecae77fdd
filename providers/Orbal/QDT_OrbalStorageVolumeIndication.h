// The logical drives' alerts, class "QDT_OrbalStorageVolumeIndication":
// back to OK (1), error (2) and degraded (3), each naming the disk alerts
// behind it.
#ifndef QDT_ORBAL_QDT_ORBALSTORAGEVOLUMEINDICATION_H
#define QDT_ORBAL_QDT_ORBALSTORAGEVOLUMEINDICATION_H

#include <cstdint>
#include <string>
#include <vector>

#include "OrbalAlertSender.h"

namespace QDT {

class QDT_OrbalStorageVolumeIndication : private OrbalAlertSender {
public:
    static constexpr const char* ClassName = "QDT_OrbalStorageVolumeIndication";

    // What an alert says of the logical drive. Empty texts and lists are left out.
    struct Values {
        std::string logicalLocation;
        // CIM operational-status codes; each is sent as its low 16 bits.
        std::vector<uint32_t> previousOperationalStatus;
        std::vector<uint32_t> operationalStatus;
        // IndicationIdentifiers of the disk alerts behind this one.
        std::vector<std::string> correlatedIndications;
        std::string failureDescription;
        std::string alertingManagedElement;
    };

    QDT_OrbalStorageVolumeIndication(Logger& logger, const std::string& nameSpace);

    // Appends the event's alert to alerts; nothing for an event without a row.
    void prepareIndication(int eventID, const Values& values, OrbalPreparedAlerts& alerts);
    // Prepares and delivers at once: only with no provider lock held.
    void sendIndication(int eventID, const Values& values, const CmpiCpp::CmpiContext& context);
};

}  // namespace QDT

#endif
