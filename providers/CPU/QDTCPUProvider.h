// The processor provider: the server's processors, built once when the
// provider starts and never rebuilt. The processor collection comes first,
// with its place in the computer system; it owns the CPU adapter, and the
// factory builds the processors from one walk of it: per processor a
// QDT_Processor with its place in the computer system and the collection,
// its capabilities, chip (in its chassis) and location, its caches, and its
// cores with their hardware threads, each with its association. Every one
// keeps the data read then; only the collection reads the adapter again, on
// every build of its instance.
//
// "PerformWork" sends each processor's status event once (events 1 to 3 for
// Error, Stopped and Predicted failure, from the data read at start) while
// indications are enabled, one heartbeat per run when the heartbeat marker
// existed at start, and posts the collection's group status to the base
// server on every run.
//
// Threads: requests come on the CIMOM's threads and are answered by the
// collection of managed instances under its own lock; nothing changes that
// collection after the constructor, so the worker walks it by index without
// a lock. Walks of the CPU adapter are kept apart by the processor
// collection's walk lock. The worker holds no lock while it posts and sends.
#ifndef QDT_CPU_QDTCPUPROVIDER_H
#define QDT_CPU_QDTCPUPROVIDER_H

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AreaProvider.h"
#include "CPUMRADataObject.h"
#include "CmpiManagedInstanceCollection.h"
#include "PhyslocSessions.h"
#include "ProcessorChassis.h"
#include "QDT_ProcessorCollection.h"

namespace QDT {

class QDT_Processor;

// Methods other than "PerformWork" fail with CMPI status 17.
class QDTCPUProvider : public AreaProvider {
public:
    // Logs under the creator's source ("QDTCPU"), unchanged; builds every
    // instance. The collection makes the adapter with adapterFactory.
    QDTCPUProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                   const QDT_ProcessorCollection::AdapterFactory& adapterFactory =
                       QDT_ProcessorCollection::systemAdapter());
    ~QDTCPUProvider() override;
    QDTCPUProvider(const QDTCPUProvider&) = delete;
    QDTCPUProvider& operator=(const QDTCPUProvider&) = delete;

    // The instances, in the order they were built (the order the worker walks).
    CmpiManagedInstanceCollection& instances() { return _collection; }

private:
    void _answer(const char*, const CollectionRequest& request) override { request(_collection); }

    // What one run of the instance factory shares among the processors it builds.
    struct ProcessorTreeBuild {
        QDT_ProcessorCollection* group;
        // The chassis end of each processor's chip (platform read once per run).
        ProcessorChassis chassis;
        // The chip tags taken so far: a chip whose tag is taken is numbered.
        std::set<std::string> chipTags;
    };

    // Run once by the constructor; whatever it throws fails the construction.
    void _cmpiManagedInstanceFactory(const QDT_ProcessorCollection::AdapterFactory& adapterFactory);
    // The instances of one processor and its associations, in the order they are served.
    void _addProcessorTree(const CPUMRADataObject& data, ProcessorTreeBuild& build);
    void _addCaches(const CPUMRADataObject& data, QDT_Processor* processor);
    void _addCores(const CPUMRADataObject& data, QDT_Processor* processor);
    // One run, one at a time (the autostart decorator's); always 0.
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx) override;

    // Location texts need the BMC session; destroyed after the instances.
    std::optional<PhyslocSessions> _physlocSessions;
    CmpiManagedInstanceCollection _collection;
};

}  // namespace QDT

#endif
