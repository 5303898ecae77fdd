// The memory provider's periodic work, run by "PerformWork": on a memory
// event the tree is rebuilt and the modules and boards newly degraded, and a
// change of the memory redundancy, are alerted on; then the heartbeat, and
// the memory collection's status posted to the base server.
#include <optional>
#include <string>
#include <vector>

#include "DegradedElements.h"
#include "MemoryConstants.h"
#include "MemoryMRA.h"
#include "QDTMemoryProvider.h"
#include "QDTUtil.h"
#include "QDT_MemoryCollection.h"
#include "QDT_MemoryIndication.h"
#include "QDT_MemoryRedundancySet.h"

namespace QDT {

namespace {

// One alert to send once the tree has been walked.
struct MemoryAlert {
    int eventID;
    std::string alertingElement;
    std::string elementText;
    std::string physicalLocation;
};

int degradedEvent(const QDT_MemoryModule&)
{
    return QDT_MemoryIndication::ModuleDegradedEvent;
}

int degradedEvent(const QDT_MemoryBoard&)
{
    return QDT_MemoryIndication::BoardDegradedEvent;
}

// Text form of the module socket's location code.
std::string locationText(const QDT_MemoryModule& module)
{
    std::string text;
    module.record().getSlotPhysLoc(text);
    return text;
}

// Text form of the board's location code.
std::string locationText(const QDT_MemoryBoard& board)
{
    std::string text;
    board.record().getPhysLoc(text);
    return text;
}

std::string text(const MemoryMRARedundancySetObject& record,
                 int (MemoryMRARedundancySetObject::*getter)(std::string&) const, bool& delivered)
{
    std::string value;
    delivered = (record.*getter)(value) == 0;
    return value;
}

// The alert a redundancy status calls for, moving the process's last status:
// 3 after another status gives event 3 (element text "target/current"), 2
// after another gives event 4 (element text the target); nothing else does.
std::optional<MemoryAlert> redundancyChange(QDT_MemoryRedundancySet& set)
{
    const MemoryMRARedundancySetObject& record = set.record();
    unsigned short status = 0;
    if (record.getRedundancyStatus(status) != 0 || status == QDT_MemoryRedundancySet::lastAlertedStatus)
        return std::nullopt;
    bool hasTarget = false, hasCurrent = false;
    const std::string target = text(record, &MemoryMRARedundancySetObject::getTargetConfiguration, hasTarget);
    const std::string current = text(record, &MemoryMRARedundancySetObject::getCurrentConfiguration, hasCurrent);
    MemoryAlert alert;
    if (status == 2) {
        alert.eventID = QDT_MemoryIndication::RedundancyRestoredEvent;
        alert.elementText = hasTarget ? target : "";
    } else if (status == 3) {
        alert.eventID = QDT_MemoryIndication::RedundancyDegradedEvent;
        alert.elementText = hasTarget && hasCurrent ? target + "/" + current : "";
    } else {
        return std::nullopt;
    }
    alert.alertingElement = set.getPath().str();
    QDT_MemoryRedundancySet::lastAlertedStatus = status;
    return alert;
}

}  // namespace

int QDTMemoryProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("::_backgroundWorker");
    if (_working.exchange(true)) {
        _logger.info("PerformWork is already running: this call does nothing");
        return 0;
    }
    struct Done {
        std::atomic<bool>& working;
        ~Done() { working = false; }
    } done{_working};

    const bool rebuilt = gIsMemoryUpdated();
    if (rebuilt)
        rebuild();
    // Held to the end of the run: a request or a later rebuild cannot free it under us.
    const Tree tree = currentTree();

    if (_indicationsEnabled) {
        if (rebuilt)
            _alertOnChanges(*tree, ctx);
        if (_heartbeatEnabled) {
            _logger.info("Creating MemoryIndication object");
            QDT_MemoryIndication sender(_logger, Memory::NameSpace);
            _logger.info("Done creating MemoryIndication object");
            sender.sendIndication(QDT_MemoryIndication::HeartbeatEvent, "", "", "", ctx);
        }
    }
    _postStatus(*tree, ctx);
    return 0;
}

void QDTMemoryProvider::_alertOnChanges(CmpiManagedInstanceCollection& tree, const CmpiCpp::CmpiContext& ctx)
{
    // Gathered first in index order, sent after: the walk makes no up-call.
    std::vector<MemoryAlert> alerts;
    auto alertIfNewlyDegraded = [&alerts](auto& element) {
        if (element._reported || !Memory::isDegraded(element))
            return;
        MemoryAlert alert{degradedEvent(element), element.getPath().str(), "", locationText(element)};
        element.getDisplayName(alert.elementText);
        alerts.push_back(alert);
        element._reported = true;
    };
    for (unsigned index = 0; index < tree.size(); ++index) {
        CmpiManagedInstance* const instance = tree.getManagedInstance(index);
        try {
            if (auto* module = dynamic_cast<QDT_MemoryModule*>(instance)) {
                alertIfNewlyDegraded(*module);
            } else if (auto* board = dynamic_cast<QDT_MemoryBoard*>(instance)) {
                alertIfNewlyDegraded(*board);
            } else if (auto* set = dynamic_cast<QDT_MemoryRedundancySet*>(instance)) {
                if (std::optional<MemoryAlert> alert = redundancyChange(*set))
                    alerts.push_back(*alert);
            }
        } catch (const CmpiCpp::CmpiStatus& status) {
            _logger.error("memory element not alerted on: %s", status.str().c_str());
        }
    }

    _logger.info("Creating MemoryIndication object");
    QDT_MemoryIndication sender(_logger, Memory::NameSpace);
    _logger.info("Done creating MemoryIndication object");
    for (const MemoryAlert& alert : alerts)
        sender.sendIndication(alert.eventID, alert.alertingElement, alert.elementText, alert.physicalLocation, ctx);
}

void QDTMemoryProvider::_postStatus(CmpiManagedInstanceCollection& tree, const CmpiCpp::CmpiContext& ctx)
{
    CmpiCpp::CmpiContext context(ctx);
    for (unsigned index = 0; index < tree.size(); ++index) {
        auto* collection = dynamic_cast<QDT_MemoryCollection*>(tree.getManagedInstance(index));
        if (!collection)
            continue;
        try {
            CmpiCpp::CmpiInstance instance = collection->getInstance();
            QDTUtil::postStatus(_logger, context, instance);
        } catch (const CmpiCpp::CmpiStatus& status) {
            _logger.error("memory collection status not posted: %s", status.str().c_str());
        }
    }
}

}  // namespace QDT
