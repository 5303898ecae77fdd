#include "QDTFCHBAProvider.h"

#include "FCHBAConstants.h"

namespace QDT {

QDTFCHBAProvider::QDTFCHBAProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CmpiCpp::CmpiProvider(broker), AreaProvider(broker, logger, "cxtor() loading provider"), _collection(logger)
{
    // Held while the provider lives, and given back when this constructor throws.
    _physlocSessions.emplace();
    _buildInstances([this] { _cmpiManagedInstanceFactory(); });
}

QDTFCHBAProvider::~QDTFCHBAProvider()
{
    _logger.info("dxtor() unloading provider");
    // The instances point to the adapters: they go first.
    _collection.clear();
}

// ---- indications ----

void QDTFCHBAProvider::enableIndications(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("enableIndications()");
    AreaProvider::enableIndications(ctx);
}

void QDTFCHBAProvider::disableIndications(const CmpiCpp::CmpiContext& ctx)
{
    _logger.info("disableIndications()");
    AreaProvider::disableIndications(ctx);
}

}  // namespace QDT
