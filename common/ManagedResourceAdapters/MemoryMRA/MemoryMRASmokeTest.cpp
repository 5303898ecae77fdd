// The memory adapters on the running machine, in a process of their own:
// whatever the machine has, loading and building never fail or crash.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"

TEST(MemoryMRASmoke, LoadsBuildsAndUnloadsOnThisMachine)
{
    ASSERT_EQ(memoryMRA_LoadMRI(), 0);
    ASSERT_NE(gResMemMRI, nullptr);
    struct stat info;
    if (stat("/sys/firmware/dmi/tables", &info) != 0 && stat("/dev/mem", &info) != 0) {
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
    memoryMRA_UnloadMRI();
    EXPECT_EQ(gResMemMRI, nullptr);
    EXPECT_FALSE(gIsMemoryUpdated());
}
