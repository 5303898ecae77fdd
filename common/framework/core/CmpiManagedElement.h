// The base of a plug-in's element classes: their namespace, a logger whose
// source ends in ":" and the CIM class name, the "cxtor()" and "dxtor()"
// lines, and the making of paths and instances on the process's broker.
// A class adds its keys to _newPath() and its properties to _newInstance().
#ifndef QDT_FRAMEWORK_CMPIMANAGEDELEMENT_H
#define QDT_FRAMEWORK_CMPIMANAGEDELEMENT_H

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace QDT {

class CmpiManagedElement : public CmpiManagedInstance {
public:
    ~CmpiManagedElement() override;

    CmpiCpp::CmpiName getClassName() override { return _className; }
    CmpiCpp::CmpiName getNameSpace() override { return _nameSpace; }

protected:
    // className must outlive the object: one of the plug-in's constants (it is not copied).
    CmpiManagedElement(Logger& logger, const std::string& nameSpace, const char* className);

    // A path of this class on the local host, without keys.
    CmpiCpp::CmpiObjectPath _newPath() const;
    CmpiCpp::CmpiInstance _newInstance(const CmpiCpp::CmpiObjectPath& path) const;

    Logger _logger;
    const char* const _className;

private:
    const std::string _nameSpace;
};

}  // namespace QDT

#endif
