/*
 * Defines the association shape linking the installed software identity to its computer system.
 */
#include "QDT_QDTInstalledSoftwareIdentity.h"

namespace QDT {

const AssociationShape QDTInstalledSoftwareIdentityShape("QDT_QDTInstalledSoftwareIdentity", "InstalledSoftware",
                                                         "System");

}  // namespace QDT
