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

}  // namespace Cimom

#endif
