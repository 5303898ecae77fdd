/*
 * Builds the consolidated status view instance and turns moves of the collection's kept status
 * into alerts. The constructor picks the processors and the collection out of the shared instance
 * collection once. getInstance reads the collection's stored status but asks every processor anew,
 * so members may show statuses the group has not yet rolled up. manageDynamic compares that stored
 * status with _lastSeenStatus and returns at most one alert for the caller to send.
 */
#include "QDT_MPConsolidatedStatusView.h"

#include <cstdint>

#include "CmpiArrays.h"
#include "MPLiteConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

// The event that reports a move of the group's status to that status, or 0.
int eventFor(int status)
{
    // The cases are CIM OperationalStatus values: 2 OK, 3 Degraded, 6 Error. Any other move, such
    // as one to 0 Unknown, is recorded without an alert.
    switch (status) {
    case 2:
        return MPStatusOKEvent;
    case 3:
        return MPStatusDegradedEvent;
    case 6:
        return MPStatusErrorEvent;
    default:
        return 0;
    }
}

}  // namespace

QDT_MPConsolidatedStatusView::QDT_MPConsolidatedStatusView(Logger& logger, const std::string& nameSpace,
                                                           CmpiManagedInstanceCollection& instances)
    : _logger(logger),
      _nameSpace(nameSpace),
      _instanceID(std::string("QKZ:") + MPConsolidatedStatusViewClassName + ":1")
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(MPConsolidatedStatusViewClassName);
    _logger.info("cxtor()");
    for (unsigned index = 0; index < instances.size(); ++index) {
        CmpiManagedInstance* const each = instances.getManagedInstance(index);
        // If the instances hold more than one collection, the last one found is used, and
        // instances of other kinds are ignored.
        if (auto* processor = dynamic_cast<QDT_ManagementProcessor*>(each))
            _processors.push_back(processor);
        else if (auto* collection = dynamic_cast<QDT_MPCollection*>(each))
            _collection = collection;
    }
}

QDT_MPConsolidatedStatusView::~QDT_MPConsolidatedStatusView()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_MPConsolidatedStatusView::getClassName()
{
    return MPConsolidatedStatusViewClassName;
}

CmpiCpp::CmpiObjectPath QDT_MPConsolidatedStatusView::getPath()
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                               _nameSpace, MPConsolidatedStatusViewClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("InstanceID", _instanceID);
    return path;
}

CmpiCpp::CmpiInstance QDT_MPConsolidatedStatusView::getInstance()
{
    CmpiCpp::CmpiInstance instance =
        CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    const std::string name = std::string("Consolidated Status View for ") + MPCollectionClassName;
    instance.addProperty("InstanceID", _instanceID);
    instance.addProperty("ElementName", name);
    instance.addProperty("Caption", name);
    // Without a collection, the group status property is left out rather than reported as 0.
    if (_collection)
        instance.addProperty("GroupCreationOperationalStatus", static_cast<uint16_t>(_collection->getStatus().code));
    instance.addProperty("GroupCreationClassName", MPCollectionClassName);

    // The four member arrays are parallel: index i of each describes the i-th processor, in the
    // order the constructor found them.
    std::vector<std::string> classNames, paths;
    std::vector<uint16_t> statuses;
    std::vector<bool> included;
    for (QDT_ManagementProcessor* processor : _processors) {
        classNames.push_back(processor->getClassName().str());
        paths.push_back(processor->getPath().str());
        int status = 0;
        std::string text;
        processor->getOpStatus(status, text);
        statuses.push_back(static_cast<uint16_t>(status));
        included.push_back(processor->included());
    }
    instance.addProperty("MemberCreationClassNames", cimArray(classNames));
    instance.addProperty("MemberObjectPaths", cimArray(paths));
    instance.addProperty("MemberOperationalStatus", cimArray(statuses));
    instance.addProperty("MemberStatusIncluded", cimArray(included));
    return instance;
}

std::optional<MPAlert> QDT_MPConsolidatedStatusView::manageDynamic(bool indicationsEnabled)
{
    _logger.info("QDT_MPConsolidatedStatusView manageDynamic()");
    _logger.info("indicationsEnabled: %d", indicationsEnabled ? 1 : 0);
    if (!_collection)
        return std::nullopt;
    const int status = _collection->getStatus().code;
    // Both values start at 0, so a collection still at Unknown changes nothing and keeps the first
    // pass pending.
    const int lastSeen = _lastSeenStatus.load();
    if (status == lastSeen)
        return std::nullopt;
    std::optional<MPAlert> alert;
    // Example: the first move, to 2, is only recorded. A later move to 3 returns event 3 with the
    // detail "Collection status changed from 2 to 3" when indications are enabled.
    if (!_firstPass.load() && indicationsEnabled) {
        const std::string detail =
            "Collection status changed from " + std::to_string(lastSeen) + " to " + std::to_string(status);
        if (const int event = eventFor(status))
            alert = MPAlert{event, getPath().str(), detail};
        _logger.info("Done MPIndication sending:%s", detail.c_str());
    }
    // The status is recorded even when no alert is made, so a move seen while indications are off
    // is not reported later.
    _lastSeenStatus.store(status);
    _firstPass.store(false);
    return alert;
}

}  // namespace QDT
