// The system-firmware adapter on the machine the tests run on. A machine
// without SMBIOS tables is said once per process, so this runs in a process
// of its own.
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

#include "CapturedLog.h"
#include "SFWMRA.h"

namespace {

size_t count(const std::string& log, const std::string& line)
{
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++n;
    return n;
}

TEST(SystemRomsOnThisMachine, WithoutSmBiosNoRomIsListedAndThatIsSaidOnce)
{
    struct stat st;
    if (stat("/sys/firmware/dmi/tables/DMI", &st) == 0 || stat("/dev/mem", &st) == 0)
        GTEST_SKIP() << "this machine may have SMBIOS tables";

    CapturedLog log;
    const auto walk = [&] {
        std::unique_ptr<SFWMRA> roms(sfwMRAFactory(log.logger));
        SFWMRADataObject data(log.logger);
        EXPECT_EQ(roms->getFirstData(&data), 2);
        EXPECT_EQ(roms->getNextData(&data), 2);
    };
    walk();
    const auto problems = [&] { return count(log.text(), "[Warn]") + count(log.text(), "[Error]"); };
    const size_t firstProblems = problems();
    for (int i = 0; i < 3; ++i)
        walk();
    EXPECT_EQ(problems(), firstProblems) << log.text();
    EXPECT_EQ(count(log.text(), "[Error] Array of SFWs is empty"), 1u) << log.text();
}

}  // namespace
