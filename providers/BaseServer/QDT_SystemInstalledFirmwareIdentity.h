// "QDT_SystemInstalledFirmwareIdentity": a system ROM image
// (InstalledSoftware) is installed on the computer system (System).
#ifndef QDT_BASESERVER_QDT_SYSTEMINSTALLEDFIRMWAREIDENTITY_H
#define QDT_BASESERVER_QDT_SYSTEMINSTALLEDFIRMWAREIDENTITY_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (computer system, firmware)
extern const AssociationShape SystemInstalledFirmwareIdentityShape;
using QDT_SystemInstalledFirmwareIdentity = Association<SystemInstalledFirmwareIdentityShape>;

}  // namespace QDT

#endif
