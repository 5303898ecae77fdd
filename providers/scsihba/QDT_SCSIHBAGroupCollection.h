// All HBAs of the server as one group, with their rolled-up status: Error when
// any controller reports its error word, else OK. Constructed with the head of
// the controller list, which it reads whole.
#ifndef QDT_SCSIHBA_QDT_SCSIHBAGROUPCOLLECTION_H
#define QDT_SCSIHBA_QDT_SCSIHBAGROUPCOLLECTION_H

#include "ScsiHbaElement.h"

namespace QDT {

class QDT_SCSIHBAGroupCollection : public ScsiHbaElement {
public:
    QDT_SCSIHBAGroupCollection(Logger& logger, const std::string& nameSpace, int index, scsi_ctlr_info_t* record,
                               const ControllerRecords& records);

protected:
    void addKeys(CmpiCpp::CmpiObjectPath& path, const ControllerView& view) const override;
    void addProperties(CmpiCpp::CmpiInstance& instance, const ControllerView& view) const override;
};

}  // namespace QDT

#endif
