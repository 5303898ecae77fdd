// The one root below which the base-server plug-in finds the files it reads
// and writes (the login accounting "/var/log/wtmp", the boot-history files):
// "" on a real system, so the paths are the machine's own; tests put a
// fixture tree in its place.
#ifndef QDT_BASESERVER_BASESERVERFILES_H
#define QDT_BASESERVER_BASESERVERFILES_H

#include <string>

namespace QDT {
namespace BaseServerFiles {

static const char* const LoginAccounting = "/var/log/wtmp";

// `absolute` below the current root.
std::string path(const char* absolute);

// Test seam: the root directory (no trailing "/"); an empty text restores the
// machine's. Set it while no provider of the plug-in is being built or working.
void setRootForTests(const std::string& root);

}  // namespace BaseServerFiles
}  // namespace QDT

#endif
