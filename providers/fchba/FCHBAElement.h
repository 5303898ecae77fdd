// What every element class of the plug-in shares: its namespace, a logger
// whose source ends in ":" and the CIM class name, the "cxtor()" and
// "dxtor()" lines, and the making of paths, instances and arrays on the
// process's broker.
#ifndef QDT_FCHBA_FCHBAELEMENT_H
#define QDT_FCHBA_FCHBAELEMENT_H

#include <cstdint>
#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace QDT {

class FCHBAElement : public CmpiManagedInstance {
public:
    ~FCHBAElement() override;
    FCHBAElement(const FCHBAElement&) = delete;
    FCHBAElement& operator=(const FCHBAElement&) = delete;

    CmpiCpp::CmpiName getClassName() override { return _className; }

protected:
    // className must be one of the plug-in's constants (it is not copied).
    FCHBAElement(Logger& logger, const std::string& nameSpace, const char* className);

    // A path of this class on the local host, without keys.
    CmpiCpp::CmpiObjectPath _newPath() const;
    CmpiCpp::CmpiInstance _newInstance(const CmpiCpp::CmpiObjectPath& path) const;

    Logger _logger;
    const std::string _nameSpace;
    const char* const _className;
};

namespace FCHBA {
CmpiCpp::CmpiArray uint16Array(const std::vector<uint16_t>& values);
CmpiCpp::CmpiArray stringArray(const std::vector<std::string>& values);
}  // namespace FCHBA

}  // namespace QDT

#endif
