/*
 * CIM names kept as text: null becomes empty, and equality folds only ASCII letters.
 */
#include "CmpiName.h"

namespace CmpiCpp {

namespace {
char lower(char c)
{
    // Only A–Z are folded; every other byte, including non-ASCII ones, compares unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

CmpiName::CmpiName(const char* name) : _name(name ? name : "") {}

bool operator==(const CmpiName& a, const CmpiName& b)
{
    // CIM names compare without regard to case.
    if (a._name.size() != b._name.size())
        return false;
    for (size_t i = 0; i < a._name.size(); ++i)
        if (lower(a._name[i]) != lower(b._name[i]))
            return false;
    return true;
}

std::ostream& operator<<(std::ostream& out, const CmpiName& name)
{
    return out << name.str();
}

}  // namespace CmpiCpp
