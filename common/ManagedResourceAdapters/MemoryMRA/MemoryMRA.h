// What the memory adapters share in the process: the firmware's memory
// service (one ResMemory, made by memoryMRA_LoadMRI) and the flags copied
// from it, the numbering of DIMM groups, and the platform flags. The memory
// provider loads the service before it makes any adapter and unloads it
// after the last is gone.
#ifndef QDT_MEMORY_MRA_H
#define QDT_MEMORY_MRA_H

#include <string>
#include <vector>

#include "Logger.h"
#include "ResMemory.h"

// Source "MemoryMRA": the logger the memory service is built with.
extern Logger gMemoryMRAlog;
// The firmware's memory service; null before the load and after the unload.
extern ResMemory* gResMemMRI;
// Copied from the service at load: the server has Quorvel Memory Guard.
extern bool gSystemIsQMG;
// Copied from the service at load: the service is usable, so every adapter
// takes its firmware path.
extern bool gZOZDriverIsLoaded;
// How DIMM groups are numbered: 0 by memory board, 1 by processor; the
// firmware path stores the service's mode (0 to 3), where 3 also takes
// socket numbers from the service.
extern unsigned char gUseProcessorNumbers;
// Board keys of the Talvoren platform, gathered by the SMBIOS path.
extern std::vector<unsigned int> gMemBoard;
// The management controller is one of the VQ212e and VQ214e blades.
extern bool gIs_VQ212e_VQ214e;

// Makes the memory service and copies its flags: 0, or 255 when no object
// could be made. An exception of its constructor propagates.
unsigned char memoryMRA_LoadMRI();
// Destroys the memory service (its event thread stopped); nothing without one.
void memoryMRA_UnloadMRI();
// True once for each memory event the firmware reported since the last call;
// false without a service.
bool gIsMemoryUpdated();
unsigned char gMem_UseProcessorNumbers();
// The text of a protection mode: "Advanced ECC", "RAID", "Mirrored",
// "Online Spare", or "Unknown".
std::string GetQMGModeStringFromTOS(unsigned short typeOfSet);

#endif
