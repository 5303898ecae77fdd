// A Fibre Channel port as a SCSI initiator: the port's SCSI protocol
// endpoint, scoped by the port's identity text and named by its WWN.
#ifndef QDT_FCHBA_QDT_FCHBASCSIPROTOCOLENDPOINT_H
#define QDT_FCHBA_QDT_FCHBASCSIPROTOCOLENDPOINT_H

#include <string>

#include "FCHBAPortElement.h"

namespace QDT {

class QDT_FCHBASCSIProtocolEndpoint : public FCHBAPortElement {
public:
    // groupedByCard is copied.
    QDT_FCHBASCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace, FcHbaAdapter* adapter,
                                  FcHbaAdapter* cardAdapter, bool* groupedByCard, int portIndex);

    CmpiCpp::CmpiObjectPath getPath() override;
    // Rereads the adapter first.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    CmpiCpp::CmpiObjectPath _path(const FCHBAPortView& view) const;
};

}  // namespace QDT

#endif
