/*
 * Gives the DeviceID of a device that stands for the whole controller: the serial number when the
 * adapter reads one, else className-index.
 */
#include "OrbalControllerDevice.h"

namespace QDT {

std::string Orbal::controllerDeviceID(const OrbalControllerData& data, const char* className, int controllerIndex)
{
    std::string serial;
    if (data.getControllerSerialNumber(serial) == 0)
        return serial;
    return std::string(className) + "-" + std::to_string(controllerIndex);
}

}  // namespace QDT
