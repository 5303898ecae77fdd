// Looks through the system event log of an open BMC connection for the last
// record of a critical shutdown of this partition: backwards from the newest
// entry first, paced, and over the whole log forwards when the backward walk
// runs out of its budget or the newest entry cannot be read.
#ifndef QDT_BASESERVER_CRITICALSHUTDOWNSEARCH_H
#define QDT_BASESERVER_CRITICALSHUTDOWNSEARCH_H

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>

#include "kabmc.h"

namespace QDT {

class CriticalShutdownSearch {
public:
    // Waited before every paced read; false when the search must stop at once.
    using Pause = std::function<bool()>;

    // Entries read backwards from the newest before the search turns forwards.
    static constexpr int BackwardBudget = 1000;
    // The forward walk reads at most the log's entry count at open, and never more than this.
    static constexpr uint32_t ForwardLimit = 65536;

    CriticalShutdownSearch(BMC_t& connection, Pause pause);

    // The time of the critical-shutdown entry found, 0 when none matched; or
    // nothing when the log cannot be walked (fewer than two entries readable)
    // or the pause asked to stop.
    std::optional<time_t> run();

private:
    // What the current entry is.
    bool _matches(const SEL_entry_t& entry) const;
    int _read(SEL_entry_t& entry, uint32_t recordId);
    void _parse(const SEL_entry_t& entry);

    BMC_t& _connection;
    Pause _pause;
    int32_t _identity = 0;
};

}  // namespace QDT

#endif
