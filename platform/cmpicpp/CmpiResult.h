// The sinks a provider delivers to. Each wraps the object manager's result of
// one request; the deliver operations are virtual so that a layer (the
// framework's logged results) can watch every delivery. A delivery the object
// manager refuses throws CmpiStatus.
//
// What is delivered is handed over for good as a copy made through the broker
// (CmpiHandle.h): the caller's wrapper stays its own. A result made without a
// broker can only lend the wrapper's object, which suits object managers that
// copy at once (and test sinks), nothing else.
#ifndef QDT_CMPICPP_CMPIRESULT_H
#define QDT_CMPICPP_CMPIRESULT_H

#include <cstdint>
#include <string>

#include "CmpiData.h"
#include "CmpiInstance.h"
#include "CmpiName.h"
#include "CmpiObjectPath.h"

namespace CmpiCpp {

class CmpiResult {
public:
    CmpiResult() = default;  // no object manager result: deliveries fail
    explicit CmpiResult(const CMPIResult* result, const CMPIBroker* broker = nullptr)
        : _result(result), _broker(broker)
    {
    }
    virtual ~CmpiResult() = default;

    const CMPIResult* toCMPI() const { return _result; }
    const CMPIBroker* broker() const { return _broker; }

protected:
    const CMPIResult* _require() const;

private:
    const CMPIResult* _result = nullptr;
    const CMPIBroker* _broker = nullptr;
};

class CmpiObjectPathResult : public CmpiResult {
public:
    using CmpiResult::CmpiResult;
    virtual void deliver(const CmpiObjectPath& path);
};

class CmpiInstanceResult : public CmpiResult {
public:
    using CmpiResult::CmpiResult;
    virtual void deliver(const CmpiInstance& instance);
};

// A method's return value (unnamed deliveries) and output arguments (named ones).
class CmpiMethodResult : public CmpiResult {
public:
    CmpiMethodResult() = default;
    CmpiMethodResult(const CMPIResult* result, CMPIArgs* out, const CMPIBroker* broker = nullptr)
        : CmpiResult(result, broker), _out(out)
    {
    }

    virtual void deliver(const CmpiData& value);
    virtual void deliver(uint8_t value);
    virtual void deliver(int8_t value);
    virtual void deliver(uint16_t value);
    virtual void deliver(int16_t value);
    virtual void deliver(uint32_t value);
    virtual void deliver(int32_t value);
    virtual void deliver(uint64_t value);
    virtual void deliver(int64_t value);
    virtual void deliver(float value);
    virtual void deliver(double value);
    virtual void deliver(bool value);
    virtual void deliver(const char* value);
    virtual void deliver(const std::string& value);
    virtual void deliver(const CmpiObjectPath& value);

    virtual void deliver(const CmpiName& name, const CmpiData& value);
    virtual void deliver(const CmpiName& name, uint8_t value);
    virtual void deliver(const CmpiName& name, int8_t value);
    virtual void deliver(const CmpiName& name, uint16_t value);
    virtual void deliver(const CmpiName& name, int16_t value);
    virtual void deliver(const CmpiName& name, uint32_t value);
    virtual void deliver(const CmpiName& name, int32_t value);
    virtual void deliver(const CmpiName& name, uint64_t value);
    virtual void deliver(const CmpiName& name, int64_t value);
    virtual void deliver(const CmpiName& name, float value);
    virtual void deliver(const CmpiName& name, double value);
    virtual void deliver(const CmpiName& name, bool value);
    virtual void deliver(const CmpiName& name, const char* value);
    virtual void deliver(const CmpiName& name, const std::string& value);
    virtual void deliver(const CmpiName& name, const CmpiObjectPath& value);

    CMPIArgs* getOutArgs() const { return _out; }

private:
    void _returnData(const CmpiData& value);
    void _addOutput(const CmpiName& name, const CmpiData& value);

    CMPIArgs* _out = nullptr;
};

}  // namespace CmpiCpp

#endif
