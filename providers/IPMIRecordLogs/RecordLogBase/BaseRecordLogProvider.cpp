/*
 * Answers CIM requests for a record log without keeping instances between calls. Collection
 * requests go through _answer, which derives a mask of object kinds from the path and filters; the
 * derived provider fills a fresh collection with those kinds, and the request is answered from it.
 * getInstance builds only the object its path names through the hooks. invokeMethod dispatches by
 * method name: _AddEntry checks its argument and passes 14 bytes to addEntry, and PerformWork
 * calls performWork.
 */
#include "BaseRecordLogProvider.h"

#include <string_view>

#include "ComputerSystemMRA.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

using CmpiCpp::CmpiName;
using CmpiCpp::CmpiObjectPath;
using CmpiCpp::CmpiStatus;

// RecordLogKind | UseOfLogKind is 1 | 2 = 3, and LogAndEntries is 1 | 4 | 8 = 13: an association
// request gets the log as well as the associations and entries.
const unsigned LogAndUseOfLog = BaseRecordLogProvider::RecordLogKind | BaseRecordLogProvider::UseOfLogKind;
const unsigned LogAndEntries = BaseRecordLogProvider::RecordLogKind | BaseRecordLogProvider::LogEntryKind |
                               BaseRecordLogProvider::LogManagesRecordKind;

bool isComputerSystemPath(const CmpiObjectPath& path)
{
    return path.getClassName() == CmpiName(ComputerSystemClassName);
}

// substr clamps to the text's length, so a text shorter than the prefix compares unequal and is
// never a match.
bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// An absent filter passes everything.
template <class Test>
bool passes(const CmpiName& filter, Test&& test)
{
    // An empty filter returns true without calling the test.
    return filter.empty() || test(filter);
}

}  // namespace

BaseRecordLogProvider::BaseRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CmpiCpp::CmpiProvider(broker), _logger(logger)
{
    _logger.info("cxtor()");
    QDTUtil::setBroker(broker);
    // Who the server is, once: every entry carries it.
    std::unique_ptr<ComputerSystemMRA> adapter(computerSystemMRAFactory(_logger));
    ComputerSystemMRADataObject data(_logger);
    const int result = adapter ? adapter->getFirstData(false, data) : 3;
    // The host name is read whether or not the system data could be read.
    _hostName = QDTUtil::getHostName();
    if (result == 0) {
        data.getSystemProductName(_systemProductName);
        data.getSystemSerialNumber(_systemSerialNumber);
    }
}

BaseRecordLogProvider::~BaseRecordLogProvider()
{
    _logger.info("dxtor()");
}

void BaseRecordLogProvider::cleanup(const CmpiCpp::CmpiContext&, bool)
{
}

// ---- requests: a collection of their own ----

void BaseRecordLogProvider::_answer(const char* operation, const CollectionRequest& request)
{
    unsigned kinds = 0;
    // "associator" matches "associators" and "associatorNames" alike; "reference" does the same
    // for both reference operations.
    if (startsWith(operation, "associator"))
        kinds = _associationKinds(request.path(), request.assocClass(), request.resultClass());
    else if (startsWith(operation, "reference"))  // its result class names the association
        kinds = _associationKinds(request.path(), request.resultClass(), CmpiName());
    else
        kinds = _instanceKinds(request.path());
    CmpiManagedInstanceCollection collection(_logger);
    // Kinds of 0 leave the collection empty, and the request is still answered from it.
    if (kinds != 0)
        _cmpiManagedInstanceFactory(collection, kinds);
    request(collection);
}

unsigned BaseRecordLogProvider::_instanceKinds(const CmpiObjectPath& path)
{
    // The first matching test decides, so a path accepted by two hooks counts as the earlier kind.
    if (isRecordLogPath(path))
        return RecordLogKind;
    if (isLogEntryPath(path))
        return LogEntryKind;
    if (isUseOfLogPath(path))
        return UseOfLogKind;
    if (isLogManagesRecordPath(path))
        return LogManagesRecordKind;
    return 0;
}

