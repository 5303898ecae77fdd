// The base server's area provider: the server as a whole. It builds every
// managed instance it serves into one collection as soon as it is made (the
// plug-in starts it with the CIMOM), writes the host name into the
// management processor, and reads the operating system's boot history.
//
// Its worker ("PerformWork") keeps the boot-history files and sends the base
// server's alerts; other providers post the health of their areas to it
// ("PostStatus"), which the computer system shows as its group status; a
// client can have a test alert sent ("SendTestIndication").
//
// Threads: every request and "PerformWork" comes on a CIMOM thread, possibly
// at once. The instance factory runs in the constructor, and again under
// _instanceMutex on a request only while nothing was built; the collection
// guards itself. The worker's own state is touched only by the worker, whose
// runs never overlap (the autostart layer above lets one run at a time in).
// No lock of this provider is held across an up-call. The constructor makes
// no up-call (the CIMOM is still creating this plug-in).
#ifndef QDT_BASESERVER_QDTBASESERVERPROVIDER_H
#define QDT_BASESERVER_QDTBASESERVERPROVIDER_H

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "BaseServerAdapters.h"
#include "BaseServerThreads.h"
#include "CmpiIndicationProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "CmpiMethodProvider.h"
#include "CollectionAnsweredProvider.h"
#include "ComputerSystemMRADataObject.h"
#include "GroupStatus.h"
#include "Logger.h"

namespace QDT {

class QDTBaseServerProvider : public CollectionAnsweredProvider,
                              public CmpiCpp::CmpiIndicationProvider,
                              public CmpiCpp::CmpiMethodProvider {
public:
    // On the machine's adapters.
    QDTBaseServerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    QDTBaseServerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, const BaseServerAdapters& adapters);
    ~QDTBaseServerProvider() override;

    // The computer system carries the group status.
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    // CMPI status 6 when no instance has the path.
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

    // Never unloaded.
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    void authorizeFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                         const CmpiCpp::CmpiObjectPath& path, const std::string& user) override;
    bool mustPoll(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                  const CmpiCpp::CmpiObjectPath& path) override;
    void activateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                        const CmpiCpp::CmpiObjectPath& path, bool firstActivation) override;
    void deactivateFilter(const CmpiCpp::CmpiContext& ctx, const CMPISelectExp* filter, const std::string& className,
                          const CmpiCpp::CmpiObjectPath& path, bool lastActivation) override;
    void enableIndications(const CmpiCpp::CmpiContext& ctx) override;
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

    // "PerformWork", "PostStatus" and "SendTestIndication"; any other method: CMPI status 17.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

private:
    // What the computer-system data reported of the last shutdown and start;
    // guarded by _instanceMutex, since the factory may run on a request.
    struct BootFailureData {
        shutdownCauseEnum shutdownCause{};
        bool postErrorOccurred = false;
        std::vector<unsigned char> postErrorCodes;
        std::vector<std::string> postErrorMessages;
    };

    // Runs the instance factory while the collection is empty.
    void _ensureInstances();
    // Every request finds the instances built first.
    void _answer(const char* operation, const CollectionRequest& request) override;
    // Builds every managed instance the adapters allow; what fails is logged
    // and left out. CMPI status 100 when memory runs out.
    void _cmpiManagedInstanceFactory();
    void _readBootFailureData(const ComputerSystemMRADataObject& systemData);
    void _buildSystemInstances(ComputerSystemMRA& adapter, const ComputerSystemMRADataObject& systemData);
    // The system ROM images, from their own adapter.
    void _buildFirmwareInstances();
    void _updateMPHostName();
    void _readBootHistory();

    // The periodic work; always 0.
    uint32_t _backgroundWorker(const CmpiCpp::CmpiContext& ctx);
    // On the first start on this machine both boot-history files get the current time.
    void _recordFirstStart();
    // Sends an alert of the poll's sender: event, and the time events 2 to 4 carry.
    using SendEvent = std::function<void(int event, time_t eventTime)>;
    // Start-up and shutdown alerts not yet reported, compared with the boot-history files.
    void _checkBootHistory(const SendEvent& send);
    // The boot-failure data, and whether each part is still to be reported,
    // taken once: what it reports is cleared.
    BootFailureData _takeBootFailureData();
    time_t _readLogTime(const char* file);
    void _writeLogTime(const char* file, time_t value);

    void _postStatus(const CmpiCpp::CmpiArgs& in);
    // Sends the requested test alert while indications are enabled; 0.
    uint32_t _sendTestIndication(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiArgs& in);
    // The request's result, adding the group status to the computer system.
    template <class Request>
    void _withGroupStatus(CmpiCpp::CmpiInstanceResult& result, Request&& request);

    BaseServerAdapters _adapters;
    std::mutex _instanceMutex;
    Logger _logger;
    CmpiManagedInstanceCollection _collection;
    BootFailureData _bootFailure;  // guarded by _instanceMutex
    std::atomic<bool> _indicationsEnabled{false};
    // The root-owned "/tmp/QDT.heartbeats" at construction.
    bool _heartbeatEnabled = false;
    // From "/var/log/wtmp", read at construction.
    time_t _lastBootTime = 0;
    time_t _lastGracefulShutdownTime = 0;
    // The worker's: providers-started sent in this life; boot history settled
    // (first start seen, or the critical-shutdown time known).
    bool _startupEventSent = false;
    bool _bootHistoryChecked = false;

    GroupStatus _groupStatus;
    // Nothing changes it: the computer system's group shows the epoch.
    const time_t _timeOfLastStateChange = 0;

    // The event-log reader and the enclosure command; declared last, so that
    // they are stopped before any other member goes.
    BaseServerThreads _threads;
};

}  // namespace QDT

#endif
