// CMPIEnumeration: the objects an up-call returns, walked with getNext.
#ifndef QDT_CIMOM_CIMENUMERATION_H
#define QDT_CIMOM_CIMENUMERATION_H

#include <vector>

#include "CimValue.h"
#include "Encapsulated.h"

namespace Cimom {

class CimEnumeration : public Encapsulated<CimEnumeration, CMPIEnumeration, CMPIEnumerationFT> {
public:
    // elementType is the type of toArray's array (CMPI_instance, CMPI_ref, ...).
    CimEnumeration(CMPIType elementType, std::vector<CimValue> items);
    CimEnumeration(const CimEnumeration& other) = default;

    CMPIType elementType() const { return _elementType; }
    const std::vector<CimValue>& items() const { return _items; }
    bool hasNext() const { return _next < _items.size(); }
    // The next item, or null when none is left.
    const CimValue* next() const;

    const char* typeName() const override { return "CMPIEnumeration"; }
    static CMPIEnumerationFT* functionTable();

private:
    CMPIType _elementType;
    std::vector<CimValue> _items;
    mutable size_t _next = 0;  // getNext advances through a const handle
};

}  // namespace Cimom

#endif
