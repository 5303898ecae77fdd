// The PCI slot an HBA sits in: "PCISLOT-" and the slot number (255 for an
// embedded controller).
#ifndef QDT_SCSIHBA_QDT_SCSIHBALOCATION_H
#define QDT_SCSIHBA_QDT_SCSIHBALOCATION_H

#include "ScsiHbaElement.h"

namespace QDT {

class QDT_SCSIHBALocation : public ScsiHbaElement {
public:
    QDT_SCSIHBALocation(Logger& logger, const std::string& nameSpace, int index, scsi_ctlr_info_t* record,
                        const ControllerRecords& records);

protected:
    void addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const override;
    void addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const override;
};

}  // namespace QDT

#endif
