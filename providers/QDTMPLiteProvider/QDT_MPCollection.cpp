/*
 * Builds the processor collection's one CIM instance and keeps its group status. rollUp walks the
 * shared instance collection without a lock, asks each included processor for a fresh status, and
 * then publishes the highest code under _statusLock. getInstance and getStatus only read that
 * stored value, and takePolicyChange hands the worker a flag that rollUp sets. The static
 * updateStatusFilter copies stored Included flags into visible processors, and a later rollUp
 * reads those flags as they stand.
 */
#include "QDT_MPCollection.h"

#include <cstdint>
#include <vector>

#include "CmpiArrays.h"
#include "MPLiteConstants.h"
#include "QDTUtil.h"
#include "QDT_ManagementProcessor.h"

namespace QDT {

namespace {

const char* const CollectionName = "Management Processor Collection";

std::string instanceID()
{
    return std::string("QKZ:") + MPCollectionClassName + ":1";
}

}  // namespace

// These are CIM OperationalStatus codes, and rollUp keeps the higher code, so OK (2) outranks
// Unknown (0).
const QDT_MPCollection::Status QDT_MPCollection::Unknown{0, "Unknown"};
const QDT_MPCollection::Status QDT_MPCollection::OK{2, "OK"};

QDT_MPCollection::QDT_MPCollection(Logger& logger, const std::string& nameSpace, const Status& status)
    : _nameSpace(nameSpace), _logger(logger), _status(status)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource(MPCollectionClassName);
    _logger.info("cxtor()");
}

QDT_MPCollection::~QDT_MPCollection()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_MPCollection::getClassName()
{
    return MPCollectionClassName;
}

CmpiCpp::CmpiObjectPath QDT_MPCollection::getPath()
{
    _logger.info("getPath()");
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, MPCollectionClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("InstanceID", instanceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_MPCollection::getInstance()
{
    _logger.info("getInstance()");
    // One snapshot serves both status properties, so the code and the text agree even if a roll-up
    // finishes while the instance is being built.
    const Status status = getStatus();
    CmpiCpp::CmpiInstance instance =
        CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty("Description", std::string("QK ") + CollectionName);
    instance.addProperty("ElementName", CollectionName);
    instance.addProperty("InstanceID", instanceID());
    instance.addProperty("Caption", CollectionName);
    instance.addProperty("GroupOperationalStatus",
                         cimArray(std::vector<uint16_t>{static_cast<uint16_t>(status.code)}));
    instance.addProperty("GroupStatusDescriptions",
                         cimArray(std::vector<std::string>{
                             "Aggregate Management Processor Collection Status: " + status.text}));
    return instance;
}

void QDT_MPCollection::rollUp(CmpiManagedInstanceCollection& instances, const Status& from, bool policyChange)
{
    _logger.info("manageDynamic()...");
    // Example: starting from OK (2), included processors at 3 and 6 give 6, while one at 0 leaves
    // 2. Only a strictly higher code replaces the current one, so on a tie the first processor's
    // text stays.
    Status current = from;
    // The instance set is fixed once the provider is built: the walk by index is safe.
    for (unsigned index = 0; index < instances.size(); ++index) {
        auto* processor = dynamic_cast<QDT_ManagementProcessor*>(instances.getManagedInstance(index));
        if (!processor)
            continue;
        const bool included = processor->included();
        _logger.info(" >>> initial collection status is %d,  this mp->_included is %d", current.code,
                     included ? 1 : 0);
        if (!included)
            continue;
        Status mine{0, ""};
        processor->getOpStatus(mine.code, mine.text);
        _logger.info("mp->getOpStatus returns tmpStat %d", mine.code);
        if (mine.code > current.code)
            current = mine;
    }
    _logger.info(" >>> final collection status is %d", current.code);
    // Only this assignment is guarded, so a slow processor query during the walk never blocks
    // readers.
    std::lock_guard<std::mutex> hold(_statusLock);
    _status = current;
    // The flag is only set here and only cleared by takePolicyChange, so several policy roll-ups
    // between worker passes are reported once.
    if (policyChange)
        _policyChanged = true;
}

QDT_MPCollection::Status QDT_MPCollection::getStatus() const
{
    std::lock_guard<std::mutex> hold(_statusLock);
    return _status;
}

bool QDT_MPCollection::takePolicyChange()
{
    std::lock_guard<std::mutex> hold(_statusLock);
    // Reading and clearing under one lock means a flag set by a concurrent rollUp is either
    // returned now or kept for the next call, and is never lost.
    const bool changed = _policyChanged;
    _policyChanged = false;
    return changed;
}

void QDT_MPCollection::updateStatusFilter(CmpiManagedInstanceCollection& instances, DataStore& store,
                                          Logger& logger)
{
    logger.info("updateStatusFilter Start");
    for (unsigned index = 0; index < instances.size(); ++index) {
        auto* processor = dynamic_cast<QDT_ManagementProcessor*>(instances.getManagedInstance(index));
        if (!processor)
            continue;
        logger.info("updateStatusFilter: ManagementProcessor found in collection...");
        // A hidden processor keeps its flag even when the store holds its key.
        if (!processor->visible()) {
            logger.info("updateStatusFilter: ManagementProcessor IS NOT visible...");
            continue;
        }
        logger.info("updateStatusFilter: ManagementProcessor IS visible...");
        // The store key is the processor's object path as text, and a key the store lacks leaves
        // the flag unchanged.
        const std::string key = processor->getPath().str();
        if (store.exists(key))
            processor->setIncluded(store.fetchBool(key));
    }
}

}  // namespace QDT
