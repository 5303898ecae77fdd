/*
 * Declares the pool-to-volume association shape and adds SpaceConsumed. That value is looked up
 * afresh for each instance, by the volume's serial number, in the controller's last logical-drive
 * snapshot.
 */
#include "QDT_OLStoragePoolStorageVolume.h"

#include <cstdint>

namespace QDT {

// Antecedent (the pool) first, in the keys and the test.
const AssociationShape Orbal::StoragePoolStorageVolume =
    AssociationShape("QDT_OLStoragePoolStorageVolume", "Antecedent", "Dependent");

QDT_OLStoragePoolStorageVolume::QDT_OLStoragePoolStorageVolume(Logger& logger, QDT_OLStoragePool* antecedent,
                                                               QDT_OLStorageVolume* dependent,
                                                               OrbalController* controller)
    : OrbalAssociation(logger, antecedent, dependent), _volume(dependent), _controller(controller)
{
}

void QDT_OLStoragePoolStorageVolume::addProperties(CmpiCpp::CmpiInstance& instance)
{
    OrbalLogicalDisk drive;
    // A volume whose drive is missing from that snapshot reports 0 instead of failing the request.
    const uint64_t consumed =
        _controller->getLastLogicalDisk(_volume->getSerialNumber(), drive) ? drive.getConsumedPhysicalBytes() : 0;
    instance.addProperty("SpaceConsumed", consumed);
}

}  // namespace QDT
