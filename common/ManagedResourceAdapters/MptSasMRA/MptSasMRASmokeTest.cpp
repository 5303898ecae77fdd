// The MPT SAS adapter against the running system: without the mpt2sas
// driver's control device there is no port, no HBA and nothing to roll up.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "MptSasMRA.h"
#include "kapci.h"

namespace {

TEST(MptSasAdapterSmoke, NoControlDeviceMeansEmptyLists)
{
    struct stat status;
    if (::stat(MPTSAS_CONTROL_DEVICE, &status) == 0)
        GTEST_SKIP() << "this machine has the mpt2sas driver";
    EXPECT_EQ(InitMpi2Proxy(), -1);
    SasListHead head{};
    EXPECT_EQ(CreateSasLists(&head), 0);
    EXPECT_EQ(head.hba_list, nullptr);
    EXPECT_EQ(UpdateSasData(&head), 0);
    EXPECT_EQ(head.worst_condition, SAS_CONDITION_OTHER);
    EXPECT_EQ(FreeSasList(&head.hba_list), 0);
    ExitMpi2Proxy();
    EXPECT_FALSE(IsPCILibInit());
}

} // namespace
