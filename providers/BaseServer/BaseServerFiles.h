// The machine's files the base-server plug-in reads and writes: the login
// accounting it reads its boot history from, and the two boot-history files
// of its worker. They are found below the framework's file root ("" on a real
// system, so the paths are the machine's own; tests put a fixture tree in its
// place with QDTUtil::setFileRootForTests).
#ifndef QDT_BASESERVER_BASESERVERFILES_H
#define QDT_BASESERVER_BASESERVERFILES_H

#include <string>

namespace QDT {
namespace BaseServerFiles {

static const char* const LoginAccounting = "/var/log/wtmp";
// The boot time last reported, or the time of the provider's first start on this machine.
static const char* const StartupLog = "/var/log/QDT-start-up.log";
// The shutdown time last reported, or the time of the provider's first start.
static const char* const ShutdownLog = "/var/log/QDT-shutdown.log";

// `absolute` below the current root.
std::string path(const char* absolute);

}  // namespace BaseServerFiles
}  // namespace QDT

#endif
