// The named arguments of a method call.
#ifndef QDT_CMPICPP_CMPIARGS_H
#define QDT_CMPICPP_CMPIARGS_H

#include "CmpiBroker.h"
#include "CmpiData.h"
#include "CmpiHandle.h"
#include "CmpiName.h"

namespace CmpiCpp {

class CmpiArgs {
public:
    CmpiArgs() = default;  // no arguments: getArgCount() is 0, addArg throws
    explicit CmpiArgs(const CMPIArgs* args) : _handle(CmpiHandle<CMPIArgs>::cloneOf(args)) {}
    explicit CmpiArgs(CmpiHandle<CMPIArgs> handle) : _handle(std::move(handle)) {}
    static CmpiArgs borrow(const CMPIArgs* args);

    // Adds an argument typed by its value, replacing one of the same name.
    void addArg(const CmpiName& name, const CmpiData& value);
    // Throws CmpiStatus CMPI_RC_ERR_NOT_FOUND (6) when the argument is absent.
    CmpiData getArg(const CmpiName& name) const;
    CmpiData getArgAt(unsigned index, CmpiName& name) const;
    CmpiData getArgAt(unsigned index) const;
    unsigned getArgCount() const;

    CMPIArgs* toCMPI() const { return _handle.get(); }

private:
    CmpiHandle<CMPIArgs> _handle;
};

CmpiArgs makeCmpiArgs(const CmpiBroker& broker);

}  // namespace CmpiCpp

#endif
