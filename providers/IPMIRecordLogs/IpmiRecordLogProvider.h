// The hooks of the record-log base for one IPMI log, the same for the system
// event log and the forward-progress log: every request reads the log
// through an adapter of its own and builds the objects it needs.
#ifndef QDT_IPMIRECORDLOGS_IPMIRECORDLOGPROVIDER_H
#define QDT_IPMIRECORDLOGS_IPMIRECORDLOGPROVIDER_H

#include <atomic>
#include <memory>
#include <string>

#include "BaseRecordLogProvider.h"
#include "IpmiLogClasses.h"

namespace QDT {

template <class Log>
class IpmiRecordLogProvider : public BaseRecordLogProvider {
public:
    IpmiRecordLogProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);

protected:
    using Adapter = typename Log::Adapter;

    Instance getRecordLog(const std::string& instanceID) override;
    Instance getLogEntry(const std::string& instanceID) override;
    Instance makeUseOfLog(const CmpiCpp::CmpiObjectPath& antecedent,
                          const CmpiCpp::CmpiObjectPath& dependent) override;
    Instance makeLogManagesRecord(const CmpiCpp::CmpiObjectPath& logPath,
                                  const CmpiCpp::CmpiObjectPath& recordPath) override;
    bool isRecordLogPath(const CmpiCpp::CmpiObjectPath& path) override;
    bool isLogEntryPath(const CmpiCpp::CmpiObjectPath& path) override;
    bool isLogManagesRecordPath(const CmpiCpp::CmpiObjectPath& path) override;
    bool isUseOfLogPath(const CmpiCpp::CmpiObjectPath& path) override;
    bool isRecordLogClass(const CmpiCpp::CmpiName& className) override;
    bool isLogEntryClass(const CmpiCpp::CmpiName& className) override;
    bool isLogManagesRecordClass(const CmpiCpp::CmpiName& className) override;
    bool isUseOfLogClass(const CmpiCpp::CmpiName& className) override;
    void _cmpiManagedInstanceFactory(CmpiManagedInstanceCollection& collection, unsigned mask) override;

    std::unique_ptr<Adapter> _newAdapter() { return std::unique_ptr<Adapter>(Log::newAdapter(_logger)); }
    // The log with its counts and time of last change; zeros for what the adapter cannot tell.
    std::unique_ptr<RecordLog<Log>> _makeRecordLog(Adapter& adapter);
    // The path names this log: its class and its one InstanceID.
    bool _isThisLog(const CmpiCpp::CmpiObjectPath& path);

private:
    std::unique_ptr<RecordLogEntry<Log>> _newEntry(std::unique_ptr<typename Log::Record> record);

    // Without a controller every request fails to read the log: said once.
    std::atomic<bool> _logReadFailureReported{false};
};

extern template class IpmiRecordLogProvider<SelLog>;
extern template class IpmiRecordLogProvider<FplLog>;

}  // namespace QDT

#endif
