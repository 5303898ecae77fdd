// One discovered worker registration with its schedule and call counters.
#ifndef QDT_EXECUTIVE_EXECUTIVEWORKER_H
#define QDT_EXECUTIVE_EXECUTIVEWORKER_H

#include <cstdint>
#include <string>

namespace QDT {

struct ExecutiveWorker {
    std::string providerName;     // the registration's ProviderName
    std::string className;        // the registration instance's class
    std::string methodNameSpace;  // where "PerformWork" is invoked
    int32_t pollInterval = 0;     // ticks from one call to the next
    // Starts at the registration's stagger; one more each tick, 0 at each call.
    int32_t tickCounter = 0;
    int32_t passCount = 0;       // calls that answered 0
    int32_t failCount = 0;       // calls that answered another value
    int32_t exceptionCount = 0;  // calls that threw
    uint64_t longestCall = 0;    // microseconds
    uint64_t lastCall = 0;       // microseconds of the last call that returned
};

}  // namespace QDT

#endif
