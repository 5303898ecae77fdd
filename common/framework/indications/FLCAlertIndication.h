// The alert of one simulated event: a maker alert filled from the event's
// row of the console catalogue and from fixed simulated hardware values,
// finished as real alerts are: a summary ending in "Id:" carries the alert's
// sequence number, and the row's "%s" in the description the simulated
// location ("Unknown" while none is given, as real senders write). An
// event the catalogue lacks gives the fixed values with the alert defaults
// (severity 0). The sender then sets the network addresses and the location,
// builds the instance and delivers it, holding no lock (see
// QDT::QKAlertIndication).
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

    // The encoding physical location (a location code) and the logical
    // location (its text), which also takes the place of the row's "%s".
    void setLocation(const std::string& encodingPhysicalLocation, const std::string& locationText);

    // The hardware texts every simulated alert carries.
    static constexpr const char* SimulatedManufacturer = "Simulated alert: no hardware involved";
    static constexpr const char* SimulatedSerialNumber = "showmethemoney";
    static constexpr const char* SimulatedDeviceModel = "Simulated_Indication_V1";

private:
    // The row is fetched first: the severity is fixed at construction.
    FLCAlertIndication(Logger& logger, const std::string& indicationClass, const std::optional<QDT::IndDBRec>& row);

    std::string _rowDescription;  // the row's text, "%s" and all; empty without a row
};

#endif
