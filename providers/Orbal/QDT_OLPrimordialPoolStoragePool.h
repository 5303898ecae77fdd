// A controller's storage pool is allocated from its primordial pool; the
// space consumed is what the drives of the last stored vector no longer have
// free:
//   new QDT_OLPrimordialPoolStoragePool(logger, primordialPool, storagePool, controller);
#ifndef QDT_ORBAL_QDT_OLPRIMORDIALPOOLSTORAGEPOOL_H
#define QDT_ORBAL_QDT_OLPRIMORDIALPOOLSTORAGEPOOL_H

#include "OrbalAssociation.h"
#include "OrbalController.h"
#include "QDT_OLPrimordialPool.h"
#include "QDT_OLStoragePool.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape PrimordialPoolStoragePool;
}  // namespace Orbal

class QDT_OLPrimordialPoolStoragePool
    : public OrbalAssociation<Orbal::PrimordialPoolStoragePool, QDT_OLPrimordialPool, QDT_OLStoragePool> {
public:
    // controller: the adapter's, not owned; it outlives the association.
    QDT_OLPrimordialPoolStoragePool(Logger& logger, QDT_OLPrimordialPool* antecedent, QDT_OLStoragePool* dependent,
                                    OrbalController* controller);

protected:
    // SpaceConsumed: total minus remaining managed space, never below 0.
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    OrbalController* const _controller;
};

}  // namespace QDT

#endif
