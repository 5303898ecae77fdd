/*
 * Implements the deliveries. Each one checks for a result through _require, then calls the
 * result's function table, and check throws on a refusal. handedOver chooses between a broker copy
 * and, without a broker, lending the wrapper's own object. Instances first try handOver to pass a
 * freshly built instance as it is. Return values go through HandedOverValue when there is a broker
 * and raw otherwise. Output arguments are added to _out. The typed deliver overloads all convert
 * to CmpiData and route to _returnData or _addOutput.
 */
#include "CmpiResult.h"

#include "CmpiBrokerCopy.h"

namespace CmpiCpp {

namespace {

// What a result hands over: a broker copy, or without a broker the wrapper's own object.
template <class CType>
CType* handedOver(const CMPIBroker* broker, CType* own)
{
    // A null object is refused before any copy is attempted.
    if (!own)
        throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "nothing to deliver");
    return broker ? detail::brokerCopy(broker, own) : own;
}

}  // namespace

const CMPIResult* CmpiResult::_require() const
{
    // Holds for a default-constructed result, so every delivery on it throws INVALID_HANDLE.
    if (!_result)
        throw CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE, "no result to deliver to");
    return _result;
}

void CmpiObjectPathResult::deliver(const CmpiObjectPath& path)
{
    const CMPIResult* result = _require();
    check(result->ft->returnObjectPath(result, handedOver(broker(), path.toCMPI())));
}

// A new instance built for the request goes over as it is; anything else as a broker copy.
void CmpiInstanceResult::deliver(const CmpiInstance& instance)
{
    const CMPIResult* result = _require();
    // handOver is tried only when there is a broker. A null answer falls back to a broker copy,
    // and without a broker the wrapper's own object is lent.
    CMPIInstance* fresh = broker() ? instance.handOver() : nullptr;
    check(result->ft->returnInstance(result, fresh ? fresh : handedOver(broker(), instance.toCMPI())));
}

void CmpiMethodResult::_returnData(const CmpiData& value)
{
    const CMPIResult* result = _require();
    if (!broker()) {
        // Without a broker the wrapper's own value pointer is passed, so the object manager must
        // copy it during the call.
        check(result->ft->returnData(result, value.valuePointer(), value.toCMPI().type));
        return;
    }
    // handed stays alive until returnData has used its pointer.
    const detail::HandedOverValue handed(broker(), value);
    check(result->ft->returnData(result, handed.pointer(), handed.type()));
}

void CmpiMethodResult::_addOutput(const CmpiName& name, const CmpiData& value)
{
    // A result built without output arguments, such as a default-constructed one, throws here.
    if (!_out)
        throw CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE, "no output arguments to deliver to");
    const CMPIData& data = value.toCMPI();
    // Output values go to addArg from the wrapper's own value, whether or not there is a broker.
    check(_out->ft->addArg(_out, name.c_str(), value.valuePointer(), data.type));
}

// Each overload converts its argument to CmpiData. The const char* overload keeps a string literal
// from converting to bool.
void CmpiMethodResult::deliver(const CmpiData& value) { _returnData(value); }
void CmpiMethodResult::deliver(uint8_t value) { _returnData(value); }
void CmpiMethodResult::deliver(int8_t value) { _returnData(value); }
void CmpiMethodResult::deliver(uint16_t value) { _returnData(value); }
void CmpiMethodResult::deliver(int16_t value) { _returnData(value); }
void CmpiMethodResult::deliver(uint32_t value) { _returnData(value); }
void CmpiMethodResult::deliver(int32_t value) { _returnData(value); }
void CmpiMethodResult::deliver(uint64_t value) { _returnData(value); }
void CmpiMethodResult::deliver(int64_t value) { _returnData(value); }
void CmpiMethodResult::deliver(float value) { _returnData(value); }
void CmpiMethodResult::deliver(double value) { _returnData(value); }
void CmpiMethodResult::deliver(bool value) { _returnData(value); }
void CmpiMethodResult::deliver(const char* value) { _returnData(value); }
void CmpiMethodResult::deliver(const std::string& value) { _returnData(value); }
void CmpiMethodResult::deliver(const CmpiObjectPath& value) { _returnData(value); }

// Named deliveries are output arguments. A second delivery under a name goes to addArg again, and
// what then happens is up to the object manager.
void CmpiMethodResult::deliver(const CmpiName& name, const CmpiData& value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, uint8_t value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, int8_t value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, uint16_t value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, int16_t value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, uint32_t value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, int32_t value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, uint64_t value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, int64_t value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, float value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, double value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, bool value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, const char* value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, const std::string& value) { _addOutput(name, value); }
void CmpiMethodResult::deliver(const CmpiName& name, const CmpiObjectPath& value) { _addOutput(name, value); }

}  // namespace CmpiCpp
