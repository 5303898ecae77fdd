// The adapter on this machine's own sysfs. A machine without Fibre Channel
// (no fc_host) must answer "none present" cleanly.
#include <gtest/gtest.h>

#include <dirent.h>
#include <filesystem>

#include "CapturedLog.h"
#include "DataStore.h"
#include "FcHbaMRA.h"
#include "ScratchDirectory.h"

namespace {

// True when any entry of /sys/class/fc_host has a name starting with "host". The error_code
// overload turns a missing directory into an empty iteration instead of an exception.
bool machineHasFcHosts()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/fc_host", error))
        if (entry.path().filename().string().rfind("host", 0) == 0)
            return true;
    return false;
}

class FcHbaMRASmokeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the data store at a scratch directory, so the constructor's part-number store
        // opens there; TearDown restores the default.
        QDT::setDataStoreDirectoryForTests(_directory.path() + "/");
    }
    void TearDown() override { QDT::setDataStoreDirectoryForTests(""); }

    CapturedLog log;

private:
    ScratchDirectory _directory{"qdt-fc-smoke"};
};

TEST_F(FcHbaMRASmokeTest, TheMachineAnswersCleanly)
{
    FcHbaMRA mra(log.logger);
    std::vector<std::vector<FcHbaAdapter*>> groups;
    std::vector<FcHbaAdapter*> adapters;
    bool grouped = false;
    mra.getRealAdaptersArray(groups, adapters, grouped);
    if (!machineHasFcHosts()) {
        EXPECT_EQ(mra.getAdapterCount(), 0u);
        EXPECT_TRUE(adapters.empty());
        EXPECT_NE(log.text().find("There is no FC card!"), std::string::npos);
    }
    // This check holds on both kinds of machine. Each node WWN text is 16 characters, two hex
    // digits for each of its eight bytes.
    EXPECT_EQ(adapters.size(), mra.getAdapterCount());
    for (FcHbaAdapter* adapter : adapters) {
        EXPECT_EQ(adapter->nodeWWNtoString().size(), 16u);
        delete adapter;
    }
}

}  // namespace
