// The library's memory helpers, and the functions its callers' interface
// names that have nothing to do here.
#include "MptSasMRA.h"

#include <cstdlib>

extern "C" {

// A zero size asks calloc for one byte, so success always gives a usable, zero-filled block.
int SasGetMemory(uint64_t size, void** block)
{
    if (!block)
        return -1;
    *block = std::calloc(1, size ? size : 1);
    return *block ? 0 : -1;
}

int SasFreeMemory(void* block)
{
    std::free(block);
    return 0;
}

// Handles come from SasGetMemory, so a plain free releases them; null is accepted.
int CloseSasHandle(void* handle)
{
    std::free(handle);
    return 0;
}

// These interface entries do no work here; each one with a result returns 0.
void CheckSasTraps(void*) {}
int ReadAllEventData(void*) { return 0; }
int CsmiGetLocationBuffer(void*) { return 0; }
int CsmiGetLocation(void*, uint8_t, uint8_t, uint8_t, uint8_t, void*) { return 0; }
int OpenSasHandle(void*, void*) { return 0; }
void GetHBASlot(void*, void*) {}
void ProcessEnclosure(void*, void*, void*) {}
void GetDriveName(void*, void*) {}
void SasGetLogicalDriveMapping(void*) {}
int FreeHbaByIndex(void*, void*) { return 0; }
int FindMatchingPhyDrvLocation(void*, void*, uint8_t, uint8_t, uint8_t, uint8_t) { return 0; }
int FindMatchingLocation(void*, uint8_t, uint8_t, uint8_t, uint8_t, void*) { return 0; }
int FindLowestPhy(void*) { return 0; }

} // extern "C"
