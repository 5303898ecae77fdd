/*
 * Names the core-to-thread association class and its two roles.
 */
#include "QDT_HWThreadComponent.h"

namespace QDT {

const AssociationShape HWThreadComponentShape =
    AssociationShape("QDT_HWThreadComponent", "GroupComponent", "PartComponent");

}  // namespace QDT
