// The storage setting: one per logical drive of an array controller, the
// redundancy the drive was configured with (its RAID level as goal, maximum
// and minimum, always equal: the setting states what the drive has).
#ifndef QDT_ORBAL_QDT_OLSTORAGESETTING_H
#define QDT_ORBAL_QDT_OLSTORAGESETTING_H

#include <string>

#include "OrbalConstants.h"
#include "OrbalInstance.h"

namespace QDT {

class QDT_OLStorageSetting : public OrbalInstance {
public:
    static constexpr const char* ClassName = "QDT_OLStorageSetting";
    static constexpr const char* GoneText = Orbal::LogicalDriveGoneText;

    QDT_OLStorageSetting(Logger& logger, const std::string& nameSpace, int controllerIndex,
                         const OrbalLogicalDisk& logicalDisk, OrbalController* controller);

    // One key, InstanceID: the class name, "-" and the drive's serial
    // number. It reads no controller data.
    CmpiCpp::CmpiObjectPath getPath() override;
    // Throws OrbalElementGone once the drive has left the last snapshot.
    CmpiCpp::CmpiInstance getInstance() override;

    // The drive's key; the provider core finds the setting of a removed drive by it.
    std::string getSerialNumber() const { return _serialNumber; }

private:
    std::string _instanceID() const { return std::string(ClassName) + "-" + _serialNumber; }

    const std::string _serialNumber;
};

}  // namespace QDT

#endif
