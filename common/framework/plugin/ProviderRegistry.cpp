#include "ProviderRegistry.h"

#include <memory>
#include <pthread.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "AutoMutex.h"
#include "CmpiName.h"
#include "LoggedProvider.h"
#include "PluginKit.h"

namespace QDT {
namespace PluginKit {

namespace {

// Guards the registry and every creator call.
pthread_mutex_t providerRegistryMutex = PTHREAD_MUTEX_INITIALIZER;

// Keyed by the name as the CIMOM first passed it, found with the same
// equality as the creator's name check, so two spellings the creator
// accepts as one name share one provider.
using Registry = std::vector<std::pair<CmpiCpp::CmpiName, CmpiCpp::CmpiProvider*>>;

// Registry and loggers are never destroyed: the providers they hold live as
// long as the process.
Registry& providerRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

// The creator's logger of each entry of pluginProviders(), built when the entry is first accepted.
Logger& providerLogger(size_t entry, const char* providerName, bool processIdInLogSource)
{
    static auto* loggers = new std::vector<std::unique_ptr<Logger>>(pluginProviders().size());
    std::unique_ptr<Logger>& logger = (*loggers)[entry];
    if (!logger) {
        logger = std::make_unique<Logger>(providerName);
        if (processIdInLogSource)
            logger->appendLogSource(":" + std::to_string(getpid()));
    }
    return *logger;
}

}  // namespace

CmpiCpp::CmpiProvider* createProvider(const CMPIBroker* broker, const CMPIContext*, const char* providerName)
{
    const CmpiCpp::CmpiName requested(providerName);
    const std::vector<ProviderEntry>& entries = pluginProviders();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (requested == CmpiCpp::CmpiName(entries[i].name)) {
            Logger& logger = providerLogger(i, providerName, entries[i].processIdInLogSource);
            return new LoggedProvider(CmpiCpp::CmpiBroker(broker), logger, entries[i].chain);
        }
    }
    return nullptr;
}

CmpiCpp::CmpiProvider* findOrCreateProvider(const CMPIBroker* broker, const CMPIContext* context,
                                            const char* providerName)
{
    const CmpiCpp::CmpiName requested(providerName);
    AutoMutex lock(&providerRegistryMutex);
    Registry& registry = providerRegistry();
    for (const auto& entry : registry) {
        if (entry.first == requested)
            return entry.second;
    }
    CmpiCpp::CmpiProvider* created = createProvider(broker, context, providerName);
    if (created)
        registry.emplace_back(requested, created);
    return created;
}

}  // namespace PluginKit
}  // namespace QDT
