/*
 * Serves the single processor collection and rolls up its group status by walking the CPU adapter
 * afresh on each getInstance. Both walks, readProcessors and _readStatuses, hold _walkLock from
 * getFirstData to the last getNextData, because the adapter has one cursor. getInstance folds the
 * member statuses with combineGroupStatus, starting from OK, then lists the group status followed
 * by each member's.
 */
#include "QDT_ProcessorCollection.h"

#include <cstdint>

#include "CPUConstants.h"
#include "CmpiArrays.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

// There is only one collection, so its key is this fixed ID.
const char* const InstanceID = "QKZ:QDT_ProcessorCollection-1";

}  // namespace

QDT_ProcessorCollection::QDT_ProcessorCollection(Logger& logger, const std::string& nameSpace,
                                                 const AdapterFactory& adapterFactory)
    : _nameSpace(nameSpace), _adapter(adapterFactory(logger))
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ProcessorCollectionClassName);
    _logger.info("cxtor()");
}

QDT_ProcessorCollection::~QDT_ProcessorCollection()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_ProcessorCollection::getClassName()
{
    return ProcessorCollectionClassName;
}

CmpiCpp::CmpiObjectPath QDT_ProcessorCollection::getPath()
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                               _nameSpace, ProcessorCollectionClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("InstanceID", InstanceID);
    return path;
}

std::vector<CPUMRADataObject> QDT_ProcessorCollection::readProcessors()
{
    std::vector<CPUMRADataObject> processors;
    CPUMRADataObject data(_logger);
    // The lock is taken after data is constructed and held for the whole walk. data is reused, and
    // a copy is pushed for each processor.
    std::lock_guard<std::mutex> walk(_walkLock);
    // The walk ends at the first nonzero return code, so an adapter with no processors yields an
    // empty list.
    for (int rc = _adapter->getFirstData(false, data); rc == 0; rc = _adapter->getNextData(false, data))
        processors.push_back(data);
    return processors;
}

std::vector<QDT_ProcessorCollection::MemberStatus> QDT_ProcessorCollection::_readStatuses()
{
    std::vector<MemberStatus> statuses;
    CPUMRADataObject data(_logger);
    std::lock_guard<std::mutex> walk(_walkLock);
    for (int rc = _adapter->getFirstData(false, data); rc == 0; rc = _adapter->getNextData(false, data)) {
        operationalStatus status = OpStatusUnknown;
        // Every processor adds exactly one entry, "Unknown" when its status can't be read. This
        // keeps the status array aligned with the adapter's order.
        if (data.getOperationalStatus(status) == 0)
            statuses.push_back({status, opstatusToString(status)});
        else
            statuses.push_back({OpStatusUnknown, "Unknown"});
    }
    return statuses;
}

operationalStatus QDT_ProcessorCollection::combineGroupStatus(operationalStatus current, operationalStatus next)
{
    // keepsAgainst is true when next is listed as milder than current, in which case current
    // stands.
    auto keepsAgainst = [next](std::initializer_list<operationalStatus> milder) {
        for (operationalStatus each : milder)
            if (next == each)
                return true;
        return false;
    };
    switch (current) {
    case OpStatusUnknown:
        return keepsAgainst({OpStatusOK}) ? current : next;
    case OpStatusDegraded:
        // For example, Degraded (3) against Stopped (10) stays 3, but against Error (6) it becomes
        // 6.
        return keepsAgainst({OpStatusUnknown, OpStatusOK, OpStatusStopped}) ? current : next;
    case OpStatusPredictedFailure:
        return keepsAgainst({OpStatusUnknown, OpStatusOK, OpStatusDegraded, OpStatusStopped}) ? current : next;
    case OpStatusError:
        // Error is the worst status and never yields.
        return current;
    case OpStatusStopped:
        return keepsAgainst({OpStatusUnknown, OpStatusOK}) ? current : next;
    default:
        // OK and any unlisted value give way to whatever comes next.
        return next;
    }
}

CmpiCpp::CmpiInstance QDT_ProcessorCollection::getInstance()
{
    // The walk first, under its lock; the instance is built after it.
    const std::vector<MemberStatus> members = _readStatuses();
    // Starting from OK means an empty collection reports OK. For example, members {2, 3, 0} fold
    // as 2→2, 2→3, then 3 keeps against 0, giving 3.
    operationalStatus group = OpStatusOK;
    for (const MemberStatus& member : members)
        group = combineGroupStatus(group, member.status);

    // The group status comes first, so with the members above the codes read {3, 2, 3, 0}, and the
    // texts follow the same order.
    std::vector<uint16_t> codes{static_cast<uint16_t>(group)};
    std::vector<std::string> texts{opstatusToString(group)};
    for (const MemberStatus& member : members) {
        codes.push_back(static_cast<uint16_t>(member.status));
        texts.push_back(member.text);
    }

    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty("InstanceID", InstanceID);
    instance.addProperty("Caption", "Processor Package Collection");
    instance.addProperty("ElementName", ProcessorCollectionClassName);
    instance.addProperty("Description", "A collection of processor packages with group aggregate status");
    instance.addProperty("GroupOperationalStatus", cimArray(codes));
    instance.addProperty("GroupStatusDescriptions", cimArray(texts));
    return instance;
}

}  // namespace QDT
