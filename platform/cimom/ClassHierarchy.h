// The class-to-superclass table behind classPathIsA. The host fills it from
// its registrations; lookups may run on many threads at once.
#ifndef QDT_CIMOM_CLASSHIERARCHY_H
#define QDT_CIMOM_CLASSHIERARCHY_H

#include <map>
#include <shared_mutex>
#include <string>

namespace Cimom {

class ClassHierarchy {
public:
    // Records className as a direct subclass of superclass (empty: a root
    // class), replacing an earlier entry. Refused (false) when it would make a
    // class its own ancestor or a name is empty.
    bool addClass(const std::string& className, const std::string& superclass = {});

    // True when className is ancestor or descends from it; names compare
    // without regard to case, as CIM defines them.
    bool isA(const std::string& className, const std::string& ancestor) const;
    bool contains(const std::string& className) const;
    // The recorded superclass ("" for a root or an unknown class).
    std::string superclassOf(const std::string& className) const;

private:
    struct Entry {
        std::string name;        // as first spelled
        std::string superclass;  // as spelled when added
    };
    static std::string _key(const std::string& name);
    const Entry* _find(const std::string& name) const;

    mutable std::shared_mutex _mutex;
    std::map<std::string, Entry> _classes;  // keyed by the lower-case name
};

}  // namespace Cimom

#endif
