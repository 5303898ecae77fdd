// Test plug-in of the alert indications.
// - "TestIPEndpoints" serves QDT_TestIPProtocolEndpoint, registered below
//   QK_IPProtocolEndpoint as the Ethernet plug-in registers its endpoints:
//   an IPv4 endpoint (4096), an IPv6 endpoint (4097) and one of another type
//   (1), in that order. Its method "SetFailing" (Failing: bool) makes every
//   enumeration fail until it is called again with false.
// - "TestAlertSender" stores the broker as the framework's one broker, as
//   every provider chain does, and its method "SendAlert" on
//   QDT_TestAlertSender builds, delivers and numbers one QDT_TestAlertIndication
//   as a sender of the system does (the answer is the alert's sequence number).
#include <atomic>

#include "QDTConstants.h"
#include "QDTUtil.h"
#include "QKAlertIndication.h"
#include "TestPluginKit.h"

namespace {

using namespace CmpiCpp;

class TestIPEndpoints : public QDTCimomTest::ListedInstances, public CmpiMethodProvider {
public:
    explicit TestIPEndpoints(const CmpiBroker& broker) : CmpiProvider(broker) {}

    void invokeMethod(const CmpiContext&, const CmpiObjectPath&, const CmpiName& method, const CmpiArgs& in,
                      CmpiMethodResult& result) override
    {
        if (!(method == "SetFailing"))
            throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
        _failing.store(static_cast<bool>(in.getArg("Failing")));
        result.deliver(static_cast<uint32_t>(0));
    }

protected:
    std::vector<CmpiInstance> instancesOf(const CmpiContext&, const CmpiObjectPath& request) override
    {
        if (_failing.load())
            throw CmpiStatus(CMPI_RC_ERR_FAILED, "endpoints unavailable");
        return {endpoint(request, "ip-1", 4096, "192.0.2.7", ""),
                endpoint(request, "ip-2", 4097, "", "2001:db8::7"),
                endpoint(request, "ip-3", 1, "198.51.100.1", "2001:db8::1")};
    }

private:
    CmpiInstance endpoint(const CmpiObjectPath& request, const std::string& name, uint16_t type,
                          const std::string& ipv4, const std::string& ipv6)
    {
        CmpiInstance instance = QDTCimomTest::makeInstance(getBroker(), request, name);
        instance.addProperty("ProtocolIFType", type);
        instance.addProperty("IPv4Address", ipv4);
        instance.addProperty("IPv6Address", ipv6);
        return instance;
    }

    std::atomic<bool> _failing{false};
};

class TestAlertSender : public CmpiMethodProvider {
public:
    explicit TestAlertSender(const CmpiBroker& broker) : CmpiProvider(broker), _logger("QDTIndicationsTest")
    {
        QDT::QDTUtil::setBroker(broker);
    }

    void invokeMethod(const CmpiContext& ctx, const CmpiObjectPath&, const CmpiName& method, const CmpiArgs&,
                      CmpiMethodResult& result) override
    {
        if (!(method == "SendAlert"))
            throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
        QDT::QKAlertIndication alert(_logger, "QDT_TestAlertIndication", QDT::ProviderNameSpace, 5);
        alert.setDescription("test alert");
        alert.setProviderName("TestAlertSender");
        alert.setNetworkIPAddress(ctx);
        const CmpiInstance instance = alert.getInstance();
        CmpiMBService(getBroker(), _logger).deliverIndication(ctx, QDT::ProviderNameSpace, instance);
        result.deliver(static_cast<uint64_t>(alert.getId()));
    }

private:
    Logger _logger;
};

}  // namespace

CmpiCpp::CmpiProvider* createTestProvider(const CmpiCpp::CmpiBroker& broker, const std::string& providerName)
{
    if (providerName == "TestIPEndpoints")
        return new TestIPEndpoints(broker);
    if (providerName == "TestAlertSender")
        return new TestAlertSender(broker);
    return nullptr;
}
