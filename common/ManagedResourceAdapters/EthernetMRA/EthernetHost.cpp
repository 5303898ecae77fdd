/*
 * Holds the process-wide host settings: a root string guarded by a mutex, and two atomic pointers
 * that stay null until a test installs a runner or driver, in which case the accessors fall back
 * to the system ones. Paths are built by appending to root(), which always ends in "/".
 */
#include "EthernetHost.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex rootMutex;
std::string installedRoot = "/";
std::atomic<QDT::CommandRunner*> installedRunner{nullptr};
std::atomic<NicIoctl*> installedNic{nullptr};

}  // namespace

namespace EthernetHost {

std::string root()
{
    std::lock_guard<std::mutex> lock(rootMutex);
    return installedRoot;
}

std::string networkPath()
{
    return root() + "sys/class/net";
}

std::string leaseRoot()
{
    return root() + "var/lib/";
}

QDT::CommandRunner& commandRunner()
{
    QDT::CommandRunner* runner = installedRunner.load();
    return runner ? *runner : QDT::CommandRunner::system();
}

NicIoctl& nicIoctl()
{
    NicIoctl* nic = installedNic.load();
    return nic ? *nic : NicIoctl::system();
}

// An empty root becomes "/", and "fixture" becomes "fixture/". The swap hands back the previous
// root so a test can put it back.
std::string setRootForTests(const std::string& root)
{
    std::string normal = root.empty() ? "/" : root;
    if (normal.back() != '/')
        normal += '/';
    std::lock_guard<std::mutex> lock(rootMutex);
    std::swap(installedRoot, normal);
    return normal;
}

QDT::CommandRunner* setCommandRunnerForTests(QDT::CommandRunner* runner)
{
    return installedRunner.exchange(runner);
}

NicIoctl* setNicIoctlForTests(NicIoctl* nic)
{
    return installedNic.exchange(nic);
}

}  // namespace EthernetHost
