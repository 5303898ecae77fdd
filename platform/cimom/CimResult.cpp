/*
 * Results collect what a provider delivers through CMPIResult calls. Data, instances and object
 * paths each become a CimValue appended under a mutex, and returnDone sets a flag. Whether that
 * value is a deep copy or the handed-over object depends on the strict flag. The creator owns the
 * result, so release does nothing and clone is refused; the creator later reads the items or takes
 * them out.
 */
#include "CimResult.h"

#include <utility>

#include "CimInstance.h"

namespace Cimom {

namespace {

CMPIStatus resultRelease(CMPIResult*)
{
    return CMPIStatus{CMPI_RC_OK, nullptr};  // the creator owns a result
}

CMPIResult* resultClone(const CMPIResult*, CMPIStatus* rc)
{
    // Cloning fails with NOT_SUPPORTED and returns null.
    setStatus(rc, CimStatus(CMPI_RC_ERR_NOT_SUPPORTED, "results cannot be cloned"));
    return nullptr;
}

CMPIStatus resultReturnData(const CMPIResult* rslt, const CMPIValue* value, const CMPIType type)
{
    return guardStatus([&] {
        CimResult& result = self<CimResult>(rslt);
        result.add(result.delivered(value, type));
    });
}

CMPIStatus resultReturnInstance(const CMPIResult* rslt, const CMPIInstance* inst)
{
    return guardStatus([&] {
        CimResult& result = self<CimResult>(rslt);
        // A handle that CimInstance::from does not recognise is rejected before it is wrapped. The
        // CMPIValue field needs a non-const pointer, so const is cast away.
        if (!CimInstance::from(inst))
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "not an instance");
        CMPIValue value{};
        value.inst = const_cast<CMPIInstance*>(inst);
        result.add(result.delivered(&value, CMPI_instance));
    });
}

CMPIStatus resultReturnObjectPath(const CMPIResult* rslt, const CMPIObjectPath* ref)
{
    return guardStatus([&] {
        CimResult& result = self<CimResult>(rslt);
        // Same check as for instances, using CimObjectPath::from before wrapping the reference.
        if (!CimObjectPath::from(ref))
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "not an object path");
        CMPIValue value{};
        value.ref = const_cast<CMPIObjectPath*>(ref);
        result.add(result.delivered(&value, CMPI_ref));
    });
}

CMPIStatus resultReturnDone(const CMPIResult* rslt)
{
    // Marking done does not stop further deliveries; later returnData calls still append.
    return guardStatus([&] { self<CimResult>(rslt).markDone(); });
}

// Extended errors cannot be made with this object manager (no newCMPIError).
CMPIStatus resultReturnError(const CMPIResult*, const CMPIError*)
{
    // Every extended error is refused with NOT_SUPPORTED.
    return CimStatus(CMPI_RC_ERR_NOT_SUPPORTED, "extended errors are not supported").toCMPI();
}

CMPIResultFT resultFT = {
    CMPICurrentVersion, resultRelease,  resultClone, resultReturnData, resultReturnInstance, resultReturnObjectPath,
    resultReturnDone,   resultReturnError,
};

}  // namespace

CimResult::CimResult()
{
    setPinned(true);
}

CimResult::CimResult(const CimResult& other)
    : Encapsulated(other), _items(other.items()), _done(other.done()), _strict(other._strict)
{
    setPinned(true);
}

CimValue CimResult::delivered(const CMPIValue* value, CMPIType type) const
{
    // In strict mode the provider's own object is kept through handedOver. Otherwise fromCMPI
    // builds the value the result stores.
    return _strict ? CimValue::handedOver(value, type) : CimValue::fromCMPI(value, type);
}

void CimResult::add(CimValue value)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _items.push_back(std::move(value));
}

void CimResult::markDone()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _done = true;
}

std::vector<CimValue> CimResult::items() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _items;
}

std::vector<CimValue> CimResult::takeItems()
{
    std::lock_guard<std::mutex> lock(_mutex);
    return std::exchange(_items, {});  // leaves the result empty, not merely moved-from
}

size_t CimResult::size() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _items.size();
}

bool CimResult::done() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _done;
}

CMPIResultFT* CimResult::functionTable()
{
    return &resultFT;
}

}  // namespace Cimom
