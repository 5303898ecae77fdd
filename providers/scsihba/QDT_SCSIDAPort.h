// The HBA's direct-attached parallel SCSI port, with the controller's status.
#ifndef QDT_SCSIHBA_QDT_SCSIDAPORT_H
#define QDT_SCSIHBA_QDT_SCSIDAPORT_H

#include "ScsiHbaElement.h"

namespace QDT {

class QDT_SCSIDAPort : public ScsiHbaElement {
public:
    QDT_SCSIDAPort(Logger& logger, const std::string& nameSpace, int index, scsi_ctlr_info_t* record,
                   const ControllerRecords& records);

protected:
    void addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const override;
    void addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const override;
};

}  // namespace QDT

#endif
