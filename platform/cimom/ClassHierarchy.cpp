/*
 * Stores class-to-superclass links under keys in lower case and answers ancestry questions by
 * walking those links upward. addClass takes the exclusive lock and refuses any link that would
 * make a cycle, which keeps every walk finite; the queries take the shared lock, so they can run
 * at the same time.
 */
#include "ClassHierarchy.h"

#include <mutex>

#include "NamedValues.h"

namespace Cimom {

// Folds only ASCII A–Z, the same as equalNames, so the keys agree with the name comparisons made
// during the walks.
std::string ClassHierarchy::_key(const std::string& name)
{
    std::string key = name;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

const ClassHierarchy::Entry* ClassHierarchy::_find(const std::string& name) const
{
    auto it = _classes.find(_key(name));
    return it == _classes.end() ? nullptr : &it->second;
}

bool ClassHierarchy::addClass(const std::string& className, const std::string& superclass)
{
    if (className.empty())
        return false;
    std::unique_lock<std::shared_mutex> lock(_mutex);
    // The table stays acyclic, so this walk ends.
    for (std::string ancestor = superclass; !ancestor.empty();) {
        if (equalNames(ancestor, className))
            return false;
        const Entry* entry = _find(ancestor);
        // An unregistered superclass ends the walk, so a superclass need not be added before its
        // subclasses.
        ancestor = entry ? entry->superclass : std::string();
    }
    auto& entry = _classes[_key(className)];
    // An existing entry keeps its first spelling while its superclass is replaced.
    if (entry.name.empty())
        entry.name = className;
    entry.superclass = superclass;
    return true;
}

bool ClassHierarchy::isA(const std::string& className, const std::string& ancestor) const
{
    if (className.empty() || ancestor.empty())
        return false;
    std::shared_lock<std::shared_mutex> lock(_mutex);
    // The class itself counts as a match, so isA("X", "x") is true even for a class that was never
    // registered.
    for (std::string current = className; !current.empty();) {
        if (equalNames(current, ancestor))
            return true;
        const Entry* entry = _find(current);
        current = entry ? entry->superclass : std::string();
    }
    return false;
}

bool ClassHierarchy::contains(const std::string& className) const
{
    std::shared_lock<std::shared_mutex> lock(_mutex);
    return _find(className) != nullptr;
}

std::string ClassHierarchy::superclassOf(const std::string& className) const
{
    std::shared_lock<std::shared_mutex> lock(_mutex);
    const Entry* entry = _find(className);
    return entry ? entry->superclass : std::string();
}

}  // namespace Cimom
