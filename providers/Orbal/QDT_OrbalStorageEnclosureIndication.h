// The storage enclosures' alerts, class "QDT_OrbalStorageEnclosureIndication":
// power redundancy (1 to 3), fans (4 to 6) and temperature (7 to 9). The
// temperature events name the enclosure's location in their description.
#ifndef QDT_ORBAL_QDT_ORBALSTORAGEENCLOSUREINDICATION_H
#define QDT_ORBAL_QDT_ORBALSTORAGEENCLOSUREINDICATION_H

#include <cstddef>
#include <string>

#include "OrbalAlertSender.h"

namespace QDT {

class QDT_OrbalStorageEnclosureIndication : private OrbalAlertSender {
public:
    static constexpr const char* ClassName = "QDT_OrbalStorageEnclosureIndication";
    // The longest description a temperature event is given.
    static constexpr size_t MaxDescriptionLength = 511;

    // What an alert says of the enclosure. An empty text is left out.
    struct Values {
        // Also the place named in a temperature event's description ("Unknown" when empty).
        std::string logicalLocation;
        std::string serialNumber;
        std::string model;
        std::string alertingManagedElement;  // the enclosure processor's object path as text
    };

    QDT_OrbalStorageEnclosureIndication(Logger& logger, const std::string& nameSpace);

    // Appends the event's alert to alerts; nothing for an event without a row.
    void prepareIndication(int eventID, const Values& values, OrbalPreparedAlerts& alerts);
    // Prepares and delivers at once: only with no provider lock held.
    void sendIndication(int eventID, const Values& values, const CmpiCpp::CmpiContext& context);

    // The row's description with its one "%s" replaced by place ("%%" gives
    // "%"), cut at MaxDescriptionLength characters.
    static std::string describeAt(const std::string& description, const std::string& place);
};

}  // namespace QDT

#endif
