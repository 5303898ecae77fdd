// The date of a system ROM as SMBIOS gives it, "mm/dd/yy" or "mm/dd/yyyy",
// turned into the ROM's version text and release date.
#ifndef QDT_ROM_DATE_H
#define QDT_ROM_DATE_H

#include <cstdint>
#include <string>

namespace QDT {

struct RomDate {
    std::string version;      // year "." month "." day, the parts as written
    int64_t releaseDate = 0;  // local midnight of the date, seconds since the epoch
};

// A two-digit year is read as 19yy, as SMBIOS says. The separators are not
// checked. A text of fewer than six characters, or whose year, month or day
// is not a number, gives the text itself as version and a release date of 0.
RomDate romDate(const std::string& text);

}  // namespace QDT

#endif
