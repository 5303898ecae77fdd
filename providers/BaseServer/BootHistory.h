// The boot history the operating system keeps in its login accounting file
// ("/var/log/wtmp"): when the server last booted, the boot before that, and
// when it was last shut down gracefully. Read once, when the base-server
// provider builds its instances; the worker compares it with its own
// boot-history files.
#ifndef QDT_BASESERVER_BOOTHISTORY_H
#define QDT_BASESERVER_BOOTHISTORY_H

#include <ctime>
#include <string>

#include "Logger.h"

namespace QDT {

struct BootHistory {
    time_t lastBoot = 0;              // the file's last boot record
    time_t previousBoot = 0;          // the boot record before it
    time_t lastGracefulShutdown = 0;  // the file's last "shutdown" record
};

// Reads the file in one pass of whole login records (a partial record at the
// end is not read). A file that cannot be opened is logged as an error naming
// it, and gives all times 0; so does a file without boot or shutdown records.
BootHistory readBootHistory(const std::string& path, Logger& logger);

// The C library's ctime text of a time, without its closing newline, as the
// boot-history log lines show it.
std::string timeText(time_t seconds);

}  // namespace QDT

#endif
