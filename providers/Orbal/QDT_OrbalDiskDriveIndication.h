// The physical drives' alerts, class "QDT_OrbalDiskDriveIndication": back to
// OK (1), error (2), rebuilding (3), predictive failure (4) and degraded (5).
// The drive's part number comes from the store "DiskEnModelMatrix" (drive
// model to part number), which nothing in this system writes; the sender
// works without it, and a store that cannot be opened is logged once.
#ifndef QDT_ORBAL_QDT_ORBALDISKDRIVEINDICATION_H
#define QDT_ORBAL_QDT_ORBALDISKDRIVEINDICATION_H

#include <cstdint>
#include <memory>
#include <string>

#include "DataStore.h"
#include "OrbalAlertSender.h"

namespace QDT {

class QDT_OrbalDiskDriveIndication : private OrbalAlertSender {
public:
    static constexpr const char* ClassName = "QDT_OrbalDiskDriveIndication";
    static constexpr const char* ModelMatrixName = "DiskEnModelMatrix";

    // What an alert says of the drive. An empty text is left out.
    struct Values {
        std::string firmwareRevision;
        std::string logicalLocation;
        std::string physicalLocation;
        std::string controllerLogicalLocation;
        // Left out too when it contains "NoSerialNum".
        std::string serialNumber;
        // Also the key of the part number.
        std::string model;
        uint16_t driveInterface = 0;
        std::string lastFailureDescription;
        std::string userComment;
        // Not empty: the three variable arrays.
        std::string failureDescription;
        std::string alertingManagedElement;
        // The model of the drive's enclosure; not empty: HWProductID.
        std::string enclosureProductID;
    };

    QDT_OrbalDiskDriveIndication(Logger& logger, const std::string& nameSpace);
    ~QDT_OrbalDiskDriveIndication();

    // Appends the event's alert to alerts and gives its sequence number (the
    // number in its IndicationIdentifier), or 0 for an event without a row.
    uint64_t prepareIndication(int eventID, const Values& values, OrbalPreparedAlerts& alerts);
    // Prepares and delivers at once: only with no provider lock held. The
    // number is that of the alert even when the delivery was refused.
    uint64_t sendIndication(int eventID, const Values& values, const CmpiCpp::CmpiContext& context);

private:
    std::string _partNumber(const std::string& model);

    std::unique_ptr<DataStore> _modelMatrix;  // null when the store could not be opened
};

}  // namespace QDT

#endif
