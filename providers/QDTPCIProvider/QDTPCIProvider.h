// The PCI provider: the server's PCI inventory, built once when the provider
// starts and never refreshed. Per function a QDT_PCIDevice tied to the
// computer system; per run of functions found one after another in the same
// slot a QDT_PCICard that realizes them; per slot a QDT_PCISlot with its
// QDT_PCISlotLocation, the cards whose code matches it and the chassis that
// holds it. The instances read the adapters' data objects at each request.
//
// "PerformWork" only tries a heartbeat alert, which the event table has no
// row for; no other alert exists.
//
// Threads: requests come on the CIMOM's threads and are answered by the
// collection under its own lock; nothing changes the collection after the
// constructor. The indications flag is written by the CIMOM's enable and
// disable calls and read by the worker, hence atomic.
#ifndef QDT_PCI_QDTPCIPROVIDER_H
#define QDT_PCI_QDTPCIPROVIDER_H

#include <functional>
#include <memory>
#include <optional>

#include "AreaProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "PCIDeviceMRA.h"
#include "PCISlotMRA.h"
#include "PhyslocSessions.h"

namespace QDT {

class QDTPCIProvider : public AreaProvider {
public:
    // Each makes its adapter on the provider's logger: a new one the provider owns, or null.
    using DeviceAdapterFactory = std::function<PCIDeviceMRA*(Logger&)>;
    using SlotAdapterFactory = std::function<PCISlotMRA*(Logger&)>;

    // Logs under the creator's source ("QDTPCI"), unchanged; builds every instance.
    QDTPCIProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                   const DeviceAdapterFactory& deviceAdapterFactory = pciDeviceMRAFactory,
                   const SlotAdapterFactory& slotAdapterFactory = pciSlotMRAFactory);
    ~QDTPCIProvider() override;
    QDTPCIProvider(const QDTPCIProvider&) = delete;
    QDTPCIProvider& operator=(const QDTPCIProvider&) = delete;

private:
    void _answer(const char*, const CollectionRequest& request) override { request(_collection); }

    class _InstanceBuild;

    void _cmpiManagedInstanceFactory();
    // Only tries a heartbeat alert; always 0.
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx) override;

    // Destroyed in reverse: the instances, which point into the adapters'
    // data objects, go first; then the adapters; then the location sessions.
    std::optional<PhyslocSessions> _physlocSessions;
    std::unique_ptr<PCIDeviceMRA> _pciDevMRA;
    std::unique_ptr<PCISlotMRA> _pciSlotMRA;
    CmpiManagedInstanceCollection _collection;
};

}  // namespace QDT

#endif
