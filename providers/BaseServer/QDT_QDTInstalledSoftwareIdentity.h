// "QDT_QDTInstalledSoftwareIdentity": the provider package (InstalledSoftware)
// is installed on the computer system (System).
#ifndef QDT_BASESERVER_QDT_QDTINSTALLEDSOFTWAREIDENTITY_H
#define QDT_BASESERVER_QDT_QDTINSTALLEDSOFTWAREIDENTITY_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (software identity, computer system)
extern const AssociationShape QDTInstalledSoftwareIdentityShape;
using QDT_QDTInstalledSoftwareIdentity = Association<QDTInstalledSoftwareIdentityShape>;

}  // namespace QDT

#endif
