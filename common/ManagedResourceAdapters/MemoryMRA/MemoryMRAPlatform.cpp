/*
 * Keeps the test overrides for the service maker, SMBIOS root and machine name behind one mutex.
 * Each getter returns the override, or the running system's value when none is set.
 */
#include "MemoryMRAPlatform.h"

#include <cstring>
#include <mutex>
#include <sys/utsname.h>

namespace {

std::mutex platformLock;
ResMemoryMaker resMemoryMaker;
std::string smBiosRoot;
std::string machineName;

}  // namespace

void memoryMRA_setResMemoryMakerForTests(ResMemoryMaker maker)
{
    std::lock_guard<std::mutex> guard(platformLock);
    resMemoryMaker = std::move(maker);
}

void memoryMRA_setSmBiosRootForTests(const std::string& root)
{
    std::lock_guard<std::mutex> guard(platformLock);
    smBiosRoot = root;
}

std::string memoryMRA_smBiosRoot()
{
    std::lock_guard<std::mutex> guard(platformLock);
    return smBiosRoot;
}

void memoryMRA_setMachineNameForTests(const std::string& name)
{
    std::lock_guard<std::mutex> guard(platformLock);
    machineName = name;
}

std::string memoryMRA_machineName()
{
    {
        // The lock covers only the override, and uname is called after it is released.
        std::lock_guard<std::mutex> guard(platformLock);
        if (!machineName.empty())
            return machineName;
    }
    struct utsname names;
    // When uname fails the name is empty, which memoryMRA_isX86Machine rejects.
    if (uname(&names) != 0)
        return std::string();
    return names.machine;
}

bool memoryMRA_isX86Machine(const std::string& machine)
{
    // This is a prefix test: "x86_64" matches, and so does any longer name beginning with it,
    // while a name shorter than the prefix never matches.
    for (const char* prefix : {"x86_64", "i386", "i686"})
        if (machine.compare(0, strlen(prefix), prefix) == 0)
            return true;
    return false;
}

std::unique_ptr<ResMemory> memoryMRA_makeResMemory(Logger& logger)
{
    ResMemoryMaker maker;
    {
        std::lock_guard<std::mutex> guard(platformLock);
        // The maker is copied under the lock and called outside it, so a maker that calls these
        // setters does not deadlock on the non-recursive mutex.
        maker = resMemoryMaker;
    }
    return maker ? maker(logger) : std::make_unique<ResMemory>(logger);
}
