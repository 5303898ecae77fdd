/*
 * Walks an enumeration through an owned clone. hasNext answers false on an empty wrapper, while
 * getNext throws through require().
 */
#include "CmpiEnumeration.h"

#include "CmpiCall.h"

namespace CmpiCpp {

bool CmpiEnumeration::hasNext() const
{
    CMPIEnumeration* en = _handle.get();
    return en && call(en->ft->hasNext, en) != 0;
}

CmpiData CmpiEnumeration::getNext()
{
    CMPIEnumeration* en = _handle.require();
    return CmpiData(call(en->ft->getNext, en));
}

}  // namespace CmpiCpp
