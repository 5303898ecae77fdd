// The library's debug trace: standard output, only while enable_sas_debug is set.
#ifndef QDT_MPTSAS_TRACE_H
#define QDT_MPTSAS_TRACE_H

namespace mptsas {

// "sas_log::<source>::<function>() @<line> " followed by the message.
void trace(const char* source, const char* function, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Continues a trace line without the prefix (progress dots), flushed at once.
void traceText(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace mptsas

// Each source file defines kTraceSource, the name its lines carry.
#define MPTSAS_TRACE(...) ::mptsas::trace(kTraceSource, __func__, __LINE__, __VA_ARGS__)

#endif
