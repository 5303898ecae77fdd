// Ordered name/value lists: object-path keys, instance properties, method
// arguments and context entries. CIM names compare without regard to case.
#ifndef QDT_CIMOM_NAMEDVALUES_H
#define QDT_CIMOM_NAMEDVALUES_H

#include <string>
#include <vector>

#include "CimString.h"
#include "CimValue.h"

namespace Cimom {

// "" for a name or text a plug-in left out (null).
inline std::string textOrEmpty(const char* s)
{
    return s ? s : "";
}

// ASCII case-insensitive equality, the CIM rule for class, property, key and method names.
bool equalNames(const std::string& a, const std::string& b);

class NamedValues {
public:
    struct Entry {
        std::string name;
        CimValue value;
        StringCache nameString;  // what getDataAt hands out as the name
    };

    // Replaces the value of an entry of the same name (keeping its place) or appends.
    void set(const std::string& name, CimValue value);
    const CimValue* find(const std::string& name) const;
    size_t size() const { return _entries.size(); }
    const Entry& at(size_t index) const { return _entries.at(index); }
    const std::vector<Entry>& entries() const { return _entries; }

    // C entry helpers: the value by name (missingRc when absent) and by index
    // (CMPI_RC_ERR_NO_SUCH_PROPERTY when out of range; the name is a new string).
    CMPIData getData(const char* name, CMPIrc missingRc, CMPIValueState state, CMPIStatus* rc) const;
    CMPIData getDataAt(CMPICount index, CMPIString** name, CMPIValueState state, CMPIStatus* rc) const;

private:
    std::vector<Entry> _entries;
};

// The data item returned when nothing is found.
CMPIData notFoundData();

// The C getters by name, by index and the count of every type whose values
// are one NamedValues list (keys, properties, arguments, context entries).
template <class Derived, const NamedValues& (Derived::*List)() const, CMPIrc MissingRc, CMPIValueState State>
CMPIData namedGetEntry(const typename Derived::CType* c, const char* name, CMPIStatus* rc)
{
    const Derived* object = Derived::from(c);
    if (!object) {
        setStatus(rc, invalidHandle());
        return notFoundData();
    }
    return (object->*List)().getData(name, MissingRc, State, rc);
}

template <class Derived, const NamedValues& (Derived::*List)() const, CMPIValueState State>
CMPIData namedGetEntryAt(const typename Derived::CType* c, CMPICount index, CMPIString** name, CMPIStatus* rc)
{
    const Derived* object = Derived::from(c);
    if (!object) {
        setStatus(rc, invalidHandle());
        return notFoundData();
    }
    return (object->*List)().getDataAt(index, name, State, rc);
}

template <class Derived, const NamedValues& (Derived::*List)() const>
CMPICount namedGetCount(const typename Derived::CType* c, CMPIStatus* rc)
{
    return guard<CMPICount>(rc, 0, [&] { return static_cast<CMPICount>((self<Derived>(c).*List)().size()); });
}

}  // namespace Cimom

#endif
