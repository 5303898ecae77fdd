// The SCSI protocol controller behind a Fibre Channel port, keyed by the
// host name and the port's WWN; it shows the data of the adapter's last
// refresh and never refreshes it.
#ifndef QDT_FCHBA_QDT_FCHBASCSIPROTOCOLCONTROLLER_H
#define QDT_FCHBA_QDT_FCHBASCSIPROTOCOLCONTROLLER_H

#include <string>

#include "FCHBAPortElement.h"

namespace QDT {

class QDT_FCHBASCSIProtocolController : public FCHBAPortElement {
public:
    // portIndex is copied.
    QDT_FCHBASCSIProtocolController(Logger& logger, const std::string& nameSpace, int* portIndex,
                                    FcHbaAdapter* adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // The port-status mapping of the FC port, on the last read state.
    operationalStatus getOperationalStatus(std::string& description);

private:
    CmpiCpp::CmpiObjectPath _path(const FCHBAPortView& view) const;
};

}  // namespace QDT

#endif
