/*
 * Serves one IPMI log kind through the hooks of BaseRecordLogProvider. Each get or enumeration
 * makes a fresh adapter, reads from it and hands back objects that the caller then owns. The get
 * hooks compare the requested InstanceID with the kind's single log ID or ask the adapter for the
 * record, and return nullptr when nothing matches. The enumeration factory reads the log once and,
 * as the mask selects, fills the collection with the log, its use-of-log association, and an entry
 * plus a log-manages-record association for each record. The only state kept between requests is
 * the flag that limits how often adapter read failures are logged.
 */
#include "IpmiRecordLogProvider.h"

#include <algorithm>
#include <unordered_set>

#include "IpmiRecordLogConstants.h"
#include "QDTUtil.h"

namespace QDT {

// Initialising CmpiProvider here, though it is not a direct base, means it is a virtual base,
// which the most derived class must initialise itself.
template <class Log>
IpmiRecordLogProvider<Log>::IpmiRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CmpiCpp::CmpiProvider(broker), BaseRecordLogProvider(broker, logger)
{
}

template <class Log>
std::unique_ptr<RecordLog<Log>> IpmiRecordLogProvider<Log>::_makeRecordLog(Adapter& adapter)
{
    // Where the adapter cannot tell (no controller) the log is still served,
    // with zeros; the lines say so once per provider, not on every request.
    bool reported = false;
    // While the flag is still false, every failure in a request is logged; once a failing request
    // has finished, later failures are no longer logged.
    auto report = [&](const char* line) {
        if (!_logReadFailureReported.load())
            _logger.error("%s", line);
        reported = true;
    };
    unsigned int current = 0, maximum = 0;
    // A failed size read zeros both counts, even if the adapter wrote into one of them.
    if (adapter.getSize(current, maximum) != 0) {
        current = maximum = 0;
        report("Error fetching size from MRA");
    }
    long added = 0, deleted = 0;
    if (adapter.getLastAdditionTime(added) != 0) {
        added = 0;
        report("Error getting last addition time");
    }
    if (adapter.getLastDeletionTime(deleted) != 0) {
        deleted = 0;
        report("Error getting last deletion time");
    }
    // The flag is set only after all three reads, so every failure of the first failing request is
    // logged, and none after it.
    if (reported)
        _logReadFailureReported.store(true);
    // The later of the two times counts as the last change: added 1000 and deleted 1500 give 1500,
    // and 0 if both reads fail.
    return std::make_unique<RecordLog<Log>>(_logger, ProviderNameSpace, static_cast<time_t>(std::max(added, deleted)),
                                            current, maximum);
}

template <class Log>
std::unique_ptr<RecordLogEntry<Log>> IpmiRecordLogProvider<Log>::_newEntry(
    std::unique_ptr<typename Log::Record> record)
{
    // Every entry gets the same product name, host name and serial number from this provider.
    return std::make_unique<RecordLogEntry<Log>>(_logger, ProviderNameSpace, std::move(record), _systemProductName,
                                                 _hostName, _systemSerialNumber);
}

template <class Log>
bool IpmiRecordLogProvider<Log>::_isThisLog(const CmpiCpp::CmpiObjectPath& path)
{
    std::string instanceID;
    // && stops at the first false test, so the InstanceID is read only from a path of this kind's
    // log class, and both the class and the ID must match.
    return isRecordLogPath(path) && QDTUtil::getInstanceID(path, instanceID) &&
           instanceID == Log::texts.logInstanceID;
}

// ---- hooks ----

template <class Log>
BaseRecordLogProvider::Instance IpmiRecordLogProvider<Log>::getRecordLog(const std::string& instanceID)
{
    // Byte for byte: InstanceIDs are compared as the strings they are.
    if (instanceID != Log::texts.logInstanceID)
        return nullptr;
    // The adapter is made only after the ID matches and is freed on return; the log object keeps
    // only the numbers read from it.
    const std::unique_ptr<Adapter> adapter = _newAdapter();
    return _makeRecordLog(*adapter);
}

template <class Log>
BaseRecordLogProvider::Instance IpmiRecordLogProvider<Log>::getLogEntry(const std::string& instanceID)
{
    const std::unique_ptr<Adapter> adapter = _newAdapter();
    typename Log::Record* record = nullptr;
    // On failure no record is returned, and the get answers "not found" with nullptr.
    if (adapter->getData(instanceID, &record) != 0) {
        _logger.info("getData() failed for instanceID '%s'", instanceID.c_str());
        return nullptr;
    }
    // The record is wrapped at once, so it is freed on every path once the entry has copied it.
    return _newEntry(std::unique_ptr<typename Log::Record>(record));
}

// Only this log's own path as "Antecedent": a get must not answer an
// association that no enumeration shows. The "Dependent" is not looked at.
template <class Log>
BaseRecordLogProvider::Instance IpmiRecordLogProvider<Log>::makeUseOfLog(const CmpiCpp::CmpiObjectPath& antecedent,
                                                                         const CmpiCpp::CmpiObjectPath&)
{
    if (!_isThisLog(antecedent)) {
        _logger.info("Antecedent is not this log");
        return nullptr;
    }
    return std::make_unique<UseOfLog<Log>>(_logger, antecedent);
}

template <class Log>
BaseRecordLogProvider::Instance IpmiRecordLogProvider<Log>::makeLogManagesRecord(
    const CmpiCpp::CmpiObjectPath& logPath, const CmpiCpp::CmpiObjectPath& recordPath)
{
    std::string logID, recordID;
    // The log ID is checked before any adapter is made, so a path naming the other kind's log
    // never reaches the controller.
    if (!QDTUtil::getInstanceID(logPath, logID)) {
        _logger.info("Missing or bad InstanceID in log path");
        return nullptr;
    }
    if (logID != Log::texts.logInstanceID) {
        _logger.info("Unknown log InstanceID");
        return nullptr;
    }
    if (!QDTUtil::getInstanceID(recordPath, recordID)) {
        _logger.info("Missing or bad InstanceID in record path");
        return nullptr;
    }
    const std::unique_ptr<Adapter> adapter = _newAdapter();
    typename Log::Record* record = nullptr;
    // The association exists only if its record exists; only that is checked, so the record is
    // deleted right away.
    if (adapter->getData(recordID, &record) != 0) {
        _logger.info("Unknown record InstanceID");
        return nullptr;
    }
    delete record;
    return std::make_unique<LogManagesRecord<Log>>(_logger, logPath, recordPath);
}

template <class Log>
bool IpmiRecordLogProvider<Log>::isRecordLogPath(const CmpiCpp::CmpiObjectPath& path)
{
    // The path checks look only at the class name; the keys are not examined.
    return isRecordLogClass(path.getClassName());
}

template <class Log>
bool IpmiRecordLogProvider<Log>::isLogEntryPath(const CmpiCpp::CmpiObjectPath& path)
{
    return isLogEntryClass(path.getClassName());
}

template <class Log>
bool IpmiRecordLogProvider<Log>::isLogManagesRecordPath(const CmpiCpp::CmpiObjectPath& path)
{
    return isLogManagesRecordClass(path.getClassName());
}

template <class Log>
bool IpmiRecordLogProvider<Log>::isUseOfLogPath(const CmpiCpp::CmpiObjectPath& path)
{
    return isUseOfLogClass(path.getClassName());
}

template <class Log>
bool IpmiRecordLogProvider<Log>::isRecordLogClass(const CmpiCpp::CmpiName& className)
{
    return className == CmpiCpp::CmpiName(Log::texts.logClass);
}

template <class Log>
bool IpmiRecordLogProvider<Log>::isLogEntryClass(const CmpiCpp::CmpiName& className)
{
    return className == CmpiCpp::CmpiName(Log::texts.entryClass);
}

template <class Log>
bool IpmiRecordLogProvider<Log>::isLogManagesRecordClass(const CmpiCpp::CmpiName& className)
{
    return className == CmpiCpp::CmpiName(Log::texts.managesRecordClass);
}

template <class Log>
bool IpmiRecordLogProvider<Log>::isUseOfLogClass(const CmpiCpp::CmpiName& className)
{
    return className == CmpiCpp::CmpiName(Log::texts.useOfLogClass);
}

// In collection order: the log, the use-of-log association, then per record
// its entry followed by its log-manages-record association.
template <class Log>
void IpmiRecordLogProvider<Log>::_cmpiManagedInstanceFactory(CmpiManagedInstanceCollection& collection,
                                                             unsigned mask)
{
    _logger.info("_cmpiManagedInstanceFactory()");
    const std::unique_ptr<Adapter> adapter = _newAdapter();

    std::unique_ptr<RecordLog<Log>> log;
    CmpiCpp::CmpiObjectPath logPath;
    // The log is built whenever its path is needed: both associations refer to it even when the
    // log itself is not requested.
    if (mask & (RecordLogKind | UseOfLogKind | LogManagesRecordKind)) {
        log = _makeRecordLog(*adapter);
        logPath = log->getPath();
    }
    // release gives ownership to the collection; otherwise log is destroyed on return, after its
    // path has been copied.
    if (mask & RecordLogKind)
        collection.createInstance(log.release());
    // UseOfLogKind is one of the bits tested above, so logPath is always set by the time this line
    // runs.
    if (mask & UseOfLogKind)
        collection.createInstance(new UseOfLog<Log>(_logger, logPath));

    if (mask & (LogEntryKind | LogManagesRecordKind)) {
        // A controller whose chain of record IDs turns back would keep the
        // walk going: it ends at the first record met twice.
        std::unordered_set<uint32_t> met;
        typename Log::Record* next = nullptr;
        // Any non-zero result ends the walk, including a first read from an empty log or a log
        // that cannot be read.
        for (int result = adapter->getFirstData(&next); result == 0; result = adapter->getNextData(&next)) {
            std::unique_ptr<RecordLogEntry<Log>> entry = _newEntry(std::unique_ptr<typename Log::Record>(next));
            // The entry owns the record now; next is cleared before the adapter is asked for the
            // next one.
            next = nullptr;
            // Record IDs 1, 2, 3, 2 give three entries; the walk stops at the second 2, whose
            // entry is destroyed along with its record.
            if (!met.insert(entry->recordID()).second) {
                _logger.error("record ID %u met twice in one walk of the log: the walk ends there",
                              entry->recordID());
                break;
            }
            // The association keeps a copy of the entry's path: an entry built only for it may go.
            const CmpiCpp::CmpiObjectPath entryPath =
                (mask & LogManagesRecordKind) ? entry->getPath() : CmpiCpp::CmpiObjectPath();
            if (mask & LogEntryKind)
                collection.createInstance(entry.release());
            if (mask & LogManagesRecordKind)
                collection.createInstance(new LogManagesRecord<Log>(_logger, logPath, entryPath));
        }
    }
    _logger.info("collection is now size %d", static_cast<int>(collection.size()));
}

// Both kinds are compiled here, matching the header's extern declarations.
template class IpmiRecordLogProvider<SelLog>;
template class IpmiRecordLogProvider<FplLog>;

}  // namespace QDT
