// The management processors the adapter reports, built once when the
// provider starts: per processor a QDT_ManagementProcessor, its QDT_MPFirmware
// with the two firmware associations; then the processor collection with its
// group status, its place in the computer system, each processor's place in
// the system and in the collection, the consolidated status view and its
// place in the system. The collection of managed instances holds them for
// the provider's life and answers every request; the processors' status and
// the firmware versions are read from the processors on each request.
//
// A client takes a processor out of the group status by setting "Included"
// of its QDT_MPMemberOfCollection to false; the choice is kept in the data
// store "QDTMPLite" and loaded at the next start. Every "PerformWork" rolls
// the group status up, posts it to the base server and sends the alerts of
// "QDT_MPIndication": a changed inclusion (1), a group status that moved
// (2 to 4), and the heartbeat (100) when its marker existed at start.
//
// Requests read what the provider keeps and change none of it: the group
// status is rolled up over the processors only at start, at every
// "PerformWork" and after an "Included" change; a get or an enumeration of
// the collection reports the status last rolled up.
//
// Threads: requests come on the CIMOM's threads and are answered by the
// collection under its own lock. "Included" changes with their roll-up and
// worker passes run one at a time under the provider mutex; what they share
// with instance builds sits behind small locks of its own. The worker
// decides under the mutex what to post and send, and posts and sends after
// releasing it: both are up-calls that may come back into this provider.
// The instance set never changes after construction, so walks by index need
// no lock.
#ifndef QDT_MPLITE_QDTMPLITEPROVIDER_H
#define QDT_MPLITE_QDTMPLITEPROVIDER_H

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "CmpiIndicationProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "CmpiMethodProvider.h"
#include "CollectionAnsweredProvider.h"
#include "DataStore.h"
#include "Logger.h"
#include "MPMRA.h"
#include "QDT_ManagementProcessor.h"

namespace QDT {

class QDTMPLiteProvider : public CollectionAnsweredProvider,
                          public CmpiCpp::CmpiIndicationProvider,
                          public CmpiCpp::CmpiMethodProvider {
public:
    // Makes the adapter on the provider's logger: a new one the provider owns, or null.
    using AdapterFactory = std::function<MPMRA*(Logger&)>;
    // The processors of this machine (mpMRAFactory).
    static AdapterFactory systemAdapter();

    // Builds the instances and opens the store; a store that cannot be
    // opened fails the construction (DataStoreError).
    QDTMPLiteProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                      AdapterFactory adapterFactory = systemAdapter());
    ~QDTMPLiteProvider() override;
    QDTMPLiteProvider(const QDTMPLiteProvider&) = delete;
    QDTMPLiteProvider& operator=(const QDTMPLiteProvider&) = delete;

    // Only "Included" of a QDT_MPMemberOfCollection changes (then the status
    // is rolled up anew and the change reported at the next pass); an
    // instance of any other class, or a path not served, is accepted and
    // changes nothing.
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;

    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    // "PerformWork" runs the worker and delivers its uint32 0 (the autostart
    // decorator lets it through only on the worker registration's path);
    // any other method fails with CMPI status 17 and the method's name.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

    // Status moves seen while disabled are recorded and never reported;
    // heartbeats go out either way.
    void enableIndications(const CmpiCpp::CmpiContext& ctx) override;
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

    // The instances, in the order they were built (the order the worker walks).
    CmpiManagedInstanceCollection& instances() { return _collection; }

private:
    void _answer(const char*, const CollectionRequest& request) override { request(_collection); }

    // Run once by the constructor; whatever it throws fails the construction.
    void _cmpiManagedInstanceFactory(const AdapterFactory& adapterFactory);
    // Per processor record, in the adapter's order: the processor, its
    // firmware and the two firmware associations. Gives the processors.
    std::vector<QDT_ManagementProcessor*> _addProcessors();
    // Writes "Included" true for each processor the store has no key for.
    void _storeNewProcessors(const std::vector<QDT_ManagementProcessor*>& processors);
    // The instance the path names on any host, or null; hidden ones count as not held.
    CmpiManagedInstance* _held(const CmpiCpp::CmpiObjectPath& path);
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);

    // Null until the factory opened it, and without an adapter.
    std::unique_ptr<DataStore> _store;
    std::atomic<bool> _indicationsEnabled{false};
    // The heartbeat marker, read once when the provider is built.
    const bool _heartbeats;
    Logger _logger;
    // Roll-ups, "Included" changes and worker passes, one at a time.
    std::mutex _mutex;
    // Declared before the collection: the instances borrow the adapter, so they go first.
    std::unique_ptr<MPMRA> _adapter;
    CmpiManagedInstanceCollection _collection;
};

}  // namespace QDT

#endif
