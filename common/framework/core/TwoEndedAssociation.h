// The shape most association classes share, written once: two ends, two
// roles, the reference keys built from the ends' current paths, fixed
// further properties. A plug-in declares an association class in two lines
// and creates its instances with their ends:
//
//   const QDT::AssociationShape SystemDevice("QDT_SystemDevice", "GroupComponent", "PartComponent");
//   using QDT_FanSystemDevice = QDT::Association<SystemDevice>;
//   ...
//   collection.createInstance(new QDT_FanSystemDevice(QDT::QDTUtil::getComputerSystemPath, fan));
//
// The path carries the host name, the shape's namespace and class, and the
// two reference keys in the shape's order, each the end's current path. The
// instance carries the same two references as properties, then the shape's
// fixed properties, then what addProperties adds (a subclass's values
// computed on each call). getAssociatedPath compares the request with the
// ends' current paths, in the shape's test order. Ends are read when asked,
// so a key change or a host rename is followed at once; the collection
// indexes the association by its ends (getEndPaths).
#ifndef QDT_FRAMEWORK_TWOENDEDASSOCIATION_H
#define QDT_FRAMEWORK_TWOENDEDASSOCIATION_H

#include "AssociationEnd.h"
#include "AssociationShape.h"
#include "CmpiManagedInstance.h"

namespace QDT {

class TwoEndedAssociation : public CmpiManagedInstanceAssociation {
public:
    // The shape is not copied: it must outlive the association (a constant of the plug-in).
    TwoEndedAssociation(const AssociationShape& shape, AssociationEnd first, AssociationEnd second);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;
    CmpiCpp::CmpiName getNameSpace() override;
    CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath& end) override;
    bool getEndPaths(std::vector<CmpiCpp::CmpiObjectPath>& ends) override;
    std::vector<const CmpiManagedInstance*> getEndInstances() const override;

protected:
    // Further properties computed on each call, added after the fixed ones.
    virtual void addProperties(CmpiCpp::CmpiInstance& instance);
    const AssociationEnd& end(int index) const { return index == 0 ? _first : _second; }

private:
    CmpiCpp::CmpiObjectPath _pathWith(const CmpiCpp::CmpiObjectPath (&ends)[2]) const;
    int _keyEnd(int key) const { return _shape.keysSecondEndFirstOrder() ? 1 - key : key; }

    const AssociationShape& _shape;
    AssociationEnd _first, _second;
};

// An association class named by its shape: QDT::Association<SystemDevice>.
template <const AssociationShape& Shape>
class Association : public TwoEndedAssociation {
public:
    Association(AssociationEnd first, AssociationEnd second)
        : TwoEndedAssociation(Shape, std::move(first), std::move(second))
    {
    }
};

}  // namespace QDT

#endif
