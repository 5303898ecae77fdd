// The SCSI protocol endpoint of an HBA's host (connection type 1, other).
#ifndef QDT_SCSIHBA_QDT_SCSIHBASCSIPROTOCOLENDPOINT_H
#define QDT_SCSIHBA_QDT_SCSIHBASCSIPROTOCOLENDPOINT_H

#include "SCSIHBAConstants.h"
#include "ScsiProtocolEndpoint.h"

namespace QDT {

class QDT_SCSIHBASCSIProtocolEndpoint : public ScsiProtocolEndpoint {
public:
    QDT_SCSIHBASCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, int index, scsi_ctlr_info_t* record,
                                    const ControllerRecords& records)
        : ScsiProtocolEndpoint(logger, nameSpace, SCSIHBA::HBAEndpointClassName, 1, index, record, records)
    {
    }
};

}  // namespace QDT

#endif
