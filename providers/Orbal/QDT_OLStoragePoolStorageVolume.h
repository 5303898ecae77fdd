// A storage volume is allocated from its controller's storage pool; the
// space consumed is the physical space of the volume's own logical drive:
//   new QDT_OLStoragePoolStorageVolume(logger, storagePool, volume, controller);
#ifndef QDT_ORBAL_QDT_OLSTORAGEPOOLSTORAGEVOLUME_H
#define QDT_ORBAL_QDT_OLSTORAGEPOOLSTORAGEVOLUME_H

#include "OrbalAssociation.h"
#include "OrbalController.h"
#include "QDT_OLStoragePool.h"
#include "QDT_OLStorageVolume.h"

namespace QDT {

namespace Orbal {
extern const AssociationShape StoragePoolStorageVolume;
}  // namespace Orbal

class QDT_OLStoragePoolStorageVolume
    : public OrbalAssociation<Orbal::StoragePoolStorageVolume, QDT_OLStoragePool, QDT_OLStorageVolume> {
public:
    // controller: the adapter's, not owned; it outlives the association.
    QDT_OLStoragePoolStorageVolume(Logger& logger, QDT_OLStoragePool* antecedent, QDT_OLStorageVolume* dependent,
                                   OrbalController* controller);

protected:
    // SpaceConsumed: the consumed physical bytes of the volume's drive in
    // the last snapshot; 0 once the drive has left it.
    void addProperties(CmpiCpp::CmpiInstance& instance) override;

private:
    QDT_OLStorageVolume* const _volume;
    OrbalController* const _controller;
};

}  // namespace QDT

#endif
