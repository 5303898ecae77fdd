// The monitor's construction and destruction.
#include "OrbalEventMonitor.h"

#include <ctime>
#include <utility>

namespace {

int64_t monotonicSeconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec);
}

}  // namespace

OrbalEventMonitor::OrbalEventMonitor(Logger& logger, std::vector<OrbalController*>* controllers,
                                     QDT::DataStore* partNumberStore, OrbalEventMonitorSettings settings)
    : _controllers(controllers), _partNumberStore(partNumberStore), _settings(std::move(settings))
{
    if (!_settings.clock)
        _settings.clock = monotonicSeconds;
    _logger = logger;
    _logger.appendLogSource(":OrbalEventMonitor");
    _logger.info("cxtor()");
}

OrbalEventMonitor::~OrbalEventMonitor()
{
    _logger.info("dxtor");
    pthread_mutex_destroy(&_listLock);
    _logger.info("dxtor done");
}
