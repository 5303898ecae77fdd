// One CMPI value: the value of a property, key, argument, array element or
// method. It owns a private copy of any object it holds (string, path,
// instance, array, date-time), so it stays valid after its source is gone.
//
// Conversions follow the value's CMPI type: a value of another type throws
// CmpiStatus CMPI_RC_ERR_TYPE_MISMATCH, and so does a null value. Integers
// convert between CMPI integer types when the value fits the target (CIM
// integers of different widths often meet, e.g. a method result read as uint32).
#ifndef QDT_CMPICPP_CMPIDATA_H
#define QDT_CMPICPP_CMPIDATA_H

#include <cstdint>
#include <string>

#include "cmpift.h"

namespace CmpiCpp {

class CmpiObjectPath;
class CmpiInstance;
class CmpiArray;
class CmpiDateTime;

class CmpiData {
public:
    CmpiData();  // null
    // A deep copy of what an object manager returned.
    explicit CmpiData(const CMPIData& data);

    // Values typed by the overload, as properties, keys and arguments get them.
    CmpiData(bool value);
    CmpiData(uint8_t value);
    CmpiData(int8_t value);
    CmpiData(uint16_t value);
    CmpiData(int16_t value);
    CmpiData(uint32_t value);
    CmpiData(int32_t value);
    CmpiData(uint64_t value);
    CmpiData(int64_t value);
    CmpiData(unsigned long long value);
    CmpiData(long long value);
    CmpiData(float value);
    CmpiData(double value);
    CmpiData(const char* text);  // null gives a null string
    CmpiData(const std::string& text);
    CmpiData(const CmpiObjectPath& path);
    CmpiData(const CmpiInstance& instance);
    CmpiData(const CmpiArray& array);
    CmpiData(const CmpiDateTime& dateTime);

    CmpiData(const CmpiData& other);
    CmpiData(CmpiData&& other) noexcept;
    CmpiData& operator=(CmpiData other) noexcept;
    ~CmpiData();

    // The CMPI type; text made from C++ reads as CMPI_string.
    CMPIType getType() const;
    bool isArray() const { return (_data.type & CMPI_ARRAY) != 0; }
    bool isNull() const { return (_data.state & CMPI_nullValue) != 0 || _data.type == CMPI_null; }
    // Readable text of the value: "NULL", numbers in decimal, "true"/"false",
    // strings as they are, paths as CmpiObjectPath::str, arrays as "{a, b}".
    std::string str() const;
    // "uint16", "string", "ref", ... (the array flag is left out).
    static std::string typeToString(CMPIType type);

    // The raw item (type and value); text made from C++ is CMPI_chars here.
    const CMPIData& toCMPI() const { return _data; }
    // The value pointer of a CMPI setter call: null for a null value, the text
    // itself for CMPI_chars (as CMPI passes text), else the CMPIValue.
    const CMPIValue* valuePointer() const;
    // The same value as another integer type; throws when it does not fit.
    CmpiData convertedTo(CMPIType integerType) const;

    explicit operator bool() const;
    operator uint8_t() const;
    operator int8_t() const;
    operator uint16_t() const;
    operator int16_t() const;
    operator uint32_t() const;
    operator int32_t() const;
    operator uint64_t() const;
    operator int64_t() const;
    operator float() const;
    operator double() const;
    operator std::string() const;
    operator CmpiObjectPath() const;
    operator CmpiInstance() const;
    operator CmpiArray() const;
    operator CmpiDateTime() const;

private:
    void _releaseObject() noexcept;
    void _pointAtText();
    void _expect(bool ok, const char* target) const;
    template <class T>
    T _integer(const char* target) const;

    CMPIData _data;
    std::string _text;  // CMPI_chars values point here
};

}  // namespace CmpiCpp

#endif
