// CMPIInstance: an object path and properties in the order set.
#ifndef QDT_CIMOM_CIMINSTANCE_H
#define QDT_CIMOM_CIMINSTANCE_H

#include <string>
#include <vector>

#include "CimObjectPath.h"

namespace Cimom {

class Broker;

class CimInstance : public Encapsulated<CimInstance, CMPIInstance, CMPIInstanceFT> {
public:
    explicit CimInstance(const CimObjectPath& path);
    CimInstance(const CimInstance& other) = default;

    const CimObjectPath& path() const { return _path; }
    void setPath(const CimObjectPath& path);

    // Sets or replaces a property (case ignored); ignored when a property
    // filter is set and neither it nor the key list names the property.
    void setProperty(const std::string& name, CimValue value);
    const NamedValues& properties() const { return _properties; }
    // The filter of setPropertyFilter: the names kept by later setProperty calls.
    void setFilter(const char** propertyList, const char** keys);

    // The copy of its path getObjectPath hands out: kept while neither the
    // instance's path nor the copy changed, else a fresh one (the old copy
    // moves to the current arena).
    CMPIObjectPath* pathCopy() const;

    // A clone a plug-in made of an instance that already held properties.
    // Some object managers corrupt the arrays of such a clone when a property
    // is added to it, so a strict broker reports every property set on one
    // (BrokerBackend::propertySetOnClone).
    bool filledClone() const { return _filledClone; }
    void setFilledClone(bool filled) { _filledClone = filled; }
    // The strict broker that hears of those sets; null reports none.
    static void reportSetsOnClonesTo(const Broker* broker);

    std::string toString() const override;
    const char* typeName() const override { return "CMPIInstance"; }
    static CMPIInstanceFT* functionTable();

private:
    bool _accepts(const std::string& name) const;

    CimObjectPath _path;
    NamedValues _properties;
    struct PathCopy {
        std::unique_ptr<CimObjectPath> path;
        uint64_t pathRevision = 0;  // of _path when copied
        uint64_t copyRevision = 0;  // of the copy when made
        PathCopy() = default;
        PathCopy(const PathCopy&) {}  // an instance's copy starts without one
        PathCopy& operator=(const PathCopy&) { return *this; }
        ~PathCopy();
    };
    mutable PathCopy _pathCopy;
    bool _filtered = false;
    std::vector<std::string> _filter;
    bool _filledClone = false;
};

}  // namespace Cimom

#endif
