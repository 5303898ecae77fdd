// Where the system-event-log alerts write their syslog lines: the C
// library's syslog, at error priority and with the format "%s" (the text is
// never a format), without an openlog of their own. Tests put a writer of
// their own in its place.
#ifndef QDT_IPMIRECORDLOGS_SELSYSLOG_H
#define QDT_IPMIRECORDLOGS_SELSYSLOG_H

#include <string>

namespace QDT {

class SelSyslog {
public:
    SelSyslog() = delete;

    static void write(const std::string& line);

    using Writer = void (*)(const std::string& line);
    // Test seam: the writer used from now on; null restores syslog.
    static void setWriterForTests(Writer writer);
};

}  // namespace QDT

#endif
