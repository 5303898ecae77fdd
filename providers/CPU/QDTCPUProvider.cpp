/*
 * Builds the processor provider: it opens the BMC session, then builds every instance, and it logs
 * its destruction.
 */
#include "QDTCPUProvider.h"

namespace QDT {

QDTCPUProvider::QDTCPUProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger,
                               const QDT_ProcessorCollection::AdapterFactory& adapterFactory)
    : CmpiCpp::CmpiProvider(broker),
      AreaProvider(broker, logger, "cxtor()", OtherMethods::NotFound),
      _collection(logger)
{
    // Must come before the factory, since the location texts built there need the BMC session.
    _physlocSessions.emplace(PhyslocSessions::BmcSession);
    _cmpiManagedInstanceFactory(adapterFactory);
}

QDTCPUProvider::~QDTCPUProvider()
{
    _logger.info("dxtor()");
}

}  // namespace QDT
