/*
 * Provider base for the RXL record log. It reads the server identity once at construction. For
 * each request it reads every RXL record through one lazily made adapter and builds the entries,
 * the log and their associations through subclass hooks. Adapter reads run under one mutex, and
 * entries reach the collection only after the mutex is released. Method calls are checked against
 * the records the RXL holds now, but they never change the RXL.
 */
#include "BaseRecordLogProvider.h"

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "AutoMutex.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

using CmpiCpp::CmpiName;
using CmpiCpp::CmpiObjectPath;
using CmpiCpp::CmpiStatus;

// The computer-system adapter's operating-system kinds as CIM OSType values.
int32_t cimOSType(ComputerSystemMRADataObject& data)
{
    // An unreadable kind gives 0, as does any kind other than the two mapped here.
    operatingSystemEnum type{};
    if (data.getOSType(type) != 0)
        return 0;
    switch (static_cast<int32_t>(type)) {
    case 1:
        return 39;
    case 2:
        return 36;  // Linux
    default:
        return 0;
    }
}

RxlServerIdentity readIdentity(Logger& logger, const RecordLogSources& sources)
{
    RxlServerIdentity identity;
    std::unique_ptr<ComputerSystemMRA> adapter(sources.computerSystem ? sources.computerSystem(logger) : nullptr);
    ComputerSystemMRADataObject data(logger);
    // A missing factory or a null adapter is treated as a failed read (3). Only the host name is
    // then filled, and the other identity fields keep their defaults.
    const int result = adapter ? adapter->getFirstData(false, data) : 3;
    identity.hostName = QDTUtil::getHostName();
    if (result == 0) {
        data.getSystemProductName(identity.systemProductName);
        data.getSystemSerialNumber(identity.systemSerialNumber);
        data.getSystemProductID(identity.systemProductID);
        identity.osType = cimOSType(data);
    }
    return identity;
}

}  // namespace

BaseRecordLogProvider::BaseRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                                             RecordLogSources sources)
    : CmpiCpp::CmpiProvider(broker), _logger(logger), _sources(std::move(sources))
{
    _logger.info("cxtor()");
    QDTUtil::setBroker(broker);
    _identity = readIdentity(_logger, _sources);
}

BaseRecordLogProvider::~BaseRecordLogProvider()
{
    _logger.info("dxtor()");
    _rxl.reset();  // closes its BMC session
    pthread_mutex_destroy(&_lock);
}

int BaseRecordLogProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return OkToUnload;
}

void BaseRecordLogProvider::cleanup(const CmpiCpp::CmpiContext&, bool)
{
}

// ---- reading the RXL ----

bool BaseRecordLogProvider::_followsPrevious(RXLMRADataObject& record, bool& havePrevious, uint64_t& previous)
{
    std::string text;
    uint64_t number = 0;
    // A record with no readable number is let through without updating previous, so the ordering
    // check resumes at the next numbered record.
    if (record.getRecordID(text) != 0 ||
        std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc())
        return true;
    // With previous 7, a record numbered 7 or 5 ends the walk; 8 is accepted and becomes the new
    // previous.
    if (havePrevious && number <= previous) {
        // A BMC that answers an earlier record again would keep the walk
        // going round under the lock; once is enough to say so.
        if (!_reportedOutOfOrder) {
            // The flag lasts for the provider's life, so the error is logged once across all
            // requests.
            _reportedOutOfOrder = true;
            _logger.error("RXL record %s does not follow record %llu: the walk of the RXL ends there", text.c_str(),
                          static_cast<unsigned long long>(previous));
        }
        return false;
    }
    havePrevious = true;
    previous = number;
    return true;
}

