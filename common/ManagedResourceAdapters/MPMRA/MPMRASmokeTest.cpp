// The adapter against the running system. An absent controller is logged
// once per process, so this runs in a process of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>

#include "CapturedLog.h"
#include "MPMRA.h"
#include "MPMRAKaBMC.h"

namespace {

// Counts overlapping matches too, because each search restarts one byte after the previous match's
// start.
size_t count(const std::string& log, const std::string& line)
{
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++n;
    return n;
}

TEST(MPMRASmoke, MachineWithoutChannelDeviceOrController)
{
    struct stat status;
    // The check runs only on a machine without the first channel device, because a present driver
    // would answer the adapter.
    if (stat("/dev/qkpym/d0ccb0", &status) == 0)
        GTEST_SKIP() << "this machine has a management-processor driver";

    CapturedLog log;
    // Three adapters share one process, so the absent-controller message must appear once in
    // total, not once per adapter.
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<MPMRA> adapter(mpMRAFactory(log.logger));
        ASSERT_NE(dynamic_cast<MPMRAKaBMC*>(adapter.get()), nullptr);
        MPMRADataObject data(log.logger);
        const int first = adapter->getFirstData(&data);
        // Only the first round may skip; a later zero fails the check for 2 below.
        if (i == 0 && first == 0)
            GTEST_SKIP() << "this machine has a management controller";
        EXPECT_EQ(first, 2);
        EXPECT_EQ(adapter->setOSHostNameInMP("host"), 0);
    }
    EXPECT_EQ(count(log.text(), "no management processor to report"), 1u) << log.text();
    // Beyond that single message, the repeated attempts must log nothing at error level.
    EXPECT_EQ(count(log.text(), "[Error]"), 0u) << log.text();
}

}  // namespace
