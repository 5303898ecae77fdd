// The rows hand their lists over as C arrays that end with a terminator (a
// null pointer, or a value that cannot be an entry); the records keep copies.
#ifndef QDT_PROFILES_NULLTERMINATEDLIST_H
#define QDT_PROFILES_NULLTERMINATEDLIST_H

#include <string>
#include <vector>

namespace QDT {

// A null list counts as empty.
inline std::vector<std::string> copyStringList(const char* const* list)
{
    std::vector<std::string> copy;
    for (; list && *list; ++list)
        copy.emplace_back(*list);
    return copy;
}

inline std::vector<int> copyIntList(const int* list, int terminator)
{
    std::vector<int> copy;
    for (; list && *list != terminator; ++list)
        copy.push_back(*list);
    return copy;
}

}  // namespace QDT

#endif
