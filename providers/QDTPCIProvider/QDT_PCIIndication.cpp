#include "QDT_PCIIndication.h"

#include "PCIConstants.h"
#include "QDTConstants.h"
#include "QDTUtil.h"
#include "QKAlertIndication.h"

namespace QDT {

namespace {

// The alerting element is given as a text of no particular format.
const int AlertingElementFormatOther = 2;

}  // namespace

QDT_PCIIndication::QDT_PCIIndication(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(PCI::IndicationClassName);
    _logger.info("cxtor");
    _logger.info("Creating PCI Indication DB");
    _events = std::make_unique<IndicationDB>(_logger, PCI::IndicationClassName);
}

QDT_PCIIndication::~QDT_PCIIndication()
{
    _logger.info("dxtor");
}

void QDT_PCIIndication::sendIndication(int eventID, const std::string& alertingElement, const std::string& detail,
                                       const CmpiCpp::CmpiContext& ctx)
{
    IndDBRec row;
    if (_events->getRecord(eventID, row) != 0) {
        // Expected while the table has no row of this class: not an error.
        _logger.info("No DB record for EventID: %d", eventID);
        return;
    }
    _logger.info("Send pci indication: %d", eventID);
    try {
        QKAlertIndication alert(_logger, PCI::IndicationClassName, _nameSpace, row.getSeverity());
        std::string summary = row.getSummary();
        std::string description = row.getDescription();
        if (eventID == HeartbeatEvent) {
            summary += std::to_string(alert.getId());
        } else {
            description += "(" + detail + ")";
            alert.setAlertingManagedElement(alertingElement);
            alert.setAlertingElementFormat(AlertingElementFormatOther);
        }
        alert.setDescription(description);
        alert.setEventID(row.getWBEMEventID());
        alert.setAlertType(row.getAlertType());
        alert.setProviderName(row.getWBEMProviderName());
        alert.setRecommendedActions(row.getRecommendedActions());
        alert.setSystemCreationClassName(ComputerSystemClassName);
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
