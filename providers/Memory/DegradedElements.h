// The memory modules and boards the worker alerts on: which of them are
// degraded (first status 3), and how the reported state of each follows it
// from one build to the next.
//
// An element's `_reported` is its mark: set once its alert has been sent. A
// rebuild makes new objects, all unmarked; carryReportedMarks then marks each
// new module or board that is still degraded and whose identity (class and
// location, or class and index where it has no location of its own) named a
// marked element of the previous build. So a mark stays with its element
// when others come or go, and every new element has one.
#ifndef QDT_MEMORY_DEGRADEDELEMENTS_H
#define QDT_MEMORY_DEGRADEDELEMENTS_H

#include <vector>

#include "CmpiManagedInstanceCollection.h"
#include "QDT_MemoryBoard.h"
#include "QDT_MemoryModule.h"

namespace QDT {
namespace Memory {

// Degraded: the record delivers a status list whose first value is 3.
template <class Element>
bool isDegraded(const Element& element)
{
    std::vector<unsigned short> statuses;
    return element.record().getOperationalStatus(statuses) == 0 && !statuses.empty() && statuses.front() == 3;
}

// Calls visit(module) or visit(board) for each module and board of the tree, in index order.
template <class Visit>
void forEachModuleAndBoard(CmpiManagedInstanceCollection& tree, Visit&& visit)
{
    const unsigned size = tree.size();
    for (unsigned index = 0; index < size; ++index) {
        CmpiManagedInstance* const instance = tree.getManagedInstance(index);
        if (auto* module = dynamic_cast<QDT_MemoryModule*>(instance))
            visit(*module);
        else if (auto* board = dynamic_cast<QDT_MemoryBoard*>(instance))
            visit(*board);
    }
}

// One pass over each tree. Neither may change meanwhile.
void carryReportedMarks(CmpiManagedInstanceCollection& previous, CmpiManagedInstanceCollection& fresh);

}  // namespace Memory
}  // namespace QDT

#endif
