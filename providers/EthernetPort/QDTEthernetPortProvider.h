// The Ethernet plug-in's area provider: the server's network controllers,
// ports, teams and the Ethernet collection as CIM instances. When it is built
// it makes the two Ethernet adapters (controllers with their ports; bonding
// teams) and builds every instance from them in a fixed order and numbering
// (QDTEthernetPortBuild.cpp); the managed-instance collection then answers
// every request. A client may change the Included flag of a collection member
// and the event settings; "PerformWork" runs the periodic work
// (QDTEthernetPortWorker.cpp).
//
// Threads: requests, modifications and the instance build take the provider
// mutex, and so does the periodic work while it reads or changes instances.
// The mutex is never held across a broker up-call: associators releases it
// once the ends it holds are read, before it asks other providers for theirs.
// A port refreshes itself when it is read; within one request (or one pass of
// the worker) every command runs once, however many ports are read.
#ifndef QDT_ETHERNETPORT_QDTETHERNETPORTPROVIDER_H
#define QDT_ETHERNETPORT_QDTETHERNETPORTPROVIDER_H

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "CmpiIndicationProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "CmpiMethodProvider.h"
#include "CollectionAnsweredProvider.h"
#include "DataStore.h"
#include "EthernetInterfaceData.h"
#include "EthernetMRA.h"
#include "EthernetTeamMRA.h"
#include "HostReads.h"
#include "Logger.h"
#include "PhyslocSessions.h"

namespace QDT {

class QDT_EthEventSettings;
class QDT_EthernetPort;
class QDT_EthernetTeam;
struct EthernetAlert;

// What the provider reads the outside world through besides its stores: the
// makers of its two adapters and the monotonic clock of the worker's poll
// interval. Production uses the defaults; tests hand in their own.
struct EthernetProviderSeams {
    std::function<EthernetMRA*(Logger&)> makePortAdapter = ethernetMRAFactory;
    std::function<EthernetTeamMRA*(Logger&)> makeTeamAdapter = ethernetTeamMRAFactory;
    std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

class QDTEthernetPortProvider : public CollectionAnsweredProvider,
                                public CmpiCpp::CmpiMethodProvider,
                                public CmpiCpp::CmpiIndicationProvider {
public:
    // Opens a data store by name; the caller owns it. Throws DataStoreError.
    using StoreOpener = std::function<DataStore*(const std::string& name)>;

    // Builds every instance. A store "QDTEthernetPort" that cannot be opened
    // is logged and the provider keeps the Included flags in memory only.
    QDTEthernetPortProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger, StoreOpener openStore = makeDataStore,
                            EthernetProviderSeams seams = EthernetProviderSeams());
    ~QDTEthernetPortProvider() override;
    QDTEthernetPortProvider(const QDTEthernetPortProvider&) = delete;
    QDTEthernetPortProvider& operator=(const QDTEthernetPortProvider&) = delete;

    // Changes Included of a QDT_EthernetMemberOfCollection (then the
    // collection's status is rolled up at once and the policy change kept for
    // the worker) or the settings of QDT_EthEventSettings. An instance of any
    // other class is refused (CMPI status 7, not supported); a path of those
    // two classes not served (whatever its host) is accepted and changes
    // nothing. The classes' statuses (4, 100) reach the client.
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override;

    // Releases the mutex once the ends it holds are read, before the up-calls
    // for the ends other providers serve.
    void associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole, const char** properties,
                     CmpiCpp::CmpiInstanceResult& result) override;

    // "PerformWork" delivers the worker's uint32 result; any other method 1.
    // (The autostart decorator lets "PerformWork" through only on the worker
    // registration's path, one run at a time.)
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

    void enableIndications(const CmpiCpp::CmpiContext& ctx) override;
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;  // never
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    // The instances in build order. For tests; walks hold no lock.
    CmpiManagedInstanceCollection& instances() { return _instances; }

private:
    // A bonding team as the build met it.
    struct TeamEntry {
        bool visible = true;
        QDT_EthernetTeam* team;
        std::vector<EthernetTeamSlave> members;  // as getSlaves() gave them at build time
        EthernetTeamDataObject data;
    };
    // A port as the build met it.
    struct PortEntry {
        int32_t teamIndex = -1;  // in the team list; -1: in no team
        bool visible = true;
        QDT_EthernetPort* port;
        EthernetPort data;
    };
    // The numbers of one build; they restart with every build. The endpoint
    // numbers never wrap: two endpoints would share a key.
    struct BuildCounters {
        int32_t team = 1;
        int32_t controller = 1;
        int32_t port = 1;
        uint64_t lanEndpoint = 1;
        uint64_t ipEndpoint = 1;
    };
    // Installs a snapshot of the host for the ports one request (or one pass
    // of the worker) reads, so that every command runs once, and takes it
    // away again; made and dropped under the provider mutex.
    class RequestReads {
    public:
        explicit RequestReads(EthernetHostReads*& slot) : _slot(slot) { _slot = &_snapshot; }
        ~RequestReads() { _slot = nullptr; }
        RequestReads(const RequestReads&) = delete;
        RequestReads& operator=(const RequestReads&) = delete;

