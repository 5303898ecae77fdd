// What the plug-in's four element classes share: their namespace, a logger
// whose source ends in ":" and the CIM class name, the "cxtor()" and
// "dxtor()" lines, and the making of paths, instances and arrays on the
// process's broker.
#ifndef QDT_PCI_PCIELEMENT_H
#define QDT_PCI_PCIELEMENT_H

#include <cstdint>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace QDT {

class PCIElement : public CmpiManagedInstance {
public:
    ~PCIElement() override;

    CmpiCpp::CmpiName getClassName() override { return _className; }

protected:
    // className must be one of the plug-in's constants (it is not copied).
    PCIElement(Logger& logger, const std::string& nameSpace, const char* className);

    // A path of this class on the local host, without keys.
    CmpiCpp::CmpiObjectPath _newPath() const;
    CmpiCpp::CmpiInstance _newInstance(const CmpiCpp::CmpiObjectPath& path) const;

    Logger _logger;

private:
    std::string _nameSpace;
    const char* _className;
};

// ---- property values the classes share ----

namespace PCI {
CmpiCpp::CmpiArray uint16Array(const std::vector<uint16_t>& values);
CmpiCpp::CmpiArray stringArray(const std::vector<std::string>& values);
}  // namespace PCI

}  // namespace QDT

#endif
