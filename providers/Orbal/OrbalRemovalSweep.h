// What one run of the array worker takes out of the instance collection, and
// the sweep that finds the associations pointing at it.
//
// Paths are keyed like the collection's index (class and keys; host and
// namespace are not compared), so a test costs one hash lookup whatever the
// number of paths. The sweep reads the ends of each association of the
// collection once and tests them against every rule at once: its cost is the
// number of associations, not associations times removed paths.
//
// Neither takes a lock: the worker calls them under the provider mutex,
// while nothing else changes the collection.
#ifndef QDT_ORBAL_ORBALREMOVALSWEEP_H
#define QDT_ORBAL_ORBALREMOVALSWEEP_H

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceCollection.h"

namespace QDT {

// A set of object paths, in the order they were first added.
class OrbalPathSet {
public:
    // False when an equal path is in already.
    bool add(const CmpiCpp::CmpiObjectPath& path);
    bool contains(const CmpiCpp::CmpiObjectPath& path) const;
    // For a path already keyed (pathIndexKey).
    bool containsKey(const std::string& key) const { return _keys.count(key) != 0; }
    bool empty() const { return _paths.empty(); }
    size_t size() const { return _paths.size(); }
    const std::vector<CmpiCpp::CmpiObjectPath>& paths() const { return _paths; }

private:
    std::unordered_set<std::string> _keys;
    std::vector<CmpiCpp::CmpiObjectPath> _paths;
};

// Instances listed for removal, each once, with their paths.
class OrbalRemovals {
public:
    // False when the instance is listed already.
    bool add(CmpiManagedInstance* instance, const CmpiCpp::CmpiObjectPath& path);
    bool contains(const CmpiManagedInstance* instance) const { return _instances.count(instance) != 0; }
    bool empty() const { return _listed.empty(); }
    size_t size() const { return _listed.size(); }
    const OrbalPathSet& paths() const { return _paths; }

    struct Entry {
        CmpiManagedInstance* instance;
        CmpiCpp::CmpiObjectPath path;
    };
    const std::vector<Entry>& entries() const { return _listed; }

private:
    std::unordered_set<const CmpiManagedInstance*> _instances;
    OrbalPathSet _paths;
    std::vector<Entry> _listed;
};

// Associations of the classes `accepts` takes (all when it is empty) that
// have an end in `ends`, or, when `instances` is given, an end that is one of
// those instances.
struct OrbalSweepRule {
    std::function<bool(CmpiManagedInstance&)> accepts;
    const OrbalPathSet* ends;
    const OrbalRemovals* instances = nullptr;
};

// Lists in `found` every association of the collection that a rule catches.
// An association that names its end instances is tested by identity, which
// reads no path; one that lists its end paths by their keys; one that does
// neither is asked, as the object manager would ask it, for each path of the
// rules that take it. An association whose ends cannot be read is handed to
// failed and not listed.
void sweepAssociations(CmpiManagedInstanceCollection& collection, const std::vector<OrbalSweepRule>& rules,
                       OrbalRemovals& found,
                       const std::function<void(CmpiManagedInstance&)>& failed = {});

// A rule's class test for one class: OrbalSweepRule{isA<QDT_OLSpareExtentStorageExtent>, &paths}.
template <class T>
bool isA(CmpiManagedInstance& instance)
{
    return dynamic_cast<T*>(&instance) != nullptr;
}

}  // namespace QDT

#endif
