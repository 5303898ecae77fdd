// How one layer of a provider chain builds the next one.
#ifndef QDT_CHAIN_PROVIDERFACTORY_H
#define QDT_CHAIN_PROVIDERFACTORY_H

#include "CmpiBroker.h"
#include "CmpiProvider.h"
#include "Logger.h"

namespace QDT {

// Returns a new provider owned by the caller, or throws.
using ProviderFactory = CmpiCpp::CmpiProvider* (*)(const CmpiCpp::CmpiBroker& broker, Logger& logger);

}  // namespace QDT

#endif
