// The text dump of the memory data objects: one line per present value, a
// label and the value, numbers in decimal, locations in their text form and
// lists as their items each followed by a blank.
#ifndef QDT_MEMORY_DATA_DUMP_H
#define QDT_MEMORY_DATA_DUMP_H

#include <ostream>
#include <string>
#include <vector>

#include "MemoryPhysloc.h"
#include "Property.h"

namespace MemoryDataDump {

inline void item(std::ostream& out, const std::string& value) { out << value; }
inline void item(std::ostream& out, const physloc_t& value) { out << MemoryLocation::text(value); }
inline void item(std::ostream& out, bool value) { out << (value ? 1 : 0); }
inline void item(std::ostream& out, unsigned char value) { out << static_cast<unsigned>(value); }
template <typename T> void item(std::ostream& out, const T& value) { out << value; }

template <typename T>
void line(std::ostream& out, const std::string& prefix, const char* label, const Property<T>& property)
{
    if (property.isNull())
        return;
    out << prefix << label;
    item(out, property.getValue());
    out << "\n";
}

template <typename T>
void line(std::ostream& out, const std::string& prefix, const char* label, const std::vector<T>& list)
{
    if (list.empty())
        return;
    out << prefix << label;
    for (const T& value : list) {
        item(out, value);
        out << " ";
    }
    out << "\n";
}

}  // namespace MemoryDataDump

#endif
