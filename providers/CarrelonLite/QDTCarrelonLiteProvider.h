// The blade-enclosure provider: on a server blade, the enclosure that holds
// it (as a computer system), the enclosure manager's firmware, a one-member
// collection with the enclosure's group status, the bays the blade occupies,
// and their associations. Everything is read from the blade adapter when the
// instances are built; only the status and the firmware version are read
// again, per instance. Outside an enclosure it serves nothing.
//
// "PerformWork" posts the collection's group status to the base server and,
// while no enclosure is held, builds the instances again.
//
// Threads: requests come on the CIMOM's threads and are answered by the
// collection under its own lock. Only the constructor and the worker add or
// remove instances, and the autostart decorator lets no two worker runs
// overlap, so the worker's walk by index never meets a rebuild. The one
// instance the worker reads outside the collection's lock (the enclosure
// collection's status) only reads its own copy of the enclosure record.
#ifndef QDT_CARRELON_QDTCARRELONLITEPROVIDER_H
#define QDT_CARRELON_QDTCARRELONLITEPROVIDER_H

#include <memory>
#include <string>

#include "CmpiManagedInstanceCollection.h"
#include "CmpiMethodProvider.h"
#include "CollectionAnsweredProvider.h"
#include "Logger.h"

namespace QDT {

class QDTCarrelonLiteProvider : public CollectionAnsweredProvider,
                                public CmpiCpp::CmpiMethodProvider {
public:
    // Logs under the creator's source ("QDTCarrelonLite"), unchanged; builds the instances.
    QDTCarrelonLiteProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~QDTCarrelonLiteProvider() override;
    QDTCarrelonLiteProvider(const QDTCarrelonLiteProvider&) = delete;
    QDTCarrelonLiteProvider& operator=(const QDTCarrelonLiteProvider&) = delete;

    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    // "PerformWork" runs the worker and delivers its uint32 0 (the autostart
    // decorator lets it through only on the worker registration's path);
    // any other method fails with CMPI status 17 and the method's name.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

    // The instances, in the order they were built (the order the worker walks).
    CmpiManagedInstanceCollection& instances() { return _collection; }

private:
    void _answer(const char*, const CollectionRequest& request) override { request(_collection); }

    void _cmpiManagedInstanceFactory();
    // Takes the instance; gives it back, now owned by the collection.
    CmpiManagedInstance* _add(std::unique_ptr<CmpiManagedInstance> instance);
    // A build that found nothing to serve: at error level the first time, at
    // info level while the same failure repeats (a server outside an
    // enclosure meets it on every pass).
    void _buildFailed(const char* message);
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);

    Logger _logger;
    CmpiManagedInstanceCollection _collection;
    // Written by the constructor and the worker only, never at once.
    std::string _lastBuildFailure;
};

}  // namespace QDT

#endif
