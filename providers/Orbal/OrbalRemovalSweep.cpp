/*
 * Implements the removal lists and the association sweep declared in the header. OrbalPathSet
 * keeps a hash set of pathIndexKey strings beside a vector of paths, so tests go by key while
 * iteration keeps first-added order. OrbalRemovals is keyed by instance pointer and feeds each new
 * instance's path into its own OrbalPathSet. sweepAssociations walks the collection by index and
 * picks the rules whose class test takes each association. It reads that association's end
 * instances once and its end paths at most once, stops at the first rule that catches it, and adds
 * it to found.
 */
#include "OrbalRemovalSweep.h"

#include "ManagedInstanceList.h"

namespace QDT {

bool OrbalPathSet::add(const CmpiCpp::CmpiObjectPath& path)
{
    // insert().second is false for a key already present, so a duplicate returns before _paths
    // grows; both containers therefore always hold the same number of entries.
    if (!_keys.insert(pathIndexKey(path)).second)
        return false;
    _paths.push_back(path);
    return true;
}

bool OrbalPathSet::contains(const CmpiCpp::CmpiObjectPath& path) const
{
    return _keys.count(pathIndexKey(path)) != 0;
}

bool OrbalRemovals::add(CmpiManagedInstance* instance, const CmpiCpp::CmpiObjectPath& path)
{
    // Uniqueness is by pointer, not by path: a second instance with an equal path is still listed,
    // while _paths.add ignores that path, so entries() can hold more than paths().size().
    if (!_instances.insert(instance).second)
        return false;
    _paths.add(path);
    _listed.push_back({instance, path});
    return true;
}

namespace {

// Whether an association that does not list its ends has one in the set.
bool asksAnyEndIn(CmpiManagedInstance& association, const OrbalPathSet& set)
{
    // Tries every path of the set in turn, so the cost grows with the set's size; the sweep comes
    // here only for associations that do not list their ends.
    for (const CmpiCpp::CmpiObjectPath& path : set.paths()) {
        if (auto* twoEnded = dynamic_cast<CmpiManagedInstanceAssociation*>(&association)) {
            // A two-ended association answers with the other end's path, and an empty path when
            // the one asked about is not one of its ends.
            if (!twoEnded->getAssociatedPath(path).empty())
                return true;
        } else if (auto* multi = dynamic_cast<CmpiManagedInstanceMultiAssociation*>(&association)) {
            for (const CmpiCpp::CmpiObjectPath& other : multi->getAssociatedPaths(path))
                if (!other.empty())
                    return true;
        }
    }
    // Also the result for an empty set, or for an instance that is neither association kind.
    return false;
}

}  // namespace

void sweepAssociations(CmpiManagedInstanceCollection& collection, const std::vector<OrbalSweepRule>& rules,
                       OrbalRemovals& found, const std::function<void(CmpiManagedInstance&)>& failed)
{
    // ends is dereferenced without a null test, so every rule needs an ends set, even one that
    // relies on instances.
    const auto active = [](const OrbalSweepRule& rule) {
        return !rule.ends->empty() || (rule.instances && !rule.instances->empty());
    };
    bool anything = false;
    for (const OrbalSweepRule& rule : rules)
        anything = anything || active(rule);
    if (!anything)
        return;

    std::vector<const OrbalSweepRule*> taking;
    std::vector<CmpiCpp::CmpiObjectPath> ends;
    std::vector<std::string> endKeys;
    // found keeps raw instance pointers, so the collection must not change while the sweep walks
    // it by index.
    for (unsigned int index = 0; index < collection.size(); ++index) {
        CmpiManagedInstance* instance = collection.getManagedInstance(index);
        auto* twoEnded = dynamic_cast<CmpiManagedInstanceAssociation*>(instance);
        // multi is tried only when the two-ended cast fails; plain elements match neither and are
        // skipped.
        auto* multi = twoEnded ? nullptr : dynamic_cast<CmpiManagedInstanceMultiAssociation*>(instance);
        if (!twoEnded && !multi)
            continue;
        taking.clear();
        for (const OrbalSweepRule& rule : rules)
            if (active(rule) && (!rule.accepts || rule.accepts(*instance)))
                taking.push_back(&rule);
        if (taking.empty())
            continue;

        try {
            const std::vector<const CmpiManagedInstance*> endInstances = instance->getEndInstances();
            bool pathsRead = false, listed = false;
            bool caught = false;
            for (const OrbalSweepRule* rule : taking) {
                // Needed because the identity test below can set caught and then continue instead
                // of reaching the break further down.
                if (caught)
                    break;
                if (rule->instances) {
                    for (const CmpiManagedInstance* end : endInstances)
                        caught = caught || rule->instances->contains(end);
                    // When the association names any end instances, identity alone decides for
                    // this rule, even if its ends set is non-empty.
                    if (!endInstances.empty())
                        continue;  // identity decides: no path to read
                }
                if (caught || rule->ends->empty())
                    continue;
                // End paths and their keys are read on the first rule that needs them and reused
                // by every later rule.
                if (!pathsRead) {
                    pathsRead = true;
                    ends.clear();
                    endKeys.clear();
                    listed = twoEnded ? twoEnded->getEndPaths(ends) : multi->getEndPaths(ends);
                    for (const CmpiCpp::CmpiObjectPath& end : ends)
                        endKeys.push_back(pathIndexKey(end));
                }
                if (listed) {
                    for (const std::string& key : endKeys)
                        caught = caught || rule->ends->containsKey(key);
                } else {
                    caught = asksAnyEndIn(*instance, *rule->ends);
                }
                if (caught)
                    break;
            }
            // found.add refuses an instance it already holds, so an association caught by an
            // earlier call is not listed twice.
            if (caught)
                found.add(instance, instance->getPath());
        } catch (...) {
            // Without a failed callback the exception leaves the sweep, and later associations go
            // unchecked.
            if (!failed)
                throw;
            failed(*instance);
        }
    }
}

}  // namespace QDT
