/*
 * The keys put the second end, the Dependent processor, ahead of the enclosure; the test keeps the
 * default order.
 */
#include "QDT_OLStorageEnclosureStorageEnclosureProcessor.h"

namespace QDT {

const AssociationShape Orbal::StorageEnclosureStorageEnclosureProcessor =
    AssociationShape("QDT_OLStorageEnclosureStorageEnclosureProcessor", "Antecedent", "Dependent")
        .keysSecondEndFirst();

}  // namespace QDT
