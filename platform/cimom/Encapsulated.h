// The shape every encapsulated CMPI type shares: a C face (the standard's
// {hdl, ft} pair, followed by a pointer back to its C++ object) and the entry
// points common to all tables (release, clone), written once.
#ifndef QDT_CIMOM_ENCAPSULATED_H
#define QDT_CIMOM_ENCAPSULATED_H

#include <new>
#include <type_traits>

#include "CimStatus.h"
#include "ObjectArena.h"

namespace Cimom {

template <class CStruct>
struct Face {
    CStruct c;  // first member, so a C pointer converts back to the face
    CimObject* owner;
};

template <class Derived, class CStruct, class FT>
class Encapsulated : public CimObject {
public:
    using CType = CStruct;

    CStruct* cmpi() { return &_face.c; }
    const CStruct* cmpi() const { return &_face.c; }

    // The C++ object behind a C pointer, or null when the pointer is null or
    // belongs to another table (not one of ours, or not this type).
    static Derived* from(const CStruct* c)
    {
        static_assert(std::is_standard_layout<Face<CStruct>>::value, "face must convert to its first member");
        if (!c || c->ft != Derived::functionTable())
            return nullptr;
        return static_cast<Derived*>(reinterpret_cast<const Face<CStruct>*>(c)->owner);
    }

    std::unique_ptr<CimObject> cloneObject() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    Encapsulated() { _init(); }
    Encapsulated(const Encapsulated& other) : CimObject(other) { _init(); }
    Encapsulated& operator=(const Encapsulated&) = delete;

    // Strings point their handle at their characters (the standard's CMGetCharPtr reads it).
    void setHandle(void* hdl) { _face.c.hdl = hdl; }

private:
    void _init()
    {
        _face.c.hdl = static_cast<CimObject*>(this);
        _face.c.ft = Derived::functionTable();
        _face.owner = this;
    }

    Face<CStruct> _face;
};

// ---- Helpers of the C entry points ------------------------------------------

inline void setStatus(CMPIStatus* rc, const CimStatus& status)
{
    if (rc)
        *rc = status.toCMPI();
}

inline void setOk(CMPIStatus* rc)
{
    if (rc)
        *rc = CMPIStatus{CMPI_RC_OK, nullptr};
}

inline CimStatus invalidHandle()
{
    return CimStatus(CMPI_RC_ERR_INVALID_HANDLE, "invalid handle");
}

// Runs the body of a C entry point that reports through CMPIStatus* rc: a
// CimError or a memory failure becomes the status and the fallback value,
// never an exception in C code.
template <class R, class Body>
R guard(CMPIStatus* rc, R fallback, Body&& body) noexcept
{
    try {
        R result = body();
        setOk(rc);
        return result;
    } catch (const CimError& e) {
        setStatus(rc, e.status());
    } catch (const std::bad_alloc&) {
        setStatus(rc, CimStatus(CMPI_RC_ERROR_SYSTEM, "out of memory"));
    } catch (...) {
        setStatus(rc, CimStatus(CMPI_RC_ERR_FAILED, "internal error"));
    }
    return fallback;
}

// The same for entry points that return the CMPIStatus itself.
template <class Body>
CMPIStatus guardStatus(Body&& body) noexcept
{
    CMPIStatus status{CMPI_RC_OK, nullptr};
    guard<int>(&status, 0, [&] {
        body();
        return 0;
    });
    return status;
}

// The object behind c, or a CimError(invalid handle).
template <class Derived>
Derived& self(const typename Derived::CType* c)
{
    Derived* object = Derived::from(c);
    if (!object)
        throw CimError(invalidHandle());
    return *object;
}

// release and clone are the same for every type.
template <class Derived>
CMPIStatus releaseEntry(typename Derived::CType* c)
{
    return guardStatus([&] { ObjectArena::release(&self<Derived>(c)); });
}

template <class Derived>
typename Derived::CType* cloneEntry(const typename Derived::CType* c, CMPIStatus* rc)
{
    using CPtr = typename Derived::CType*;
    return guard<CPtr>(rc, nullptr, [&] {
        // A clone belongs to the plug-in until it releases it, so no arena.
        auto copy = std::make_unique<Derived>(self<Derived>(c));
        copy->setPlugInOwned(true);
        return copy.release()->cmpi();
    });
}

// A new object of the calling thread's current arena.
template <class Derived, class... Args>
Derived* makeInArena(Args&&... args)
{
    return ObjectArena::current().adopt(std::make_unique<Derived>(std::forward<Args>(args)...));
}

}  // namespace Cimom

#endif
