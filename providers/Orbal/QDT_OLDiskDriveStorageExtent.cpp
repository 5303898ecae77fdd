/*
 * Names the drive-to-extent association and its roles, Antecedent then Dependent.
 */
#include "QDT_OLDiskDriveStorageExtent.h"

namespace QDT {

const AssociationShape Orbal::DiskDriveStorageExtent =
    AssociationShape("QDT_OLDiskDriveStorageExtent", "Antecedent", "Dependent");

}  // namespace QDT
