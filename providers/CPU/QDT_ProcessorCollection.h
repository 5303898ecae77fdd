// The one collection of all processors ("QDT_ProcessorCollection"), with the
// processors' group status: the worst of their statuses, rolled up anew from
// the CPU adapter on every instance build, so the worker posts the latest
// statuses (the adapter raises a processor the management log predicts to
// fail at the start of every walk).
//
// The collection owns the provider's CPU adapter and is the only one that
// walks it. The adapter keeps one cursor, so every walk, from getFirstData to
// the last getNextData, runs under the collection's walk lock: the factory's
// (readProcessors), a request's instance build (under the instance
// collection's lock) and the worker's (outside it). Nothing else runs under
// the walk lock: no up-call and no other lock.
#ifndef QDT_CPU_QDT_PROCESSORCOLLECTION_H
#define QDT_CPU_QDT_PROCESSORCOLLECTION_H

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CPUMRA.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "OperationalStatus.h"

namespace QDT {

class QDT_ProcessorCollection : public CmpiManagedInstance {
public:
    // Makes the adapter on the given logger: a new one the collection owns, never null.
    using AdapterFactory = std::function<CPUMRA*(Logger&)>;
    static AdapterFactory systemAdapter() { return cpuMRAFactory; }

    // Creates the adapter at once, on the caller's logger.
    QDT_ProcessorCollection(Logger& logger, const std::string& nameSpace,
                            const AdapterFactory& adapterFactory = systemAdapter());
    ~QDT_ProcessorCollection() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    // GroupOperationalStatus and GroupStatusDescriptions: the group status
    // first, then each processor's in the adapter's order.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // One walk of the adapter: a copy of every processor, in its order.
    std::vector<CPUMRADataObject> readProcessors();

    // The group status once `next` has been folded into `current`: the worse
    // of the two in the order 2 < 0 < 10 < 3 < 5 < 6; a value outside these
    // replaces any current value but 6, and is replaced by whatever follows.
    static operationalStatus combineGroupStatus(operationalStatus current, operationalStatus next);

private:
    struct MemberStatus {
        operationalStatus status;
        std::string text;
    };
    std::vector<MemberStatus> _readStatuses();

    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<CPUMRA> _adapter;
    std::mutex _walkLock;
};

}  // namespace QDT

#endif
