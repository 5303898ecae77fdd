// Managed instances for tests and benchmarks of the collection: a plain
// element, a two-ended association and a multi-association whose ends are
// named by class and Name key, with paths built the way providers build them
// (local host, "root/qkz", every key).
#ifndef QDT_FRAMEWORK_TESTING_TESTINSTANCES_H
#define QDT_FRAMEWORK_TESTING_TESTINSTANCES_H

#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "QDTUtil.h"

namespace QDT {
namespace testing {

// One end: a class and a Name key. An empty class stands for an empty path.
struct EndId {
    std::string className;
    std::string name;
};

inline CmpiCpp::CmpiObjectPath elementPath(const EndId& end, const std::string& nameSpace = "root/qkz")
{
    if (end.className.empty())
        return CmpiCpp::CmpiObjectPath();
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), nameSpace,
                                                               end.className, QDTUtil::getHostName());
    path.addKey("CreationClassName", end.className);
    path.addKey("Name", end.name);
    return path;
}

class TestElement : public CmpiManagedInstance {
public:
    TestElement(const std::string& className, const std::string& name, const std::string& nameSpace = "root/qkz")
        : _end{className, name}, _nameSpace(nameSpace)
    {
    }

    bool failInstance = false;  // getInstance throws CMPI status 1

    CmpiCpp::CmpiObjectPath getPath() override { return elementPath(_end, _nameSpace); }
    CmpiCpp::CmpiInstance getInstance() override
    {
        if (failInstance)
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "element broken");
        CmpiCpp::CmpiInstance instance =
            CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
        instance.addProperty("CreationClassName", _end.className);
        instance.addProperty("Name", _end.name);
        return instance;
    }
    CmpiCpp::CmpiName getClassName() override { return _end.className; }
    CmpiCpp::CmpiName getNameSpace() override { return _nameSpace; }
    // Keys follow live data: a test changes the Name key here.
    void setName(const std::string& name) { _end.name = name; }

private:
    EndId _end;
    std::string _nameSpace;
};

// Builds its path from the paths of its ends, as the framework's association classes do.
template <class Base>
class TestAssociationBase : public Base {
public:
    TestAssociationBase(const std::string& className, std::vector<EndId> ends)
        : _className(className), _ends(std::move(ends))
    {
    }

    CmpiCpp::CmpiObjectPath getPath() override
    {
        CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()),
                                                                   "root/qkz", _className, QDTUtil::getHostName());
        for (size_t i = 0; i < _ends.size(); ++i)
            if (!_ends[i].className.empty())
                path.addKey(_role(i), elementPath(_ends[i]));
        return path;
    }
    CmpiCpp::CmpiInstance getInstance() override
    {
        const CmpiCpp::CmpiObjectPath path = getPath();
        CmpiCpp::CmpiInstance instance =
            CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), path);
        for (size_t i = 0; i < _ends.size(); ++i)
            if (!_ends[i].className.empty())
                instance.addProperty(_role(i), path.getKey(_role(i)));
        return instance;
    }
    CmpiCpp::CmpiName getClassName() override { return _className; }
    CmpiCpp::CmpiName getNameSpace() override { return "root/qkz"; }
    bool getEndPaths(std::vector<CmpiCpp::CmpiObjectPath>& ends) override
    {
        if (!listsEnds)
            return false;
        for (const EndId& id : _ends)
            ends.push_back(elementPath(id));
        return true;
    }

    bool listsEnds = true;  // false: the collection must ask it on every request
    // Ends follow live data: a test changes an end's key here.
    void setEnd(size_t index, const EndId& end) { _ends.at(index) = end; }

protected:
    // The other ends, in order, when `end` is one of them.
    std::vector<CmpiCpp::CmpiObjectPath> _others(const CmpiCpp::CmpiObjectPath& end)
    {
        std::vector<CmpiCpp::CmpiObjectPath> paths;
        for (const EndId& id : _ends)
            paths.push_back(elementPath(id));
        for (size_t i = 0; i < paths.size(); ++i) {
            if (!paths[i].empty() && paths[i] == end) {
                paths.erase(paths.begin() + static_cast<long>(i));
                return paths;
            }
        }
        return {};
    }

private:
    static std::string _role(size_t index)
    {
        static const char* const roles[] = {"Antecedent", "Dependent"};
        return index < 2 ? roles[index] : "End" + std::to_string(index);
    }

    std::string _className;
    std::vector<EndId> _ends;
};

class TestAssociation : public TestAssociationBase<CmpiManagedInstanceAssociation> {
public:
    TestAssociation(const std::string& className, const EndId& antecedent, const EndId& dependent)
        : TestAssociationBase(className, {antecedent, dependent})
    {
    }
    CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath& end) override
    {
        const std::vector<CmpiCpp::CmpiObjectPath> others = _others(end);
        return others.empty() ? CmpiCpp::CmpiObjectPath() : others.front();
    }
};

class TestMultiAssociation : public TestAssociationBase<CmpiManagedInstanceMultiAssociation> {
public:
    using TestAssociationBase::TestAssociationBase;
    std::vector<CmpiCpp::CmpiObjectPath> getAssociatedPaths(const CmpiCpp::CmpiObjectPath& end) override
    {
        return _others(end);
    }
};

}  // namespace testing
}  // namespace QDT

#endif
