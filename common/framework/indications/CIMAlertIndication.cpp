/*
 * Builds the CMPI instance that an alert indication is delivered as. getInstance makes a new
 * instance on the base class's keyless path and fills it in two passes: the base level's three
 * properties first, then this level's ten. The values come from the members set beforehand, the
 * current time and the current host name.
 */
#include "CIMAlertIndication.h"

#include <ctime>

#include "QDTUtil.h"

namespace QDT {

CIMAlertIndication::CIMAlertIndication(Logger& logger, const std::string& className, const std::string& nameSpace,
                                       int severity)
    : CIMIndication(logger, className, nameSpace, severity)
{
    _logger.info("CIMAlertIndication cxtor()");
}

CIMAlertIndication::~CIMAlertIndication() = default;

void CIMAlertIndication::addProperties(CmpiCpp::CmpiInstance& instance)
{
    _logger.info("CIMAlertIndication.addProperties()");
    const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
    instance.addProperty("Description", _description);
    instance.addProperty("EventID", _eventID);
    // This has its own time() call, separate from the base's IndicationTime, so the two can differ
    // if a second turns over between them.
    instance.addProperty("EventTime", CmpiCpp::makeCmpiDateTime(broker, time(nullptr)));
    instance.addProperty("AlertType", static_cast<uint16_t>(_alertType));
    instance.addProperty("ProviderName", _providerName);
    CmpiCpp::CmpiArray actions = CmpiCpp::makeCmpiArray(broker, 1, CMPI_string);
    actions.setElementAt(0, _recommendedActions);
    instance.addProperty("RecommendedActions", actions);
    instance.addProperty("SystemName", QDTUtil::getHostName());
    instance.addProperty("SystemCreationClassName", _systemCreationClassName);
    instance.addProperty("AlertingManagedElement", _alertingManagedElement);
    instance.addProperty("AlertingElementFormat", static_cast<uint16_t>(_alertingElementFormat));
}

CmpiCpp::CmpiInstance CIMAlertIndication::getInstance()
{
    CmpiCpp::CmpiInstance instance =
        CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    // Both calls are qualified, so these two levels' versions run even when a subclass overrides
    // addProperties. A subclass's own properties are not added here.
    CIMIndication::addProperties(instance);
    CIMAlertIndication::addProperties(instance);
    return instance;
}

}  // namespace QDT