// First match wins: associators of the log without filters reach the
// computer system only; naming the entry or log-manages-record class reaches
// the entries.
unsigned BaseRecordLogProvider::_associationKinds(const CmpiObjectPath& path, const CmpiName& assocClass,
                                                  const CmpiName& resultClass)
{
    auto recordLogClass = [this](const CmpiName& name) { return isRecordLogClass(name); };
    auto logEntryClass = [this](const CmpiName& name) { return isLogEntryClass(name); };
    auto useOfLogClass = [this](const CmpiName& name) { return isUseOfLogClass(name); };
    auto managesRecordClass = [this](const CmpiName& name) { return isLogManagesRecordClass(name); };
    auto computerSystemClass = [](const CmpiName& name) { return name == CmpiName(ComputerSystemClassName); };

    // Example: associators of a computer-system path with no filters pass both empty filters here
    // and give 3.
    if (isComputerSystemPath(path) && passes(resultClass, recordLogClass) && passes(assocClass, useOfLogClass))
        return LogAndUseOfLog;
    // Example: a record-log path with an entry-class result fails this computer-system result test
    // and falls through to the fourth test, giving 13.
    if (isRecordLogPath(path) && passes(resultClass, computerSystemClass) && passes(assocClass, useOfLogClass))
        return LogAndUseOfLog;
    if (isLogEntryPath(path) && passes(resultClass, recordLogClass) && passes(assocClass, managesRecordClass))
        return LogAndEntries;
    if (isRecordLogPath(path) && passes(resultClass, logEntryClass) && passes(assocClass, managesRecordClass))
        return LogAndEntries;
    return 0;
}

// ---- a get: only the one object the path names is built ----

BaseRecordLogProvider::Instance BaseRecordLogProvider::_objectNamedBy(const CmpiObjectPath& path)
{
    std::string instanceID;
    // A path without an InstanceID key gives null, which getInstance reports as not found.
    if (isRecordLogPath(path))
        return QDTUtil::getInstanceID(path, instanceID) ? getRecordLog(instanceID) : nullptr;
    if (isLogEntryPath(path))
        return QDTUtil::getInstanceID(path, instanceID) ? getLogEntry(instanceID) : nullptr;
    // Keys that are missing or no paths name nothing of this log.
    try {
        if (isLogManagesRecordPath(path))
            return makeLogManagesRecord(path.getKey("Log"), path.getKey("Record"));
        if (isUseOfLogPath(path))
            return makeUseOfLog(path.getKey("Antecedent"), path.getKey("Dependent"));
    } catch (const CmpiStatus&) {
        throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    }
    return nullptr;
}

void BaseRecordLogProvider::getInstance(const CmpiCpp::CmpiContext&, const CmpiObjectPath& path, const char**,
                                        CmpiCpp::CmpiInstanceResult& result)
{
    const Instance object = _objectNamedBy(path);
    // Each hook's null answer, and paths of no class this log serves, end here as CMPI status 6.
    if (!object)
        throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    result.deliver(object->getInstance());
}

// ---- methods ----

uint32_t BaseRecordLogProvider::_addEntry(const CmpiCpp::CmpiArgs& in)
{
    // Exactly one argument is accepted, and it must also be named "Data".
    if (in.getArgCount() != 1) {
        _logger.error("Incorrect number of arguments in AddEntry()");
        throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    CmpiCpp::CmpiData data;
    try {
        data = in.getArg("Data");
    } catch (const CmpiStatus&) {
        _logger.error("Error getting Data parameter in AddEntry()");
        throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    // A null array has no elements to read.
    if (data.getType() != CMPI_uint8A || data.isNull()) {
        _logger.error("Invalid type for Data parameter in AddEntry()");
        throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    const CmpiCpp::CmpiArray array = data;
    // Example: a 13-element or 15-element array fails this check, and only 14 elements are passed
    // on.
    if (array.getSize() != AddEntrySize) {
        _logger.error("Invalid data size in AddEntry()");
        throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
    }
    std::string bytes(AddEntrySize, '\0');
    // Each element is read as a uint8 and stored as a char, so 255 becomes the byte 0xFF.
    for (unsigned i = 0; i < AddEntrySize; ++i)
        bytes[i] = static_cast<char>(static_cast<uint8_t>(array.getElementAt(i)));
    return addEntry(bytes);
}

// The target path is ignored, so every method is dispatched by name alone, whatever object it is
// invoked on.
void BaseRecordLogProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiObjectPath&,
                                         const CmpiName& method, const CmpiCpp::CmpiArgs& in,
                                         CmpiCpp::CmpiMethodResult& result)
{
    // The log methods are accepted and not carried out.
    if (method == "ClearLog" || method == "RequestStateChange" || method == "RepairAll")
        result.deliver(static_cast<uint32_t>(1));
    else if (method == "_AddEntry")
        result.deliver(_addEntry(in));
    else if (method == PerformWorkMethodName)
        result.deliver(performWork(ctx));
    else
        throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

}  // namespace QDT
