/*
 * Builds the association from a controller's primordial pool to its storage pool, keyed and tested
 * dependent first. The only extra property is SpaceConsumed, taken from the managed space of the
 * controller's last stored physical disks.
 */
#include "QDT_OLPrimordialPoolStoragePool.h"

#include "OrbalManagedSpace.h"

namespace QDT {

// Dependent (the storage pool) first, in the keys and the test.
const AssociationShape Orbal::PrimordialPoolStoragePool =
    AssociationShape("QDT_OLPrimordialPoolStoragePool", "Antecedent", "Dependent")
        .keysSecondEndFirst()
        .testsSecondEndFirst();

QDT_OLPrimordialPoolStoragePool::QDT_OLPrimordialPoolStoragePool(Logger& logger, QDT_OLPrimordialPool* antecedent,
                                                                 QDT_OLStoragePool* dependent,
                                                                 OrbalController* controller)
    : OrbalAssociation(logger, antecedent, dependent), _controller(controller)
{
}

void QDT_OLPrimordialPoolStoragePool::addProperties(CmpiCpp::CmpiInstance& instance)
{
    // Reads the controller's last disk list on each request, so SpaceConsumed follows the newest
    // snapshot rather than the one present when the association was made.
    instance.addProperty("SpaceConsumed", managedSpaceOf(_controller->getLastAllPhysicalDisks()).consumed());
}

}  // namespace QDT
