// What the PCI tests share: the small CIMOM's broker as the framework's, a
// fixed host name, a simulated BMC, a captured log, and readers of paths and
// instances.
#ifndef QDT_PCI_PCITESTSUPPORT_H
#define QDT_PCI_PCITESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Broker.h"
#include "CapturedLog.h"
#include "ObjectArena.h"
#include "QDTUtil.h"
#include "SimulatedBmc.h"

namespace PciTesting {

inline int testHostName(char* name, size_t length)
{
    std::strncpy(name, "pci-host", length);
    return 0;
}

// A path as "Class(value,value)"; a reference key as its own description.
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

// Each property's text; a reference as its description, an array as "{a, b}".
inline std::map<std::string, std::string> properties(const CmpiCpp::CmpiInstance& instance)
{
    std::map<std::string, std::string> out;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        const CmpiCpp::CmpiData value = instance.getPropertyAt(i, name);
        out[name.str()] = value.getType() == CMPI_ref ? describe(static_cast<CmpiCpp::CmpiObjectPath>(value))
                                                      : value.str();
    }
    return out;
}

inline std::string valueOf(const std::map<std::string, std::string>& properties, const std::string& name)
{
    const auto found = properties.find(name);
    return found == properties.end() ? "(absent)" : found->second;
}

inline CMPIType typeOf(const CmpiCpp::CmpiInstance& instance, const char* name)
{
    return instance.getProperty(name).getType();
}

inline int statusOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CmpiCpp::CmpiStatus& status) {
        return status.getRC();
    }
    return 0;
}

inline size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class PciTest : public ::testing::Test {
protected:
    PciTest()
    {
        QDT::QDTUtil::setBroker(broker);
        QDT::QDTUtil::setHostNameSourceForTests(&testHostName);
    }
    ~PciTest() override
    {
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
    }

    BmcSimulation bmc;
    Cimom::Broker cimom;
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiCpp::CmpiBroker broker{cimom.toCMPI()};
    CmpiCpp::CmpiContext context{cimContext.cmpi()};
    CapturedLog log;
};

}  // namespace PciTesting

#endif
