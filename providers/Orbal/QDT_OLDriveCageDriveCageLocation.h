// A drive cage (Element) is at its location (PhysicalLocation), listed
// first.
#ifndef QDT_ORBAL_QDT_OLDRIVECAGEDRIVECAGELOCATION_H
#define QDT_ORBAL_QDT_OLDRIVECAGEDRIVECAGELOCATION_H

#include "OrbalAssociation.h"
#include "QDT_OLDriveCage.h"
#include "QDT_OLDriveCageLocation.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape DriveCageDriveCageLocation;
}  // namespace Orbal

using QDT_OLDriveCageDriveCageLocation =
    OrbalAssociation<Orbal::DriveCageDriveCageLocation, QDT_OLDriveCage, QDT_OLDriveCageLocation>;

}  // namespace QDT

#endif
