// "QDT_InstalledOS": the operating system (PartComponent) is installed on the computer system (GroupComponent).
#ifndef QDT_BASESERVER_QDT_INSTALLEDOS_H
#define QDT_BASESERVER_QDT_INSTALLEDOS_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (operating system, computer system)
extern const AssociationShape InstalledOSShape;
using QDT_InstalledOS = Association<InstalledOSShape>;

}  // namespace QDT

#endif
