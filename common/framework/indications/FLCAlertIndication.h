// The alert of one simulated event: a maker alert filled from the event's
// row of the console catalogue and from fixed simulated hardware values. An
// event the catalogue lacks gives the fixed values with the alert defaults
// (severity 0). The sender then sets the network addresses, the encoding
// physical location and the logical location, builds the instance and
// delivers it, holding no lock (see QDT::QKAlertIndication).
#ifndef QDT_INDICATIONS_FLCALERTINDICATION_H
#define QDT_INDICATIONS_FLCALERTINDICATION_H

#include <optional>
#include <string>

#include "IndDBRec.h"
#include "QKAlertIndication.h"

class FLCAlertIndication : public QDT::QKAlertIndication {
public:
    FLCAlertIndication(Logger& logger, const std::string& indicationClass, int eventID);
    ~FLCAlertIndication() override;

    // The hardware texts every simulated alert carries.
    static constexpr const char* SimulatedManufacturer = "Simulated alert: no hardware involved";
    static constexpr const char* SimulatedSerialNumber = "showmethemoney";
    static constexpr const char* SimulatedDeviceModel = "Simulated_Indication_V1";

private:
    // The row is fetched first: the severity is fixed at construction.
    FLCAlertIndication(Logger& logger, const std::string& indicationClass, const std::optional<QDT::IndDBRec>& row);
};

#endif
