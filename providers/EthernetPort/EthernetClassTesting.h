// What the tests of the Ethernet CIM classes share: the small CIMOM's broker
// as the framework's, a fixed host name, a captured log, and readers of
// paths, instances and alerts.
#ifndef QDT_ETHERNETPORT_ETHERNETCLASSTESTING_H
#define QDT_ETHERNETPORT_ETHERNETCLASSTESTING_H

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "Broker.h"
#include "CapturedLog.h"
#include "ObjectArena.h"
#include "QDTUtil.h"
#include "QDT_EthernetIndication.h"
#include "testing/AlertFixtures.h"
#include "testing/CmpiTestReaders.h"

namespace QDT {

// Lets gtest print an alert's fields in failure messages instead of raw bytes.
inline void PrintTo(const EthernetAlert& alert, std::ostream* out)
{
    *out << "{event " << alert.eventNumber << ", \"" << alert.detail << "\", sub-category " << alert.subCategory
         << ", part \"" << alert.partNumber << "\", comment \"" << alert.userComment << "\"}";
}

}  // namespace QDT

namespace EthernetClassTesting {

using AlertFixtures::typedValue;
using QDT::testing::keyNames;
using QDT::testing::propertyNames;

constexpr const char* HostName = "eth-host";

// Stands in for the host-name source: copies the fixed name and always reports success.
inline int testHostName(char* name, size_t length)
{
    std::strncpy(name, HostName, length);
    return 0;
}

inline size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    // Each search resumes one character past the last hit, so overlaps count: count("aaa", "aa")
    // is 2.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The event numbers of alerts, in order.
inline std::vector<int> eventsOf(const std::vector<QDT::EthernetAlert>& alerts)
{
    std::vector<int> events;
    for (const QDT::EthernetAlert& alert : alerts)
        events.push_back(alert.eventNumber);
    return events;
}

// Gives the alert details in the same order as the alerts, like eventsOf.
inline std::vector<std::string> detailsOf(const std::vector<QDT::EthernetAlert>& alerts)
{
    std::vector<std::string> details;
    for (const QDT::EthernetAlert& alert : alerts)
        details.push_back(alert.detail);
    return details;
}

// Each test installs the test CIMOM's broker and the fixed host name on construction and puts the
// defaults back on destruction, so no later test sees them.
class EthernetClassTest : public ::testing::Test {
protected:
    EthernetClassTest()
    {
        QDT::QDTUtil::setBroker(broker);
        QDT::QDTUtil::setHostNameSourceForTests(&testHostName);
    }
    ~EthernetClassTest() override
    {
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
        // An empty broker clears the one set in the constructor.
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
    }

    Cimom::Broker cimom;
    Cimom::RequestScope request;
    // Declared after cimom, which must exist first because the broker is made from cimom.toCMPI().
    CmpiCpp::CmpiBroker broker{cimom.toCMPI()};
    CapturedLog log;
};

}  // namespace EthernetClassTesting

#endif
