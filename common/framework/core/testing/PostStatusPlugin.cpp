// Test plug-in: provider "CoreComputerSystem" serves the methods of
// QDT_ComputerSystem that status posting reaches. "PostStatus" keeps what it
// is sent (and refuses the class QDT_Refused); "PostedStatuses" returns what
// it kept as "Class=Status" texts joined by ";".
#include <mutex>

#include "TestPluginKit.h"

namespace {

using namespace CmpiCpp;

class CoreComputerSystem : public CmpiMethodProvider {
public:
    explicit CoreComputerSystem(const CmpiBroker& broker) : CmpiProvider(broker) {}

    void invokeMethod(const CmpiContext&, const CmpiObjectPath&, const CmpiName& method, const CmpiArgs& in,
                      CmpiMethodResult& result) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (method == "PostStatus") {
            const std::string className = in.getArg("ClassName");
            const uint16_t status = in.getArg("Status");
            if (className == "QDT_Refused")
                throw CmpiStatus(CMPI_RC_ERR_FAILED, "refused");
            _posted += (_posted.empty() ? "" : ";") + className + "=" + std::to_string(status);
            result.deliver(static_cast<uint32_t>(0));
        } else if (method == "PostedStatuses") {
            result.deliver(_posted);
        } else {
            throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
        }
    }

private:
    std::mutex _mutex;
    std::string _posted;
};

}  // namespace

CmpiCpp::CmpiProvider* createTestProvider(const CmpiCpp::CmpiBroker& broker, const std::string& providerName)
{
    return providerName == "CoreComputerSystem" ? new CoreComputerSystem(broker) : nullptr;
}
