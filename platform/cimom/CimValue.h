// One CMPI value owned by the object layer: a scalar, or an encapsulated
// object (string, path, instance, array, date-time, args, enumeration) held as
// a private deep copy, so the value never depends on the caller's objects.
#ifndef QDT_CIMOM_CIMVALUE_H
#define QDT_CIMOM_CIMVALUE_H

#include <cstdint>
#include <memory>
#include <string>

#include "ObjectArena.h"
#include "cmpift.h"

namespace Cimom {

class CimValue {
public:
    CimValue() = default;  // the null value of type CMPI_null
    CimValue(const CimValue& other);
    CimValue(CimValue&&) noexcept = default;
    CimValue& operator=(const CimValue& other);
    CimValue& operator=(CimValue&&) noexcept = default;
    ~CimValue() = default;

    // A deep copy of a C value (CMPI_chars becomes a string; as CMPI defines,
    // its value pointer is the text itself). Throws CimError
    // for a type the layer cannot hold, a foreign object or a mismatched array.
    static CimValue fromCMPI(const CMPIValue* value, CMPIType type);
    static CimValue fromData(const CMPIData& data);
    // What a provider hands over for good (to a result): an object of its own
    // (a clone) or of an arena (broker-made) is kept as it is, without a copy,
    // and freed with the value; anything else is copied as fromCMPI does.
    static CimValue handedOver(const CMPIValue* value, CMPIType type);
    static CimValue nullOf(CMPIType type);

    static CimValue string(const std::string& text);
    static CimValue boolean(bool value);
    static CimValue uint16(uint16_t value);
    static CimValue uint32(uint32_t value);
    static CimValue uint64(uint64_t value);
    static CimValue sint64(int64_t value);
    // Takes an encapsulated object; type is its CMPI type (array types carry CMPI_ARRAY).
    static CimValue object(CMPIType type, std::unique_ptr<CimObject> object);

    CMPIType type() const { return _type; }
    bool isNull() const { return _null; }
    const CMPIValue& scalar() const { return _scalar; }
    CimObject* object() const { return _object.get(); }
    template <class T>
    T* as() const
    {
        return dynamic_cast<T*>(_object.get());
    }
    // The text of a string value, or null.
    const std::string* text() const;

    // The C view; encapsulated members point into this value's own objects.
    CMPIData data(CMPIValueState extraState = CMPI_goodValue) const;
    // Moves the encapsulated object out (to hand it to an arena); the value becomes null.
    std::unique_ptr<CimObject> takeObject();

    std::string toString() const;

private:
    CMPIType _type = CMPI_null;
    bool _null = true;
    CMPIValue _scalar{};
    std::unique_ptr<CimObject> _object;
};

// Element and value types are normalised: CMPI_chars is stored as CMPI_string.
CMPIType normalizedType(CMPIType type);
bool isScalarType(CMPIType type);
bool isObjectType(CMPIType type);

}  // namespace Cimom

#endif
