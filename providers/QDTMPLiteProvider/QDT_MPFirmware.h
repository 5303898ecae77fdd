// The software identity of one management processor's firmware: its product
// and family names, and its version and release date, asked of the processor
// again at every request. Always reported healthy: the processor's own state
// is QDT_ManagementProcessor's.
#ifndef QDT_MPLITE_QDT_MPFIRMWARE_H
#define QDT_MPLITE_QDT_MPFIRMWARE_H

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MPMRA.h"
#include "MPMRADataObject.h"

namespace QDT {

class QDT_MPFirmware : public CmpiManagedInstance {
public:
    // As QDT_ManagementProcessor: the processor's record, its number from "1",
    // the borrowed adapter.
    QDT_MPFirmware(Logger& logger, const std::string& nameSpace, const MPMRADataObject& record,
                   const std::string& instanceNumber, MPMRA* adapter);
    ~QDT_MPFirmware() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    // Only the owning collection calls it, under its lock: the refresh of
    // the record copy needs no lock of its own.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _instanceID() const;

    std::string _nameSpace;
    Logger _logger;
    MPMRADataObject _record;
    std::string _instanceNumber;
    MPMRA* _adapter;
};

}  // namespace QDT

#endif
