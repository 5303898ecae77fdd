// The base server's system ROM images, built from the system-firmware
// adapter apart from the computer-system data (they are served even when that
// cannot be read).
#ifndef QDT_BASESERVER_BASESERVERFIRMWAREINSTANCES_H
#define QDT_BASESERVER_BASESERVERFIRMWAREINSTANCES_H

#include <string>

#include "CmpiManagedInstanceCollection.h"
#include "Logger.h"
#include "SFWMRA.h"

namespace QDT {

// One QDT_SystemFirmware per record of the adapter, numbered from 1, each
// with its two identity associations to the computer system; all handed to
// the collection.
void buildSystemFirmware(Logger& logger, const std::string& nameSpace, CmpiManagedInstanceCollection& collection,
                         SFWMRA& adapter);

}  // namespace QDT

#endif
