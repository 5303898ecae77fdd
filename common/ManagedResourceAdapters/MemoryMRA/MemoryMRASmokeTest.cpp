// The memory adapters on the running machine, in a process of their own:
// whatever the machine has, loading and building never fail or crash.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "CapturedLog.h"
#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"
#include "MemoryOsMemoryMRA.h"
#include "MemoryRedundancySetMRA.h"

TEST(MemoryMRASmoke, LoadsBuildsAndUnloadsOnThisMachine)
{
    ASSERT_EQ(memoryMRA_LoadMRI(), 0);
    ASSERT_NE(gResMemMRI, nullptr);
    struct stat info;
    const bool noSmBios = stat("/sys/firmware/dmi/tables", &info) != 0 && stat("/dev/mem", &info) != 0;
    if (noSmBios) {
        // No SMBIOS to find the service through.
        EXPECT_FALSE(gZOZDriverIsLoaded);
        EXPECT_FALSE(gSystemIsQMG);
        EXPECT_FALSE(gResMemMRI->IsEventThreadRunning());
    }
    {
        Logger logger("MemoryMRASmoke");
        MemoryBoardSlotMRA mra(logger);
        MemoryMRAMemBoardSlotObject board;
        for (int result = mra.getFirstData(false, board); result == 0; result = mra.getNextData(false, board))
            board.logData();
    }
    {
        CapturedLog log;
        MemoryRedundancySetMRA redundancy(log.logger);
        MemoryOsMemoryMRA osMemory(log.logger);
        MemoryMRARedundancySetObject set;
        MemoryMRAOsMemoryObject memory;
        if (!gZOZDriverIsLoaded) {
            EXPECT_EQ(redundancy.getFirstData(false, set), 2);
        }
        if (noSmBios) {
            EXPECT_EQ(osMemory.getFirstData(false, memory), 2);
            EXPECT_NE(log.text().find("Error in reading SMBIOS info"), std::string::npos);
        }
    }
    memoryMRA_UnloadMRI();
    EXPECT_EQ(gResMemMRI, nullptr);
    EXPECT_FALSE(gIsMemoryUpdated());
}
