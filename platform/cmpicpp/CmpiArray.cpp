/*
 * Wraps a CMPIArray handle. Size, element type and element access all go through the array's
 * function table via call, so a failing status is thrown as CmpiStatus. setElementAt first adapts
 * an integer to the element's width, and makeCmpiArray creates a fresh array through the broker's
 * newArray.
 */
#include "CmpiArray.h"

#include "CmpiCall.h"

namespace CmpiCpp {


unsigned CmpiArray::getSize() const
{
    CMPIArray* array = _handle.require();
    return call(array->ft->getSize, array);
}

CMPIType CmpiArray::getType() const
{
    CMPIArray* array = _handle.require();
    // getSimpleType may still carry the CMPI_ARRAY flag. Masking it off gives the bare element
    // type that setElementAt compares a value's type against.
    return static_cast<CMPIType>(call(array->ft->getSimpleType, array) & ~CMPI_ARRAY);
}

CmpiData CmpiArray::getElementAt(unsigned index) const
{
    CMPIArray* array = _handle.require();
    return CmpiData(call(array->ft->getElementAt, array, static_cast<CMPICount>(index)));
}

void CmpiArray::setElementAt(unsigned index, const CmpiData& value)
{
    CMPIArray* array = _handle.require();
    // The element type is read from the array on each call, since it decides whether the value is
    // converted.
    const CMPIType elementType = getType();
    // Integers adapt to the element type, so setElementAt(i, 5) fills a uint16 array.
    const CmpiData element = isIntegerType(value.getType()) && isIntegerType(elementType) && value.getType() != elementType
                                 ? value.convertedTo(elementType)
                                 : value;
    const CMPIData& data = element.toCMPI();
    // element.valuePointer() gives the address of the characters for text, or null for a null
    // value, matching data.type.
    check(array->ft->setElementAt(array, index, element.valuePointer(), data.type));
}

CmpiArray makeCmpiArray(const CmpiBroker& broker, unsigned count, CMPIType type)
{
    const CMPIBroker* mb = broker.require();
    return CmpiArray(CmpiHandle<CMPIArray>::fromBroker(call(mb->eft->newArray, mb, count, type)));
}

}  // namespace CmpiCpp
