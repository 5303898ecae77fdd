/*
 * Object paths store a host, a namespace, a class name and ordered keys, and serve them to
 * plug-ins through the CMPIObjectPath function table. Every change bumps a revision counter, which
 * holders of copies such as CimInstance compare to detect a stale copy. The name getters return
 * cached strings, while toString builds a new arena string on each call. Every qualifier query
 * reports not supported.
 */
#include "CimObjectPath.h"

#include "CimString.h"

namespace Cimom {

namespace {

// Wraps s in double quotes and puts a backslash before each quote and backslash, so a"b becomes
// "a\"b".
std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Null keys print as NULL. String, reference and date-time keys are quoted, and other types print
// bare, so Id=5 but Name="x".
std::string keyText(const CimValue& value)
{
    if (value.isNull())
        return "NULL";
    switch (value.type()) {
    case CMPI_string:
    case CMPI_ref:
    case CMPI_dateTime:
        return quoted(value.toString());
    default:
        return value.toString();
    }
}

CMPIStatus pathSetNameSpace(CMPIObjectPath* op, const char* ns)
{
    return guardStatus([&] { self<CimObjectPath>(op).setNameSpace(textOrEmpty(ns)); });
}

CMPIString* pathGetNameSpace(const CMPIObjectPath* op, CMPIStatus* rc)
{
    return guard<CMPIString*>(rc, nullptr, [&] { return self<CimObjectPath>(op).nameSpaceString(); });
}

CMPIStatus pathSetHostname(CMPIObjectPath* op, const char* hn)
{
    return guardStatus([&] { self<CimObjectPath>(op).setHost(textOrEmpty(hn)); });
}

CMPIString* pathGetHostname(const CMPIObjectPath* op, CMPIStatus* rc)
{
    return guard<CMPIString*>(rc, nullptr, [&] { return self<CimObjectPath>(op).hostString(); });
}

CMPIStatus pathSetClassName(CMPIObjectPath* op, const char* cn)
{
    return guardStatus([&] { self<CimObjectPath>(op).setClassName(textOrEmpty(cn)); });
}

CMPIString* pathGetClassName(const CMPIObjectPath* op, CMPIStatus* rc)
{
    return guard<CMPIString*>(rc, nullptr, [&] { return self<CimObjectPath>(op).classNameString(); });
}

CMPIStatus pathAddKey(CMPIObjectPath* op, const char* name, const CMPIValue* value, const CMPIType type)
{
    return guardStatus([&] {
        CimObjectPath& path = self<CimObjectPath>(op);
        if (!name)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "key without a name");
        // setKey throws for types a key cannot have; guardStatus turns that into the returned
        // status.
        path.setKey(name, CimValue::fromCMPI(value, type));
    });
}

CMPIStatus pathSetNameSpaceFromObjectPath(CMPIObjectPath* op, const CMPIObjectPath* src)
{
    // Only the namespace is copied; the host, class name and keys of op are kept.
    return guardStatus([&] { self<CimObjectPath>(op).setNameSpace(self<CimObjectPath>(src).nameSpace()); });
}

CMPIStatus pathSetHostAndNameSpaceFromObjectPath(CMPIObjectPath* op, const CMPIObjectPath* src)
{
    return guardStatus([&] {
        CimObjectPath& path = self<CimObjectPath>(op);
        const CimObjectPath& source = self<CimObjectPath>(src);
        path.setHost(source.host());
        path.setNameSpace(source.nameSpace());
    });
}

// This object manager keeps no class definitions, hence no qualifiers.
CMPIData noQualifier(CMPIStatus* rc)
{
    // Each qualifier getter reports NOT_SUPPORTED and returns notFoundData(), whatever path or
    // names are passed.
    setStatus(rc, CimStatus(CMPI_RC_ERR_NOT_SUPPORTED, "qualifiers are not supported"));
    return notFoundData();
}

CMPIData pathGetClassQualifier(const CMPIObjectPath*, const char*, CMPIStatus* rc)
{
    return noQualifier(rc);
}

CMPIData pathGetPropertyQualifier(const CMPIObjectPath*, const char*, const char*, CMPIStatus* rc)
{
    return noQualifier(rc);
}

CMPIData pathGetMethodQualifier(const CMPIObjectPath*, const char*, const char*, CMPIStatus* rc)
{
    return noQualifier(rc);
}

CMPIData pathGetParameterQualifier(const CMPIObjectPath*, const char*, const char*, const char*, CMPIStatus* rc)
{
    return noQualifier(rc);
}

CMPIString* pathToString(const CMPIObjectPath* op, CMPIStatus* rc)
{
    // Unlike the name getters, each call makes a new string in the current arena.
    return guard<CMPIString*>(rc, nullptr, [&] { return CimString::make(self<CimObjectPath>(op).toString()); });
}

CMPIObjectPathFT pathFT = {
    CMPICurrentVersion,
    releaseEntry<CimObjectPath>,
    cloneEntry<CimObjectPath>,
    pathSetNameSpace,
    pathGetNameSpace,
    pathSetHostname,
    pathGetHostname,
    pathSetClassName,
    pathGetClassName,
    pathAddKey,
    namedGetEntry<CimObjectPath, &CimObjectPath::keys, CMPI_RC_ERR_NOT_FOUND, CMPI_keyValue>,
    namedGetEntryAt<CimObjectPath, &CimObjectPath::keys, CMPI_keyValue>,
    namedGetCount<CimObjectPath, &CimObjectPath::keys>,
    pathSetNameSpaceFromObjectPath,
    pathSetHostAndNameSpaceFromObjectPath,
    pathGetClassQualifier,
    pathGetPropertyQualifier,
    pathGetMethodQualifier,
    pathGetParameterQualifier,
    pathToString,
};

}  // namespace

