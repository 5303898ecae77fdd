#include "DegradedElements.h"

#include <string>
#include <unordered_set>

namespace QDT {
namespace Memory {

void carryReportedMarks(CmpiManagedInstanceCollection& previous, CmpiManagedInstanceCollection& fresh)
{
    // Identities carry their class name: a module and a board never share one.
    std::unordered_set<std::string> reported;
    forEachModuleAndBoard(previous, [&reported](auto& element) {
        if (element._reported)
            reported.insert(element.identity());
    });
    if (reported.empty())
        return;
    forEachModuleAndBoard(fresh, [&reported](auto& element) {
        if (isDegraded(element) && reported.count(element.identity()))
            element._reported = true;
    });
}

}  // namespace Memory
}  // namespace QDT
