// Each processor's membership of the processor collection:
//
//   new QDT_MemberOfProcessorCollection(collection, processor);
#ifndef QDT_CPU_QDT_MEMBEROFPROCESSORCOLLECTION_H
#define QDT_CPU_QDT_MEMBEROFPROCESSORCOLLECTION_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (processor collection, processor)
extern const AssociationShape MemberOfProcessorCollectionShape;
using QDT_MemberOfProcessorCollection = Association<MemberOfProcessorCollectionShape>;

}  // namespace QDT

#endif
