// The server's computer system hosts the storage-specific collection; the
// computer system's path is made on each call, so a host rename is followed:
//   new QDT_OLStorageGroupHostedCollection(logger, Orbal::computerSystem, collection);
#ifndef QDT_ORBAL_QDT_OLSTORAGEGROUPHOSTEDCOLLECTION_H
#define QDT_ORBAL_QDT_OLSTORAGEGROUPHOSTEDCOLLECTION_H

#include "OrbalAssociation.h"
#include "QDT_OLStorageSpecificCollection.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape StorageGroupHostedCollection;
}  // namespace Orbal

using QDT_OLStorageGroupHostedCollection =
    OrbalAssociation<Orbal::StorageGroupHostedCollection, OrbalComputerSystem, QDT_OLStorageSpecificCollection>;

}  // namespace QDT

#endif
