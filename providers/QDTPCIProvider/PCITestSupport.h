// What the PCI tests share: the small CIMOM's broker as the framework's, a
// fixed host name, a simulated BMC, a captured log, and readers of paths and
// instances.
#ifndef QDT_PCI_PCITESTSUPPORT_H
#define QDT_PCI_PCITESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Broker.h"
#include "CapturedLog.h"
#include "ObjectArena.h"
#include "QDTUtil.h"
#include "SimulatedBmc.h"
#include "testing/CmpiTestReaders.h"

namespace PciTesting {

inline int testHostName(char* name, size_t length)
{
    std::strncpy(name, "pci-host", length);
    return 0;
}

using QDT::testing::describe;
using QDT::testing::keyNames;
using QDT::testing::properties;
using QDT::testing::propertyNames;
using QDT::testing::statusOf;
using QDT::testing::typeOf;
using QDT::testing::valueOf;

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
