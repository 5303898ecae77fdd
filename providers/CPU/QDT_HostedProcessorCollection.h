// The processor collection's place in the computer system:
//
//   new QDT_HostedProcessorCollection(QDTUtil::getComputerSystemPath, collection);
#ifndef QDT_CPU_QDT_HOSTEDPROCESSORCOLLECTION_H
#define QDT_CPU_QDT_HOSTEDPROCESSORCOLLECTION_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (computer system, processor collection)
extern const AssociationShape HostedProcessorCollectionShape;
using QDT_HostedProcessorCollection = Association<HostedProcessorCollectionShape>;

}  // namespace QDT

#endif
