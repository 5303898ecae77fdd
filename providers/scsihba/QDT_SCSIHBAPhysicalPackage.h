// The HBA as a card, tagged with its serial number; always reported OK.
#ifndef QDT_SCSIHBA_QDT_SCSIHBAPHYSICALPACKAGE_H
#define QDT_SCSIHBA_QDT_SCSIHBAPHYSICALPACKAGE_H

#include "ScsiHbaElement.h"

namespace QDT {

class QDT_SCSIHBAPhysicalPackage : public ScsiHbaElement {
public:
    QDT_SCSIHBAPhysicalPackage(Logger& logger, const std::string& nameSpace, int index, scsi_ctlr_info_t* record,
                               const ControllerRecords& records);

protected:
    void addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const override;
    void addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const override;
};

}  // namespace QDT

#endif
