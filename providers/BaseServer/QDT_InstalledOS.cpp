/*
 * Defines the association shape linking an operating system to its computer system.
 */
#include "QDT_InstalledOS.h"

namespace QDT {

const AssociationShape InstalledOSShape("QDT_InstalledOS", "PartComponent", "GroupComponent");

}  // namespace QDT
