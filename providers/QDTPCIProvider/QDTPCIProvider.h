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

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "CmpiIndicationProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "CmpiMethodProvider.h"
#include "CollectionAnsweredProvider.h"
#include "Logger.h"
#include "PCIDeviceMRA.h"
#include "PCISlotMRA.h"
#include "PhyslocSessions.h"

namespace QDT {

class QDTPCIProvider : public CollectionAnsweredProvider,
                       public CmpiCpp::CmpiMethodProvider,
                       public CmpiCpp::CmpiIndicationProvider {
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

    // 2: never unload.
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override;
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override;

    // Filters are accepted and not polled (the base's answers); the flag follows enable and disable.
    void enableIndications(const CmpiCpp::CmpiContext& ctx) override;
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

    // "PerformWork" runs the worker and delivers its uint32 0 (the autostart
    // decorator lets it through only on the worker registration's path); any
    // other method is answered with the uint32 1, without acting.
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                      CmpiCpp::CmpiMethodResult& result) override;

private:
    void _answer(const char*, const CollectionRequest& request) override { request(_collection); }

    class _InstanceBuild;

    void _cmpiManagedInstanceFactory();
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);

    Logger _logger;
    std::atomic<bool> _indicationsEnabled{false};
    const bool _heartbeatEnabled;
    // Destroyed in reverse: the instances, which point into the adapters'
    // data objects, go first; then the adapters; then the location sessions.
    std::optional<PhyslocSessions> _physlocSessions;
    std::unique_ptr<PCIDeviceMRA> _pciDevMRA;
    std::unique_ptr<PCISlotMRA> _pciSlotMRA;
    CmpiManagedInstanceCollection _collection;
};

}  // namespace QDT

#endif
