// CMPIContext: the request's entries (initial namespace, invocation flags,
// principal, ...), read and extended by plug-ins.
#ifndef QDT_CIMOM_CIMCONTEXT_H
#define QDT_CIMOM_CIMCONTEXT_H

#include "Encapsulated.h"
#include "NamedValues.h"

namespace Cimom {

class CimContext : public Encapsulated<CimContext, CMPIContext, CMPIContextFT> {
public:
    CimContext() = default;
    CimContext(const CimContext& other) = default;

    void set(const std::string& name, CimValue value) { _entries.set(name, std::move(value)); }
    const NamedValues& entries() const { return _entries; }

    std::string toString() const override;
    const char* typeName() const override { return "CMPIContext"; }
    static CMPIContextFT* functionTable();

private:
    NamedValues _entries;
};

}  // namespace Cimom

#endif
