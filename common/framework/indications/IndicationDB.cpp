/*
 * Builds one indication class's event table: the constructor reads the machine type through a
 * replaceable source, picks the ia64 row set or the general one, and copies the class's rows in
 * set order, falling back to a single placeholder row when the type can't be read or the class is
 * absent. getRecord then scans those copies by event number. The source is one process-wide
 * pointer, so a test's replacement reaches every table built afterwards.
 */
#include "IndicationDB.h"

#include <atomic>
#include <cstring>
#include <sys/utsname.h>

#include "EventRows.h"

namespace QDT {

namespace {

std::optional<std::string> unameMachine()
{
    struct utsname names;
    if (uname(&names) != 0)
        return std::nullopt;
    // The field is terminated by the kernel, but never read past its end.
    return std::string(names.machine, strnlen(names.machine, sizeof names.machine));
}

// Null means ask uname; atomic so that a test's store and a constructor's load on another thread
// don't race.
std::atomic<IndicationDB::MachineTypeSource> machineTypeSource{nullptr};

// Event 0 with the console names "NONE": what a table holds when it has no
// rows of its class, so a lookup of 0 still answers something.
IndDBRec placeholderRow()
{
    return IndDBRec("NONE", 0, "NONE", "NONE", 2, "", "", 0, 0, "", 5, "", "", 0, "", "");
}

const EventRows::ClassRows* findClass(const EventRows::EventSet& set, const std::string& indicationClass)
{
    for (std::size_t i = 0; i < set.count; ++i) {
        // Exact, case-sensitive match: "qdt_fanindication" or a name with a trailing space finds
        // nothing.
        if (indicationClass == set.classes[i].className)
            return &set.classes[i];
    }
    return nullptr;
}

}  // namespace

IndicationDB::IndicationDB(Logger& logger, const std::string& indicationClass)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource("IndicationDB");
    _logger.info("cxtor()");

    MachineTypeSource source = machineTypeSource.load();
    const std::optional<std::string> machine = source ? source() : unameMachine();
    if (!machine) {
        _logger.info("making empty DB for failed uname");
        make(placeholderRow());
        return;
    }
    // Only the exact string "ia64" selects the ia64 set; "x86_64", "aarch64" and any other type
    // get the general set.
    const bool ia64 = *machine == "ia64";
    _logger.info(ia64 ? "making DB for corvane" : "making DB for non-corvane");

    const EventRows::ClassRows* found =
        findClass(ia64 ? EventRows::ia64Set() : EventRows::generalSet(), indicationClass);
    if (!found) {
        _logger.info("making empty DB for unrecognized provider name %s", indicationClass.c_str());
        make(placeholderRow());
        return;
    }
    // A class present with no rows leaves the table empty rather than holding the placeholder.
    _records.reserve(found->count);
    for (std::size_t i = 0; i < found->count; ++i) {
        const EventRows::EventRow& row = found->rows[i];
        // ProviderName is the caller's class string, not a value from the row; the reserved texts
        // stay empty.
        make(IndDBRec(indicationClass, row.eventID, row.wbemProviderName, row.wbemEventID, row.severity,
                      row.description, row.summary, row.eventCategory, row.eventSubCategory, row.eventTitle,
                      row.alertType, "", "", row.probableCause, row.probableCauseDescription,
                      row.recommendedActions));
    }
}

IndicationDB::~IndicationDB()
{
    _logger.info("dxtor()");
}

void IndicationDB::make(const IndDBRec& record)
{
    _records.push_back(record);
}

int IndicationDB::getRecord(int eventID, IndDBRec& out) const
{
    _logger.info("getRecord for event %d", eventID);
    for (const IndDBRec& record : _records) {
        // First match wins, so rows later in the table with the same number are never returned;
        // out is assigned only here.
        if (record.getEventID() == eventID) {
            _logger.info("Found record");
            out = record;
            return 0;
        }
    }
    _logger.info("No record found.");
    return NoSuchEvent;
}

void IndicationDB::setMachineTypeSourceForTests(MachineTypeSource source)
{
    machineTypeSource.store(source);
}

}  // namespace QDT
