// The management-processor plug-in on a scripted adapter: the production
// provider and chain (worker registration, provider started on first use),
// with two processors in place of this machine's (the
// second one disabled, an unknown kind whose firmware does not answer). The
// test changes the NIC condition every refresh reads through the method
// "SetNic" of the test class QDT_MPLiteSimulation (argument Condition),
// called between requests, never during one.
#include <atomic>
#include <cstdint>
#include <string>

#include "MPLiteConstants.h"
#include "PluginKit.h"
#include "QDTMPLiteProvider.h"
#include "QDT_AutoStartMP.h"
#include "ScriptedMPMRA.h"
#include "SimulationMethodProvider.h"

namespace {

class TwoProcessors;
// The adapter of the provider now made, null while none is.
std::atomic<TwoProcessors*> liveAdapter{nullptr};

class TwoProcessors : public ScriptedMPMRA {
public:
    explicit TwoProcessors(Logger& logger) : ScriptedMPMRA(logger)
    {
        mpData second = scriptedProcessor(static_cast<mpTypeEnum>(10));
        second.mpEnabled = mpDisabled;
        second.mpIPv4Addr = "192.0.2.20";
        setProcessors({scriptedProcessor(), second});
        setNicAnswer(mpNICDisconnected);
        liveAdapter = this;
    }
    ~TwoProcessors() override
    {
        TwoProcessors* self = this;
        liveAdapter.compare_exchange_strong(self, nullptr);
    }
    TwoProcessors(const TwoProcessors&) = delete;
    TwoProcessors& operator=(const TwoProcessors&) = delete;
};

CmpiCpp::CmpiProvider* scriptedProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
{
    return new QDT::QDTMPLiteProvider(broker, logger, [](Logger& on) { return new TwoProcessors(on); });
}

constexpr char SetNic[] = "SetNic";

void setNic(const CmpiCpp::CmpiArgs& in)
{
    TwoProcessors* const adapter = liveAdapter.load();
    if (!adapter)
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "the management-processor provider is not made yet");
    const uint32_t condition = in.getArg("Condition");
    adapter->setNicAnswer(static_cast<mpNICCondEnum>(condition));
}

}  // namespace

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        {MPLiteProviderName, &autostartChain<QDT_AutoStartMP, &scriptedProvider>},
        {"QDTMPLiteSimulation", &construct<QDT::testing::SimulationMethodProvider<SetNic, &setNic>>},
    };
    return providers;
}
