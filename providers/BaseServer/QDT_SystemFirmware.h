// "QDT_SystemFirmware": one system ROM image as the system-firmware adapter
// read it when the object was made: the ROM the server runs (record 1) or
// its redundant image (record 2).
#ifndef QDT_BASESERVER_QDT_SYSTEMFIRMWARE_H
#define QDT_BASESERVER_QDT_SYSTEMFIRMWARE_H

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "SFWMRADataObject.h"

namespace QDT {

class QDT_SystemFirmware : public CmpiManagedInstance {
public:
    // Keeps a copy of `record`; `number` is its 1-based place among the adapter's records.
    QDT_SystemFirmware(Logger& logger, const std::string& nameSpace, const SFWMRADataObject& record, int number);
    ~QDT_SystemFirmware() override;

    // nameSpace:QDT_SystemFirmware.InstanceID="QKZ:QDT_SystemFirmware:<number>"
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _instanceID() const;
    void _addVersion(CmpiCpp::CmpiInstance& instance) const;

    std::string _nameSpace;
    Logger _logger;
    const SFWMRADataObject _record;
    const int _number;
};

}  // namespace QDT

#endif
