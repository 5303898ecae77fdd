/*
 * Holds one server-wide consolidated status for all array systems and serves it as a single CIM
 * instance. manageDynamic folds the array systems' statuses into the worst one, logs a change and
 * stores it in _consolidatedStatus. getInstance reads only that stored number, so the instance
 * shows the status of the last roll-up, or 2 before any. The path has a fixed key and reads no
 * array data.
 */
#include "QDT_OLStorageSpecificCollection.h"

#include <cstdint>

#include "OperationalStatus.h"
#include "OrbalInstance.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

constexpr const char* ConsolidatedStatusName = "Storage Array Consolidated Status";

struct StatusRow {
    uint16_t status;
    const char* description;
};

// Turns the stored number into the instance's status and text; any number but 2, 3 or 6 becomes 0
// with the unknown text.
StatusRow rowOf(int consolidatedStatus)
{
    switch (consolidatedStatus) {
    case 2:
        return {2, "Storage Arrays are operating properly"};
    case 3:
        return {3,
                "One or more of the Array Controllers are not OK but not failed, one or more of the Storage "
                "Enclosures are not OK but not failed, one or more of the physical drives are not OK or one or "
                "more of the logical drives are not OK but not failed"};
    case 6:
        return {6,
                "One or more of the Array Controllers have failed, one or more of the Storage Enclosures have "
                "failed, one or more of the logical drives have failed"};
    default:
        return {0, "Strorage Array status is Unknown"};
    }
}

// An array system's status as the collection counts it: anything not OK
// or Degraded, Unknown included, is a failure.
operationalStatus countedAs(int arrayStatus)
{
    // For example, an array system at Unknown, 0, counts as 6, so the collection reports Error.
    if (arrayStatus == OpStatusOK || arrayStatus == OpStatusDegraded)
        return static_cast<operationalStatus>(arrayStatus);
    return OpStatusError;
}

}  // namespace

QDT_OLStorageSpecificCollection::QDT_OLStorageSpecificCollection(Logger& logger, const std::string& nameSpace)
    : _logger(logger), _nameSpace(nameSpace)
{
    // Adds ":" and the class name to the log source, which marks this object's log lines.
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_OLStorageSpecificCollection::~QDT_OLStorageSpecificCollection()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_OLStorageSpecificCollection::getClassName()
{
    return ClassName;
}

CmpiCpp::CmpiObjectPath QDT_OLStorageSpecificCollection::getPath()
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                               _nameSpace, ClassName, QDTUtil::getHostName());
    // A constant key: there is one collection, and its path never changes.
    path.addKey("InstanceID", std::string(ClassName) + "-1");
    return path;
}

CmpiCpp::CmpiInstance QDT_OLStorageSpecificCollection::getInstance()
{
    const StatusRow row = rowOf(_consolidatedStatus);
    CmpiCpp::CmpiInstance instance =
        CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty("InstanceID", std::string(ClassName) + "-1");
    instance.addProperty("Caption", ConsolidatedStatusName);
    instance.addProperty("Description", ConsolidatedStatusName);
    instance.addProperty("ElementName", ConsolidatedStatusName);
    instance.addProperty("GroupOperationalStatus", Orbal::uint16Array({row.status}));
    instance.addProperty("GroupStatusDescriptions", Orbal::stringArray({row.description}));
    return instance;
}

void QDT_OLStorageSpecificCollection::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext&,
                                                    std::vector<QDT_OLArraySystem*> arraySystems)
{
    _logger.info("manageDynamic()");
    if (indicationsEnabled)
        _logger.info("indications enabled");

    // Starting from OK, an empty vector leaves 2.
    operationalStatus worst = OpStatusOK;
    for (QDT_OLArraySystem* system : arraySystems)
        worst = updateWorst(worst, countedAs(system->getOperationalStatus()));
    // An unchanged status logs nothing and keeps _firstChange as it is.
    if (worst == _consolidatedStatus)
        return;

    // The first change away from the initial 2 is logged as "bad" with the new value only; every
    // later one gives old and new.
    if (_firstChange) {
        _logger.info("Controller Operational Status bad, %d", int(worst));
        if (indicationsEnabled)
            _logger.info("Send Controller Operational Status bad, %d", int(worst));
        _firstChange = false;
    } else {
        _logger.info("Controller Operational Status change, Old: %d New: %d", _consolidatedStatus, int(worst));
        if (indicationsEnabled)
            _logger.info("Send Controller Operational Status change, Old: %d New: %d", _consolidatedStatus,
                         int(worst));
    }
    // Stored after logging, so the log's Old is the previous value.
    _consolidatedStatus = worst;
}

}  // namespace QDT
