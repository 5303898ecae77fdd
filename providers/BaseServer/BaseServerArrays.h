// The small fixed CIM arrays the base server's instances carry.
#ifndef QDT_BASESERVER_BASESERVERARRAYS_H
#define QDT_BASESERVER_BASESERVERARRAYS_H

#include "CmpiCpp.h"
#include "QDTUtil.h"

namespace QDT {

// A CIM array of one element, of the element's type (uint16_t gives uint16, text a string).
inline CmpiCpp::CmpiArray oneElementArray(const CmpiCpp::CmpiData& element)
{
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), 1, element.getType());
    array.setElementAt(0, element);
    return array;
}

}  // namespace QDT

#endif
