// The event table of one indication class: the rows that define every alert
// of that class, copied from the set that matches the running kernel's
// machine type. Alert senders own one and look events up by number.
#ifndef QDT_INDICATIONS_INDICATIONDB_H
#define QDT_INDICATIONS_INDICATIONDB_H

#include <optional>
#include <string>
#include <vector>

#include "IndDBRec.h"
#include "Logger.h"

namespace QDT {

class IndicationDB {
public:
    // Never fails: a class outside the chosen set, or a machine type that
    // cannot be read, gives a table holding only the placeholder row
    // (ProviderName and console names "NONE", event 0).
    IndicationDB(Logger& logger, const std::string& indicationClass);
    ~IndicationDB();

    // Appends a copy of the record; the constructor adds every row through it.
    void make(const IndDBRec& record);

    // 0 with a copy of the first row of that event number in out, or
    // NoSuchEvent with out untouched when the table has no such row.
    static constexpr int NoSuchEvent = 4;
    int getRecord(int eventID, IndDBRec& out) const;

    // Test seam: how the kernel's machine type ("x86_64", "ia64") is read,
    // nothing when it cannot be. The default asks uname; null restores it.
    using MachineTypeSource = std::optional<std::string> (*)();
    static void setMachineTypeSourceForTests(MachineTypeSource source);

protected:
    // In the order the constructor added them; never changed afterwards.
    std::vector<IndDBRec> _records;
    mutable Logger _logger;
};

}  // namespace QDT

#endif
