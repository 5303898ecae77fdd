// The base of a record-log provider that keeps no instances: every request
// builds a collection of its own, has the derived provider fill it with the
// kinds of object the request can touch from a fresh read of the log,
// answers from it and destroys it. So every answer shows the log as it is
// at that moment.
//
// A log is shown as four classes: the record log, its entries, one
// log-manages-record association per entry and one use-of-log association
// between the log and the computer system. What is particular to a log (its
// adapter, classes, InstanceID, periodic work, whether entries can be added)
// comes from the hooks below.
//
// Methods, by name alone: "ClearLog", "RequestStateChange" and "RepairAll"
// answer 1 and do nothing; "_AddEntry" checks its one argument "Data" (a
// uint8 array of 14 elements) and answers addEntry; "PerformWork" answers
// performWork; anything else fails with CMPI status 17.
#ifndef QDT_RECORDLOG_BASERECORDLOGPROVIDER_H
#define QDT_RECORDLOG_BASERECORDLOGPROVIDER_H

#include <cstdint>
#include <memory>
#include <string>

#include "CmpiManagedInstanceCollection.h"
#include "CmpiMethodProvider.h"
#include "CollectionAnsweredProvider.h"
#include "Logger.h"

namespace QDT {

class BaseRecordLogProvider : public CollectionAnsweredProvider, public CmpiCpp::CmpiMethodProvider {
public:
    // The kinds of object a request's collection is filled with.
    enum KindMask : unsigned {
        RecordLogKind = 1,
        UseOfLogKind = 2,
        LogEntryKind = 4,
        LogManagesRecordKind = 8,
    };
    // The number of bytes "_AddEntry" takes: an IPMI SEL record without its record ID.
    static constexpr unsigned AddEntrySize = 14;

    BaseRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~BaseRecordLogProvider() override;

    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    // Builds only the one object the path names; CMPI status 6 when the log
    // holds none.
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

protected:
    using Instance = std::unique_ptr<CmpiManagedInstance>;

    // ---- hooks; null means none ----
    // The record log when the InstanceID is the log's own.
    virtual Instance getRecordLog(const std::string& instanceID) = 0;
    // The entry with that InstanceID, when the log holds it.
    virtual Instance getLogEntry(const std::string& instanceID) = 0;
    virtual Instance makeUseOfLog(const CmpiCpp::CmpiObjectPath& antecedent,
                                  const CmpiCpp::CmpiObjectPath& dependent) = 0;
    // Null unless the two paths name this log and one of its records.
    virtual Instance makeLogManagesRecord(const CmpiCpp::CmpiObjectPath& logPath,
                                          const CmpiCpp::CmpiObjectPath& recordPath) = 0;
    virtual bool isRecordLogPath(const CmpiCpp::CmpiObjectPath& path) = 0;
    virtual bool isLogEntryPath(const CmpiCpp::CmpiObjectPath& path) = 0;
    virtual bool isLogManagesRecordPath(const CmpiCpp::CmpiObjectPath& path) = 0;
    virtual bool isUseOfLogPath(const CmpiCpp::CmpiObjectPath& path) = 0;
    virtual bool isRecordLogClass(const CmpiCpp::CmpiName& className) = 0;
    virtual bool isLogEntryClass(const CmpiCpp::CmpiName& className) = 0;
    virtual bool isLogManagesRecordClass(const CmpiCpp::CmpiName& className) = 0;
    virtual bool isUseOfLogClass(const CmpiCpp::CmpiName& className) = 0;
    // Adds every object of the kinds in the mask (KindMask bits).
    virtual void _cmpiManagedInstanceFactory(CmpiManagedInstanceCollection& collection, unsigned mask) = 0;
    virtual uint32_t performWork(const CmpiCpp::CmpiContext& ctx) = 0;
    // bytes: exactly AddEntrySize bytes.
    virtual uint32_t addEntry(const std::string& bytes) = 0;

    Logger _logger;
    // Read once, at construction, and given to every entry built.
    std::string _systemProductName;
    std::string _hostName;
    std::string _systemSerialNumber;

private:
    // Every other request: a collection of its own, filled with the kinds
    // the request can touch.
    void _answer(const char* operation, const CollectionRequest& request) override;
    // The kinds (KindMask bits) an instance request on path can touch; 0 for none.
    unsigned _instanceKinds(const CmpiCpp::CmpiObjectPath& path);
    // The kinds an association request can touch: the association class
    // named, and the class of the objects at the far end.
    unsigned _associationKinds(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& assocClass,
                               const CmpiCpp::CmpiName& resultClass);

    Instance _objectNamedBy(const CmpiCpp::CmpiObjectPath& path);
    uint32_t _addEntry(const CmpiCpp::CmpiArgs& in);
};

}  // namespace QDT

#endif
