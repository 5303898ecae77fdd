// The Fibre Channel HBA provider: the server's Fibre Channel host bus
// adapters. It builds its whole instance set once, when it starts, and
// answers every request from its collection; the instances read the
// adapters' data (a copy taken under each adapter's mutex) at each request.
//
// Threads: requests come on the CIMOM's threads and are serialised only by
// the collection's lock; "PerformWork" runs beside them on the thread that
// delivers it. An adapter's lock is taken after the collection's, never
// before it, and never across a broker up-call. Nothing changes the
// collection after the constructor. The indications flag is written by the
// CIMOM's enable and disable calls and read by the worker, hence atomic.
#ifndef QDT_FCHBA_QDTFCHBAPROVIDER_H
#define QDT_FCHBA_QDTFCHBAPROVIDER_H

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AreaProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "CommandRunner.h"
#include "FcHbaAdapter.h"
#include "PhyslocSessions.h"

namespace QDT {

class QDT_FCHBAComputerSystem;
class QDT_FCHBAFCPort;
class QDT_FCHBAGroupSystemSpecificCollection;
class QDT_FCHBALogicalPortGroup;
class QDT_FCHBAPortController;
class KernelLog;

class QDTFCHBAProvider : public AreaProvider {
public:
    // Logs under the creator's source ("QDTFCHBA:<pid>"), unchanged; builds every instance.
    QDTFCHBAProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~QDTFCHBAProvider() override;
    QDTFCHBAProvider(const QDTFCHBAProvider&) = delete;
    QDTFCHBAProvider& operator=(const QDTFCHBAProvider&) = delete;

    // Test seam: what reads the adapters in place of the HBA API library, as
    // FcHbaMRA::getRealAdaptersArray would (null restores it); answers the previous one.
    using AdapterReader = void (*)(Logger& logger, std::vector<std::vector<FcHbaAdapter*>>& groups,
                                   std::vector<FcHbaAdapter*>& adapters, bool& grouped);
    static AdapterReader setAdapterReaderForTests(AdapterReader reader);
    // Test seam: what runs "/bin/dmesg" for the port alerts (null restores
    // the system's runner); answers the previous one.
    static CommandRunner* setCommandRunnerForTests(CommandRunner* runner);

    // Logged ("enableIndications()", "disableIndications()"), then as every area provider.
    void enableIndications(const CmpiCpp::CmpiContext& ctx) override;
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

private:
    friend class FCHBATreeInspector;  // tests

    void _answer(const char*, const CollectionRequest& request) override { request(_collection); }

    // What a port's objects are joined to.
    struct PortParents {
        int cardNumber;
        QDT_FCHBAComputerSystem* system;
        QDT_FCHBAPortController* portController;
        QDT_FCHBALogicalPortGroup* logicalPortGroup;
        QDT_FCHBAGroupSystemSpecificCollection* collection;
    };

    // Builds every instance, once: the HBA system, then per card, node WWN
    // and port their objects and associations.
    void _cmpiManagedInstanceFactory();
    // The card's port controller, package, product and location; answers the controller.
    QDT_FCHBAPortController* _createCardInstances(FcHbaAdapter* cardAdapter, int cardNumber,
                                                  QDT_FCHBAComputerSystem* system);
    // The card's driver, firmware and option-ROM identities.
    void _createCardIdentities(FcHbaAdapter* cardAdapter, QDT_FCHBAPortController* portController, int cardNumber,
                               QDT_FCHBAComputerSystem* system);
    QDT_FCHBALogicalPortGroup* _createLogicalPortGroup(FcHbaAdapter* cardAdapter, QDT_FCHBAComputerSystem* system);
    // One port's FC port, statistics, SCSI protocol endpoint and controller;
    // answers the FC port. cardAdapter is null when the adapters are not grouped.
    QDT_FCHBAFCPort* _createPortInstances(FcHbaAdapter* adapter, FcHbaAdapter* cardAdapter, bool* groupedByCard,
                                          int portIndex, int portNumber, PortParents parents);
    // One "PerformWork": heartbeat, consolidated status, refresh, port alerts; always 0.
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx) override;
    void _postGroupStatus(const CmpiCpp::CmpiContext& ctx);
    // One port's alert, with the last kernel message about it out of log.
    void _sendPortIndication(QDT_FCHBAFCPort* port, const CmpiCpp::CmpiContext& ctx, KernelLog& log);

    // Hands the instance to the collection; gives it back, now owned there.
    template <class Instance>
    Instance* _add(std::unique_ptr<Instance> instance)
    {
        Instance* const added = instance.release();
        _collection.createInstance(added);
        return added;
    }

    // Destroyed in reverse: the instances, which point to the adapters, go
    // first; then the adapters; then the location sessions.
    std::optional<PhyslocSessions> _physlocSessions;
    std::vector<std::unique_ptr<FcHbaAdapter>> _adapters;
    CmpiManagedInstanceCollection _collection;
    // Owned by the collection; the status collection only once a card was seen.
    QDT_FCHBAComputerSystem* _system = nullptr;
    QDT_FCHBAGroupSystemSpecificCollection* _statusCollection = nullptr;
    // The worker's last status of each port, by its port object (the tree is
    // never rebuilt, so each object is one port for the provider's life).
    // Its log names the port "<node WWN>:<port index>", which can repeat:
    // the sysfs HBA API gives every port index 0 under its own adapter, and
    // the adapters of one card may share the card's node WWN. Touched only by
    // the worker, whose runs never overlap.
    std::map<const QDT_FCHBAFCPort*, unsigned int> _lastPortStatus;
};

}  // namespace QDT

#endif
