// Test plug-in B. Provider "TestFans" serves QDT_TestFan, a subclass of
// plug-in A's QDT_TestElement.
#include "TestPluginKit.h"

namespace QDTCimomTest {
namespace {

using namespace CmpiCpp;

// Serves only instances: fan-1 to fan-3 for a QDT_TestFan request and none for any other class, so
// getInstance of another class answers NOT_FOUND.
class TestFans : public ListedInstances {
public:
    explicit TestFans(const CmpiBroker& broker) : CmpiProvider(broker), _logger("QDTCimomTest") {}

    void cleanup(const CmpiContext& ctx, bool) override
    {
        // The cleanup alert carries neither Sequence nor FanCount.
        deliverAlert(getBroker(), _logger, ctx, "cleanup", "TestFans");
    }

protected:
    std::vector<CmpiInstance> instancesOf(const CmpiContext&, const CmpiObjectPath& request) override
    {
        std::vector<CmpiInstance> fans;
        if (request.getClassName() == "QDT_TestFan")
            for (const char* id : {"fan-1", "fan-2", "fan-3"})
                fans.push_back(makeInstance(getBroker(), request, id));
        return fans;
    }

private:
    Logger _logger;
};

}  // namespace
}  // namespace QDTCimomTest

CmpiCpp::CmpiProvider* createTestProvider(const CmpiCpp::CmpiBroker& broker, const std::string& providerName)
{
    // Any name other than TestFans gets null.
    return providerName == "TestFans" ? new QDTCimomTest::TestFans(broker) : nullptr;
}
