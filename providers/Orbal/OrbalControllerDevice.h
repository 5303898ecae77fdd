// The DeviceID (the endpoint's Name) of a device that stands for the whole
// controller in its array system: the array port, the SCSI protocol endpoint
// and the SCSI protocol controller.
#ifndef QDT_ORBAL_ORBALCONTROLLERDEVICE_H
#define QDT_ORBAL_ORBALCONTROLLERDEVICE_H

#include <string>

#include "OrbalControllerData.h"

namespace QDT {
namespace Orbal {

// The controller's serial number as the adapter gives it (blanks removed),
// kept even when it is the adapter's "NoSerialNum" substitute: the key is
// scoped by SystemName, which then names the controller by its location.
// Without a serial number, the class name, "-" and the controller number.
std::string controllerDeviceID(const OrbalControllerData& data, const char* className, int controllerIndex);

}  // namespace Orbal
}  // namespace QDT

#endif
