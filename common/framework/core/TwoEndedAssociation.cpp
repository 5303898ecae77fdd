/*
 * Builds the path and instance of a two-ended association from the ends' paths, read anew on every
 * call. The path carries the shape's namespace and class, the current host name and the two
 * reference keys in the shape's key order. The instance adds the same references as properties in
 * the shape's property order, then the shape's fixed properties, then the subclass's
 * addProperties. getAssociatedPath compares a request with both ends in the shape's test order.
 */
#include "TwoEndedAssociation.h"

#include "QDTUtil.h"

namespace QDT {

TwoEndedAssociation::TwoEndedAssociation(const AssociationShape& shape, AssociationEnd first, AssociationEnd second)
    : _shape(shape), _first(std::move(first)), _second(std::move(second))
{
}

// Key k takes end _keyEnd(k): when the shape puts the second end first, key 0 holds the second
// end's role and path, and key 1 holds the first end's.
CmpiCpp::CmpiObjectPath TwoEndedAssociation::_pathWith(const CmpiCpp::CmpiObjectPath (&ends)[2]) const
{
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(
        CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _shape.nameSpace(), _shape.className(), QDTUtil::getHostName());
    for (int key = 0; key < 2; ++key)
        path.addKey(_shape.role(_keyEnd(key)), ends[_keyEnd(key)]);
    return path;
}

CmpiCpp::CmpiObjectPath TwoEndedAssociation::getPath()
{
    // Each end's path is read once, so the path's two keys come from the same reading.
    const CmpiCpp::CmpiObjectPath ends[2] = {_first.path(), _second.path()};
    return _pathWith(ends);
}

CmpiCpp::CmpiInstance TwoEndedAssociation::getInstance()
{
    const CmpiCpp::CmpiObjectPath ends[2] = {_first.path(), _second.path()};
    // The path is built from the same array as the reference properties below, so the keys and the
    // properties agree even if an end's key changes between calls.
    CmpiCpp::CmpiInstance instance =
        CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _pathWith(ends));
    for (int property = 0; property < 2; ++property) {
        // With the second-end-first flag, property 0 is end 1 and property 1 is end 0; otherwise
        // the ends keep their own order.
        const int endIndex = _shape.propertiesSecondEndFirstOrder() ? 1 - property : property;
        instance.addProperty(_shape.role(endIndex), ends[endIndex]);
    }
    // The shape's fixed values go in first, so a subclass's computed values follow them.
    _shape.addFixedProperties(instance);
    addProperties(instance);
    return instance;
}

CmpiCpp::CmpiName TwoEndedAssociation::getClassName()
{
    return _shape.className();
}

CmpiCpp::CmpiName TwoEndedAssociation::getNameSpace()
{
    return _shape.nameSpace();
}

CmpiCpp::CmpiObjectPath TwoEndedAssociation::getAssociatedPath(const CmpiCpp::CmpiObjectPath& request)
{
    // If both ends equal the request, the first-tested end matches and the other end is returned.
    // If neither matches, the result is the empty path.
    const int tested = _shape.testsSecondEndFirstOrder() ? 1 : 0;
    const CmpiCpp::CmpiObjectPath testedPath = end(tested).path();
    if (testedPath == request)
        return end(1 - tested).path();
    CmpiCpp::CmpiObjectPath otherPath = end(1 - tested).path();
    if (otherPath == request)
        return testedPath;
    return CmpiCpp::CmpiObjectPath();
}

bool TwoEndedAssociation::getEndPaths(std::vector<CmpiCpp::CmpiObjectPath>& ends)
{
    // Replaces whatever the vector held; the answer is always true, so the collection can index
    // this association by its ends.
    ends = {_first.path(), _second.path()};
    return true;
}

std::vector<const CmpiManagedInstance*> TwoEndedAssociation::getEndInstances() const
{
    std::vector<const CmpiManagedInstance*> instances;
    // An end with no instance adds nothing, so the list can hold zero, one or two entries.
    for (const AssociationEnd* end : {&_first, &_second})
        if (end->instance())
            instances.push_back(end->instance());
    return instances;
}

// By default nothing is added.
void TwoEndedAssociation::addProperties(CmpiCpp::CmpiInstance&)
{
}

}  // namespace QDT
