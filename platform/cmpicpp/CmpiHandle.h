// Ownership of one encapsulated CMPI object (path, instance, array, args,
// date-time, enumeration), the same for every wrapper type.
//
// The lifetime rules of CMPI, as standard object managers apply them, and
// how the wrappers keep them:
// - An object made by a broker factory (newInstance, newObjectPath, ...)
//   belongs to the request that made it, or to the attached thread, and is
//   freed when that ends or at the next release of a mark; the plug-in may
//   release it earlier, never twice. Wrappers clone it at once and release
//   the broker's one (fromBroker), so a wrapper may outlive the request.
//   A new instance is the exception (freshFromBroker): it is built for the
//   request, so its wrapper keeps the broker's object, hands that very object
//   over when delivered (no clone, no copy) and releases it only when it was
//   never handed over. Such a wrapper lives within its request or cycle; a
//   copy of it is a clone of its own, to keep for longer.
// - A clone (clone()) belongs to whoever made it, who releases it exactly
//   once: a wrapper that owns one releases it with itself, and a copy of a
//   wrapper owns a clone of its own.
// - An object handed to a result (returnInstance, returnObjectPath,
//   returnData) or to deliverIndication belongs to the broker from then on:
//   it is never released or changed by the plug-in. Wrappers hand over a
//   fresh copy made through the broker's factories, never their own clone
//   (CmpiBrokerCopy.h), since an object manager may keep the very pointer
//   until the request ends.
// - What an up-call returns (an enumeration, an instance, a path, an object
//   inside the returned data) is released by the caller once it is done with
//   it, on success and on every error path, also when a failure status comes
//   back together with an object (callOwning, CmpiMBService).
// - An object the object manager lends (a request's arguments, what a getter
//   returns) is read while the call runs and never released: borrow.
// Threads that live long (a scheduler, an indication thread) also free the
// temporaries of every cycle of their work (CmpiTemporaries).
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

    // An object the broker just made for the request, kept as it is.
    static CmpiHandle freshFromBroker(CType* made)
    {
        if (!made)
            throw CmpiStatus(CMPI_RC_ERR_FAILED, "the broker made no object");
        CmpiHandle handle(made, true);
        handle._fresh = true;
        return handle;
    }

    CmpiHandle(const CmpiHandle& other) : _object(_clone(other._object)), _owned(other._object != nullptr) {}
    CmpiHandle(CmpiHandle&& other) noexcept
        : _object(std::exchange(other._object, nullptr)),
          _owned(std::exchange(other._owned, false)),
          _fresh(std::exchange(other._fresh, false)),
          _handedOver(std::exchange(other._handedOver, false))
    {
    }
    CmpiHandle& operator=(CmpiHandle other) noexcept
    {
        std::swap(_object, other._object);
        std::swap(_owned, other._owned);
        std::swap(_fresh, other._fresh);
        std::swap(_handedOver, other._handedOver);
        return *this;
    }
    ~CmpiHandle()
    {
        if (_owned && _object && !_handedOver)
            _object->ft->release(_object);
    }

    // The object itself, to hand over for good: only a fresh one, and once.
    // Null otherwise: the caller hands over a broker copy.
    CType* handOver() const
    {
        if (!_fresh || _handedOver || !_object)
            return nullptr;
        _handedOver = true;
        return _object;
    }
    // The object is the object manager's now: read it while the request runs, never change it.
    bool handedOver() const { return _handedOver; }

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
    bool _fresh = false;
    mutable bool _handedOver = false;
};

}  // namespace CmpiCpp

#endif
