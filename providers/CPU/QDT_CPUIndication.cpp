#include "QDT_CPUIndication.h"

#include "CPUConstants.h"
#include "QDTConstants.h"
#include "QDTUtil.h"
#include "QKAlertIndication.h"

namespace QDT {

namespace {

// The alerting element is given as an object path text.
const int AlertingElementFormatObjectPath = 2;

}  // namespace

std::optional<int> QDT_CPUIndication::statusEvent(operationalStatus status)
{
    switch (status) {
    case OpStatusError:
        return 1;
    case OpStatusStopped:
        return 2;
    case OpStatusPredictedFailure:
        return 3;
    default:
        return std::nullopt;
    }
}

QDT_CPUIndication::QDT_CPUIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(CPUIndicationClassName);
    _logger.info("cxtor");
    _logger.info("Creating CPU Indication DB");
    _events = std::make_unique<IndicationDB>(_logger, CPUIndicationClassName);
}

QDT_CPUIndication::~QDT_CPUIndication()
{
    _logger.info("dxtor");
}

void QDT_CPUIndication::sendIndication(int eventID, int processorNumber, const std::string& alertingElement,
                                       const std::string& physicalLocation, const CmpiCpp::CmpiContext& ctx)
{
    IndDBRec row;
    if (_events->getRecord(eventID, row) != 0) {
        _logger.info("No DB record for EventID: %d", eventID);
        return;
    }
    _logger.info("Send cpu indication: %d", eventID);
    try {
        QKAlertIndication alert(_logger, CPUIndicationClassName, _nameSpace, row.getSeverity());
        std::string summary = row.getSummary();
        std::string description = row.getDescription();
        if (eventID == HeartbeatEvent) {
            summary += std::to_string(alert.getId());
        } else {
            description += std::to_string(processorNumber);
            alert.setAlertingManagedElement(alertingElement);
            alert.setAlertingElementFormat(AlertingElementFormatObjectPath);
        }
        alert.setDescription(description);
        alert.setEventID(row.getWBEMEventID());
        alert.setAlertType(row.getAlertType());
        alert.setProviderName(row.getWBEMProviderName());
        alert.setRecommendedActions(row.getRecommendedActions());
        alert.setSystemCreationClassName(ComputerSystemClassName);
        alert.setHWPhysicalLocation(physicalLocation);
        alert.setSummary(summary);
        alert.setEventCategory(static_cast<int>(row.getEventCategory()));
        alert.setProbableCause(row.getProbableCause());
        alert.setProbableCauseDescription(row.getProbableCauseDescription());
        alert.setNetworkIPAddress(ctx);

        const CmpiCpp::CmpiInstance instance = alert.getInstance();
        CmpiCpp::CmpiMBService(QDTUtil::getBroker(), _logger).deliverIndication(ctx, _nameSpace, instance);
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("indication send failure: %s", status.str().c_str());
    }
}

}  // namespace QDT
