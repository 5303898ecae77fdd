/*
 * Holds the process-wide memory service and the flags copied from it. memoryMRA_LoadMRI builds the
 * service through the platform maker, copies its Quorvel Memory Guard, driver and family values
 * into globals, then keeps the object until memoryMRA_UnloadMRI deletes it. The other helpers only
 * read these globals.
 */
#include "MemoryMRA.h"

#include "MakerModels.h"
#include "MemoryMRAPlatform.h"
#include "MemoryMRAState.h"

Logger gMemoryMRAlog("MemoryMRA");
ResMemory* gResMemMRI = nullptr;
bool gSystemIsQMG = false;
bool gZOZDriverIsLoaded = false;
std::string gSystemFamily;
unsigned char gUseProcessorNumbers = 0;
std::vector<unsigned int> gMemBoard;
bool gIs_VQ212e_VQ214e = false;
unsigned char gCellProperty[CellPropertySize] = {};

unsigned char memoryMRA_LoadMRI()
{
    // A second load replaces the first service rather than leaking it and its thread.
    memoryMRA_UnloadMRI();
    std::unique_ptr<ResMemory> memory = memoryMRA_makeResMemory(gMemoryMRAlog);
    // On 255, gResMemMRI stays null, but the flags keep whatever an earlier load set.
    if (!memory)
        return 255;
    gSystemIsQMG = memory->m_SystemIsQMG;
    gZOZDriverIsLoaded = memory->m_ZOZLoaded;
    gSystemFamily = memory->m_ProductFamily;
    // Ownership passes to the global only after the flags are read, so the object is never held
    // twice.
    gResMemMRI = memory.release();
    return 0;
}

void memoryMRA_UnloadMRI()
{
    if (!gResMemMRI)
        return;
    delete gResMemMRI;
    gResMemMRI = nullptr;
}

bool gIsMemoryUpdated()
{
    // Each true result uses up one reported event, so two callers polling the service split the
    // events between them.
    return gResMemMRI ? gResMemMRI->MemoryEventOccured() : false;
}

unsigned char gMem_UseProcessorNumbers()
{
    return gUseProcessorNumbers;
}

std::string GetQMGModeStringFromTOS(unsigned short typeOfSet)
{
    switch (typeOfSet) {
    case 1: return "Advanced ECC";
    case 2: return "RAID";
    case 3: return "Mirrored";
    case 4: return "Online Spare";
    default: return "Unknown";
    }
}

bool memoryMRA_isTalvoren()
{
    // This reads the family copied at load, which is empty before any load.
    return QDT::MakerModels::isTalvorenFamily(gSystemFamily);
}
