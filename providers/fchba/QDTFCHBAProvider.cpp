#include "QDTFCHBAProvider.h"

#include <exception>

#include "FCHBAConstants.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

QDTFCHBAProvider::QDTFCHBAProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CmpiCpp::CmpiProvider(broker),
      _logger(logger),
      _heartbeatEnabled(QDTUtil::HeartBeatIndicationsEnabled()),
      _collection(logger)
{
    QDTUtil::setBroker(broker);
    _logger.info("cxtor() loading provider");
    // Held while the provider lives, and given back when this constructor throws.
    _physlocSessions.emplace();
    try {
        _cmpiManagedInstanceFactory();
    } catch (const std::exception& e) {
        _logger.error(":_cmpiManagedInstanceFactory() has raised exception: %s", e.what());
        throw std::exception();
    }
}

QDTFCHBAProvider::~QDTFCHBAProvider()
{
    _logger.info("dxtor() unloading provider");
    // The instances point to the adapters: they go first.
    _collection.clear();
}

// ---- periodic work ----

void QDTFCHBAProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath&,
                                    const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                    CmpiCpp::CmpiMethodResult& result)
{
    int answer = 1;
    if (method == CmpiCpp::CmpiName(PerformWorkMethodName))
        answer = _backgroundWorker(ctx);
    result.deliver(static_cast<uint32_t>(answer));
}

// ---- provider base and indications ----

int QDTFCHBAProvider::unloadOK(const CmpiCpp::CmpiContext&)
{
    return 2;  // never unload
}

void QDTFCHBAProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {}

void QDTFCHBAProvider::enableIndications(const CmpiCpp::CmpiContext&)
{
    _logger.info("enableIndications()");
    _indicationsEnabled = true;
}

void QDTFCHBAProvider::disableIndications(const CmpiCpp::CmpiContext&)
{
    _logger.info("disableIndications()");
    _indicationsEnabled = false;
}

}  // namespace QDT
