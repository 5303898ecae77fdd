// A CMPI array: a fixed number of elements of one type.
#ifndef QDT_CMPICPP_CMPIARRAY_H
#define QDT_CMPICPP_CMPIARRAY_H

#include "CmpiBroker.h"
#include "CmpiData.h"
#include "CmpiHandle.h"

namespace CmpiCpp {

class CmpiArray {
public:
    CmpiArray() = default;
    explicit CmpiArray(const CMPIArray* array) : _handle(CmpiHandle<CMPIArray>::cloneOf(array)) {}
    explicit CmpiArray(CmpiHandle<CMPIArray> handle) : _handle(std::move(handle)) {}

    unsigned getSize() const;
    // The element type (without the array flag).
    CMPIType getType() const;
    // Throws CmpiStatus when index is out of range.
    CmpiData getElementAt(unsigned index) const;
    // An integer of another width is converted to the element type when it
    // fits; other values must be of the element type.
    void setElementAt(unsigned index, const CmpiData& value);

    CMPIArray* toCMPI() const { return _handle.get(); }

private:
    CmpiHandle<CMPIArray> _handle;
};

// An array of count null elements of type (a CMPI type code: 0x1600 string, 0x90 uint16, ...).
CmpiArray makeCmpiArray(const CmpiBroker& broker, unsigned count, CMPIType type);

}  // namespace CmpiCpp

#endif
