// Where a controller sits, told by the sub-kind of its location code: an I/O
// slot, embedded, something else, or unknown (no code, or the null code
// every controller shares on a server without the maker's BMC).
#ifndef QDT_ETHERNETPORT_ETHERNETCONTROLLERSLOT_H
#define QDT_ETHERNETPORT_ETHERNETCONTROLLERSLOT_H

#include "EthernetAdapterDataObject.h"
#include "PhyslocCode.h"

namespace QDT {
namespace Ethernet {

enum class ControllerSlot { Unknown, IOSlot, Embedded, Other };

inline ControllerSlot controllerSlot(const EthernetAdapterDataObject& adapter, physloc_t& code)
{
    const int IOSlotSubKind = 5;
    const int EmbeddedSubKind = 8;
    if (adapter.getPhysLoc(code) != 0 || PhyslocCode(code).isNull())
        return ControllerSlot::Unknown;
    const int subKind = PhyslocCode(code).subKind();
    return subKind == IOSlotSubKind     ? ControllerSlot::IOSlot
           : subKind == EmbeddedSubKind ? ControllerSlot::Embedded
                                        : ControllerSlot::Other;
}

}  // namespace Ethernet
}  // namespace QDT

#endif
