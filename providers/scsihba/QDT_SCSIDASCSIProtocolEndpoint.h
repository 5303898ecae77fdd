// The SCSI protocol endpoint of an HBA's direct-attached port (connection type 3, parallel SCSI).
#ifndef QDT_SCSIHBA_QDT_SCSIDASCSIPROTOCOLENDPOINT_H
#define QDT_SCSIHBA_QDT_SCSIDASCSIPROTOCOLENDPOINT_H

#include "SCSIHBAConstants.h"
#include "ScsiProtocolEndpoint.h"

namespace QDT {

class QDT_SCSIDASCSIProtocolEndpoint : public ScsiProtocolEndpoint {
public:
    QDT_SCSIDASCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, int index, scsi_ctlr_info_t* record,
                                   const ControllerRecords& records)
        : ScsiProtocolEndpoint(logger, nameSpace, SCSIHBA::DAEndpointClassName, 3, index, record, records)
    {
    }
};

}  // namespace QDT

#endif
