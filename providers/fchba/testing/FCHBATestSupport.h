// What the Fibre Channel HBA tests share: the small CIMOM's broker as the
// framework's, a fixed host name, the adapter's fixture host (fc_host tree,
// PCI tree, simulated BMC), a captured log, a clock the adapters' refreshes
// are timed by, adapters read from the tree, and readers of paths and
// instances.
#ifndef QDT_FCHBA_FCHBATESTSUPPORT_H
#define QDT_FCHBA_FCHBATESTSUPPORT_H

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Broker.h"
#include "CapturedLog.h"
#include "FcHbaAdapter.h"
#include "FcHbaFixtureHost.h"
#include "ObjectArena.h"
#include "QDTUtil.h"
#include "testing/CmpiTestReaders.h"

namespace FcHbaTesting {

inline int testHostName(char* name, size_t length)
{
    std::strncpy(name, "fc-host", length);
    return 0;
}

// The time refreshes are stamped with: still unless a test moves it.
inline std::atomic<int64_t>& clockTicks()
{
    static std::atomic<int64_t> ticks{1000000};
    return ticks;
}

inline FcHbaAdapter::Clock::time_point testClock()
{
    return FcHbaAdapter::Clock::time_point(std::chrono::milliseconds(clockTicks().load()));
}

// "QDT_FCHBAProduct(a,b)": a path's class and key values; unlike the shared
// describe, a reference key gives its own text.
inline std::string describe(const CmpiCpp::CmpiObjectPath& path)
{
    if (path.empty())
        return "(empty)";
    std::string text = path.getClassName().str() + "(";
    for (unsigned i = 0; i < path.getKeyCount(); ++i) {
        CmpiCpp::CmpiName name;
        text += (i ? "," : "") + path.getKeyAt(i, name).str();
    }
    return text + ")";
}

// Each property's text, a reference's as its own text; an array as "{a, b}".
inline std::map<std::string, std::string> properties(const CmpiCpp::CmpiInstance& instance)
{
    std::map<std::string, std::string> out;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        out[name.str()] = instance.getPropertyAt(i, name).str();
    }
    return out;
}

using QDT::testing::keyNames;
using QDT::testing::propertyNames;
using QDT::testing::statusOf;
using QDT::testing::typeOf;
using QDT::testing::valueOf;

// A host of the tree with its own node and port WWNs (from number) and serial number.
inline FcHost fcHost(unsigned number, const std::string& serial = "SER1")
{
    FcHost host;
    host.number = number;
    host.serialNumber = serial;
    char wwn[32];
    std::snprintf(wwn, sizeof wwn, "0x2000001b32%06x", number);
    host.nodeName = wwn;
    std::snprintf(wwn, sizeof wwn, "0x2100001b32%06x", number);
    host.portName = wwn;
    return host;
}

// A port as the HBA API would report it.
inline FcHbaPort scriptedPort(Logger& logger, int number, uint32_t state = HBA_PORTSTATE_ONLINE,
                              uint32_t type = HBA_PORTTYPE_NPORT)
{
    HBA_PORTATTRIBUTES attributes{};
    for (int i = 0; i < 8; ++i)
        attributes.PortWWN.wwn[i] = static_cast<HBA_UINT8>(0x50 + number);
    attributes.PortState = state;
    attributes.PortType = type;
    FcHbaPort port(logger);
    port.loadAttributes(attributes, number);
    return port;
}

class FcHbaTest : public ::testing::Test {
protected:
    FcHbaTest()
    {
        QDT::QDTUtil::setBroker(broker);
        QDT::QDTUtil::setHostNameSourceForTests(&testHostName);
        _previousClock = FcHbaAdapter::setClockForTests(&testClock);
    }
    ~FcHbaTest() override
    {
        FcHbaAdapter::setClockForTests(_previousClock);
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
    }

    // Adapter number n of the tree, read once (the library is loaded while it lives).
    std::unique_ptr<FcHbaAdapter> adapter(int number)
    {
        auto made = std::make_unique<FcHbaAdapter>(log.logger);
        made->adapterNumber = number;
        HBA_GetNumberOfAdapters();  // counts the hosts the test added
        made->updateAll();
        return made;
    }
    // Replaces the ports the adapter read; requests of the same (still) time keep them.
    static void scriptPorts(FcHbaAdapter& adapter, std::vector<FcHbaPort> ports)
    {
        adapter.updateAll();
        adapter.ports = std::move(ports);
    }
    static void advanceClock(std::chrono::milliseconds by) { clockTicks() += by.count(); }

    FcHbaFixtureHost host;
    Cimom::Broker cimom;
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiCpp::CmpiBroker broker{cimom.toCMPI()};
    CmpiCpp::CmpiContext context{cimContext.cmpi()};
    CapturedLog log;

private:
    FcHbaAdapter::ClockSource _previousClock;
};

}  // namespace FcHbaTesting

#endif
