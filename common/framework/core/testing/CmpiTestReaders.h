// Readers of CMPI paths and instances for tests: a path as text, key and
// property names, property texts by name, and the CMPI status a call throws.
// A provider's test-support header brings them into its own namespace with
// `using`, so its tests call them unqualified.
#ifndef QDT_FRAMEWORK_TESTING_CMPITESTREADERS_H
#define QDT_FRAMEWORK_TESTING_CMPITESTREADERS_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CmpiCpp.h"

namespace QDT {
namespace testing {

// A path as "Class(value,value)", keys in path order; a reference key as its
// own description; the empty path as "(empty)".
inline std::string describe(const CmpiCpp::CmpiObjectPath& path)
{
    if (path.empty())
        return "(empty)";
    std::string text = path.getClassName().str() + "(";
    for (unsigned i = 0; i < path.getKeyCount(); ++i) {
        CmpiCpp::CmpiName name;
        const CmpiCpp::CmpiData value = path.getKeyAt(i, name);
        text += (i ? "," : "") + (value.getType() == CMPI_ref
                                      ? describe(static_cast<CmpiCpp::CmpiObjectPath>(value))
                                      : value.str());
    }
    return text + ")";
}

inline std::vector<std::string> keyNames(const CmpiCpp::CmpiObjectPath& path)
{
    std::vector<std::string> names;
    for (unsigned i = 0; i < path.getKeyCount(); ++i) {
        CmpiCpp::CmpiName name;
        path.getKeyAt(i, name);
        names.push_back(name.str());
    }
    return names;
}

// The property names of an instance, in order.
inline std::vector<std::string> propertyNames(const CmpiCpp::CmpiInstance& instance)
{
    std::vector<std::string> names;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        instance.getPropertyAt(i, name);
        names.push_back(name.str());
    }
    return names;
}

// Each property's text; a reference as `describeReference` describes it (by
// default as describe does), an array as "{a, b}".
inline std::map<std::string, std::string> properties(
    const CmpiCpp::CmpiInstance& instance,
    std::string (*describeReference)(const CmpiCpp::CmpiObjectPath&) = describe)
{
    std::map<std::string, std::string> out;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        const CmpiCpp::CmpiData value = instance.getPropertyAt(i, name);
        out[name.str()] = value.getType() == CMPI_ref ? describeReference(static_cast<CmpiCpp::CmpiObjectPath>(value))
                                                      : value.str();
    }
    return out;
}

// A property's text from properties(); "(absent)" when the instance has none of that name.
inline std::string valueOf(const std::map<std::string, std::string>& properties, const std::string& name)
{
    const auto found = properties.find(name);
    return found == properties.end() ? "(absent)" : found->second;
}

inline CMPIType typeOf(const CmpiCpp::CmpiInstance& instance, const char* name)
{
    return instance.getProperty(name).getType();
}

// The CMPI status a call throws, 0 when it throws none; its message in
// `message` when one is asked for.
inline int statusOf(const std::function<void()>& call, std::string* message = nullptr)
{
    try {
        call();
    } catch (const CmpiCpp::CmpiStatus& status) {
        if (message)
            *message = status.getMsg();
        return status.getRC();
    }
    return 0;
}

}  // namespace testing
}  // namespace QDT

#endif
