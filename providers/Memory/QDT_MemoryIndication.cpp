#include "QDT_MemoryIndication.h"

#include "MemoryConstants.h"
#include "QDTConstants.h"
#include "QDTUtil.h"
#include "QKAlertIndication.h"

namespace QDT {

namespace {

// The alerting element is given as an object path text.
const int AlertingElementFormatObjectPath = 2;

}  // namespace

QDT_MemoryIndication::QDT_MemoryIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(Memory::IndicationClassName);
    _logger.info("cxtor");
    _logger.info("Creating Memory Indication DB");
    _events = std::make_unique<IndicationDB>(_logger, Memory::IndicationClassName);
}

QDT_MemoryIndication::~QDT_MemoryIndication()
{
    _logger.info("dxtor");
}

void QDT_MemoryIndication::sendIndication(int eventID, const std::string& alertingElement,
                                          const std::string& elementText, const std::string& physicalLocation,
                                          const CmpiCpp::CmpiContext& ctx)
{
    IndDBRec row;
    if (_events->getRecord(eventID, row) != 0) {
        _logger.info("No DB record for EventID: %d", eventID);
        return;
    }
    _logger.info("Send memory indication: %d", eventID);
    try {
        QKAlertIndication alert(_logger, Memory::IndicationClassName, _nameSpace, row.getSeverity());
        std::string description = row.getDescription();
        std::string summary = row.getSummary();
        if (eventID == HeartbeatEvent) {
            summary += std::to_string(alert.getId());
        } else {
            description += "(" + elementText + ")";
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
