// The base server's area provider: the server as a whole. It builds every
// managed instance it serves into one collection as soon as it is made (the
// plug-in starts it with the CIMOM), writes the host name into the
// management processor, and reads the operating system's boot history.
//
// Threads: every request and "PerformWork" comes on a CIMOM thread, possibly
// at once. The instance factory runs in the constructor, and again under
// _instanceMutex on a request only while nothing was built; the collection
// guards itself. The constructor makes no up-call (the CIMOM is still
// creating this plug-in).
#ifndef QDT_BASESERVER_QDTBASESERVERPROVIDER_H
#define QDT_BASESERVER_QDTBASESERVERPROVIDER_H

#include <atomic>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "BaseServerAdapters.h"
#include "BaseServerThreads.h"
#include "CmpiAssociationProvider.h"
#include "CmpiIndicationProvider.h"
#include "CmpiInstanceProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "CmpiMethodProvider.h"
#include "ComputerSystemMRADataObject.h"
#include "Logger.h"

namespace QDT {

class QDTBaseServerProvider : public CmpiCpp::CmpiInstanceProvider,
                              public CmpiCpp::CmpiAssociationProvider,
                              public CmpiCpp::CmpiIndicationProvider,
                              public CmpiCpp::CmpiMethodProvider {
public:
    // On the machine's adapters.
    QDTBaseServerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    QDTBaseServerProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, const BaseServerAdapters& adapters);
    ~QDTBaseServerProvider() override;

    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override;
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                       CmpiCpp::CmpiInstanceResult& result) override;
    // CMPI status 6 when no instance has the path.
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

    // Never unloaded.
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;
    const CMPIBroker* getBroker() const override;

    void associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;
    void associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                         const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                         const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                         CmpiCpp::CmpiObjectPathResult& result) override;
    void references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role, const char** properties,
                    CmpiCpp::CmpiInstanceResult& result) override;
    void referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                        CmpiCpp::CmpiObjectPathResult& result) override;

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
    // Runs the instance factory while the collection is empty.
    void _ensureInstances();
    // Builds every managed instance the adapters allow; what fails is logged
    // and left out. CMPI status 100 when memory runs out.
    void _cmpiManagedInstanceFactory();
    void _readBootFailureData(const ComputerSystemMRADataObject& systemData);
    void _buildSystemInstances(ComputerSystemMRA& adapter, const ComputerSystemMRADataObject& systemData);
    // The system ROM images, from their own adapter.
    void _buildFirmwareInstances();
    void _updateMPHostName();
    void _readBootHistory();

    BaseServerAdapters _adapters;
    std::mutex _instanceMutex;
    Logger _logger;
    CmpiManagedInstanceCollection _collection;
    std::atomic<bool> _indicationsEnabled{false};
    // The root-owned "/tmp/QDT.heartbeats" at construction.
    bool _heartbeatEnabled = false;
    // What the computer-system data reported of the last shutdown and start.
    shutdownCauseEnum _shutdownCause{};
    bool _postErrorOccurred = false;
    std::vector<unsigned char> _postErrorCodes;
    std::vector<std::string> _postErrorMessages;
    // From "/var/log/wtmp", read at construction.
    time_t _lastBootTime = 0;
    time_t _lastGracefulShutdownTime = 0;
    // The event-log reader and the enclosure command; declared last, so that
    // they are stopped before any other member goes.
    BaseServerThreads _threads;
};

}  // namespace QDT

#endif
