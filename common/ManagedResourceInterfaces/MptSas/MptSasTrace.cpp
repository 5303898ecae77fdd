/*
 * Debug tracing for the MPT SAS library. A process-wide flag, set and read through C functions,
 * gates two printf-style writers to standard output. Both writers restore errno, so a trace call
 * never changes what a caller sees after a failed request.
 */
#include "MptSasTrace.h"

#include "MptSas.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

extern "C" {

int enable_sas_debug = 0;

void set_sas_debug_log(int on)
{
    // Any nonzero argument is stored as 1, so sas_debug_log_enabled returns only 0 or 1.
    enable_sas_debug = on ? 1 : 0;
}

int sas_debug_log_enabled(void)
{
    return enable_sas_debug;
}

} // extern "C"

namespace mptsas {

// Callers test errno after a failed request, so tracing must leave it alone.
void trace(const char* source, const char* function, int line, const char* format, ...)
{
    if (!enable_sas_debug)
        return;
    const int savedErrno = errno;
    std::printf("sas_log::%s::%s() @%d ", source, function, line);
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    errno = savedErrno;
}

void traceText(const char* format, ...)
{
    if (!enable_sas_debug)
        return;
    const int savedErrno = errno;
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fflush(stdout);
    errno = savedErrno;
}

} // namespace mptsas
