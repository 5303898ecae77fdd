/*
 * Defines the association shape for QDT_SystemInstalledFirmwareIdentity, with "System" as its
 * first end and "InstalledSoftware" as its second.
 */
#include "QDT_SystemInstalledFirmwareIdentity.h"

namespace QDT {

const AssociationShape SystemInstalledFirmwareIdentityShape("QDT_SystemInstalledFirmwareIdentity", "System",
                                                            "InstalledSoftware");

}  // namespace QDT
