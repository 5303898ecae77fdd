// The worker over a broker that refuses every indication: each refusal is
// logged, the run goes on, and the new status is kept, so the change is not
// sent again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FCHBATestSupport.h"
#include "QDTFCHBAProvider.h"
#include "SystemAdapters.h"
#include "testing/ScriptedCommandRunner.h"
#include "testing/NoSystemAdapters.h"

using namespace FcHbaTesting;
using ::testing::HasSubstr;

namespace {

using QDT::testing::noBlade;
using QDT::testing::noComputerSystem;

size_t occurrences(const std::string& text, const std::string& needle)
{
    size_t count = 0;
    // Each search restarts one character past the previous hit, so overlapping hits are counted
    // too.
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

class FcHbaRefusedAlert : public FcHbaTest {
protected:
    FcHbaRefusedAlert()
    {
        // The seams are set before any provider is built and cleared in the destructor, so later
        // tests get the normal factories and runner again.
        QDT::SystemAdapters::setFactoriesForTests(noComputerSystem, noBlade);
        QDT::QDTFCHBAProvider::setCommandRunnerForTests(&runner);
    }
    ~FcHbaRefusedAlert() override
    {
        QDT::QDTFCHBAProvider::setCommandRunnerForTests(nullptr);
        QDT::SystemAdapters::setFactoriesForTests(nullptr, nullptr);
    }

    QDT::testing::ScriptedCommandRunner runner;
};

TEST_F(FcHbaRefusedAlert, TheRunGoesOnAndTheStatusIsKept)
{
    // Two ports, one Offline and one Linkdown, so the worker has two status changes to try to
    // send.
    FcHost down = fcHost(0);
    down.portState = "Offline";
    host.fc.addHost(down);
    FcHost linkDown = fcHost(1);
    linkDown.portState = "Linkdown";
    host.fc.addHost(linkDown);
    QDT::QDTFCHBAProvider provider(broker, log.logger);
    provider.enableIndications(context);

    struct : CmpiCpp::CmpiMethodResult {
        std::vector<uint32_t> values;
        void deliver(uint32_t value) override { values.push_back(value); }
    } work;
    const CmpiCpp::CmpiObjectPath registration = CmpiCpp::makeCmpiObjectPath(broker, "root/qkz", "QDT_AutoStartFCHBA");
    // The second run is expected to log no further failure, because the first run kept the new
    // status of both ports.
    provider.invokeMethod(context, registration, "PerformWork", CmpiCpp::CmpiArgs(), work);
    provider.invokeMethod(context, registration, "PerformWork", CmpiCpp::CmpiArgs(), work);

    EXPECT_EQ(work.values, (std::vector<uint32_t>{0, 0}));
    const std::string text = log.text();
    // Two of each message: one failed send per port, all in the first run, while the worker still
    // answers 0 on both runs.
    EXPECT_EQ(occurrences(text, "Indication send failure"), 2u);  // both ports, first run only
    EXPECT_EQ(occurrences(text, "Send Indication (status = "), 2u);
}

}  // namespace
