// The processor provider's periodic work ("PerformWork").
#include <string>
#include <vector>

#include "CPUConstants.h"
#include "QDTCPUProvider.h"
#include "QDTUtil.h"
#include "QDT_CPUIndication.h"
#include "QDT_Processor.h"

namespace QDT {

namespace {

// One status event to send.
struct ProcessorAlert {
    int eventID;
    int processorNumber;
    std::string alertingElement;
    std::string location;
};

}  // namespace

int QDTCPUProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("::_backgroundWorker");
    _logger.info("Creating CPUIndication object");
    // A new sender each run, so the event table is rebuilt on every run.
    QDT_CPUIndication sender(_logger, CPUNameSpace);
    _logger.info("Done creating CPUIndication object");

    // The instance set is fixed once the provider is built: the walks by index need no lock.
    if (_indicationsEnabled.load()) {
        // Alerts are collected during the walk and sent after it, so no sending happens inside the
        // loop over the instances.
        std::vector<ProcessorAlert> alerts;
        for (unsigned index = 0; index < _collection.size(); ++index) {
            auto* processor = dynamic_cast<QDT_Processor*>(_collection.getManagedInstance(index));
            if (!processor)
                continue;
            unsigned int number = 0;
            operationalStatus status = OpStatusUnknown;
            std::string location;
            processor->data().getProcNumber(number);
            processor->data().getOperationalStatus(status);
            // The getters' return codes are ignored: an unread number or location is sent as 0 or
            // an empty text.
            processor->data().getPhysLoc(location);
            const std::optional<int> event = QDT_CPUIndication::statusEvent(status);
            // Only a status that has an event makes an alert, and only for a processor not yet
            // marked. setReported makes every later run skip it.
            if (event && !processor->reported()) {
                alerts.push_back({*event, static_cast<int>(number), processor->getPath().str(), location});
                processor->setReported();
            }
            _logger.info("checking CPU status id: %d status : %d", static_cast<int>(number), static_cast<int>(status));
        }
        for (const ProcessorAlert& alert : alerts)
            sender.sendIndication(alert.eventID, alert.processorNumber, alert.alertingElement, alert.location, ctx);
        // One heartbeat per run, after the status alerts and only while indications are enabled.
        if (_heartbeatEnabled)
            sender.sendIndication(QDT_CPUIndication::HeartbeatEvent, 0, "", "", ctx);
    }

    // Building the collection's instance walks the adapter again: the posted status is the latest.
    CmpiCpp::CmpiContext context(ctx);
    for (unsigned index = 0; index < _collection.size(); ++index) {
        // Runs whether or not indications are enabled; the factory registers one such collection.
        auto* group = dynamic_cast<QDT_ProcessorCollection*>(_collection.getManagedInstance(index));
        if (!group)
            continue;
        CmpiCpp::CmpiInstance instance = group->getInstance();
        QDTUtil::postStatus(_logger, context, instance);
    }
    return 0;
}

}  // namespace QDT
