// The worker's boot-history files ("/var/log/QDT-start-up.log" and
// "/var/log/QDT-shutdown.log"): each holds one time, the last start-up or
// shutdown the provider reported, as exactly 8 bytes (seconds since the epoch,
// signed 64 bits in the host's byte order; no header, no newline).
//
// A file is replaced whole or not at all, so a crash or a full disk never
// leaves a short file that reads as 0 and repeats the start-up or shutdown
// alerts after the next boot.
#ifndef QDT_BASESERVER_BOOTHISTORYFILE_H
#define QDT_BASESERVER_BOOTHISTORYFILE_H

#include <ctime>
#include <string>

#include "Logger.h"

namespace QDT {

// The time the file holds; 0 when it is missing (it is not created) or holds
// fewer than 8 bytes. A file that cannot be read is logged and reads as 0.
time_t readLogTime(const std::string& path, Logger& logger);

// Writes the time to a new file beside the old one (mode 0644, never through
// a link) and renames it over the old one. False, with the error logged and
// the old file as it was, when any step fails.
bool writeLogTime(const std::string& path, time_t value, Logger& logger);

}  // namespace QDT

#endif
