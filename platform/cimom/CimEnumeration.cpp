/*
 * The CMPIEnumeration function table of CimEnumeration routes getNext, hasNext and toArray through
 * guard, so a thrown CimError becomes the status in rc plus a fallback return value. getNext walks
 * a cursor kept inside the enumeration object, while toArray ignores that cursor.
 */
#include "CimEnumeration.h"

#include "CimArray.h"
#include "NamedValues.h"

namespace Cimom {

namespace {

CMPIData enumerationGetNext(const CMPIEnumeration* en, CMPIStatus* rc)
{
    return guard<CMPIData>(rc, notFoundData(), [&] {
        const CimValue* item = self<CimEnumeration>(en).next();
        // Once every item has been handed out, next() yields null, and the call fails with
        // NOT_FOUND and returns notFoundData().
        if (!item)
            throw CimError(CMPI_RC_ERR_NOT_FOUND, "no further element");
        return item->data();
    });
}

CMPIBoolean enumerationHasNext(const CMPIEnumeration* en, CMPIStatus* rc)
{
    return guard<CMPIBoolean>(rc, 0, [&] { return CMPIBoolean(self<CimEnumeration>(en).hasNext() ? 1 : 0); });
}

CMPIArray* enumerationToArray(const CMPIEnumeration* en, CMPIStatus* rc)
{
    return guard<CMPIArray*>(rc, nullptr, [&] {
        const CimEnumeration& enumeration = self<CimEnumeration>(en);
        const auto& items = enumeration.items();
        // The array holds every item from the first one on, whatever getNext has already consumed.
        // It is typed by the element type given at construction.
        auto array = std::make_unique<CimArray>(static_cast<CMPICount>(items.size()), enumeration.elementType());
        for (size_t i = 0; i < items.size(); ++i)
            array->set(i, items[i]);
        // The current arena takes ownership of the new array, so its lifetime follows that arena
        // rather than the enumeration.
        return ObjectArena::current().adopt(std::move(array))->cmpi();
    });
}

CMPIEnumerationFT enumerationFT = {
    CMPICurrentVersion, releaseEntry<CimEnumeration>, cloneEntry<CimEnumeration>, enumerationGetNext,
    enumerationHasNext, enumerationToArray,
};

}  // namespace

CimEnumeration::CimEnumeration(CMPIType elementType, std::vector<CimValue> items)
    : _elementType(elementType), _items(std::move(items))
{
}

const CimValue* CimEnumeration::next() const
{
    // Post-increment hands out the current item and then advances _next. With three items,
    // successive calls return items 0, 1 and 2, then null.
    return _next < _items.size() ? &_items[_next++] : nullptr;
}

CMPIEnumerationFT* CimEnumeration::functionTable()
{
    return &enumerationFT;
}

}  // namespace Cimom
