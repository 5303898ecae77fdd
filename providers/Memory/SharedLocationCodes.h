// Which location codes more than one element of a class is keyed by.
// Firmware that cannot number its boards and DIMMs gives them all one code;
// such elements are keyed by class and index, as an element without a code
// is, so that no two of a class share a path.
#ifndef QDT_MEMORY_SHAREDLOCATIONCODES_H
#define QDT_MEMORY_SHAREDLOCATIONCODES_H

#include <array>
#include <map>

#include "kabmc.h"

namespace QDT {
namespace Memory {

class SharedLocationCodes {
public:
    // Counts the code the getter delivers; a record without one is keyed by its index anyway.
    template <class Record>
    void count(const Record& record, int (Record::*getter)(physloc_t&) const)
    {
        physloc_t code;
        if ((record.*getter)(code) == 0)
            ++_counts[_bytes(code)];
    }

    // The record's code was counted more than once.
    template <class Record>
    bool shared(const Record& record, int (Record::*getter)(physloc_t&) const) const
    {
        physloc_t code;
        if ((record.*getter)(code) != 0)
            return false;
        const auto found = _counts.find(_bytes(code));
        return found != _counts.end() && found->second > 1;
    }

private:
    using Bytes = std::array<unsigned char, sizeof(physloc_t::byte)>;

    static Bytes _bytes(const physloc_t& code)
    {
        Bytes bytes;
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = code.byte[i];
        return bytes;
    }

    std::map<Bytes, unsigned> _counts;
};

}  // namespace Memory
}  // namespace QDT

#endif
