// Test plug-in: provider "CarrelonBaseServer" serves the methods of
// QDT_ComputerSystem that the enclosure provider's status posting reaches.
// "PostStatus" keeps "Class=Status" (or fails while refusing);
// "TakePostedStatuses" returns what it kept, joined by ";", and forgets it;
// "RefusePosts" and "AcceptPosts" switch refusing on and off.
#include <mutex>

#include "TestPluginKit.h"

namespace {

using namespace CmpiCpp;

class BaseServerStub : public CmpiMethodProvider {
public:
    explicit BaseServerStub(const CmpiBroker& broker) : CmpiProvider(broker) {}

    void invokeMethod(const CmpiContext&, const CmpiObjectPath&, const CmpiName& method, const CmpiArgs& in,
                      CmpiMethodResult& result) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (method == "PostStatus") {
            if (_refusing)
                throw CmpiStatus(CMPI_RC_ERR_FAILED, "refused");
            const std::string className = in.getArg("ClassName");
            const uint16_t status = in.getArg("Status");
            _posted += (_posted.empty() ? "" : ";") + className + "=" + std::to_string(status);
            result.deliver(static_cast<uint32_t>(0));
        } else if (method == "TakePostedStatuses") {
            result.deliver(_posted);
            _posted.clear();
        } else if (method == "RefusePosts" || method == "AcceptPosts") {
            _refusing = method == "RefusePosts";
            result.deliver(static_cast<uint32_t>(0));
        } else {
            throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
        }
    }

private:
    std::mutex _mutex;
    std::string _posted;
    bool _refusing = false;
};

}  // namespace

CmpiCpp::CmpiProvider* createTestProvider(const CmpiCpp::CmpiBroker& broker, const std::string& providerName)
{
    return providerName == "CarrelonBaseServer" ? new BaseServerStub(broker) : nullptr;
}
