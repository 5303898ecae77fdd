// The plug-in's provider objects by provider name, kept for the life of the
// process, and the creator it calls on a miss (internal to the kit).
#ifndef QDT_PLUGIN_PROVIDERREGISTRY_H
#define QDT_PLUGIN_PROVIDERREGISTRY_H

#include "CmpiProvider.h"

namespace QDT {
namespace PluginKit {

// The plug-in's creator: a new logged provider for one of pluginProviders(), else null.
CmpiCpp::CmpiProvider* createProvider(const CMPIBroker* broker, const CMPIContext* context,
                                      const char* providerName);

// The provider object of that name, created on first use (a null creation is
// not remembered); an exception from the creator passes on.
CmpiCpp::CmpiProvider* findOrCreateProvider(const CMPIBroker* broker, const CMPIContext* context,
                                            const char* providerName);

}  // namespace PluginKit
}  // namespace QDT

#endif
