/*
 * Names the firmware association class, with roles System then InstalledSoftware.
 */
#include "QDT_OLArraySystemFirmware.h"

namespace QDT {

const AssociationShape Orbal::ArraySystemFirmware =
    AssociationShape("QDT_OLArraySystemFirmware", "System", "InstalledSoftware");

}  // namespace QDT
