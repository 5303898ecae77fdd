// The base of every CIM instance a provider serves. A subclass keeps the
// identity of its element and builds its path and instance afresh on each
// call, so every request sees current data. The collection that owns an
// instance calls these operations with its own lock held: they must not call
// back into that collection.
#ifndef QDT_FRAMEWORK_CMPIMANAGEDINSTANCE_H
#define QDT_FRAMEWORK_CMPIMANAGEDINSTANCE_H

#include <vector>

#include "CmpiCpp.h"

namespace QDT {

class CmpiManagedInstance {
public:
    CmpiManagedInstance() = default;
    virtual ~CmpiManagedInstance() = default;
    CmpiManagedInstance(const CmpiManagedInstance&) = delete;
    CmpiManagedInstance& operator=(const CmpiManagedInstance&) = delete;

    // The complete path: the local host name, the provider's namespace, the
    // class and every key; the collection finds instances by it.
    virtual CmpiCpp::CmpiObjectPath getPath() = 0;
    virtual CmpiCpp::CmpiInstance getInstance() = 0;
    // Fails with CMPI status 17 (method not found) unless a class has methods.
    virtual void invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                              CmpiCpp::CmpiMethodResult& result);
    // The implementation class: the class part of getPath().
    virtual CmpiCpp::CmpiName getClassName() = 0;
    // The namespace part of getPath(); a class that knows it without building
    // its path says so, and a request can then filter it out unread.
    virtual CmpiCpp::CmpiName getNameSpace();
    // An association's ends that are instances of the same collection, by
    // identity, for a caller that frees instances and must not leave an
    // association pointing at one. None for an instance that is not an
    // association, or an association that does not know its ends.
    virtual std::vector<const CmpiManagedInstance*> getEndInstances() const { return {}; }

    // A hidden instance stays owned but is neither enumerated, found by a get
    // nor walked as an association.
    bool visible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }

private:
    bool _visible = true;
};

// An association between exactly two ends.
class CmpiManagedInstanceAssociation : public CmpiManagedInstance {
public:
    // The other end when `end` equals the current path of one end; otherwise
    // an empty path (CmpiObjectPath::empty()).
    virtual CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath& end) = 0;
    // The current paths of both ends, which the collection indexes so that a
    // request asks only the associations that touch it. The default lists
    // none (false): such an association is asked on every request.
    virtual bool getEndPaths(std::vector<CmpiCpp::CmpiObjectPath>& ends);
};

// An association between more than two ends.
class CmpiManagedInstanceMultiAssociation : public CmpiManagedInstance {
public:
    // All the other ends, in the class's fixed order of ends, when `end` is
    // one of them; otherwise an empty vector.
    virtual std::vector<CmpiCpp::CmpiObjectPath> getAssociatedPaths(const CmpiCpp::CmpiObjectPath& end) = 0;
    // As for the two-ended association: every end's current path, or false.
    virtual bool getEndPaths(std::vector<CmpiCpp::CmpiObjectPath>& ends);
};

}  // namespace QDT

#endif
