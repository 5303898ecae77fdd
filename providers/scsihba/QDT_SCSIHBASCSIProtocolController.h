// The HBA's SCSI protocol controller, with the controller's status.
#ifndef QDT_SCSIHBA_QDT_SCSIHBASCSIPROTOCOLCONTROLLER_H
#define QDT_SCSIHBA_QDT_SCSIHBASCSIPROTOCOLCONTROLLER_H

#include "ScsiHbaElement.h"

namespace QDT {

// addKeys and addProperties must write the same values for the four keys, because the instance's
// path is expected to equal the element's path.
class QDT_SCSIHBASCSIProtocolController : public ScsiHbaElement {
public:
    QDT_SCSIHBASCSIProtocolController(Logger& logger, const std::string& nameSpace, int index, scsi_ctlr_info_t* record,
                                      const ControllerRecords& records);

protected:
    // Keys go in the order SystemCreationClassName, SystemName, CreationClassName, DeviceID, which
    // the class test checks.
    void addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const override;
    void addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const override;
};

}  // namespace QDT

#endif
