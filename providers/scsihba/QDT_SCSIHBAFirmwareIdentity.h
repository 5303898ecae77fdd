// The HBA's firmware, with its version word in signed decimal.
#ifndef QDT_SCSIHBA_QDT_SCSIHBAFIRMWAREIDENTITY_H
#define QDT_SCSIHBA_QDT_SCSIHBAFIRMWAREIDENTITY_H

#include "ScsiHbaElement.h"

namespace QDT {

// One object per controller, built with its index and record. All reads go through the shared
// records object.
class QDT_SCSIHBAFirmwareIdentity : public ScsiHbaElement {
public:
    QDT_SCSIHBAFirmwareIdentity(Logger& logger, const std::string& nameSpace, int index, scsi_ctlr_info_t* record,
                                const ControllerRecords& records);

protected:
    // Ignores the view: the key is InstanceID alone, taken from the indexed name.
    void addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const override;
    void addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const override;
};

}  // namespace QDT

#endif
