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
// - "TestSimulatedAlerts": its "PerformWork" on QDT_TestSimulatedAlerts is a
//   worker run that serves a simulation file: it reads the file, checks the
//   lines in order up to the first unknown event, and delivers the alerts of
//   each line before it, as many as the line's count, with the line's
//   location code (the answer is how many were delivered).
#include <atomic>

#include "FLCAlertIndication.h"
#include "FLCIndicationDB.h"
#include "QDTConstants.h"
#include "QDTSimulate.h"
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

class TestSimulatedAlerts : public CmpiMethodProvider {
public:
    explicit TestSimulatedAlerts(const CmpiBroker& broker)
        : CmpiProvider(broker), _logger("QDTIndicationsTest")
    {
        QDT::QDTUtil::setBroker(broker);
    }

    void invokeMethod(const CmpiContext& ctx, const CmpiObjectPath&, const CmpiName& method, const CmpiArgs&,
                      CmpiMethodResult& result) override
    {
        if (!(method == QDT::PerformWorkMethodName))
            throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
        uint32_t sent = 0;
        if (QDTSimulate::getIndArray(_logger)) {
            const std::vector<std::string> names = QDTSimulate::getIndNameArray();
            const std::vector<int> events = QDTSimulate::getEventIDArray();
            const std::vector<int> counts = QDTSimulate::getCountArray();
            const std::vector<std::string> codes = QDTSimulate::getEncodingPhyslocArray();
            size_t valid = 0;
            while (valid < names.size() && FLCIndicationDB::isValidEvent(names[valid], events[valid]))
                ++valid;
            for (size_t k = 0; k < valid; ++k) {
                for (int n = 0; n < counts[k]; ++n) {
                    FLCAlertIndication alert(_logger, names[k], events[k]);
                    alert.setNetworkIPAddress(ctx);
                    alert.setLocation(codes[k], "");
                    const CmpiInstance instance = alert.getInstance();
                    CmpiMBService(getBroker(), _logger).deliverIndication(ctx, QDT::ProviderNameSpace, instance);
                    ++sent;
                }
            }
        }
        result.deliver(sent);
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
    if (providerName == "TestSimulatedAlerts")
        return new TestSimulatedAlerts(broker);
    return nullptr;
}
