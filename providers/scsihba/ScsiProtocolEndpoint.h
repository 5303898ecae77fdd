// The two SCSI protocol endpoints of an HBA, on its host side and on its
// direct-attached port: one shape, told apart by class and connection type.
#ifndef QDT_SCSIHBA_SCSIPROTOCOLENDPOINT_H
#define QDT_SCSIHBA_SCSIPROTOCOLENDPOINT_H

#include "ScsiHbaElement.h"

namespace QDT {

class ScsiProtocolEndpoint : public ScsiHbaElement {
protected:
    ScsiProtocolEndpoint(Logger& logger, const std::string& nameSpace, const char* className, uint16_t connectionType,
                         int index, scsi_ctlr_info_t* record, const ControllerRecords& records);

    void addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const override;
    void addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const override;

private:
    uint16_t _connectionType;
};

}  // namespace QDT

#endif
