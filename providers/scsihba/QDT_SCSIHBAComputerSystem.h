// One HBA seen as a computer system of its own, a direct-attached storage HBA,
// keyed by its serial number, with the controller's status.
#ifndef QDT_SCSIHBA_QDT_SCSIHBACOMPUTERSYSTEM_H
#define QDT_SCSIHBA_QDT_SCSIHBACOMPUTERSYSTEM_H

#include "ScsiHbaElement.h"

namespace QDT {

class QDT_SCSIHBAComputerSystem : public ScsiHbaElement {
public:
    QDT_SCSIHBAComputerSystem(Logger& logger, const std::string& nameSpace, int index, scsi_ctlr_info_t* record,
                              const ControllerRecords& records);

protected:
    void addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const override;
    void addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const override;
};

}  // namespace QDT

#endif
