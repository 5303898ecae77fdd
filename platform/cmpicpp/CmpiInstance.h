// A CIM instance: its object path and its properties.
#ifndef QDT_CMPICPP_CMPIINSTANCE_H
#define QDT_CMPICPP_CMPIINSTANCE_H

#include <optional>
#include <string>

#include "CmpiObjectPath.h"

namespace CmpiCpp {

class CmpiInstance {
public:
    CmpiInstance() = default;
    explicit CmpiInstance(const CMPIInstance* instance) : _handle(CmpiHandle<CMPIInstance>::cloneOf(instance)) {}
    explicit CmpiInstance(CmpiHandle<CMPIInstance> handle) : _handle(std::move(handle)) {}
    static CmpiInstance borrow(const CMPIInstance* instance);

    // Sets a property, replacing one of the same name; the CIM type follows the
    // value's C++ type (uint16_t gives uint16, a CmpiArray an array of its type, ...).
    void addProperty(const CmpiName& name, const CmpiData& value);
    // Throws CmpiStatus CMPI_RC_ERR_NOT_FOUND (6) when the property is absent.
    CmpiData getProperty(const CmpiName& name) const;
    CmpiData getPropertyAt(unsigned index, CmpiName& name) const;
    unsigned getPropertyCount() const;

    CmpiName getClassName() const;
    // The namespace of its path, read without copying the path (nor asking
    // the object manager, for an instance made here).
    CmpiName getNameSpace() const;
    CmpiObjectPath getPath() const;

    CMPIInstance* toCMPI() const { return _handle.get(); }
    // For results: the instance itself when it may be handed over as it is
    // (made by makeCmpiInstance and not handed over yet), else null.
    CMPIInstance* handOver() const { return _handle.handOver(); }

private:
    CmpiHandle<CMPIInstance> _handle;
    // The namespace of the path it was made with, when that wrapper knew it
    // (CmpiObjectPath): an enumeration tests it for every instance.
    std::optional<std::string> _nameSpace;

    friend CmpiInstance makeCmpiInstance(const CmpiBroker&, const CmpiObjectPath&);
};

// A new instance of the path's class, carrying that path: the broker's own
// object, for this request (CmpiHandle.h); delivering it hands it over as it is.
CmpiInstance makeCmpiInstance(const CmpiBroker& broker, const CmpiObjectPath& path);

}  // namespace CmpiCpp

#endif
