// What the alert senders' tests share: the small CIMOM answering the alerts'
// endpoint look-up itself (counting the look-ups) and refusing deliveries
// while told to, and the alerts delivered as views of copies the test keeps.
#ifndef QDT_INDICATIONS_TESTING_ALERTTESTCIMOM_H
#define QDT_INDICATIONS_TESTING_ALERTTESTCIMOM_H

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <vector>

#include "CmpiCpp.h"
#include "Host.h"
#include "IndicationCapture.h"

namespace QDT::testing {

// Answers the endpoint look-up with one IPv4 endpoint of this address.
class EndpointCimom : public Cimom::Host {
public:
    static constexpr const char* EndpointAddress = "192.0.2.41";

    std::atomic<int> endpointLookups{0};
    std::atomic<bool> refuseDeliveries{false};

    Cimom::CimStatus enumerateInstances(const Cimom::CimContext& ctx, const Cimom::CimObjectPath& op,
                                        const char** properties, Cimom::CimResult& result) override
    {
        if (op.className() != "QK_IPProtocolEndpoint")
            return Host::enumerateInstances(ctx, op, properties, result);
        ++endpointLookups;
        auto endpoint = std::make_unique<Cimom::CimInstance>(Cimom::CimObjectPath("root/qkz", "QK_IPProtocolEndpoint"));
        endpoint->setProperty("ProtocolIFType", Cimom::CimValue::uint16(4096));
        endpoint->setProperty("IPv4Address", Cimom::CimValue::string(EndpointAddress));
        result.add(Cimom::CimValue::object(CMPI_instance, std::move(endpoint)));
        return Cimom::CimStatus();
    }

    Cimom::CimStatus deliverIndication(const Cimom::CimContext& ctx, const char* nameSpace,
                                       const Cimom::CimInstance& indication) override
    {
        if (refuseDeliveries.load())
            return Cimom::CimStatus(CMPI_RC_ERR_FAILED, "no subscriber takes it");
        return Host::deliverIndication(ctx, nameSpace, indication);
    }
};

// Keeps a copy of each alert it is given, checked to be in root/qkz, and
// gives views of the copies, which live as long as this.
class KeptAlerts {
public:
    std::vector<CmpiCpp::CmpiInstance> keep(const std::vector<Cimom::IndicationCapture::Indication>& delivered)
    {
        std::vector<CmpiCpp::CmpiInstance> views;
        for (const Cimom::IndicationCapture::Indication& each : delivered) {
            EXPECT_EQ(each.nameSpace, "root/qkz");
            _kept.push_back(each.instance);
            views.push_back(CmpiCpp::CmpiInstance::borrow(_kept.back().cmpi()));
        }
        return views;
    }
    // Those the capture received after its first `before`.
    std::vector<CmpiCpp::CmpiInstance> keep(const Cimom::IndicationCapture& capture, size_t before)
    {
        const std::vector<Cimom::IndicationCapture::Indication> all = capture.received();
        return keep({all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end()});
    }

private:
    std::deque<Cimom::CimInstance> _kept;  // never moved once added
};

}  // namespace QDT::testing

#endif
