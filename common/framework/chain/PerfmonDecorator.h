// An optional layer right above the area provider that times every
// operation, and the area provider's construction and destruction, and logs
// "<step> completed in S.HHs" under the provider's source plus ":perfmon".
#ifndef QDT_CHAIN_PERFMONDECORATOR_H
#define QDT_CHAIN_PERFMONDECORATOR_H

#include <memory>
#include <string>
#include <sys/time.h>

#include "ForwardingProvider.h"
#include "Logger.h"
#include "ProviderFactory.h"

namespace QDT {

// A measured duration as the log line shows it: whole seconds and hundredths,
// truncated (0.079 s is 0.07).
struct TimeTaken {
    long seconds;
    long hundredths;
};
TimeTaken timeTaken(const timeval& start, const timeval& end);

class PerfmonDecorator : public ForwardingProvider {
public:
    // Builds the inner provider with factory(broker, logger), timed as "constructor".
    PerfmonDecorator(const CmpiCpp::CmpiBroker& broker, Logger& logger, ProviderFactory factory);
    ~PerfmonDecorator() override;

    const CMPIBroker* getBroker() const override;

private:
    class StepTimer;
    CmpiCpp::CmpiProvider* _next() override { return _provider.get(); }
    // Every operation is a step, timed under its CMPI name.
    void _forward(const char* operation, const std::function<void()>& call) override;
    void _logTimeTaken(const std::string& what, const timeval* start, const timeval* end);

    CmpiCpp::CmpiBroker _broker;
    Logger _logger;
    std::unique_ptr<CmpiCpp::CmpiProvider> _provider;
};

}  // namespace QDT

#endif
