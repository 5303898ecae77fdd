// The memory provider: the server's memory as the memory adapters report it
// (system memory, the memory collection and its status, redundancy sets,
// boards and modules with their slots and locations), built when the
// provider starts and again on a memory event.
//
// Threads: requests come on the CIMOM's threads. The instances form a tree
// (one collection) that a rebuild makes aside and swaps in under _mutex; a
// request takes the current tree under _mutex, lets go of the lock and
// answers from that tree, which lives until the request ends. So no request
// holds _mutex across an up-call (the associators fetch the computer-system
// and chassis ends from the base server), and none sees a half-built tree.
//
// "PerformWork" runs one at a time: a run that finds another under way
// returns at once. Alerts and the status posting go out with no lock held.
#ifndef QDT_MEMORY_QDTMEMORYPROVIDER_H
#define QDT_MEMORY_QDTMEMORYPROVIDER_H

#include <atomic>
#include <memory>
#include <mutex>

#include "AreaProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "MemoryRecords.h"
#include "PhyslocSessions.h"

namespace QDT {

class QDTMemoryProvider : public AreaProvider {
public:
    using Tree = std::shared_ptr<CmpiManagedInstanceCollection>;

    // Logs under the creator's source, unchanged; loads the memory service and
    // builds every instance from the machine's adapters.
    QDTMemoryProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    // The same with the records a test gives.
    QDTMemoryProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, MemoryRecordReader reader);
    ~QDTMemoryProvider() override;
    QDTMemoryProvider(const QDTMemoryProvider&) = delete;
    QDTMemoryProvider& operator=(const QDTMemoryProvider&) = delete;

    // Logged ("invokeMethod()"), then as every area provider.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

    // Builds a new tree from fresh records, carries the reported marks of its
    // modules and boards over from the current one, and swaps it in; requests
    // under way finish on the tree they took.
    void rebuild();
    // The tree requests are answered from now.
    Tree currentTree();

private:
    // Logs the operation, then answers from the current tree, kept until the request ends.
    void _answer(const char* operation, const CollectionRequest& request) override;
    Tree _buildTree();
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx) override;
    // Alerts on the modules and boards of the tree newly degraded and on a
    // change of the redundancy status, and marks what it alerted on.
    void _alertOnChanges(CmpiManagedInstanceCollection& tree, const CmpiCpp::CmpiContext& ctx);
    void _postStatus(CmpiManagedInstanceCollection& tree, const CmpiCpp::CmpiContext& ctx);

    MemoryRecordReader _readRecords;
    // The location library's BMC session, held while the provider lives.
    PhyslocSessions _physlocSessions{PhyslocSessions::BmcSession};
    // Guards _tree only: held to take or swap it, never across a request.
    std::mutex _mutex;
    Tree _tree;
    // One rebuild at a time, so marks are carried from the tree it replaces.
    std::mutex _rebuildMutex;
    // Set while a "PerformWork" run is under way; the alert marks are its own.
    std::atomic<bool> _working{false};
};

}  // namespace QDT

#endif
