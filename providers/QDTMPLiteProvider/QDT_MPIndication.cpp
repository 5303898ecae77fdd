#include "QDT_MPIndication.h"

#include "MPLiteConstants.h"
#include "QDTUtil.h"
#include "QKAlertIndication.h"

namespace QDT {

namespace {

const char* const SystemCreationClassName = "QDT_ComputerSystem";
// The alerting element is a CIM object path.
const int AlertingElementFormatObjectPath = 2;

}  // namespace

QDT_MPIndication::QDT_MPIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(MPIndicationClassName);
    _logger.info("cxtor");
    _logger.info("Creating QDT_MPIndication Indication DB");
    _events = std::make_unique<IndicationDB>(_logger, MPIndicationClassName);
}

QDT_MPIndication::~QDT_MPIndication()
{
    _logger.info("dxtor");
}

void QDT_MPIndication::sendIndication(int eventID, const std::string& alertingElement, const std::string& detail,
                                      const CmpiCpp::CmpiContext& ctx)
{
    IndDBRec row;
    if (_events->getRecord(eventID, row) != 0) {
        _logger.info("No DB record for EventID: %d", eventID);
        return;
    }
    _logger.info("Send MP indication: %d", eventID);
    try {
        QKAlertIndication alert(_logger, MPIndicationClassName, _nameSpace, row.getSeverity());
        std::string summary = row.getSummary();
        std::string description = row.getDescription();
        if (eventID == MPHeartbeatEvent) {
            summary += std::to_string(alert.getId());
        } else {
            if (!detail.empty())
                description += "(" + detail + ")";
            alert.setAlertingManagedElement(alertingElement);
            alert.setAlertingElementFormat(AlertingElementFormatObjectPath);
        }
        alert.setDescription(description);
        alert.setEventID(row.getWBEMEventID());
        alert.setAlertType(row.getAlertType());
        alert.setProviderName(row.getWBEMProviderName());
        alert.setRecommendedActions(row.getRecommendedActions());
        alert.setSystemCreationClassName(SystemCreationClassName);
        alert.setSummary(summary);
        alert.setEventCategory(static_cast<int>(row.getEventCategory()));
        alert.setProbableCause(row.getProbableCause());
        alert.setProbableCauseDescription(row.getProbableCauseDescription());
        alert.setNetworkIPAddress(ctx);
        CmpiCpp::CmpiMBService(QDTUtil::getBroker(), _logger)
            .deliverIndication(ctx, _nameSpace, alert.getInstance());
    } catch (const CmpiCpp::CmpiStatus& status) {
        _logger.error("indication send failure: %s", status.str().c_str());
    }
}

}  // namespace QDT
