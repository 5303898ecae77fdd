// The standard properties of a CIM alert indication over the base
// indication. Setters store without checking; unset members keep their
// defaults, and every property is sent whatever its value. Senders use the
// derived QDT::QKAlertIndication; an instance of this level lists, in order:
// IndicationIdentifier, PerceivedSeverity, IndicationTime, Description,
// EventID, EventTime, AlertType, ProviderName, RecommendedActions (an array
// of one text), SystemName (the host name now), SystemCreationClassName,
// AlertingManagedElement and AlertingElementFormat.
#ifndef QDT_INDICATIONS_CIMALERTINDICATION_H
#define QDT_INDICATIONS_CIMALERTINDICATION_H

#include <string>

#include "CIMIndication.h"

namespace QDT {

class CIMAlertIndication : public CIMIndication {
public:
    CIMAlertIndication(Logger& logger, const std::string& className, const std::string& nameSpace, int severity);
    ~CIMAlertIndication() override;

    void setDescription(const std::string& description) { _description = description; }
    void setEventID(const std::string& eventID) { _eventID = eventID; }
    void setAlertType(int alertType) { _alertType = alertType; }
    void setProviderName(const std::string& providerName) { _providerName = providerName; }
    void setRecommendedActions(const std::string& actions) { _recommendedActions = actions; }
    void setSystemCreationClassName(const std::string& name) { _systemCreationClassName = name; }
    void setAlertingManagedElement(const std::string& element) { _alertingManagedElement = element; }
    void setAlertingElementFormat(int format) { _alertingElementFormat = format; }

    // Adds the ten alert properties only (not those of the base level).
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
    // The path of getPath() with the properties of both levels.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string _description = "unknown";
    std::string _eventID = "0";
    int _alertType = 1;
    std::string _providerName = "unknown";
    std::string _recommendedActions = "none";
    std::string _systemCreationClassName = "unknown";
    std::string _alertingManagedElement;
    int _alertingElementFormat = 0;
};

}  // namespace QDT

#endif
