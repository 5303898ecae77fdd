// Each array system is a member of the server's storage-specific collection:
//   new QDT_OLStorageSpecificCollectionArraySystem(logger, collection, arraySystem);
#ifndef QDT_ORBAL_QDT_OLSTORAGESPECIFICCOLLECTIONARRAYSYSTEM_H
#define QDT_ORBAL_QDT_OLSTORAGESPECIFICCOLLECTIONARRAYSYSTEM_H

#include "OrbalAssociation.h"
#include "QDT_OLArraySystem.h"
#include "QDT_OLStorageSpecificCollection.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape StorageSpecificCollectionArraySystem;
}  // namespace Orbal

using QDT_OLStorageSpecificCollectionArraySystem =
    OrbalAssociation<Orbal::StorageSpecificCollectionArraySystem, QDT_OLStorageSpecificCollection,
                     QDT_OLArraySystem>;

}  // namespace QDT

#endif
