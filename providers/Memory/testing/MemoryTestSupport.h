// What the memory provider's tests share: the small CIMOM's broker as the
// framework's, a fixed host name, a simulated BMC, a captured log, records
// built in memory, and readers of paths and instances.
#ifndef QDT_MEMORY_MEMORYTESTSUPPORT_H
#define QDT_MEMORY_MEMORYTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Broker.h"
#include "CapturedLog.h"
#include "MemoryRecords.h"
#include "ObjectArena.h"
#include "QDTUtil.h"
#include "SimulatedBmc.h"
#include "testing/CmpiTestReaders.h"

namespace MemoryTesting {

using QDT::testing::propertyNames;
using QDT::testing::valueOf;

const char* const HostName = "memory-host";

inline int testHostName(char* name, size_t length)
{
    std::strncpy(name, HostName, length);
    return 0;
}

// A path as "Class(Key=value,Key=value)" (the shared describe leaves out the
// key names); a reference key as its own description.
inline std::string describe(const CmpiCpp::CmpiObjectPath& path)
{
    if (path.empty())
        return "(empty)";
    std::string text = path.getClassName().str() + "(";
    for (unsigned i = 0; i < path.getKeyCount(); ++i) {
        CmpiCpp::CmpiName name;
        const CmpiCpp::CmpiData value = path.getKeyAt(i, name);
        text += (i ? "," : "") + name.str() + "=" +
                (value.getType() == CMPI_ref ? describe(static_cast<CmpiCpp::CmpiObjectPath>(value)) : value.str());
    }
    return text + ")";
}

// Each property's text; a reference as describe() above gives it, an array as "{a, b}".
inline std::map<std::string, std::string> properties(const CmpiCpp::CmpiInstance& instance)
{
    return QDT::testing::properties(instance, describe);
}

// A board whose first status is `board` (none when 0xFFFF), with one socket per entry of `sockets`.
inline MemoryMRAMemBoardSlotObject board(unsigned short status, const std::vector<unsigned short>& sockets = {})
{
    MemoryMRAMemBoardSlotObject out;
    if (status != 0xFFFF)
        out.setOperationalStatus({status});
    for (unsigned short socketStatus : sockets) {
        MemoryMRAMemModuleSlotObject socket;
        socket.setOperationalStatus({socketStatus});
        out.sockets.push_back(socket);
    }
    return out;
}

inline MemoryMRARedundancySetObject redundancySet(unsigned short status)
{
    MemoryMRARedundancySetObject out;
    out.setRedundancyStatus(status);
    out.setTargetConfiguration("Mirrored");
    return out;
}

inline MemoryMRAOsMemoryObject osMemory(unsigned long bytes)
{
    MemoryMRAOsMemoryObject out;
    out.setNumberOfBlocks(bytes);
    out.setBlockSize(1);
    out.setHealthState(5);
    out.setOperationalStatus({2});
    out.setStatusDescriptions({"Memory module status: OK"});
    return out;
}

class MemoryTest : public ::testing::Test {
protected:
    MemoryTest()
    {
        QDT::QDTUtil::setBroker(broker);
        QDT::QDTUtil::setHostNameSourceForTests(&testHostName);
    }
    ~MemoryTest() override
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

}  // namespace MemoryTesting

#endif
