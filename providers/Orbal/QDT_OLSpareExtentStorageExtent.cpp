/*
 * No order modifier is set, so Antecedent, the spare's extent, leads in keys and test.
 */
#include "QDT_OLSpareExtentStorageExtent.h"

namespace QDT {

const AssociationShape Orbal::SpareExtentStorageExtent =
    AssociationShape("QDT_OLSpareExtentStorageExtent", "Antecedent", "Dependent");

}  // namespace QDT
