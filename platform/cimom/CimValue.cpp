/*
 * Converts CMPI's C values into CimValue objects that own their data, and converts them back.
 * fromCMPI, and the small factories built on it, checks the type, turns CMPI_chars into
 * CMPI_string and deep-copies either the scalar field or the encapsulated object. handedOver
 * instead adopts an object that an arena or the plug-in owns, without copying it. data() rebuilds
 * the C view, whose pointers reach into this value's own objects, and toString renders the value
 * as text. The helpers in the anonymous namespace switch on the CMPI type to copy a value, test it
 * for null or find the object behind a CMPIValue union member.
 */
#include "CimValue.h"

#include <cinttypes>
#include <cstdio>

#include "CimArgs.h"
#include "CimArray.h"
#include "CimDateTime.h"
#include "CimEnumeration.h"
#include "CimInstance.h"
#include "CimObjectPath.h"
#include "CimString.h"

namespace Cimom {

// Only the base type is rewritten and the array flag passes through, so CMPI_chars|CMPI_ARRAY
// becomes CMPI_string|CMPI_ARRAY and every other type comes back unchanged.
CMPIType normalizedType(CMPIType type)
{
    CMPIType base = type & ~CMPI_ARRAY;
    if (base == CMPI_chars)
        base = CMPI_string;
    return base | (type & CMPI_ARRAY);
}

// These are the types stored by value in the CMPIValue union; CMPI_ptr is not among them, and
// fromCMPI handles it on its own.
bool isScalarType(CMPIType type)
{
    switch (type) {
    case CMPI_boolean:
    case CMPI_char16:
    case CMPI_real32:
    case CMPI_real64:
    case CMPI_uint8:
    case CMPI_uint16:
    case CMPI_uint32:
    case CMPI_uint64:
    case CMPI_sint8:
    case CMPI_sint16:
    case CMPI_sint32:
    case CMPI_sint64:
        return true;
    default:
        return false;
    }
}

// These are the types held as an encapsulated object; CMPI_chars is not listed, so callers
// normalise the type first.
bool isObjectType(CMPIType type)
{
    switch (type) {
    case CMPI_string:
    case CMPI_dateTime:
    case CMPI_ref:
    case CMPI_instance:
    case CMPI_args:
    case CMPI_enumeration:
        return true;
    default:
        return false;
    }
}

namespace {

// Copies only the union member that matches type and leaves the rest zeroed, so a stored scalar
// carries no stray bytes; any type not listed gives an empty value.
CMPIValue copyScalar(const CMPIValue& in, CMPIType type)
{
    CMPIValue out{};
    switch (type) {
    case CMPI_boolean: out.boolean = in.boolean; break;
    case CMPI_char16: out.char16 = in.char16; break;
    case CMPI_real32: out.real32 = in.real32; break;
    case CMPI_real64: out.real64 = in.real64; break;
    case CMPI_uint8: out.uint8 = in.uint8; break;
    case CMPI_uint16: out.uint16 = in.uint16; break;
    case CMPI_uint32: out.uint32 = in.uint32; break;
    case CMPI_uint64: out.uint64 = in.uint64; break;
    case CMPI_sint8: out.sint8 = in.sint8; break;
    case CMPI_sint16: out.sint16 = in.sint16; break;
    case CMPI_sint32: out.sint32 = in.sint32; break;
    case CMPI_sint64: out.sint64 = in.sint64; break;
    default: break;
    }
    return out;
}

// A private copy of one of our objects; a foreign or stale handle is refused.
template <class T>
std::unique_ptr<CimObject> copyOf(const typename T::CType* c)
{
    // from() compares the function table, so a pointer of another type, or one from outside this
    // layer, gives null here.
    T* object = T::from(c);
    if (!object)
        throw CimError(CMPI_RC_ERR_INVALID_HANDLE, "value refers to an unknown object");
    return std::make_unique<T>(*object);
}

// Gives null for a type that is not an object type; fromCMPI calls it only for object types.
std::unique_ptr<CimObject> copyObject(const CMPIValue& value, CMPIType type)
{
    switch (type) {
    case CMPI_string: return copyOf<CimString>(value.string);
    case CMPI_dateTime: return copyOf<CimDateTime>(value.dateTime);
    case CMPI_ref: return copyOf<CimObjectPath>(value.ref);
    case CMPI_instance: return copyOf<CimInstance>(value.inst);
    case CMPI_args: return copyOf<CimArgs>(value.args);
    case CMPI_enumeration: return copyOf<CimEnumeration>(value.Enum);
    default: return nullptr;
    }
}

// Always false for a scalar type; for an array type it tests the array pointer, so a null array
// counts as null whatever its element type.
bool pointerIsNull(const CMPIValue& value, CMPIType type)
{
    switch (type) {
    case CMPI_string: return value.string == nullptr;
    case CMPI_dateTime: return value.dateTime == nullptr;
    case CMPI_ref: return value.ref == nullptr;
    case CMPI_instance: return value.inst == nullptr;
    case CMPI_args: return value.args == nullptr;
    case CMPI_enumeration: return value.Enum == nullptr;
    default: return (type & CMPI_ARRAY) && value.array == nullptr;
    }
}

// Turns the C pointer into its C++ object through from(); gives null when the handle is foreign or
// the type has no object.
CimObject* objectBehind(const CMPIValue& value, CMPIType type)
{
    if (type & CMPI_ARRAY)
        return CimArray::from(value.array);
    switch (type) {
    case CMPI_string: return CimString::from(value.string);
    case CMPI_dateTime: return CimDateTime::from(value.dateTime);
    case CMPI_ref: return CimObjectPath::from(value.ref);
    case CMPI_instance: return CimInstance::from(value.inst);
    case CMPI_args: return CimArgs::from(value.args);
    case CMPI_enumeration: return CimEnumeration::from(value.Enum);
    default: return nullptr;
    }
}

}  // namespace

// Falls back to a copy for null input, for CMPI_chars (whose text is not an object), for null
// pointers and foreign handles, for pinned objects, and for objects that neither an arena nor the
// plug-in owns.
CimValue CimValue::handedOver(const CMPIValue* value, CMPIType type)
{
    if (!value || type == CMPI_chars || pointerIsNull(*value, type))
        return fromCMPI(value, type);
    CimObject* object = objectBehind(*value, type);
    if (!object || object->pinned() || !(object->tracked() || object->plugInOwned()))
        return fromCMPI(value, type);
    // Checked before untracking, so a mismatch throws while ownership is still unchanged.
    if (type & CMPI_ARRAY) {
        const CMPIType elements = normalizedType(type & ~CMPI_ARRAY);
        if (static_cast<CimArray*>(object)->elementType() != elements)
            throw CimError(CMPI_RC_ERR_TYPE_MISMATCH, "array elements are of another type");
    }
    // Removing the object from its arena and clearing plug-in ownership leaves the returned value
    // as its only owner; otherwise the arena's end or the plug-in's release would free it a second
    // time.
    ObjectArena::untrack(object);
    object->setPlugInOwned(false);
    return CimValue::object(type, std::unique_ptr<CimObject>(object));
}

// Deep copy: the object is cloned, so the two values never share an encapsulated object.
CimValue::CimValue(const CimValue& other)
    : _type(other._type), _null(other._null), _scalar(other._scalar),
      _object(other._object ? other._object->cloneObject() : nullptr)
{
}

CimValue& CimValue::operator=(const CimValue& other)
{
    // Builds the copy first and then move-assigns it, so a clone that throws leaves this value
    // untouched.
    if (this != &other)
        *this = CimValue(other);
    return *this;
}

// Keeps the declared type, so a null string still reports CMPI_string rather than CMPI_null.
CimValue CimValue::nullOf(CMPIType type)
{
    CimValue value;
    value._type = normalizedType(type);
    return value;
}

CimValue CimValue::fromData(const CMPIData& data)
{
    // A value flagged CMPI_nullValue is read as a null of its type, even when the union holds
    // data.
    return fromCMPI((data.state & CMPI_nullValue) ? nullptr : &data.value, data.type);
}

CimValue CimValue::fromCMPI(const CMPIValue* value, CMPIType type)
{
    const CMPIType base = type & ~CMPI_ARRAY;
    const bool array = (type & CMPI_ARRAY) != 0;
    const CMPIType normalized = normalizedType(type);
    // CMPI_null and CMPI_ptr are settled before the type check because neither is a scalar type
    // nor an object type.
    if (type == CMPI_null)
        return CimValue();
    if (type == CMPI_ptr) {
        CimValue out;
        out._type = CMPI_ptr;
        // The pointer itself is copied but not owned; a null value gives a null CMPI_ptr.
        out._null = value == nullptr;
        if (value)
            out._scalar.dataPtr = value->dataPtr;
        return out;
    }
    // The base type is normalised here, so CMPI_chars passes as a string type.
    const bool known = isScalarType(base) || isObjectType(normalizedType(base));
    if (!known)
        throw CimError(CMPI_RC_ERR_INVALID_DATA_TYPE, "unsupported CMPI type " + std::to_string(type));
    // CMPI_chars skips the pointer test because its value pointer is the text itself, not a union
    // that holds a pointer.
    if (!value || (type != CMPI_chars && pointerIsNull(*value, type)))
        return nullOf(type);

    CimValue out;
    out._type = normalized;
    out._null = false;
    if (array) {
        CimArray* source = CimArray::from(value->array);
        if (!source)
            throw CimError(CMPI_RC_ERR_INVALID_HANDLE, "value refers to an unknown array");
        // The element type is compared after normalising, so an array declared as CMPI_chars
        // matches one that stores CMPI_string.
        if (source->elementType() != normalizedType(base))
            throw CimError(CMPI_RC_ERR_TYPE_MISMATCH, "array elements are of another type");
        out._object = std::make_unique<CimArray>(*source);
    } else if (base == CMPI_chars) {
        // CMPI passes text as the value pointer itself, not inside a CMPIValue.
        out._object = std::make_unique<CimString>(reinterpret_cast<const char*>(value));
    } else if (isObjectType(base)) {
        out._object = copyObject(*value, base);
    } else {
        out._scalar = copyScalar(*value, base);
    }
    return out;
}

CimValue CimValue::string(const std::string& text)
{
    return object(CMPI_string, std::make_unique<CimString>(text));
}

// Each scalar factory goes through fromCMPI, so it gets the same type handling as a value that
// comes from C.
CimValue CimValue::boolean(bool value)
{
    CMPIValue v{};
    // Any true input becomes 1, so the stored boolean is always 0 or 1.
    v.boolean = value ? 1 : 0;
    return fromCMPI(&v, CMPI_boolean);
}

CimValue CimValue::uint16(uint16_t value)
{
    CMPIValue v{};
    v.uint16 = value;
    return fromCMPI(&v, CMPI_uint16);
}

CimValue CimValue::uint32(uint32_t value)
{
    CMPIValue v{};
    v.uint32 = value;
    return fromCMPI(&v, CMPI_uint32);
}

CimValue CimValue::uint64(uint64_t value)
{
    CMPIValue v{};
    v.uint64 = value;
    return fromCMPI(&v, CMPI_uint64);
}

CimValue CimValue::sint64(int64_t value)
{
    CMPIValue v{};
    v.sint64 = value;
    return fromCMPI(&v, CMPI_sint64);
}

// A null object gives a null value of the given type rather than an error.
CimValue CimValue::object(CMPIType type, std::unique_ptr<CimObject> object)
{
    CimValue value;
    value._type = normalizedType(type);
    value._null = object == nullptr;
    value._object = std::move(object);
    return value;
}

// Gives null when the value is null or holds something other than a CimString, since as() uses
// dynamic_cast.
const std::string* CimValue::text() const
{
    auto* s = as<CimString>();
    return s ? &s->text() : nullptr;
}

// extraState is ORed with the null or good flag, so callers can add flags such as CMPI_keyValue.
CMPIData CimValue::data(CMPIValueState extraState) const
{
    CMPIData d{};
    d.type = _type;
    d.state = extraState | (_null ? CMPI_nullValue : CMPI_goodValue);
    if (_null)
        return d;
    // Array types carry the CMPI_ARRAY bit, so they are tested before the switch, which matches
    // exact types only.
    if (_type & CMPI_ARRAY) {
        d.value.array = static_cast<CimArray*>(_object.get())->cmpi();
        return d;
    }
    switch (_type) {
    case CMPI_string: d.value.string = static_cast<CimString*>(_object.get())->cmpi(); break;
    case CMPI_dateTime: d.value.dateTime = static_cast<CimDateTime*>(_object.get())->cmpi(); break;
    case CMPI_ref: d.value.ref = static_cast<CimObjectPath*>(_object.get())->cmpi(); break;
    case CMPI_instance: d.value.inst = static_cast<CimInstance*>(_object.get())->cmpi(); break;
    case CMPI_args: d.value.args = static_cast<CimArgs*>(_object.get())->cmpi(); break;
    case CMPI_enumeration: d.value.Enum = static_cast<CimEnumeration*>(_object.get())->cmpi(); break;
    // Scalars and CMPI_ptr are copied out of _scalar whole.
    default: d.value = _scalar; break;
    }
    return d;
}

// The type is kept, so the value becomes a null of its type; a second call returns an empty
// pointer.
std::unique_ptr<CimObject> CimValue::takeObject()
{
    _null = true;
    return std::move(_object);
}

std::string CimValue::toString() const
{
    if (_null)
        return "NULL";
    // Object values defer to their own toString.
    if (_object)
        return _object->toString();
    char buffer[64];
    switch (_type) {
    case CMPI_boolean: return _scalar.boolean ? "TRUE" : "FALSE";
    // A char16 prints as its code number, not as a character.
    case CMPI_char16: return std::to_string(_scalar.char16);
    // 9 and 17 significant digits let a float and a double read back exactly; for example, 0.1 as
    // a double prints as 0.10000000000000001.
    case CMPI_real32: std::snprintf(buffer, sizeof buffer, "%.9g", _scalar.real32); return buffer;
    case CMPI_real64: std::snprintf(buffer, sizeof buffer, "%.17g", _scalar.real64); return buffer;
    case CMPI_uint8: return std::to_string(_scalar.uint8);
    case CMPI_uint16: return std::to_string(_scalar.uint16);
    case CMPI_uint32: return std::to_string(_scalar.uint32);
    case CMPI_uint64: return std::to_string(_scalar.uint64);
    case CMPI_sint8: return std::to_string(_scalar.sint8);
    case CMPI_sint16: return std::to_string(_scalar.sint16);
    case CMPI_sint32: return std::to_string(_scalar.sint32);
    case CMPI_sint64: return std::to_string(_scalar.sint64);
    // Any other type, such as a non-null CMPI_ptr, prints as its type number in angle brackets.
    default: return "<" + std::to_string(_type) + ">";
    }
}

}  // namespace Cimom
