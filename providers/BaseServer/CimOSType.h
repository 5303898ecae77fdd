// The CIM code of the operating-system kind the computer-system data reports.
#ifndef QDT_BASESERVER_CIMOSTYPE_H
#define QDT_BASESERVER_CIMOSTYPE_H

#include <cstdint>

#include "ComputerSystemMRADataObject.h"

namespace QDT {

// `status` is the getter's answer: a kind comes only with status 0. Kind 1 (a
// virtual machine) is 39, kind 2 (Linux) 36, anything else 0 (unknown).
inline uint16_t cimOSType(int status, operatingSystemEnum kind)
{
    const int VirtualMachine = 1, Linux = 2;
    if (status != 0)
        return 0;
    switch (kind) {
    case Linux:
        return 36;
    case VirtualMachine:
        return 39;
    default:
        return 0;
    }
}

}  // namespace QDT

#endif
