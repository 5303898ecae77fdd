// One management processor: its identity, network settings, protocols,
// licence and a status from its enabled state and its NIC condition, which
// is asked of the processor anew at every request (getInstance) and at every
// roll-up of the processor collection (getOpStatus).
#ifndef QDT_MPLITE_QDT_MANAGEMENTPROCESSOR_H
#define QDT_MPLITE_QDT_MANAGEMENTPROCESSOR_H

#include <atomic>
#include <mutex>
#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MPMRA.h"
#include "MPMRADataObject.h"

namespace QDT {

class QDT_ManagementProcessor : public CmpiManagedInstance {
public:
    // instanceNumber: the processor's place in the adapter's enumeration, from "1".
    // adapter: borrowed; it must outlive the processor.
    QDT_ManagementProcessor(Logger& logger, const std::string& nameSpace, const MPMRADataObject& record,
                            const std::string& instanceNumber, MPMRA* adapter);
    ~QDT_ManagementProcessor() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The status code and word the processor adds to the collection's
    // roll-up: the first "OperationalStatus" of its instance and its text.
    void getOpStatus(int& status, std::string& text);

    // Whether the processor's status counts in the collection's roll-up.
    bool included() const { return _included.load(); }
    void setIncluded(bool included) { _included.store(included); }
    // The key of its "Included" flag in the provider's store: the text form
    // of its path, host name included.
    std::string storeKey() { return getPath().str(); }

    // The licence key as clients see it: every key character but the last
    // five becomes "*", the "-" between groups stays.
    static std::string maskedLicenseKey(const std::string& key);

private:
    // Asks the processor for its NIC condition, keeps it in the record and
    // gives a copy of the record as it then stands.
    MPMRADataObject _refreshedRecord(mpNICCondEnum& condition);
    std::string _name() const;

    std::atomic<bool> _included{true};
    std::string _nameSpace;
    Logger _logger;
    // A request and the collection's roll-up may refresh the NIC condition at
    // once: the lock is held for the adapter call and the copy only.
    std::mutex _recordLock;
    MPMRADataObject _record;
    std::string _instanceNumber;
    MPMRA* _adapter;
};

}  // namespace QDT

#endif
