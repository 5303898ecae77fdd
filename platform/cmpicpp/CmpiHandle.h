// Ownership of one encapsulated CMPI object (path, instance, array, args,
// date-time, enumeration), the same for every wrapper type.
//
// A wrapper either borrows an object (a request's argument: valid for the
// call, never released) or owns one (a clone, released with the wrapper).
// Copying always gives an owned clone, so a copy outlives the request, and
// objects made through the broker are cloned too, because the object manager
// frees its own objects when the request ends.
#ifndef QDT_CMPICPP_CMPIHANDLE_H
#define QDT_CMPICPP_CMPIHANDLE_H

#include <utility>

#include "CmpiStatus.h"

namespace CmpiCpp {

template <class CType>
class CmpiHandle {
public:
    CmpiHandle() = default;

    static CmpiHandle borrow(const CType* object) { return CmpiHandle(const_cast<CType*>(object), false); }
    static CmpiHandle cloneOf(const CType* object) { return CmpiHandle(_clone(object), true); }
    // An object the broker just made: cloned to own it, the broker's one released early.
    static CmpiHandle fromBroker(CType* made)
    {
        if (!made)
            throw CmpiStatus(CMPI_RC_ERR_FAILED, "the broker made no object");
        CmpiHandle handle = cloneOf(made);
        made->ft->release(made);
        return handle;
    }

    CmpiHandle(const CmpiHandle& other) : _object(_clone(other._object)), _owned(other._object != nullptr) {}
    CmpiHandle(CmpiHandle&& other) noexcept
        : _object(std::exchange(other._object, nullptr)), _owned(std::exchange(other._owned, false))
    {
    }
    CmpiHandle& operator=(CmpiHandle other) noexcept
    {
        std::swap(_object, other._object);
        std::swap(_owned, other._owned);
        return *this;
    }
    ~CmpiHandle()
    {
        if (_owned && _object)
            _object->ft->release(_object);
    }

    CType* get() const { return _object; }
    // The object, or CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE) for an empty wrapper.
    CType* require() const
    {
        if (!_object)
            throw CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE, "empty CMPI object");
        return _object;
    }
    bool isNull() const { return _object == nullptr; }

private:
    CmpiHandle(CType* object, bool owned) : _object(object), _owned(owned) {}

    static CType* _clone(const CType* object)
    {
        if (!object)
            return nullptr;
        CMPIStatus rc{CMPI_RC_OK, nullptr};
        CType* copy = object->ft->clone(object, &rc);
        check(rc);
        if (!copy)
            throw CmpiStatus(CMPI_RC_ERR_FAILED, "clone failed");
        return copy;
    }

    CType* _object = nullptr;
    bool _owned = false;
};

}  // namespace CmpiCpp

#endif
