// The production SCSI HBA plug-in through the small CIMOM on this machine,
// which has no Fusion-MPT driver: the worker registration, every other
// class without an instance, and a worker run that posts and sends nothing.
#include <unistd.h>

#include "IndicationCapture.h"
#include "ScsiHbaHost.h"

using namespace ScsiHbaTesting;

namespace {

// True when either /dev/mptctl or /proc/mpt exists, which these tests take as the sign of the
// driver. Every test here expects the plug-in to find no adapter, so a machine with either path is
// skipped.
bool hasFusionMptDriver()
{
    return std::filesystem::exists("/dev/mptctl") || std::filesystem::exists("/proc/mpt");
}

// Starts the production plug-in beside the base server, which is start's default, so the server's
// computer system path resolves.
class ScsiHbaOnThisMachine : public ScsiHbaHost {
protected:
    void SetUp() override
    {
        if (hasFusionMptDriver())
            GTEST_SKIP() << "this machine has the Fusion-MPT driver";
        start(QDT_SCSIHBA_PLUGIN, QDT_SCSIHBA_REGISTRATION);
    }
};

// Same start, but PostStatusKeeper serves the computer system, so posted() can read back any
// status the worker posts.
class ScsiHbaPostingOnThisMachine : public ScsiHbaHost {
protected:
    void SetUp() override
    {
        if (hasFusionMptDriver())
            GTEST_SKIP() << "this machine has the Fusion-MPT driver";
        start(QDT_SCSIHBA_PLUGIN, QDT_SCSIHBA_REGISTRATION, PostStatusKeeper);
    }
};

TEST_F(ScsiHbaOnThisMachine, TheWorkerRegistrationWithItsStartedHostName)
{
    // The worker registration is the one instance class that servedClasses leaves out, so it is
    // checked here on its own.
    const Answer workers = enumerate("QDT_AutoStartSCSIHBA");
    ASSERT_EQ(workers.instances().size(), 1u);
    const CimInstance& worker = *workers.instances()[0];
    EXPECT_EQ(worker.properties().size(), 5u);
    EXPECT_EQ(text(worker, "ProviderName"), "\"QDTSCSIHBA\"");
    EXPECT_EQ(text(worker, "WorkerMethodNameSpace"), "\"root/qkz\"");
    EXPECT_EQ(text(worker, "WorkerPollInterval"), "30");
    EXPECT_EQ(text(worker, "WorkerPollIntervalStagger"), "38");
    // Passing one less than the buffer keeps a zero at the end, even when a long name is cut off
    // without a terminator.
    char hostName[256] = {};
    ASSERT_EQ(gethostname(hostName, sizeof hostName - 1), 0);
    // text() gives a string property in quoted form, so the host name is quoted before comparing.
    EXPECT_EQ(text(worker, "ProviderStartedHostname"), quoted(hostName));
}

TEST_F(ScsiHbaOnThisMachine, EveryOtherClassAnswersWithNoInstance)
{
    const std::vector<std::string> classes = servedClasses();
    // This is the number of instance classes in the registration file, less the worker. A class
    // added to or dropped from the file changes it.
    EXPECT_EQ(classes.size(), 28u);
    for (const std::string& className : classes)
        EXPECT_THAT(enumerate(className).instances(), IsEmpty()) << className;
    // Associators of the server's computer system through the component association: the call must
    // succeed with no paths, rather than fail.
    const Answer reached = host.associatorNames(parseObjectPath(computerSystemPath()), "QDT_SCSIHBAComponentCS");
    EXPECT_TRUE(reached.ok()) << statusText(reached.status);
    EXPECT_THAT(reached.paths(), IsEmpty());

    const Answer work = host.invokeMethod(parseObjectPath(WorkerPath), "PerformWork");
    ASSERT_TRUE(work.ok()) << statusText(work.status);
    // The return value is the first item; 0 even with no adapter to poll.
    EXPECT_EQ(work.items.at(0).scalar().uint32, 0u);
}

TEST_F(ScsiHbaPostingOnThisMachine, PerformWorkPostsNoStatusAndSendsNothing)
{
    IndicationCapture alerts(host);
    // posted() returns every status posted in this process, so the test compares against a
    // snapshot rather than against empty.
    const std::string before = posted();
    performWork();
    EXPECT_EQ(posted(), before);
    EXPECT_THAT(alerts.received(), IsEmpty());
}

}  // namespace
