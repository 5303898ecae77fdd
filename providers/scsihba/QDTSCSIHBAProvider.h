// The SCSI HBA provider: the parallel-SCSI controllers that the SCSI adapter
// finds through the Fusion-MPT control device, built once when the provider
// starts and never rebuilt. Per controller an HBA system with its package,
// port controller, direct-attached port, two protocol endpoints, protocol
// controller, firmware and driver identities, location and product, and the
// associations between them; one group collection for all. A controller that
// appears later is not served; the records of those found are refreshed in
// place by the worker and every request reads them anew.
//
// Threads: requests come on the CIMOM's threads and are answered by the
// collection under its own lock; nothing changes the collection after the
// constructor. The controller records are read and refreshed under the
// records lock (ControllerRecords). The indications flag is written by the
// CIMOM's enable and disable calls and read by the worker, hence atomic.
//
// The worker ("PerformWork", one run at a time) refreshes the records and
// compares each controller's status with the one last acted on, under the
// records lock; it releases the lock before the heartbeat, the status
// alerts and the posting of the group's status, which are up-calls.
#ifndef QDT_SCSIHBA_QDTSCSIHBAPROVIDER_H
#define QDT_SCSIHBA_QDTSCSIHBAPROVIDER_H

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "AreaProvider.h"
#include "CmpiManagedInstanceCollection.h"
#include "ControllerRecords.h"
#include "PhyslocSessions.h"

namespace QDT {

class QDTSCSIHBAProvider : public AreaProvider {
public:
    // Logs under the creator's source, unchanged; scans the controllers and builds every instance.
    QDTSCSIHBAProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~QDTSCSIHBAProvider() override;
    QDTSCSIHBAProvider(const QDTSCSIHBAProvider&) = delete;
    QDTSCSIHBAProvider& operator=(const QDTSCSIHBAProvider&) = delete;

private:
    void _answer(const char*, const CollectionRequest& request) override { request(_collection); }

    void _cmpiManagedInstanceFactory();
    // The objects of one controller record and their associations.
    void _addController(int index, scsi_ctlr_info_t* record, CmpiManagedInstance* groupCollection);
    // A new element of the record, added.
    template <class Element>
    CmpiManagedInstance* _addElement(int index, scsi_ctlr_info_t* record);
    // Hands the instance to the collection; gives it back, now owned there.
    CmpiManagedInstance* _add(std::unique_ptr<CmpiManagedInstance> instance);
    int _backgroundWorker(const CmpiCpp::CmpiContext& ctx) override;
    // The alert of one controller whose status changed, naming its HBA system.
    void _sendStatusAlert(size_t controller, int eventID, const CmpiCpp::CmpiContext& ctx);
    void _postGroupStatus(const CmpiCpp::CmpiContext& ctx);

    // The adapter's list as the tree was built from it; the records are the adapter's.
    scsi_ctlr_info_t* _controllerList = nullptr;
    int64_t _controllerCount = 0;
    // Held by the collection: the group, and each controller's HBA system in list order.
    CmpiManagedInstance* _groupCollection = nullptr;
    std::vector<CmpiManagedInstance*> _hbaSystems;
    // Destroyed in reverse: the instances, which read the records through
    // the records lock, go first; then the lock; then the location sessions.
    std::optional<PhyslocSessions> _physlocSessions;
    ControllerRecords _records;
    CmpiManagedInstanceCollection _collection;
};

}  // namespace QDT

#endif
