// The HBA's kernel driver, with its version text split into numbers.
#ifndef QDT_SCSIHBA_QDT_SCSISOFTWAREIDENTITYDRIVER_H
#define QDT_SCSIHBA_QDT_SCSISOFTWAREIDENTITYDRIVER_H

#include "ScsiHbaElement.h"

namespace QDT {

class QDT_SCSISoftwareIdentityDriver : public ScsiHbaElement {
public:
    QDT_SCSISoftwareIdentityDriver(Logger& logger, const std::string& nameSpace, int index, scsi_ctlr_info_t* record,
                                   const ControllerRecords& records);

protected:
    void addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const override;
    void addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const override;
};

namespace SCSIHBA {
// The driver's VersionString: the text after its first "-", the whole text when it has none.
std::string driverVersionString(const std::string& driverVersion);
}  // namespace SCSIHBA

}  // namespace QDT

#endif
