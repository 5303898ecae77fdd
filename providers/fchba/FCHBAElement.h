// The plug-in's element classes are framework elements; these names keep
// their code as it reads.
#ifndef QDT_FCHBA_FCHBAELEMENT_H
#define QDT_FCHBA_FCHBAELEMENT_H

#include "CmpiArrays.h"
#include "CmpiManagedElement.h"

namespace QDT {

using FCHBAElement = CmpiManagedElement;

namespace FCHBA {
using QDT::stringArray;
using QDT::uint16Array;
}  // namespace FCHBA

}  // namespace QDT

#endif
