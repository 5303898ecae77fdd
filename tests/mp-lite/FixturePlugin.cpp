// The management-processor plug-in on a scripted adapter: the production
// provider and chain (worker registration, provider started on first use),
// with two processors in place of this machine's (the
// second one disabled, an unknown kind whose firmware does not answer).
#include "MPLiteConstants.h"
#include "PluginKit.h"
#include "QDTMPLiteProvider.h"
#include "QDT_AutoStartMP.h"
#include "ScriptedMPMRA.h"

namespace {

class TwoProcessors : public ScriptedMPMRA {
public:
    explicit TwoProcessors(Logger& logger) : ScriptedMPMRA(logger)
    {
        mpData second = scriptedProcessor(static_cast<mpTypeEnum>(10));
        second.mpEnabled = mpDisabled;
        second.mpIPv4Addr = "192.0.2.20";
        setProcessors({scriptedProcessor(), second});
        setNicAnswer(mpNICDisconnected);
    }
};

CmpiCpp::CmpiProvider* scriptedProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
{
    return new QDT::QDTMPLiteProvider(broker, logger, [](Logger& on) { return new TwoProcessors(on); });
}

}  // namespace

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        {MPLiteProviderName, &autostartChain<QDT_AutoStartMP, &scriptedProvider>},
    };
    return providers;
}
