/*
 * Implements CmpiObjectPath over a CMPIObjectPath handle. Each accessor calls require on the
 * handle, then the object's function table, and checks the status. The cached _nameSpace is filled
 * by makeCmpiObjectPath and setNameSpace, and getNameSpace reads it first. str() renders host,
 * namespace, class and keys through keyText. Equality compares hosts and namespaces with samePart,
 * classes as CmpiName, and keys by name in any order with sameKeyValue.
 */
#include "CmpiObjectPath.h"

#include "CmpiCall.h"
#include "CmpiDateTime.h"

namespace CmpiCpp {

namespace {


// Key values are equal when they mean the same: integers by value across
// widths, text exactly, references as paths, date-times by instant.
bool sameKeyValue(const CmpiData& a, const CmpiData& b)
{
    // A null value equals only another null one.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const CMPIType ta = a.getType(), tb = b.getType();
    // Integers are compared by their str() text, so the same number held at different widths
    // matches.
    if (isIntegerType(ta) && isIntegerType(tb))
        return a.str() == b.str();
    if (ta != tb)
        return false;
    switch (ta) {
    case CMPI_string: return static_cast<std::string>(a) == static_cast<std::string>(b);
    case CMPI_boolean: return static_cast<bool>(a) == static_cast<bool>(b);
    case CMPI_ref: return static_cast<CmpiObjectPath>(a) == static_cast<CmpiObjectPath>(b);
    case CMPI_dateTime: {
        const CmpiDateTime x = a, y = b;
        // The interval flag is compared as well, so an interval never equals a timestamp with the
        // same binary value.
        return x.getBinaryFormat() == y.getBinaryFormat() && x.isInterval() == y.isInterval();
    }
    // Both values have the same type here; the remaining types compare by their text.
    default: return a.str() == b.str();
    }
}

// Host and namespace: equal, or absent from either path.
bool samePart(const CmpiName& a, const CmpiName& b)
{
    // An empty part matches anything, so "" against "root/cimv2" counts as equal.
    return a.empty() || b.empty() || a == b;
}

std::string quoted(const std::string& s)
{
    // Escapes quotes and backslashes: a"b becomes "a\"b".
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string keyText(const CmpiData& value)
{
    if (value.isNull())
        return "NULL";
    switch (value.getType()) {
    case CMPI_string:
    case CMPI_ref:
    case CMPI_dateTime:
        return quoted(value.str());
    case CMPI_boolean:
        return static_cast<bool>(value) ? "TRUE" : "FALSE";
    default:
        return value.str();
    }
}

CmpiObjectPath fromBroker(CMPIObjectPath* made)
{
    // Adopts an object the broker made, for the path makers below.
    return CmpiObjectPath(CmpiHandle<CMPIObjectPath>::fromBroker(made));
}

}  // namespace

CmpiObjectPath CmpiObjectPath::borrow(const CMPIObjectPath* path)
{
    return CmpiObjectPath(CmpiHandle<CMPIObjectPath>::borrow(path));
}

void CmpiObjectPath::setHost(const CmpiName& host)
{
    CMPIObjectPath* op = _handle.require();
    check(op->ft->setHostname(op, host.c_str()));
}

void CmpiObjectPath::setNameSpace(const CmpiName& nameSpace)
{
    CMPIObjectPath* op = _handle.require();
    check(op->ft->setNameSpace(op, nameSpace.c_str()));
    // The cache is updated only after the object manager accepts the namespace, so a refused set
    // keeps the old cached value.
    _nameSpace = nameSpace.str();
}

void CmpiObjectPath::setClassName(const CmpiName& className)
{
    CMPIObjectPath* op = _handle.require();
    check(op->ft->setClassName(op, className.c_str()));
}

CmpiName CmpiObjectPath::getHost() const
{
    CMPIObjectPath* op = _handle.require();
    return textOf(call(op->ft->getHostname, op));
}

CmpiName CmpiObjectPath::getNameSpace() const
{
    CMPIObjectPath* op = _handle.require();
    // require runs first, so a null handle still throws even when a value is cached.
    if (_nameSpace)
        return *_nameSpace;
    return textOf(call(op->ft->getNameSpace, op));
}

CmpiName CmpiObjectPath::getClassName() const
{
    CMPIObjectPath* op = _handle.require();
    return textOf(call(op->ft->getClassName, op));
}

void CmpiObjectPath::addKey(const CmpiName& name, const CmpiData& value)
{
    CMPIObjectPath* op = _handle.require();
    const CMPIData& data = value.toCMPI();
    // The key's CMPI type comes from the value's own CMPIData.
    check(op->ft->addKey(op, name.c_str(), value.valuePointer(), data.type));
}

CmpiData CmpiObjectPath::getKey(const CmpiName& name) const
{
    CMPIObjectPath* op = _handle.require();
    CMPIStatus rc{CMPI_RC_OK, nullptr};
    CMPIData data = op->ft->getKey(op, name.c_str(), &rc);
    // A missing key is "no such property" (12), whatever code the object manager used.
    if (isAbsent(rc, data))
        throw CmpiStatus(CMPI_RC_ERR_NO_SUCH_PROPERTY, "no key " + name.str());
    check(rc);
    return CmpiData(data);
}

CmpiData CmpiObjectPath::getKeyAt(unsigned index, CmpiName& name) const
{
    CMPIObjectPath* op = _handle.require();
    CMPIString* keyName = nullptr;
    CMPIData data = call(op->ft->getKeyAt, op, static_cast<CMPICount>(index), &keyName);
    // name is overwritten with the key's name at index.
    name = textOf(keyName);
    return CmpiData(data);
}

unsigned CmpiObjectPath::getKeyCount() const
{
    CMPIObjectPath* op = _handle.require();
    return call(op->ft->getKeyCount, op);
}

bool CmpiObjectPath::empty() const
{
    // A null handle is tested first, because getClassName would throw on it.
    return _handle.isNull() || (getClassName().empty() && getKeyCount() == 0);
}

bool CmpiObjectPath::classPathIsA(const CmpiBroker& broker, const CmpiName& className) const
{
    const CMPIBroker* mb = broker.require();
    return call(mb->eft->classPathIsA, mb, _handle.require(), className.c_str()) != 0;
}

std::string CmpiObjectPath::str() const
{
    // A null handle gives "" instead of throwing.
    if (_handle.isNull())
        return "";
    std::string out;
    const CmpiName host = getHost(), nameSpace = getNameSpace();
    if (!host.empty())
        out += "//" + host.str() + "/";
    if (!nameSpace.empty())
        out += nameSpace.str() + ":";
    out += getClassName().str();
    const unsigned count = getKeyCount();
    // Example: host h, namespace root, class C and keys Name="x" and N=5 give
    // //h/root:C.Name="x",N=5; the first key takes ".", later ones ",".
    for (unsigned i = 0; i < count; ++i) {
        CmpiName name;
        const CmpiData value = getKeyAt(i, name);
        out += (i ? "," : ".") + name.str() + "=" + keyText(value);
    }
    return out;
}

bool operator==(const CmpiObjectPath& a, const CmpiObjectPath& b)
{
    // Null handles are equal only when both are null.
    if (a.toCMPI() == nullptr || b.toCMPI() == nullptr)
        return a.toCMPI() == b.toCMPI();
    // Host and namespace count only where both paths name one; class and key
    // names ignore case (CmpiName equality); key values see sameKeyValue.
    if (!samePart(a.getHost(), b.getHost()) || !samePart(a.getNameSpace(), b.getNameSpace()) ||
        !(a.getClassName() == b.getClassName()))
        return false;
    const unsigned count = a.getKeyCount();
    if (count != b.getKeyCount())
        return false;
    // With equal counts, each key of a is looked for among all of b's, so key order does not
    // matter.
    for (unsigned i = 0; i < count; ++i) {
        CmpiName name;
        const CmpiData value = a.getKeyAt(i, name);
        bool matched = false;
        for (unsigned j = 0; j < count && !matched; ++j) {
            CmpiName otherName;
            const CmpiData other = b.getKeyAt(j, otherName);
            matched = name == otherName && sameKeyValue(value, other);
        }
        if (!matched)
            return false;
    }
    return true;
}

CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker)
{
    // Empty names make a path with no class and no keys, which empty() reports as true.
    return makeCmpiObjectPath(broker, "", "");
}

CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker, const CmpiName& nameSpace, const CmpiName& className)
{
    const CMPIBroker* mb = broker.require();
    CmpiObjectPath path = fromBroker(call(mb->eft->newObjectPath, mb, nameSpace.c_str(), className.c_str()));
    // The cache is set even to "", so getNameSpace answers "" without asking the object manager.
    path._nameSpace = nameSpace.str();
    return path;
}

CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker, const CmpiName& nameSpace, const CmpiName& className,
                                  const CmpiName& host)
{
    CmpiObjectPath path = makeCmpiObjectPath(broker, nameSpace, className);
    // The host is set after the path is made, because the broker call takes only namespace and
    // class.
    path.setHost(host);
    return path;
}

}  // namespace CmpiCpp
