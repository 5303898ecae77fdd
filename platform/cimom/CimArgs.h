// CMPIArgs: the named input or output arguments of a method call.
#ifndef QDT_CIMOM_CIMARGS_H
#define QDT_CIMOM_CIMARGS_H

#include "Encapsulated.h"
#include "NamedValues.h"

namespace Cimom {

class CimArgs : public Encapsulated<CimArgs, CMPIArgs, CMPIArgsFT> {
public:
    CimArgs() = default;
    CimArgs(const CimArgs& other) = default;

    void set(const std::string& name, CimValue value) { _args.set(name, std::move(value)); }
    const NamedValues& args() const { return _args; }

    std::string toString() const override;
    const char* typeName() const override { return "CMPIArgs"; }
    static CMPIArgsFT* functionTable();

private:
    NamedValues _args;
};

}  // namespace Cimom

#endif
