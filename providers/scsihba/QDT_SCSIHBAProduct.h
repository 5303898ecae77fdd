// The HBA as a product: its serial number, vendor and firmware version word.
#ifndef QDT_SCSIHBA_QDT_SCSIHBAPRODUCT_H
#define QDT_SCSIHBA_QDT_SCSIHBAPRODUCT_H

#include "ScsiHbaElement.h"

namespace QDT {

class QDT_SCSIHBAProduct : public ScsiHbaElement {
public:
    QDT_SCSIHBAProduct(Logger& logger, const std::string& nameSpace, int index, scsi_ctlr_info_t* record,
                       const ControllerRecords& records);

protected:
    void addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const override;
    void addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const override;
};

}  // namespace QDT

#endif
