// The plug-in's array maker is the framework's; the name keeps its code as it reads.
#ifndef QDT_ETHERNETPORT_ETHERNETCIMARRAYS_H
#define QDT_ETHERNETPORT_ETHERNETCIMARRAYS_H

#include "CmpiArrays.h"

namespace QDT {
namespace Ethernet {

using QDT::cimArray;

}  // namespace Ethernet
}  // namespace QDT

#endif
