// The fixed event definitions behind IndicationDB: two sets of rows, one for
// ia64 machines and one for every other machine, held as static constant data.
#ifndef QDT_INDICATIONS_EVENTROWS_H
#define QDT_INDICATIONS_EVENTROWS_H

#include <cstddef>

namespace QDT {
namespace EventRows {

// One row without its class name, which the table supplies, and without the
// two reserved texts, which are empty in every row.
struct EventRow {
    int eventID;
    const char* wbemProviderName;
    const char* wbemEventID;
    int severity;
    unsigned eventCategory;
    unsigned eventSubCategory;
    unsigned short alertType;
    unsigned short probableCause;
    const char* eventTitle;
    const char* summary;
    const char* description;
    const char* probableCauseDescription;
    const char* recommendedActions;
};

// The rows of one indication class, in table order.
struct ClassRows {
    const char* className;
    const EventRow* rows;
    std::size_t count;
};

// The classes of one set, in the order a table compares their names.
struct EventSet {
    const ClassRows* classes;
    std::size_t count;
};

const EventSet& generalSet();
const EventSet& ia64Set();

}  // namespace EventRows
}  // namespace QDT

#endif
