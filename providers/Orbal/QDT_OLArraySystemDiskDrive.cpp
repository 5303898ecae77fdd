/*
 * Names the disk-drive association class and its GroupComponent and PartComponent roles.
 */
#include "QDT_OLArraySystemDiskDrive.h"

namespace QDT {

const AssociationShape Orbal::ArraySystemDiskDrive =
    AssociationShape("QDT_OLArraySystemDiskDrive", "GroupComponent", "PartComponent");

}  // namespace QDT
