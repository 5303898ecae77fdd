// The chassis LED adapter on the machine the tests run on. A machine without
// a BMC is reported once per process, so this runs in a process of its own.
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

#include "CapturedLog.h"
#include "ComputerSystemLedMRA.h"

namespace {

size_t count(const std::string& log, const std::string& line)
{
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++n;
    return n;
}

TEST(ChassisLedsOnThisMachine, WithoutBmcNoLedIsListedAndThatIsSaidOnce)
{
    struct stat st;
    if (stat("/dev/ipmi0", &st) == 0 || stat("/dev/ipmi/0", &st) == 0 || stat("/dev/ipmidev/0", &st) == 0)
        GTEST_SKIP() << "this machine may have a BMC";

    CapturedLog log;
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<ComputerSystemLedMRA> leds(computerSystemLedMRAFactory(log.logger));
        ASSERT_NE(leds, nullptr);
        ComputerSystemMRALedDataObject data(log.logger);
        EXPECT_EQ(leds->getFirstData(false, data), 2);
        EXPECT_EQ(leds->getNextData(false, data), 2);
    }
    EXPECT_EQ(count(log.text(), "no chassis LEDs"), 1u) << log.text();
    EXPECT_EQ(count(log.text(), "[Warn]") + count(log.text(), "[Error]"), 0u) << log.text();
}

}  // namespace
