// CMPIObjectPath: host, namespace, class name and keys in the order added.
#ifndef QDT_CIMOM_CIMOBJECTPATH_H
#define QDT_CIMOM_CIMOBJECTPATH_H

#include <string>

#include "CimString.h"
#include "Encapsulated.h"
#include "NamedValues.h"

namespace Cimom {

class CimObjectPath : public Encapsulated<CimObjectPath, CMPIObjectPath, CMPIObjectPathFT> {
public:
    explicit CimObjectPath(std::string nameSpace = {}, std::string className = {});
    CimObjectPath(const CimObjectPath& other) = default;

    const std::string& host() const { return _host; }
    const std::string& nameSpace() const { return _nameSpace; }
    const std::string& className() const { return _className; }
    void setHost(std::string host);
    void setNameSpace(std::string nameSpace);
    void setClassName(std::string className);
    // Takes every part of other (the C face stays this object's own).
    void assign(const CimObjectPath& other);

    // Keys are scalars, strings, date-times or references; a key of the same
    // name (case ignored) is replaced. Throws CimError for other types.
    void setKey(const std::string& name, CimValue value);
    const NamedValues& keys() const { return _keys; }
    // Grows with every change, so a holder of a copy can tell it went stale.
    uint64_t revision() const { return _revision; }

    // The strings the C getters hand out (see StringCache).
    CMPIString* hostString() const { return _hostString.get(_host); }
    CMPIString* nameSpaceString() const { return _nameSpaceString.get(_nameSpace); }
    CMPIString* classNameString() const { return _classNameString.get(_className); }

    // "//host/namespace:Class.Key=\"value\",Other=5"; parts without a value are left out.
    std::string toString() const override;
    const char* typeName() const override { return "CMPIObjectPath"; }
    static CMPIObjectPathFT* functionTable();

private:
    std::string _host;
    std::string _nameSpace;
    std::string _className;
    NamedValues _keys;
    uint64_t _revision = 0;
    StringCache _hostString;
    StringCache _nameSpaceString;
    StringCache _classNameString;
};

}  // namespace Cimom

#endif
