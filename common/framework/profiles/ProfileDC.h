// The data-collection table: for each maker profile, the classes that make up
// its configuration data collection.
#ifndef QDT_PROFILES_PROFILEDC_H
#define QDT_PROFILES_PROFILEDC_H

#include "PRPDCRec.h"
#include "ProfileLists.h"
#include "RecordTable.h"

namespace QDT {

class ProfileDC : public RecordTable<PRPDCRec> {
public:
    explicit ProfileDC(Logger& logger) : RecordTable(logger, "ProfileDC") {}

    // Appends the fixed rows in table order; each call appends the whole set
    // again. Returns 0 (non-zero is kept for a table that could not be built).
    int initialize();
};

}  // namespace QDT

#endif
