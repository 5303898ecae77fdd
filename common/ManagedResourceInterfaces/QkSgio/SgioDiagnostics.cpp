#include "SgioDiagnostics.h"

#include "qk_system.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <sys/stat.h>

namespace qksgio {
namespace {

// The marker is looked up once and the answer kept, as long as the installed
// system (and with it the root the marker lives under) stays the same.
constexpr unsigned kUnknown = ~0u;
std::atomic<unsigned> answeredGeneration{kUnknown};
std::atomic<bool> enabled{false};

bool markerPresent()
{
    // Counts only as a root-owned regular file, never through a link.
    const std::string path = qk_system_path("/tmp/debug_qksgio");
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == 0;
}

bool diagnosticsOn()
{
    const unsigned current = qk_system_generation();
    if (answeredGeneration.load() != current) {
        enabled = markerPresent();
        answeredGeneration = current;
    }
    return enabled;
}

}  // namespace

void diagnostic(const char* format, ...)
{
    if (!diagnosticsOn())
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

}  // namespace qksgio
