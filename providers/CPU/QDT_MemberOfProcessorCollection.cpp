/*
 * Names the membership association and its roles, Collection first, then Member.
 */
#include "QDT_MemberOfProcessorCollection.h"

#include "CPUConstants.h"

namespace QDT {

const AssociationShape MemberOfProcessorCollectionShape(MemberOfProcessorCollectionClassName, "Collection",
                                                        "Member");

}  // namespace QDT
