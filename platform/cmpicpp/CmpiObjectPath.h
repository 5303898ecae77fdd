// A CIM object path: host, namespace, class name and keys.
#ifndef QDT_CMPICPP_CMPIOBJECTPATH_H
#define QDT_CMPICPP_CMPIOBJECTPATH_H

#include <optional>
#include <string>

#include "CmpiBroker.h"
#include "CmpiData.h"
#include "CmpiHandle.h"
#include "CmpiName.h"

namespace CmpiCpp {

class CmpiInstance;

class CmpiObjectPath {
public:
    CmpiObjectPath() = default;  // no object: empty() is true, other calls throw
    explicit CmpiObjectPath(const CMPIObjectPath* path) : _handle(CmpiHandle<CMPIObjectPath>::cloneOf(path)) {}
    explicit CmpiObjectPath(CmpiHandle<CMPIObjectPath> handle) : _handle(std::move(handle)) {}
    // A view of a path the caller keeps alive (the request's own); copies own a clone.
    static CmpiObjectPath borrow(const CMPIObjectPath* path);

    void setHost(const CmpiName& host);
    void setNameSpace(const CmpiName& nameSpace);
    void setClassName(const CmpiName& className);
    CmpiName getHost() const;
    CmpiName getNameSpace() const;
    CmpiName getClassName() const;

    // Adds a key, replacing one of the same name; typed by the value
    // (text, a path for a reference key, a number, ...).
    void addKey(const CmpiName& name, const CmpiData& value);
    // Throws CmpiStatus CMPI_RC_ERR_NO_SUCH_PROPERTY (12) when the key is absent.
    CmpiData getKey(const CmpiName& name) const;
    CmpiData getKeyAt(unsigned index, CmpiName& name) const;
    unsigned getKeyCount() const;

    // True for a path that names no class and holds no key (as made from the broker alone).
    bool empty() const;
    // The class is className or one of its subclasses, as the object manager knows them.
    bool classPathIsA(const CmpiBroker& broker, const CmpiName& className) const;
    // "//host/namespace:Class.Key=\"value\",Number=5"; parts without a value are left out.
    std::string str() const;

    CMPIObjectPath* toCMPI() const { return _handle.get(); }

private:
    CmpiHandle<CMPIObjectPath> _handle;
    // The namespace this wrapper gave the path (made or set here): reading it
    // back needs no string from the object manager, which costs as much as a
    // property. Unknown for a path that came from the object manager.
    std::optional<std::string> _nameSpace;

    friend CmpiObjectPath makeCmpiObjectPath(const CmpiBroker&, const CmpiName&, const CmpiName&);
    friend CmpiInstance makeCmpiInstance(const CmpiBroker&, const CmpiObjectPath&);
};

// Equality: same class and keys (names ignoring case, values equal; integer
// keys by value whatever their width, strings exactly); host and namespace
// must match (ignoring case) only when both paths carry one, since a path
// without them means this object manager's own.
bool operator==(const CmpiObjectPath& a, const CmpiObjectPath& b);
inline bool operator!=(const CmpiObjectPath& a, const CmpiObjectPath& b)
{
    return !(a == b);
}

CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker);
CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker, const CmpiName& nameSpace, const CmpiName& className);
CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker, const CmpiName& nameSpace, const CmpiName& className,
                                  const CmpiName& host);

}  // namespace CmpiCpp

#endif
