/*
 * CmpiData holds one CMPI value and owns what it refers to. Every object it points at is a clone
 * made through the object's own clone and released in the destructor. C text is kept in _text, and
 * value.chars is repointed at it after each copy, move and swap. Constructors from C++ values fill
 * the matching CMPIValue field. Conversions back check the type through _expect and, for integers,
 * the range through the sign-and-magnitude Integer helpers. A mismatch or overflow throws
 * CMPI_RC_ERR_TYPE_MISMATCH, and str renders any value as text for messages.
 */
#include "CmpiData.h"

#include <cstdio>
#include <limits>
#include <type_traits>

#include "CmpiArray.h"
#include "CmpiCall.h"
#include "CmpiDateTime.h"
#include "CmpiInstance.h"
#include "CmpiObjectPath.h"
#include "CmpiStatus.h"

namespace CmpiCpp {

namespace {

// A null object clones to null without any call. A clone that comes back null with an OK status
// still throws, so callers never store a null they believe they own.
template <class T>
T* cloneRaw(const T* object)
{
    if (!object)
        return nullptr;
    CMPIStatus rc{CMPI_RC_OK, nullptr};
    T* copy = object->ft->clone(object, &rc);
    check(rc);
    if (!copy)
        throw CmpiStatus(CMPI_RC_ERR_FAILED, "clone failed");
    return copy;
}

template <class T>
void releaseRaw(T* object) noexcept
{
    if (object)
        object->ft->release(object);
}

// Picks the items whose pointer cloneObject and _releaseObject manage: any non-null array and the
// six object types. CMPI_chars is not among them, because its text lives in _text.
bool holdsObject(const CMPIData& d)
{
    if (d.state & CMPI_nullValue)
        return false;
    if (d.type & CMPI_ARRAY)
        return true;
    switch (d.type) {
    case CMPI_string:
    case CMPI_ref:
    case CMPI_instance:
    case CMPI_dateTime:
    case CMPI_args:
    case CMPI_enumeration:
        return true;
    default:
        return false;
    }
}

// Replaces the object a data item points at with an owned clone.
void cloneObject(CMPIData& d)
{
    if (!holdsObject(d))
        return;
    if (d.type & CMPI_ARRAY) {
        d.value.array = cloneRaw(d.value.array);
        return;
    }
    switch (d.type) {
    case CMPI_string: d.value.string = cloneRaw(d.value.string); break;
    case CMPI_ref: d.value.ref = cloneRaw(d.value.ref); break;
    case CMPI_instance: d.value.inst = cloneRaw(d.value.inst); break;
    case CMPI_dateTime: d.value.dateTime = cloneRaw(d.value.dateTime); break;
    case CMPI_args: d.value.args = cloneRaw(d.value.args); break;
    case CMPI_enumeration: d.value.Enum = cloneRaw(d.value.Enum); break;
    default: break;
    }
}


// An integer of any CMPI width as sign and magnitude.
struct Integer {
    // Set only for values below zero, so zero is always {false, 0}.
    bool negative = false;
    uint64_t magnitude = 0;
};

Integer integerOf(const CMPIData& d)
{
    auto fromSigned = [](int64_t v) {
        // Negating v + 1 and then adding 1 keeps the minimum in range. For INT64_MIN, -(v + 1) is
        // INT64_MAX and the magnitude becomes 2^63, whereas -v would overflow.
        return v < 0 ? Integer{true, static_cast<uint64_t>(-(v + 1)) + 1} : Integer{false, static_cast<uint64_t>(v)};
    };
    switch (d.type) {
    case CMPI_uint8: return {false, d.value.uint8};
    case CMPI_uint16: return {false, d.value.uint16};
    case CMPI_uint32: return {false, d.value.uint32};
    case CMPI_uint64: return {false, d.value.uint64};
    case CMPI_sint8: return fromSigned(d.value.sint8);
    case CMPI_sint16: return fromSigned(d.value.sint16);
    case CMPI_sint32: return fromSigned(d.value.sint32);
    // The default case covers CMPI_sint64. Callers reach this only for integer types, after
    // _expect or inside str's integer cases.
    default: return fromSigned(d.value.sint64);
    }
}

template <class T>
bool fits(const Integer& v)
{
    // A non-negative value is compared with T's maximum. A negative value fits only a signed T, up
    // to the magnitude of its minimum, which is computed the same overflow-free way. For int8_t
    // the limit is 128, so -128 fits and -129 does not.
    if (!v.negative)
        return v.magnitude <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (!std::is_signed<T>::value)
        return false;
    const uint64_t limit = static_cast<uint64_t>(-(static_cast<int64_t>(std::numeric_limits<T>::min()) + 1)) + 1;
    return v.magnitude <= limit;
}

template <class T>
T valueOf(const Integer& v)
{
    if (!v.negative)
        return static_cast<T>(v.magnitude);
    // The value is rebuilt as -(magnitude - 1) - 1, so a magnitude of 2^63 yields INT64_MIN
    // without overflowing int64_t.
    return static_cast<T>(-static_cast<int64_t>(v.magnitude - 1) - 1);
}

// This typeless null value is both the default and what a moved-from CmpiData is left holding.
CMPIData emptyData()
{
    CMPIData d{};
    d.type = CMPI_null;
    d.state = CMPI_nullValue;
    return d;
}

CMPIData scalar(CMPIType type, CMPIValue value)
{
    CMPIData d{};
    d.type = type;
    d.state = CMPI_goodValue;
    d.value = value;
    return d;
}

template <class Field, class T>
CMPIData scalarOf(CMPIType type, Field CMPIValue::*field, T v)
{
    CMPIValue value{};
    value.*field = static_cast<Field>(v);
    return scalar(type, value);
}

// A data item holding a clone of a wrapper's object (null when it has none).
template <class CType>
CMPIData objectData(CMPIType type, CType* CMPIValue::*field, CType* object)
{
    // A missing object still gives the requested type, with the null state, so the value stays
    // typed.
    if (!object) {
        CMPIData d = emptyData();
        d.type = type;
        return d;
    }
    CMPIValue value{};
    value.*field = cloneRaw(object);
    return scalar(type, value);
}

}  // namespace

CmpiData::CmpiData() : _data(emptyData()) {}

// Text from the object manager is copied into _text, and a null chars pointer becomes "" with the
// state left good. Every other object is cloned, so this CmpiData owns its own copy.
CmpiData::CmpiData(const CMPIData& data) : _data(data)
{
    if (data.type == CMPI_chars && !(data.state & CMPI_nullValue)) {
        _text = data.value.chars ? data.value.chars : "";
        _pointAtText();
        return;
    }
    cloneObject(_data);
}

// Stored as 1 or 0, whatever the bool's representation.
CmpiData::CmpiData(bool value) : _data(scalarOf(CMPI_boolean, &CMPIValue::boolean, value ? 1 : 0)) {}
CmpiData::CmpiData(uint8_t value) : _data(scalarOf(CMPI_uint8, &CMPIValue::uint8, value)) {}
CmpiData::CmpiData(int8_t value) : _data(scalarOf(CMPI_sint8, &CMPIValue::sint8, value)) {}
CmpiData::CmpiData(uint16_t value) : _data(scalarOf(CMPI_uint16, &CMPIValue::uint16, value)) {}
CmpiData::CmpiData(int16_t value) : _data(scalarOf(CMPI_sint16, &CMPIValue::sint16, value)) {}
CmpiData::CmpiData(uint32_t value) : _data(scalarOf(CMPI_uint32, &CMPIValue::uint32, value)) {}
CmpiData::CmpiData(int32_t value) : _data(scalarOf(CMPI_sint32, &CMPIValue::sint32, value)) {}
CmpiData::CmpiData(uint64_t value) : _data(scalarOf(CMPI_uint64, &CMPIValue::uint64, value)) {}
CmpiData::CmpiData(int64_t value) : _data(scalarOf(CMPI_sint64, &CMPIValue::sint64, value)) {}
// On this platform int64_t and uint64_t are long and unsigned long, so long long values need their
// own constructors, mapped to the same 64-bit types.
CmpiData::CmpiData(unsigned long long value) : _data(scalarOf(CMPI_uint64, &CMPIValue::uint64, value)) {}
CmpiData::CmpiData(long long value) : _data(scalarOf(CMPI_sint64, &CMPIValue::sint64, value)) {}
CmpiData::CmpiData(float value) : _data(scalarOf(CMPI_real32, &CMPIValue::real32, value)) {}
CmpiData::CmpiData(double value) : _data(scalarOf(CMPI_real64, &CMPIValue::real64, value)) {}

// A null pointer gives a null chars value. Otherwise the text is copied, so the caller's buffer
// need not outlive this object.
CmpiData::CmpiData(const char* text) : _data(emptyData())
{
    _data.type = CMPI_chars;
    if (text) {
        _data.state = CMPI_goodValue;
        _text = text;
        _pointAtText();
    }
}

CmpiData::CmpiData(const std::string& text) : CmpiData(text.c_str()) {}

CmpiData::CmpiData(const CmpiObjectPath& path) : _data(objectData(CMPI_ref, &CMPIValue::ref, path.toCMPI())) {}

CmpiData::CmpiData(const CmpiInstance& instance)
    : _data(objectData(CMPI_instance, &CMPIValue::inst, instance.toCMPI()))
{
}

CmpiData::CmpiData(const CmpiDateTime& dateTime)
    : _data(objectData(CMPI_dateTime, &CMPIValue::dateTime, dateTime.toCMPI()))
{
}

// getType strips the array flag, so it is added back here. An empty CmpiArray leaves a plain
// CMPI_null value.
CmpiData::CmpiData(const CmpiArray& array) : _data(emptyData())
{
    if (!array.toCMPI())
        return;
    const CMPIType type = static_cast<CMPIType>(array.getType() | CMPI_ARRAY);
    _data = objectData(type, &CMPIValue::array, array.toCMPI());
}

// The copied chars pointer would still point into other's _text, so it is repointed at our own
// copy. Objects are cloned, so each side releases only its own.
CmpiData::CmpiData(const CmpiData& other) : _data(other._data), _text(other._text)
{
    if (_data.type == CMPI_chars)
        _pointAtText();
    else
        cloneObject(_data);
}

// The source is reset to null so its destructor releases nothing. The chars pointer is fixed after
// the move, since moving a short std::string can change where its characters live.
CmpiData::CmpiData(CmpiData&& other) noexcept : _data(other._data), _text(std::move(other._text))
{
    other._data = emptyData();
    if (_data.type == CMPI_chars)
        _pointAtText();
}

// The argument is taken by value, so any copy happens in the parameter. After the swap both sides'
// chars pointers are repointed, and other's destructor releases the old object.
CmpiData& CmpiData::operator=(CmpiData other) noexcept
{
    std::swap(_data, other._data);
    std::swap(_text, other._text);
    if (_data.type == CMPI_chars)
        _pointAtText();
    if (other._data.type == CMPI_chars)
        other._pointAtText();
    return *this;
}

CmpiData::~CmpiData()
{
    _releaseObject();
}

// Uses the same type dispatch as cloneObject, but releases instead of cloning. Text and scalars
// hold nothing.
void CmpiData::_releaseObject() noexcept
{
    if (!holdsObject(_data))
        return;
    if (_data.type & CMPI_ARRAY) {
        releaseRaw(_data.value.array);
        return;
    }
    switch (_data.type) {
    case CMPI_string: releaseRaw(_data.value.string); break;
    case CMPI_ref: releaseRaw(_data.value.ref); break;
    case CMPI_instance: releaseRaw(_data.value.inst); break;
    case CMPI_dateTime: releaseRaw(_data.value.dateTime); break;
    case CMPI_args: releaseRaw(_data.value.args); break;
    case CMPI_enumeration: releaseRaw(_data.value.Enum); break;
    default: break;
    }
}

void CmpiData::_pointAtText()
{
    // A null chars value keeps its null pointer.
    if (!(_data.state & CMPI_nullValue))
        _data.value.chars = const_cast<char*>(_text.c_str());
}

// For CMPI_chars the address of the characters themselves is returned in place of a CMPIValue,
// with the type telling the receiver to read it as text. Null values give a null pointer.
const CMPIValue* CmpiData::valuePointer() const
{
    if (isNull())
        return nullptr;
    if (_data.type == CMPI_chars)
        return reinterpret_cast<const CMPIValue*>(_text.c_str());
    return &_data.value;
}

CMPIType CmpiData::getType() const
{
    // Both text forms report CMPI_string, so type comparisons such as setElementAt's need not tell
    // them apart.
    return _data.type == CMPI_chars ? static_cast<CMPIType>(CMPI_string) : _data.type;
}

std::string CmpiData::typeToString(CMPIType type)
{
    // The array flag is masked off, so an array reports its element type's name. _expect adds "
    // array" itself.
    switch (type & ~CMPI_ARRAY) {
    case CMPI_null: return "null";
    case CMPI_boolean: return "boolean";
    case CMPI_char16: return "char16";
    case CMPI_real32: return "real32";
    case CMPI_real64: return "real64";
    case CMPI_uint8: return "uint8";
    case CMPI_uint16: return "uint16";
    case CMPI_uint32: return "uint32";
    case CMPI_uint64: return "uint64";
    case CMPI_sint8: return "sint8";
    case CMPI_sint16: return "sint16";
    case CMPI_sint32: return "sint32";
    case CMPI_sint64: return "sint64";
    case CMPI_instance: return "instance";
    case CMPI_ref: return "ref";
    case CMPI_args: return "args";
    case CMPI_class: return "class";
    case CMPI_filter: return "filter";
    case CMPI_enumeration: return "enumeration";
    case CMPI_string: return "string";
    case CMPI_chars: return "chars";
    case CMPI_dateTime: return "dateTime";
    case CMPI_ptr: return "ptr";
    case CMPI_charsptr: return "charsptr";
    default: return "unknown";
    }
}

std::string CmpiData::str() const
{
    if (isNull())
        return "NULL";
    if (isArray()) {
        // Arrays print as {a, b}, each element through its own str. An empty array gives {}.
        CmpiArray array = *this;
        std::string out = "{";
        for (unsigned i = 0; i < array.getSize(); ++i)
            out += (i ? ", " : "") + array.getElementAt(i).str();
        return out + "}";
    }
    char buffer[64];
    switch (_data.type) {
    case CMPI_boolean: return _data.value.boolean ? "true" : "false";
    case CMPI_char16: return std::to_string(_data.value.char16);
    case CMPI_real32: std::snprintf(buffer, sizeof buffer, "%g", _data.value.real32); return buffer;
    case CMPI_real64: std::snprintf(buffer, sizeof buffer, "%g", _data.value.real64); return buffer;
    case CMPI_uint8:
    case CMPI_uint16:
    case CMPI_uint32:
    case CMPI_uint64:
    case CMPI_sint8:
    case CMPI_sint16:
    case CMPI_sint32:
    case CMPI_sint64: {
        const Integer v = integerOf(_data);
        // Printing from sign and magnitude means the lowest sint64 needs no negation that could
        // overflow.
        return (v.negative ? "-" : "") + std::to_string(v.magnitude);
    }
    case CMPI_chars: return _text;
    case CMPI_string: return textOf(_data.value.string);
    case CMPI_ref: return CmpiObjectPath::borrow(_data.value.ref).str();
    case CMPI_instance: return "instance of " + CmpiInstance::borrow(_data.value.inst).getPath().str();
    case CMPI_dateTime: return static_cast<CmpiDateTime>(*this).str();
    // The remaining kinds, such as args or enumeration, print only their type name in angle
    // brackets.
    default: return "<" + typeToString(_data.type) + ">";
    }
}

void CmpiData::_expect(bool ok, const char* target) const
{
    // The null test comes first, so a null value of the right type still throws.
    if (isNull())
        throw CmpiStatus(CMPI_RC_ERR_TYPE_MISMATCH, std::string("a null value cannot be read as ") + target);
    if (!ok)
        throw CmpiStatus(CMPI_RC_ERR_TYPE_MISMATCH,
                         "a " + typeToString(getType()) + (isArray() ? " array" : "") + " value cannot be read as " +
                             target);
}

template <class T>
T CmpiData::_integer(const char* target) const
{
    // Any integer width may be read as any other, and only the value has to fit. A uint32 holding
    // 300 read as uint8 throws "300 does not fit uint8", while 200 reads fine.
    _expect(isIntegerType(_data.type), target);
    const Integer v = integerOf(_data);
    if (!fits<T>(v))
        throw CmpiStatus(CMPI_RC_ERR_TYPE_MISMATCH, str() + " does not fit " + target);
    return valueOf<T>(v);
}

// Each case builds a CmpiData of the target width through _integer, so range checks and messages
// match the conversion operators. Non-integer targets throw.
CmpiData CmpiData::convertedTo(CMPIType integerType) const
{
    switch (integerType) {
    case CMPI_uint8: return CmpiData(_integer<uint8_t>("uint8"));
    case CMPI_uint16: return CmpiData(_integer<uint16_t>("uint16"));
    case CMPI_uint32: return CmpiData(_integer<uint32_t>("uint32"));
    case CMPI_uint64: return CmpiData(_integer<uint64_t>("uint64"));
    case CMPI_sint8: return CmpiData(_integer<int8_t>("sint8"));
    case CMPI_sint16: return CmpiData(_integer<int16_t>("sint16"));
    case CMPI_sint32: return CmpiData(_integer<int32_t>("sint32"));
    case CMPI_sint64: return CmpiData(_integer<int64_t>("sint64"));
    default: throw CmpiStatus(CMPI_RC_ERR_TYPE_MISMATCH, "not an integer type: " + typeToString(integerType));
    }
}

CmpiData::operator bool() const
{
    _expect(_data.type == CMPI_boolean, "boolean");
    return _data.value.boolean != 0;
}

CmpiData::operator uint8_t() const { return _integer<uint8_t>("uint8"); }
CmpiData::operator int8_t() const { return _integer<int8_t>("sint8"); }
CmpiData::operator uint16_t() const { return _integer<uint16_t>("uint16"); }
CmpiData::operator int16_t() const { return _integer<int16_t>("sint16"); }
CmpiData::operator uint32_t() const { return _integer<uint32_t>("uint32"); }
CmpiData::operator int32_t() const { return _integer<int32_t>("sint32"); }
CmpiData::operator uint64_t() const { return _integer<uint64_t>("uint64"); }
CmpiData::operator int64_t() const { return _integer<int64_t>("sint64"); }

CmpiData::operator float() const
{
    _expect(_data.type == CMPI_real32 || _data.type == CMPI_real64, "real32");
    // A real64 value is narrowed to float by static_cast, which can lose precision.
    return _data.type == CMPI_real32 ? _data.value.real32 : static_cast<float>(_data.value.real64);
}

CmpiData::operator double() const
{
    _expect(_data.type == CMPI_real32 || _data.type == CMPI_real64, "real64");
    // A real32 value widens to double without loss.
    return _data.type == CMPI_real32 ? _data.value.real32 : _data.value.real64;
}

CmpiData::operator std::string() const
{
    _expect(_data.type == CMPI_string || _data.type == CMPI_chars, "string");
    // Either text form is accepted. Broker strings are read through textOf, so a null CMPIString
    // gives "".
    return _data.type == CMPI_chars ? _text : textOf(_data.value.string);
}

CmpiData::operator CmpiObjectPath() const
{
    _expect(_data.type == CMPI_ref, "ref");
    return CmpiObjectPath(_data.value.ref);
}

CmpiData::operator CmpiInstance() const
{
    _expect(_data.type == CMPI_instance, "instance");
    return CmpiInstance(_data.value.inst);
}

CmpiData::operator CmpiArray() const
{
    _expect(isArray(), "array");
    return CmpiArray(_data.value.array);
}

CmpiData::operator CmpiDateTime() const
{
    _expect(_data.type == CMPI_dateTime, "dateTime");
    return CmpiDateTime(_data.value.dateTime);
}

}  // namespace CmpiCpp
