// The RXL record-log plug-in's provider base. It keeps no instances: every
// request reads the whole RXL again, through one adapter kept for the
// provider's life, into a collection of its own, answers from it and
// destroys it. The set of one request, in this order: one entry per record
// in the RXL's order, the log, the log's use-of-log association and one
// log-manages-record association per entry. The collection decides what
// matches a request; the provider never filters.
//
// Methods answer without acting: "ClearLog" and "RepairAll" on the log's
// path and "Repair" on the path of an entry the RXL holds give 1; anything
// else fails with CMPI status 17.
//
// (The IPMI record-log plug-in has a different class of this name; the two
// never meet in one binary.)
#ifndef QDT_RXLRECORDLOG_BASERECORDLOGPROVIDER_H
#define QDT_RXLRECORDLOG_BASERECORDLOGPROVIDER_H

#include <pthread.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "CmpiManagedInstanceCollection.h"
#include "CmpiMethodProvider.h"
#include "CollectionAnsweredProvider.h"
#include "ComputerSystemMRA.h"
#include "Logger.h"
#include "RXLMRA.h"
#include "RxlServerIdentity.h"

namespace QDT {

// Where the provider's data comes from; the defaults are the real adapters.
// A factory may answer null (no adapter).
struct RecordLogSources {
    std::function<ComputerSystemMRA*(Logger&)> computerSystem = computerSystemMRAFactory;
    std::function<RXLMRA*(Logger&)> rxl = RXLMRAFactory;
};

class BaseRecordLogProvider : public CollectionAnsweredProvider, public CmpiCpp::CmpiMethodProvider {
public:
    // Reads the server identity once, here.
    BaseRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, RecordLogSources sources);
    ~BaseRecordLogProvider() override;
    BaseRecordLogProvider(const BaseRecordLogProvider&) = delete;
    BaseRecordLogProvider& operator=(const BaseRecordLogProvider&) = delete;

    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

protected:
    using Instance = std::unique_ptr<CmpiManagedInstance>;

    // ---- hooks: each make hook answers a new object ----
    // newestCreationTime in seconds since the epoch; all three are 0 when
    // only the log's path is wanted.
    virtual Instance makeRecordLog(Logger& logger, int64_t newestCreationTime, uint64_t numberOfRecords,
                                   int32_t worstSeverity) = 0;
    virtual Instance makeUseOfLog(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath) = 0;
    virtual Instance makeLogEntry(Logger& logger, std::unique_ptr<RXLMRADataObject> record,
                                  const RxlServerIdentity& identity) = 0;
    // False for null.
    virtual bool isLogEntry(CmpiManagedInstance* instance) = 0;
    virtual Instance makeLogManagesRecord(Logger& logger, const CmpiCpp::CmpiObjectPath& logPath,
                                          const CmpiCpp::CmpiObjectPath& entryPath) = 0;

    // The whole instance set of one request.
    void _cmpiManagedInstanceFactory(CmpiManagedInstanceCollection& collection);

private:
    // Every request: a collection of its own, filled with the whole set.
    void _answer(const char* operation, const CollectionRequest& request) override;

    // Reads the RXL under the lock: one entry per record into the
    // collection, their count, the newest creation time and the worst
    // severity (each only rises from the caller's values).
    void _addLogEntries(CmpiManagedInstanceCollection& collection, int64_t& newest, uint64_t& count,
                        int32_t& worst);
    // Whether the record's number rises above the previous one's; a record
    // without a readable number is let through.
    bool _followsPrevious(RXLMRADataObject& record, bool& havePrevious, uint64_t& previous);

    Logger _logger;
    RecordLogSources _sources;
    RxlServerIdentity _identity;  // written only by the constructor
    pthread_mutex_t _lock = PTHREAD_MUTEX_INITIALIZER;  // serialises every use of the RXL adapter
    // Guarded by _lock.
    std::unique_ptr<RXLMRA> _rxl;  // made by the first request that reads the RXL
    bool _reportedOutOfOrder = false;
};

}  // namespace QDT

#endif
