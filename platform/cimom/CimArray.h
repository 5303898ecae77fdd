// CMPIArray: a fixed number of elements of one type, each null until set.
#ifndef QDT_CIMOM_CIMARRAY_H
#define QDT_CIMOM_CIMARRAY_H

#include <vector>

#include "CimValue.h"
#include "Encapsulated.h"

namespace Cimom {

class CimArray : public Encapsulated<CimArray, CMPIArray, CMPIArrayFT> {
public:
    // Bound on the element count: a request for more is refused, not attempted.
    static constexpr CMPICount MaxElements = 1u << 24;

    // Throws CimError for an element type an array cannot hold or a size above MaxElements.
    CimArray(CMPICount size, CMPIType elementType);
    CimArray(const CimArray& other) = default;

    CMPIType elementType() const { return _elementType; }
    size_t size() const { return _elements.size(); }
    const CimValue& at(size_t index) const { return _elements.at(index); }
    // Throws CimError: no such property (index), type mismatch (value of another type).
    void set(size_t index, CimValue value);

    const char* typeName() const override { return "CMPIArray"; }
    std::string toString() const override;
    static CMPIArrayFT* functionTable();

private:
    CMPIType _elementType;
    std::vector<CimValue> _elements;
};

}  // namespace Cimom

#endif
