/*
 * Implements CMPIArray as a fixed-length vector of CimValue that all share one element type. Its
 * size and type are fixed when the array is built, and every element starts as a null of that
 * type. The function-table entries catch CimError and report it through the CMPI status and a
 * fallback value.
 */
#include "CimArray.h"

#include "NamedValues.h"

namespace Cimom {

namespace {

// The CMPI_ARRAY bit is cleared and the rest normalized. Only scalar types, string, dateTime, ref
// and instance may be array elements; any other type throws INVALID_DATA_TYPE.
CMPIType elementTypeOf(CMPIType type)
{
    const CMPIType element = normalizedType(type & ~CMPI_ARRAY);
    if (!isScalarType(element) && element != CMPI_string && element != CMPI_dateTime && element != CMPI_ref &&
        element != CMPI_instance)
        throw CimError(CMPI_RC_ERR_INVALID_DATA_TYPE, "no arrays of CMPI type " + std::to_string(type));
    return element;
}

// Sizes up to MaxElements (1 << 24) are accepted; one more element is refused before any memory is
// allocated.
size_t checkedSize(CMPICount size)
{
    if (size > CimArray::MaxElements)
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "array of " + std::to_string(size) + " elements refused");
    return size;
}

CMPICount arrayGetSize(const CMPIArray* ar, CMPIStatus* rc)
{
    return guard<CMPICount>(rc, 0, [&] { return static_cast<CMPICount>(self<CimArray>(ar).size()); });
}

CMPIType arrayGetSimpleType(const CMPIArray* ar, CMPIStatus* rc)
{
    return guard<CMPIType>(rc, CMPI_null, [&] { return self<CimArray>(ar).elementType(); });
}

// An index at or past the size reports NO_SUCH_PROPERTY and returns notFoundData(), not an
// element.
CMPIData arrayGetElementAt(const CMPIArray* ar, CMPICount index, CMPIStatus* rc)
{
    return guard<CMPIData>(rc, notFoundData(), [&] {
        const CimArray& array = self<CimArray>(ar);
        if (index >= array.size())
            throw CimError(CMPI_RC_ERR_NO_SUCH_PROPERTY, "array index out of range");
        return array.at(index).data();
    });
}

CMPIStatus arraySetElementAt(CMPIArray* ar, CMPICount index, const CMPIValue* value, CMPIType type)
{
    return guardStatus([&] { self<CimArray>(ar).set(index, CimValue::fromCMPI(value, type)); });
}

CMPIArrayFT arrayFT = {
    CMPICurrentVersion, releaseEntry<CimArray>, cloneEntry<CimArray>, arrayGetSize,
    arrayGetSimpleType, arrayGetElementAt,      arraySetElementAt,
};

}  // namespace

// _elementType is declared before _elements, so it is already set when the null fill value is
// built; swapping the members would fill the array from an uninitialized type.
CimArray::CimArray(CMPICount size, CMPIType elementType)
    : _elementType(elementTypeOf(elementType)), _elements(checkedSize(size), CimValue::nullOf(_elementType))
{
}

// The index is checked first, so an out-of-range index reports NO_SUCH_PROPERTY even when the
// value's type is also wrong.
void CimArray::set(size_t index, CimValue value)
{
    if (index >= _elements.size())
        throw CimError(CMPI_RC_ERR_NO_SUCH_PROPERTY, "array index out of range");
    // CMPI_null sets the element to null; otherwise the element type must match.
    if (value.type() == CMPI_null)
        value = CimValue::nullOf(_elementType);
    else if (value.type() != _elementType)
        throw CimError(CMPI_RC_ERR_TYPE_MISMATCH, "element of CMPI type " + std::to_string(value.type()) +
                                                      " in an array of type " + std::to_string(_elementType));
    // Replaces the element; the array's size never changes after construction.
    _elements[index] = std::move(value);
}

// Elements print in index order, for example "{1, 2}"; an array of size 0 prints "{}".
std::string CimArray::toString() const
{
    std::string text = "{";
    for (size_t i = 0; i < _elements.size(); ++i)
        text += (i ? ", " : "") + _elements[i].toString();
    return text + "}";
}

CMPIArrayFT* CimArray::functionTable()
{
    return &arrayFT;
}

}  // namespace Cimom
