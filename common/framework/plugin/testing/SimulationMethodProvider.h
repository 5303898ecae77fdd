// The test class of a fixture plug-in (a production provider over a simulated
// device): one method, through which a test changes what the simulated device
// reports, called between requests, never during one. Apply reads the
// arguments and changes the device; it throws a CmpiStatus for an argument
// that names nothing there. The method answers 0.
//
//   constexpr char FailDisk[] = "FailDisk";
//   void failDisk(const CmpiCpp::CmpiArgs& in);
//   {"QDTOrbalSimulation", &construct<SimulationMethodProvider<FailDisk, &failDisk>>},
#ifndef QDT_PLUGIN_TESTING_SIMULATIONMETHODPROVIDER_H
#define QDT_PLUGIN_TESTING_SIMULATIONMETHODPROVIDER_H

#include <cstdint>

#include "CmpiMethodProvider.h"
#include "Logger.h"

namespace QDT::testing {

template <const char* Method, void (*Apply)(const CmpiCpp::CmpiArgs& in)>
class SimulationMethodProvider : public CmpiCpp::CmpiMethodProvider {
public:
    SimulationMethodProvider(const CmpiCpp::CmpiBroker& broker, Logger&) : CmpiCpp::CmpiProvider(broker) {}

    void invokeMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&, const CmpiCpp::CmpiName& method,
                      const CmpiCpp::CmpiArgs& in, CmpiCpp::CmpiMethodResult& result) override
    {
        if (!(method == CmpiCpp::CmpiName(Method)))
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, method.str());
        Apply(in);
        result.deliver(static_cast<uint32_t>(0));
    }
};

}  // namespace QDT::testing

#endif
