// Discovery on this machine compared with what the machine itself says
// (sysfs and ethtool): the same comparison runs on a server's fixture tree
// in the adapter's tests, so it holds no constant of one machine.
#include <gtest/gtest.h>

#include <memory>

#include "CapturedLog.h"
#include "DataStore.h"
#include "EthernetMRA.h"
#include "EthernetMachineFacts.h"
#include "ScratchDirectory.h"

using namespace EthernetTesting;

namespace {

// The part-number store in a directory of the test's own, not the system's.
class PrivateStoreDirectory {
public:
    PrivateStoreDirectory() { QDT::setDataStoreDirectoryForTests(_directory.path()); }
    ~PrivateStoreDirectory() { QDT::setDataStoreDirectoryForTests(""); }

private:
    ScratchDirectory _directory{"qdt-eth-store"};
};

}  // namespace

TEST(EthernetDiscoverySmoke, ThisMachineIsDiscoveredAsItsSysfsAndEthtoolDescribeIt)
{
    const MachineFacts facts = readMachineFacts("/", QDT::CommandRunner::system());
    if (facts.ports.empty())
        GTEST_SKIP() << "no interface on a PCI device";
    PrivateStoreDirectory store;
    CapturedLog log;
    std::unique_ptr<EthernetMRA> adapter(ethernetMRAFactory(log.logger));

    std::vector<EthernetAdapterDataObject> adapters;
    EthernetAdapterDataObject out;
    for (int r = adapter->getFirstData(false, out); r == 0; r = adapter->getNextData(false, out))
        adapters.push_back(out);
    expectAdaptersMatchMachine(facts, adapters);
    if (HasFailure())
        ADD_FAILURE() << log.text();
    EXPECT_FALSE(adapter->forceReload());
}