CimObjectPath::CimObjectPath(std::string nameSpace, std::string className)
    : _nameSpace(std::move(nameSpace)), _className(std::move(className))
{
}

void CimObjectPath::setHost(std::string host)
{
    _host = std::move(host);
    // Each setter bumps _revision even when the value is unchanged, so a copy held elsewhere gets
    // rebuilt.
    ++_revision;
}

void CimObjectPath::setNameSpace(std::string nameSpace)
{
    _nameSpace = std::move(nameSpace);
    ++_revision;
}

void CimObjectPath::setClassName(std::string className)
{
    _className = std::move(className);
    ++_revision;
}

void CimObjectPath::assign(const CimObjectPath& other)
{
    // Only the data parts are copied. The revision is bumped, and the string caches and C handle
    // stay this object's own.
    ++_revision;
    _host = other._host;
    _nameSpace = other._nameSpace;
    _className = other._className;
    _keys = other._keys;
}

void CimObjectPath::setKey(const std::string& name, CimValue value)
{
    const CMPIType type = value.type();
    // Types other than those isScalarType accepts, strings, references and date-times are rejected
    // before anything changes, with the type number in the message.
    if (!isScalarType(type) && type != CMPI_string && type != CMPI_ref && type != CMPI_dateTime)
        throw CimError(CMPI_RC_ERR_INVALID_DATA_TYPE, "key '" + name + "' of CMPI type " + std::to_string(type));
    // A key of the same name is replaced rather than added twice, and the revision moves on.
    _keys.set(name, std::move(value));
    ++_revision;
}

std::string CimObjectPath::toString() const
{
    std::string out;
    // Empty parts are left out. Host h, namespace root, class C and keys Name "x" and Id 5 give
    // //h/root:C.Name="x",Id=5; without a host or namespace the result is C.Name="x",Id=5.
    if (!_host.empty())
        out += "//" + _host + "/";
    if (!_nameSpace.empty())
        out += _nameSpace + ":";
    out += _className;
    for (size_t i = 0; i < _keys.size(); ++i) {
        const auto& key = _keys.at(i);
        // The first key follows a dot and each later one a comma.
        out += (i ? "," : ".") + key.name + "=" + keyText(key.value);
    }
    return out;
}

CMPIObjectPathFT* CimObjectPath::functionTable()
{
    return &pathFT;
}

}  // namespace Cimom
