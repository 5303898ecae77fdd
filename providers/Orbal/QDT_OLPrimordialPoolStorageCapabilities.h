// A primordial pool and the capabilities made for it (array identifier empty):
//   new QDT_OLPrimordialPoolStorageCapabilities(logger, primordialPool, capabilities);
#ifndef QDT_ORBAL_QDT_OLPRIMORDIALPOOLSTORAGECAPABILITIES_H
#define QDT_ORBAL_QDT_OLPRIMORDIALPOOLSTORAGECAPABILITIES_H

#include "OrbalAssociation.h"
#include "QDT_OLPrimordialPool.h"
#include "QDT_OLStorageCapabilities.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape PrimordialPoolStorageCapabilities;
}  // namespace Orbal

using QDT_OLPrimordialPoolStorageCapabilities = OrbalAssociation<Orbal::PrimordialPoolStorageCapabilities, QDT_OLPrimordialPool, QDT_OLStorageCapabilities>;

}  // namespace QDT

#endif
