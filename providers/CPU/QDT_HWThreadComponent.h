// A core contains each of its hardware threads:
//
//   new QDT_HWThreadComponent(core, thread);
#ifndef QDT_CPU_QDT_HWTHREADCOMPONENT_H
#define QDT_CPU_QDT_HWTHREADCOMPONENT_H

#include "AssociationShape.h"
#include "TwoEndedAssociation.h"

namespace QDT {

// (core, hardware thread)
extern const AssociationShape HWThreadComponentShape;
using QDT_HWThreadComponent = Association<HWThreadComponentShape>;

}  // namespace QDT

#endif
