/*
 * Instances expose their properties, object path and property filter to plug-ins through the
 * CMPIInstance function table. Each property set passes through the filter given by
 * setPropertyFilter. Sets on a clone of an instance that already held properties can be reported
 * to a broker's backend registered for the whole process. getObjectPath hands out a copy of the
 * path that the instance keeps, and replaces it only when the path or that copy has changed.
 */
#include "CimInstance.h"

#include <atomic>

#include "Broker.h"
#include "CimString.h"

namespace Cimom {

namespace {

// This is process-wide and atomic because plug-ins may set properties from any thread. Null turns
// reporting off.
std::atomic<const Broker*> s_cloneSetsReportedTo{nullptr};

void setInstanceProperty(const CMPIInstance* inst, const char* name, const CMPIValue* value, CMPIType type)
{
    CimInstance& instance = self<CimInstance>(inst);
    if (!name)
        throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "property without a name");
    // The report comes before the set, and it is sent even when the filter then drops the
    // property.
    if (instance.filledClone())
        if (const Broker* broker = s_cloneSetsReportedTo.load())
            if (BrokerBackend* backend = broker->backend())
                backend->propertySetOnClone(instance, name);
    instance.setProperty(name, CimValue::fromCMPI(value, type));
}

CMPIInstance* instanceClone(const CMPIInstance* inst, CMPIStatus* rc)
{
    CMPIInstance* copy = cloneEntry<CimInstance>(inst, rc);
    if (copy)
        self<CimInstance>(copy).setFilledClone(self<CimInstance>(inst).properties().size() != 0);
    return copy;
}

CMPIStatus instanceSetProperty(const CMPIInstance* inst, const char* name, const CMPIValue* value, CMPIType type)
{
    return guardStatus([&] { setInstanceProperty(inst, name, value, type); });
}

CMPIObjectPath* instanceGetObjectPath(const CMPIInstance* inst, CMPIStatus* rc)
{
    return guard<CMPIObjectPath*>(rc, nullptr, [&] { return self<CimInstance>(inst).pathCopy(); });
}

CMPIStatus instanceSetPropertyFilter(CMPIInstance* inst, const char** propertyList, const char** keys)
{
    return guardStatus([&] { self<CimInstance>(inst).setFilter(propertyList, keys); });
}

CMPIStatus instanceSetObjectPath(CMPIInstance* inst, const CMPIObjectPath* op)
{
    return guardStatus([&] {
        CimInstance& instance = self<CimInstance>(inst);
        const CimObjectPath* path = CimObjectPath::from(op);
        if (!path)
            throw CimError(CMPI_RC_ERR_INVALID_PARAMETER, "not an object path");
        // assign copies the parts of the given path into the instance's own path object, so later
        // changes to op do not reach the instance.
        instance.setPath(*path);
    });
}

// Class origins are not kept: the property is set as by setProperty.
CMPIStatus instanceSetPropertyWithOrigin(const CMPIInstance* inst, const char* name, const CMPIValue* value,
                                         const CMPIType type, const char*)
{
    return guardStatus([&] { setInstanceProperty(inst, name, value, type); });
}

CMPIInstanceFT instanceFT = {
    CMPICurrentVersion,
    releaseEntry<CimInstance>,
    instanceClone,
    namedGetEntry<CimInstance, &CimInstance::properties, CMPI_RC_ERR_NO_SUCH_PROPERTY, CMPI_goodValue>,
    namedGetEntryAt<CimInstance, &CimInstance::properties, CMPI_goodValue>,
    namedGetCount<CimInstance, &CimInstance::properties>,
    instanceSetProperty,
    instanceGetObjectPath,
    instanceSetPropertyFilter,
    instanceSetObjectPath,
    instanceSetPropertyWithOrigin,
};

}  // namespace

CimInstance::CimInstance(const CimObjectPath& path) : _path(path) {}

void CimInstance::setPath(const CimObjectPath& path)
{
    _path.assign(path);
}

void CimInstance::reportSetsOnClonesTo(const Broker* broker)
{
    s_cloneSetsReportedTo.store(broker);
}

CimInstance::PathCopy::~PathCopy() = default;

CMPIObjectPath* CimInstance::pathCopy() const
{
    PathCopy& copy = _pathCopy;
    // Reuse requires both revisions to match, because either the instance's path or the copy a
    // plug-in was handed may have changed since the copy was made.
    if (copy.path && copy.pathRevision == _path.revision() && copy.copyRevision == copy.path->revision())
        return copy.path->cmpi();
    if (copy.path) {
        // The stale copy is unpinned and given to the current arena rather than destroyed, since a
        // plug-in may still hold the pointer it got earlier.
        copy.path->setPinned(false);
        ObjectArena::current().adopt(std::move(copy.path));
    }
    copy.path = std::make_unique<CimObjectPath>(_path);
    // The copy is pinned because it belongs to the instance, not to the plug-in that receives it.
    copy.path->setPinned(true);
    copy.pathRevision = _path.revision();
    copy.copyRevision = copy.path->revision();
    return copy.path->cmpi();
}

void CimInstance::setProperty(const std::string& name, CimValue value)
{
    if (_accepts(name))
        _properties.set(name, std::move(value));
}

void CimInstance::setFilter(const char** propertyList, const char** keys)
{
    _filter.clear();
    // Each call replaces the previous filter. Only a property list turns filtering on; keys alone
    // are stored but not applied. For example, list {"Name"} with keys {"Id"} keeps exactly Name
    // and Id.
    _filtered = propertyList != nullptr;
    for (const char** list : {propertyList, keys})
        for (const char** name = list; name && *name; ++name)
            _filter.emplace_back(*name);
}

bool CimInstance::_accepts(const std::string& name) const
{
    if (!_filtered)
        return true;
    // This is a linear scan with equalNames, one comparison per filter entry.
    for (const auto& kept : _filter)
        if (equalNames(kept, name))
            return true;
    return false;
}

std::string CimInstance::toString() const
{
    std::string out = "instance of " + _path.toString() + " {";
    for (size_t i = 0; i < _properties.size(); ++i) {
        const auto& property = _properties.at(i);
        // Example: properties A=1 and B=2 give "instance of <path> {A=1; B=2}".
        out += (i ? "; " : "") + property.name + "=" + property.value.toString();
    }
    return out + "}";
}

CMPIInstanceFT* CimInstance::functionTable()
{
    return &instanceFT;
}

}  // namespace Cimom
