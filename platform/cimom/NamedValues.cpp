/*
 * Implements lookup in an ordered name/value list, with names compared without regard to case, and
 * the guarded C getters built on that lookup. Errors inside the getters become the CMPIStatus and
 * the not-found data item rather than exceptions.
 */
#include "NamedValues.h"

#include "CimString.h"

namespace Cimom {

// Names of different lengths fail at once; only ASCII letters fold, so bytes above 127 must match
// exactly.
bool equalNames(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

CMPIData notFoundData()
{
    CMPIData d{};
    d.type = CMPI_null;
    // Both flags are set, so a caller that tests either one sees the miss.
    d.state = CMPI_notFound | CMPI_nullValue;
    return d;
}

void NamedValues::set(const std::string& name, CimValue value)
{
    // Linear scan; when a later set uses another case, the entry keeps its place and its first
    // spelling.
    for (auto& entry : _entries) {
        if (equalNames(entry.name, name)) {
            entry.value = std::move(value);
            return;
        }
    }
    _entries.push_back({name, std::move(value), {}});
}

const CimValue* NamedValues::find(const std::string& name) const
{
    for (const auto& entry : _entries)
        if (equalNames(entry.name, name))
            return &entry.value;
    return nullptr;
}

CMPIData NamedValues::getData(const char* name, CMPIrc missingRc, CMPIValueState state, CMPIStatus* rc) const
{
    return guard<CMPIData>(rc, notFoundData(), [&] {
        // A null name is a parameter error, kept apart from missingRc, which each caller chooses
        // for an absent entry.
        if (!name)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "no name given");
        const CimValue* value = find(name);
        if (!value)
            throw CimError(missingRc, std::string("'") + name + "' not found");
        return value->data(state);
    });
}

CMPIData NamedValues::getDataAt(CMPICount index, CMPIString** name, CMPIValueState state, CMPIStatus* rc) const
{
    return guard<CMPIData>(rc, notFoundData(), [&] {
        // The index counts from 0 in insertion order; an index out of range reports
        // NO_SUCH_PROPERTY whatever kind of list this is.
        if (index >= _entries.size())
            throw CimError(CMPI_RC_ERR_NO_SUCH_PROPERTY, "index out of range");
        const Entry& entry = _entries[index];
        // The name is filled in only when the caller asked for it, and it comes from the entry's
        // own cache.
        if (name)
            *name = entry.nameString.get(entry.name);
        return entry.value.data(state);
    });
}

}  // namespace Cimom
