// One end of a two-ended association (TwoEndedAssociation): another instance
// of the same collection (not owned; it must outlive the association), or a
// function that makes the path on each call, for an end another provider
// serves:
//
//   QDT::AssociationEnd fan = fanInstance;                               // the instance's current path
//   QDT::AssociationEnd system = QDT::QDTUtil::getComputerSystemPath;    // made on each call
//   QDT::AssociationEnd chassis = [] { return QDT::QDTUtil::getChassisPath(2); };
//
// Either way the path is read when asked and never copied, so a key change or
// a host rename is followed at once.
#ifndef QDT_FRAMEWORK_ASSOCIATIONEND_H
#define QDT_FRAMEWORK_ASSOCIATIONEND_H

#include <functional>
#include <type_traits>
#include <utility>

#include "CmpiManagedInstance.h"

namespace QDT {

class AssociationEnd {
public:
    AssociationEnd(CmpiManagedInstance* instance) : _instance(instance) {}
    template <class MakePath,
              class = std::enable_if_t<std::is_invocable_r_v<CmpiCpp::CmpiObjectPath, MakePath&>>>
    AssociationEnd(MakePath makePath) : _makePath(std::move(makePath))
    {
    }

    // The end's current path; CMPI status 1 for an end made from null.
    CmpiCpp::CmpiObjectPath path() const
    {
        if (_instance)
            return _instance->getPath();
        if (_makePath)
            return _makePath();
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "association end not set");
    }

    // The instance the end is, or null for an end made by a function.
    const CmpiManagedInstance* instance() const { return _instance; }

private:
    CmpiManagedInstance* _instance = nullptr;
    std::function<CmpiCpp::CmpiObjectPath()> _makePath;
};

}  // namespace QDT

#endif
