// Result wrappers that log and count every object a provider delivers, so
// the logged provider can write what it returned. They keep the global
// namespace, like the rest of the logging names.
#ifndef QDT_CHAIN_LOGGEDRESULTS_H
#define QDT_CHAIN_LOGGEDRESULTS_H

#include <cstdint>

#include "CmpiResult.h"
#include "Logger.h"

// Stands in for a caller's object-path result during one operation: the provider delivers to it,
// and it logs each path and passes it on.
class LoggedObjectPathResult : public CmpiCpp::CmpiObjectPathResult {
public:
    LoggedObjectPathResult(Logger& logger, CmpiCpp::CmpiObjectPathResult& result);
    void deliver(const CmpiCpp::CmpiObjectPath& path) override;
    // The number of paths the wrapped result has accepted; it starts at 0 and never decreases.
    int32_t size() const { return _count; }

private:
    Logger _logger;
    // Held by reference, so the wrapper must not outlive the caller's result; the logged provider
    // creates it on the stack for a single call.
    CmpiCpp::CmpiObjectPathResult& _result;
    int32_t _count = 0;
};

// The same pattern for instances, each logged by its object path.
class LoggedInstanceResult : public CmpiCpp::CmpiInstanceResult {
public:
    LoggedInstanceResult(Logger& logger, CmpiCpp::CmpiInstanceResult& result);
    void deliver(const CmpiCpp::CmpiInstance& instance) override;
    // The number of instances the wrapped result has accepted; it starts at 0.
    int32_t size() const { return _count; }

private:
    Logger _logger;
    CmpiCpp::CmpiInstanceResult& _result;
    int32_t _count = 0;
};

// Overrides every deliver overload of CmpiMethodResult: unnamed ones for the method's return value
// and named ones for output arguments. Each logs a type tag and then forwards the value.
class LoggedMethodResult : public CmpiCpp::CmpiMethodResult {
public:
    LoggedMethodResult(Logger& logger, CmpiCpp::CmpiMethodResult& result);

    void deliver(const CmpiCpp::CmpiData& value) override;
    void deliver(uint8_t value) override;
    void deliver(int8_t value) override;
    void deliver(uint16_t value) override;
    void deliver(int16_t value) override;
    void deliver(uint32_t value) override;
    void deliver(int32_t value) override;
    void deliver(uint64_t value) override;
    void deliver(int64_t value) override;
    void deliver(float value) override;
    void deliver(double value) override;
    void deliver(bool value) override;
    void deliver(const char* value) override;
    void deliver(const std::string& value) override;
    void deliver(const CmpiCpp::CmpiObjectPath& value) override;

    void deliver(const CmpiCpp::CmpiName& name, const CmpiCpp::CmpiData& value) override;
    void deliver(const CmpiCpp::CmpiName& name, uint8_t value) override;
    void deliver(const CmpiCpp::CmpiName& name, int8_t value) override;
    void deliver(const CmpiCpp::CmpiName& name, uint16_t value) override;
    void deliver(const CmpiCpp::CmpiName& name, int16_t value) override;
    void deliver(const CmpiCpp::CmpiName& name, uint32_t value) override;
    void deliver(const CmpiCpp::CmpiName& name, int32_t value) override;
    void deliver(const CmpiCpp::CmpiName& name, uint64_t value) override;
    void deliver(const CmpiCpp::CmpiName& name, int64_t value) override;
    void deliver(const CmpiCpp::CmpiName& name, float value) override;
    void deliver(const CmpiCpp::CmpiName& name, double value) override;
    void deliver(const CmpiCpp::CmpiName& name, bool value) override;
    void deliver(const CmpiCpp::CmpiName& name, const char* value) override;
    void deliver(const CmpiCpp::CmpiName& name, const std::string& value) override;
    void deliver(const CmpiCpp::CmpiName& name, const CmpiCpp::CmpiObjectPath& value) override;

    // Counts unnamed and named deliveries alike, one per accepted value.
    int32_t size() const { return _count; }

private:
    // Forwards one delivery and counts it once it went through.
    template <class... Args>
    void _forward(const Args&... args);

    // The wrapper's own Logger, initialised from the constructor's argument and used for every
    // line it writes.
    Logger _logger;
    CmpiCpp::CmpiMethodResult& _result;
    // Raised only by _forward, after the wrapped result has accepted a value.
    int32_t _count = 0;
};

#endif
