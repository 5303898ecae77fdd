// A CIM name (class, property, key, method, namespace, host) as text.
// Equality ignores case: CIM defines its names case-insensitive.
#ifndef QDT_CMPICPP_CMPINAME_H
#define QDT_CMPICPP_CMPINAME_H

#include <ostream>
#include <string>

namespace CmpiCpp {

class CmpiName {
public:
    CmpiName() = default;
    CmpiName(const char* name);  // null gives the empty name (an absent filter)
    CmpiName(const std::string& name) : _name(name) {}

    bool empty() const { return _name.empty(); }
    const std::string& str() const { return _name; }
    const char* c_str() const { return _name.c_str(); }
    operator std::string() const { return _name; }

    // Case-insensitive (ASCII letters), as CIM compares names.
    friend bool operator==(const CmpiName& a, const CmpiName& b);
    friend bool operator!=(const CmpiName& a, const CmpiName& b) { return !(a == b); }

private:
    std::string _name;
};

std::ostream& operator<<(std::ostream& out, const CmpiName& name);

}  // namespace CmpiCpp

#endif
