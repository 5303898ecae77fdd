// What the memory adapters read of the machine, chosen at run time for tests.
// Each default is the running system; the calls are for tests only, made
// while no adapter is in use.
#ifndef QDT_MEMORY_MRA_PLATFORM_H
#define QDT_MEMORY_MRA_PLATFORM_H

#include <functional>
#include <memory>
#include <string>

#include "Logger.h"
#include "ResMemory.h"

// What memoryMRA_LoadMRI makes the memory service with: a ResMemory on a
// given ResMemoryPlatform (scripted service, SMBIOS root), or one whose
// records the test scripts. Null restores the running system's.
using ResMemoryMaker = std::function<std::unique_ptr<ResMemory>(Logger&)>;
void memoryMRA_setResMemoryMakerForTests(ResMemoryMaker maker);

// The root below which the adapters' own SMBIOS readers read; empty restores
// the running system.
void memoryMRA_setSmBiosRootForTests(const std::string& root);
std::string memoryMRA_smBiosRoot();

// The machine name the board-slot adapter chooses its path by; empty
// restores the kernel's (uname).
void memoryMRA_setMachineNameForTests(const std::string& name);
std::string memoryMRA_machineName();
// The machine name is an x86 one ("x86_64", "i386" or "i686" and what
// follows); the BMC paths are for the others.
bool memoryMRA_isX86Machine(const std::string& machine);

// Internal: makes the memory service as set above.
std::unique_ptr<ResMemory> memoryMRA_makeResMemory(Logger& logger);

#endif
