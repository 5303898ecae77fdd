// The adapters against the running system, without a simulated controller.
// A missing controller is logged once per process, so this runs in a process
// of its own.
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

#include "CapturedLog.h"
#include "FPLLogMRA.h"
#include "SELLogMRA.h"

namespace {

// True when stat finds the path.
bool exists(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

size_t count(const std::string& text, const std::string& line)
{
    size_t n = 0;
    // Searching again from one past each hit also counts overlapping occurrences.
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

TEST(IpmiLogsSmoke, WithoutAControllerEveryOperationAnswersThree)
{
    // Any of these device nodes means a controller may answer, so the open failures this test
    // counts would not happen.
    if (exists("/dev/ipmi0") || exists("/dev/ipmi/0") || exists("/dev/ipmidev/0"))
        GTEST_SKIP() << "this machine has an IPMI device";

    CapturedLog log;
    // Three rounds of new adapters: every open fails, but the per-type notice lets only the first
    // round log. So each adapter type leaves exactly one error line.
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<SELLogMRA> sel(SELLogMRAFactory(log.logger));
        std::unique_ptr<FPLLogMRA> fpl(FPLLogMRAFactory(log.logger));
        SELLogMRADataObject* selData = nullptr;
        FPLLogMRADataObject* fplData = nullptr;
        EXPECT_EQ(sel->getFirstData(&selData), 3);
        EXPECT_EQ(sel->getDataSinceLastCall(&selData), 3);
        EXPECT_EQ(fpl->getFirstData(&fplData), 3);
        unsigned int count = 0, maximum = 0;
        EXPECT_EQ(sel->getSize(count, maximum), 3);
        EXPECT_EQ(selData, nullptr);
        EXPECT_EQ(fplData, nullptr);
    }
    const std::string text = log.text();
    EXPECT_EQ(count(text, ":SELLogMRAKaBMC][Error] BMC_open failed: No management controller found"), 1u) << text;
    EXPECT_EQ(count(text, ":FPLLogMRAKaBMC][Error] BMC_open failed: No management controller found"), 1u) << text;
    // Only the two open failures log errors; the operations that answer 3 log nothing.
    EXPECT_EQ(count(text, "[Error]"), 2u) << text;
}

}  // namespace
