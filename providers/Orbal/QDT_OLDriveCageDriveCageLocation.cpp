/*
 * Defines the cage-to-location association shape, with the location end's key listed first.
 */
#include "QDT_OLDriveCageDriveCageLocation.h"

namespace QDT {

const AssociationShape Orbal::DriveCageDriveCageLocation =
    AssociationShape("QDT_OLDriveCageDriveCageLocation", "Element", "PhysicalLocation")
        .keysSecondEndFirst();

}  // namespace QDT
