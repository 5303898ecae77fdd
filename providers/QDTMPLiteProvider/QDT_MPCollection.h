// The collection of all management processors, with one group status: the
// worst status among the processors whose "Included" flag is set.
//
// The provider rolls the status up at start, at each worker pass and after an
// "Included" change, one roll-up at a time under its own mutex; requests only
// read it. A roll-up publishes its result at its end, under a small lock of
// its own that instance builds take too, so a reader never sees a roll-up
// half done; the lock is held around nothing else.
#ifndef QDT_MPLITE_QDT_MPCOLLECTION_H
#define QDT_MPLITE_QDT_MPCOLLECTION_H

#include <mutex>
#include <string>

#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"
#include "DataStore.h"
#include "Logger.h"

namespace QDT {

class QDT_MPCollection : public CmpiManagedInstance {
public:
    // A CIM operational-status code and its word.
    struct Status {
        int code;
        std::string text;
    };
    static const Status Unknown;  // 0: where the start's roll-up begins
    static const Status OK;       // 2: where every later roll-up begins

    QDT_MPCollection(Logger& logger, const std::string& nameSpace, const Status& status);
    ~QDT_MPCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    // Reports the kept status; it does not roll up.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // Keeps the highest status, from `from` up, among the included processors
    // of `instances`, each asked anew; a processor below `from` changes
    // nothing. A policy change (a roll-up that follows an "Included" change)
    // is kept for the worker, which reports it once.
    void rollUp(CmpiManagedInstanceCollection& instances, const Status& from, bool policyChange);

    Status getStatus() const;
    // True once for every kept policy change; clears it.
    bool takePolicyChange();

    // Sets each visible processor's "Included" flag from the store, where the
    // store has its key.
    static void updateStatusFilter(CmpiManagedInstanceCollection& instances, DataStore& store, Logger& logger);

private:
    std::string _nameSpace;
    Logger _logger;
    mutable std::mutex _statusLock;
    Status _status;
    bool _policyChanged = false;
};

}  // namespace QDT

#endif
