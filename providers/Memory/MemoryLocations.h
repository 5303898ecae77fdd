// What the memory boards, modules, their slots and their locations share:
// a location code's text and unique identifier, the status pair of an
// element, and the properties of a slot's physical location.
#ifndef QDT_MEMORY_MEMORYLOCATIONS_H
#define QDT_MEMORY_MEMORYLOCATIONS_H

#include <string>
#include <vector>

#include "CimValues.h"
#include "CmpiCpp.h"
#include "Logger.h"
#include "kabmc.h"

namespace QDT {
namespace Memory {

const char* const UnknownStatus = "Memory module status: Unknown";

// The code's text form, eight hexadecimal bytes joined by "-".
std::string physlocText(const physloc_t& code);

// The value the getter delivers, or the fallback when the record holds none.
template <class Value, class Record>
Value valueOr(const Record& record, int (Record::*getter)(Value&) const, Value fallback)
{
    Value value{};
    return (record.*getter)(value) == 0 ? value : fallback;
}

// The code the getter delivers, or the null code when the record holds none.
template <class Record>
physloc_t codeOr(const Record& record, int (Record::*getter)(physloc_t&) const)
{
    physloc_t code;
    if ((record.*getter)(code) != 0)
        code = BMC_physloc_NULL;
    return code;
}

// What follows "QKZ:<class>:" in a key the code makes; empty where it yields
// no location items and the key falls back to a number.
std::string uniqueItems(const physloc_t& code);

// "QKZ:" + prefix + ":" + the code's location items, or + fallback without any.
std::string uniqueID(const char* prefix, const physloc_t& code, int fallback);

// " on Processor N" when the record names a processor other than 0.
template <class Record>
std::string onProcessor(const Record& record)
{
    unsigned char processor = 0;
    if (record.getProcNumber(processor) != 0 || processor == 0)
        return "";
    return " on Processor " + std::to_string(processor);
}

// "OperationalStatus" and "StatusDescriptions" from the record's two lists;
// without a status list, the one-element pair "unknown". Lists of different
// lengths are logged with `who` as the first word and kept as they are.
template <class Record>
void addStatusPair(CmpiCpp::CmpiInstance& instance, Logger& logger, const char* who, const Record& record,
                   int (Record::*statusGetter)(std::vector<unsigned short>&) const,
                   int (Record::*descriptionGetter)(std::vector<std::string>&) const)
{
    std::vector<unsigned short> statuses;
    std::vector<std::string> descriptions;
    if ((record.*statusGetter)(statuses) == 0 && (record.*descriptionGetter)(descriptions) == 0) {
        if (statuses.size() != descriptions.size())
            logger.error("%s didn't give same number of elements for getOperationStatus (%d elements) does not "
                         "getStatusDescriptions (%d elements)",
                         who, static_cast<int>(statuses.size()), static_cast<int>(descriptions.size()));
    } else {
        statuses = {0};
        descriptions = {UnknownStatus};
    }
    instance.addProperty("OperationalStatus", cimArray(statuses));
    instance.addProperty("StatusDescriptions", cimArray(descriptions));
}

// Where the location items of a code come from: 0 and the paired texts and
// kinds, else non-zero.
using LocationItemReader = int (*)(const physloc_t& code, std::vector<std::string>* texts,
                                   std::vector<unsigned short>* kinds);
// The location library's reading.
LocationItemReader locationLibraryItems();

// The nine properties of a slot's location: its position and name, the
// location text three times, the tag and its kind, and the location items.
// Item lists the reader cannot pair leave both arrays out, logged once.
void addLocationProperties(CmpiCpp::CmpiInstance& instance, Logger& logger, const physloc_t& code,
                           const std::string& name, const std::string& text, unsigned short tagKind,
                           LocationItemReader readItems = locationLibraryItems());

}  // namespace Memory
}  // namespace QDT

#endif
