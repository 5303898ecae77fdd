// A request's context, as the object manager handed it over (not owned).
#ifndef QDT_CMPICPP_CMPICONTEXT_H
#define QDT_CMPICPP_CMPICONTEXT_H

#include "CmpiName.h"
#include "cmpift.h"

namespace CmpiCpp {

class CmpiData;

class CmpiContext {
public:
    explicit CmpiContext(const CMPIContext* context = nullptr) : _context(context) {}
    const CMPIContext* toCMPI() const { return _context; }

    // A context entry ("CMPIInitNameSpace", ...); throws CmpiStatus 6 when absent.
    CmpiData getEntry(const CmpiName& name) const;

private:
    const CMPIContext* _context;
};

}  // namespace CmpiCpp

#endif
