/*
 * Sends each line to a test writer when one is set, otherwise to syslog; the atomic pointer lets a
 * setter race a writer.
 */
#include "SelSyslog.h"

#include <atomic>
#include <syslog.h>

namespace QDT {

namespace {

std::atomic<SelSyslog::Writer> testWriter{nullptr};

}  // namespace

void SelSyslog::write(const std::string& line)
{
    if (Writer writer = testWriter.load()) {
        writer(line);
        return;
    }
    syslog(LOG_ERR, "%s", line.c_str());
}

void SelSyslog::setWriterForTests(Writer writer)
{
    testWriter.store(writer);
}

}  // namespace QDT