void BaseRecordLogProvider::_addLogEntries(CmpiManagedInstanceCollection& collection, int64_t& newest,
                                           uint64_t& count, int32_t& worst)
{
    // Only the reads run under the lock; the collection takes the entries after.
    std::vector<Instance> entries;
    {
        AutoMutex lock(&_lock);
        // The adapter is made on first use and then kept. A null factory or adapter gives this
        // request no entries and leaves the totals unchanged; the next request tries again.
        if (!_rxl)
            _rxl.reset(_sources.rxl ? _sources.rxl(_logger) : nullptr);
        if (!_rxl)
            return;
        bool havePrevious = false;
        uint64_t previous = 0;
        RXLMRADataObject* next = nullptr;
        for (int result = _rxl->getFirstData(&next); result == 0; result = _rxl->getNextData(&next)) {
            // Ownership is taken at once, so the record is freed even when the loop breaks, and
            // next is cleared before the adapter refills it.
            std::unique_ptr<RXLMRADataObject> record(std::exchange(next, nullptr));
            if (!record || !_followsPrevious(*record, havePrevious, previous))
                break;
            long time = 0;
            // newest and worst only rise from the caller's values; timestamps 100, 300 and 200
            // leave newest at 300.
            if (record->getTimestamp(time) == 0 && time > newest)
                newest = time;
            logEntrySeverity severity = logEntrySeverityUnknown;
            if (record->getSeverity(severity) == 0 && severity > worst)
                worst = severity;
            entries.push_back(makeLogEntry(_logger, std::move(record), _identity));
            ++count;
        }
    }
    // This runs after the lock is released, so building the collection never holds up other
    // readers of the RXL; createInstance takes each released entry.
    for (Instance& entry : entries)
        collection.createInstance(entry.release());
}

void BaseRecordLogProvider::_cmpiManagedInstanceFactory(CmpiManagedInstanceCollection& collection)
{
    _logger.info("_cmpiManagedInstanceFactory");
    int64_t newest = 0;
    uint64_t count = 0;
    int32_t worst = 0;
    _addLogEntries(collection, newest, count, worst);
    // The size is taken before the log and its associations are added, so the loop below visits
    // only the entries from the read.
    const unsigned entries = collection.size();

    Instance log = makeRecordLog(_logger, newest, count, worst);
    // The path is copied before release hands the log over. It is the log end of the use-of-log
    // association and of every log-manages-record association.
    const CmpiObjectPath logPath = log->getPath();
    collection.createInstance(log.release());
    collection.createInstance(makeUseOfLog(_logger, logPath).release());
    for (unsigned i = 0; i < entries; ++i) {
        CmpiManagedInstance* entry = collection.getManagedInstance(i);
        // Only instances the hook accepts as entries get a log-manages-record association.
        if (isLogEntry(entry))
            collection.createInstance(makeLogManagesRecord(_logger, logPath, entry->getPath()).release());
    }
}

// ---- requests: a collection of their own ----

void BaseRecordLogProvider::_answer(const char*, const CollectionRequest& request)
{
    // A fresh collection per request; it and everything in it are destroyed when the call returns.
    CmpiManagedInstanceCollection collection(_logger);
    _cmpiManagedInstanceFactory(collection);
    request(collection);
}

// ---- methods: accepted, never carried out ----

void BaseRecordLogProvider::invokeMethod(const CmpiCpp::CmpiContext&, const CmpiObjectPath& path,
                                         const CmpiName& method, const CmpiCpp::CmpiArgs&,
                                         CmpiCpp::CmpiMethodResult& result)
{
    // The log's path, as the request gives it (its host is not replaced).
    const bool onLog = path == makeRecordLog(_logger, 0, 0, 0)->getPath();
    // A path equal to the log's goes only to the log's two methods; any other method named on the
    // log fails at once.
    if (onLog) {
        if (method == "ClearLog" || method == "RepairAll") {
            result.deliver(static_cast<uint32_t>(1));
            return;
        }
        throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);  // no entry has the log's path
    }
    if (method == "Repair") {
        // Only an entry the RXL holds now.
        CmpiManagedInstanceCollection collection(_logger);
        int64_t newest = 0;
        uint64_t count = 0;
        int32_t worst = 0;
        _addLogEntries(collection, newest, count, worst);
        // The path is looked up in a fresh read of the RXL, so an entry that is no longer held
        // falls through to the failure below.
        if (collection.getManagedInstance(path) != nullptr) {
            result.deliver(static_cast<uint32_t>(1));
            return;
        }
    }
    // Any other method, and Repair on a path that matches no entry, fail with method-not-found.
    throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

}  // namespace QDT