    private:
        EthernetHostSnapshot _snapshot;
        EthernetHostReads*& _slot;
    };

    // ---- the instance build (QDTEthernetPortBuild.cpp), under the mutex ----
    // Makes both adapters, then builds.
    void _initialize();
    // Builds every instance from the adapters held; sets the start of the poll interval.
    void _cmpiManagedInstanceFactory();
    void _createAllTeamInstances(std::vector<TeamEntry>& teamList, BuildCounters& counters);
    void _addAdapter(const EthernetAdapterDataObject& adapter, std::vector<TeamEntry>& teamList,
                     std::vector<PortEntry>& portList, BuildCounters& counters);
    // The first team in the list with a member of the port's interface name, or -1.
    static int32_t _findTeamIndex(const std::vector<TeamEntry>& teamList, const EthernetPort& port);
    // An interface's LAN endpoint with its hosting association, joined to
    // its port or team (owner), then its IP endpoints and gateway; returns
    // the LAN endpoint.
    CmpiManagedInstance* _addInterface(CmpiManagedInstance* owner, const Ethernet::InterfaceData& data,
                                       BuildCounters& counters);
    void _addIPLayer(CmpiManagedInstance* lanEndpoint, const Ethernet::InterfaceData& data, BuildCounters& counters);
    // The event settings, the collection, its memberships and the team members.
    void _addCollection(const std::vector<TeamEntry>& teamList, const std::vector<PortEntry>& portList);
    // Adds a new instance to _instances, visible; returns it.
    template <class Instance, class... Arguments>
    Instance* _add(Arguments&&... arguments);

    // ---- periodic work (QDTEthernetPortWorker.cpp) ----
    // Always 0. Under the mutex a run only gathers (alerts, the collection's
    // status); it sends and posts once the mutex is released.
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);
    // The settings the worker reads: the served ones, or while there is no
    // port and no team the defaults, stored nowhere. Under the mutex.
    QDT_EthEventSettings& _settings();
    // Event 201 for a collection whose status policy changed, when alerts are on.
    void _gatherPolicyChange(std::vector<EthernetAlert>& alerts);
    // Whether the poll interval has passed; then it starts again.
    bool _pollIntervalElapsed();
    // Builds new adapters, then swaps them and a new build in for the old
    // ones, with events 12 for the vanished teams (from the old build) and
    // 11 for the new ones. Adapters that cannot be built leave everything as
    // it was; a build that fails leaves no instance and no adapter, so that
    // the next full run tries again.
    void _reload(const std::vector<std::string>& newTeams, const std::vector<std::string>& goneTeams,
                 std::vector<EthernetAlert>& alerts);
    // Lets every port and team check its state, then rolls up the collection's
    // status. Under the mutex; the alerts are added for the caller to send.
    int _processIndications(std::vector<EthernetAlert>& alerts);
    // Adds the event for the team of that interface name: 0, or 4 when no
    // team instance has it. Under the mutex.
    int _sendTeamIndication(const std::string& teamName, int eventNumber, std::vector<EthernetAlert>& alerts);
    void _send(const std::vector<EthernetAlert>& alerts, const CmpiCpp::CmpiContext& ctx);

    // ---- requests ----
    // Every other request: logged, then answered under the mutex with one
    // reading of the host.
    void _answer(const char* operation, const CollectionRequest& request) override;
    // The instance the path names on any host, or null; hidden ones count as not held.
    CmpiManagedInstance* _held(const CmpiCpp::CmpiObjectPath& path);
    void _modifyMembership(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiInstance& instance,
                           const char** properties);
    void _modifySettings(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiInstance& instance,
                         const char** properties);
    // What port refreshes read: the running request's snapshot, else the host afresh.
    EthernetHostReads& _hostReads();

    Logger _logger;
    StoreOpener _openStore;
    EthernetProviderSeams _seams;
    std::unique_ptr<DataStore> _dataStore;  // null: Included flags are not kept
    std::unique_ptr<EthernetMRA> _ethMRA;
    std::unique_ptr<EthernetTeamMRA> _ethTeamMRA;
    QDT_EthEventSettings* _eventSettings = nullptr;  // in _instances; null without ports and teams
    std::unique_ptr<QDT_EthEventSettings> _defaultSettings;  // made when first needed
    std::atomic<bool> _readyToSendIndications{false};
    // The heartbeat marker, read once when the provider is built.
    const bool _heartbeatEnabled;
    std::mutex _mutex;
    EthernetHostReads* _requestReads = nullptr;  // under _mutex
    // The location library's sessions, for as long as the instances may use them.
    std::optional<PhyslocSessions> _physlocSessions;
    CmpiManagedInstanceCollection _instances;
};

}  // namespace QDT

#endif
