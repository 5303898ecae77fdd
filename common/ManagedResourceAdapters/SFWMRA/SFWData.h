// One system ROM: the one the server runs, or its redundant image.
#ifndef QDT_SFW_DATA_H
#define QDT_SFW_DATA_H

#include <cstdint>
#include <string>

struct sfwData {
    std::string caption;       // the element name
    std::string elementName;   // "System ROM Firmware-<version> (Active)" or "... (Redundant)"
    std::string identityInfo;  // "QKZ:<version>"
    std::string version;       // the ROM date as year.month.day
    bool active = false;
    int64_t releaseDate = 0;   // local midnight of the ROM date, seconds since the epoch
};

#endif
