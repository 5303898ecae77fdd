// The SCSI adapter against the running system: without the Fusion-MPT
// driver's control device and tree there is no controller and no record.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ScsiMRA.h"

namespace {

bool exists(const char* path)
{
    struct stat status;
    return ::stat(path, &status) == 0;
}

TEST(ScsiAdapterSmoke, NoDriverMeansNoControllers)
{
    if (exists("/dev/mptctl") && exists("/proc/mpt"))
        GTEST_SKIP() << "this machine has the Fusion-MPT driver";
    EXPECT_EQ(CreateScsiHBAList(), 0);
    EXPECT_EQ(nScsiHosts, 0);
    EXPECT_EQ(do_controller_poll(1), nullptr);
    EXPECT_EQ(do_controller_poll(0), nullptr);
}

} // namespace
