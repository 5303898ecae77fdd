// Shared by the base-server tests: a broker standing for the CIMOM (it
// records the indications the provider delivers), sinks for what a request
// delivers, and readers of paths and instance properties.
#ifndef QDT_BASESERVER_BASESERVERTESTING_H
#define QDT_BASESERVER_BASESERVERTESTING_H

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "Broker.h"
#include "CimContext.h"
#include "CmpiCpp.h"
#include "ObjectArena.h"
#include "QDTUtil.h"
#include "testing/CmpiTestReaders.h"

namespace BaseServerTesting {

class RecordingBackend : public Cimom::BrokerBackend {
public:
    std::atomic<int> indications{0};
    Cimom::CimStatus deliverIndication(const Cimom::CimContext&, const char*,
                                       const Cimom::CimInstance& indication) override
    {
        ++indications;
        std::lock_guard<std::mutex> lock(_mutex);
        _delivered.push_back(indication);
        return Cimom::CimStatus();
    }
    std::vector<Cimom::CimInstance> delivered() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _delivered;
    }

private:
    mutable std::mutex _mutex;
    std::vector<Cimom::CimInstance> _delivered;
};

// The process's broker while it lives, with a context for requests.
struct TestBroker {
    RecordingBackend backend;
    Cimom::Broker cimom{&backend};
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiCpp::CmpiBroker broker{cimom.toCMPI()};
    CmpiCpp::CmpiContext context{cimContext.cmpi()};

    TestBroker() { QDT::QDTUtil::setBroker(broker); }
    ~TestBroker() { QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker()); }
};

using QDT::testing::keyNames;
using QDT::testing::propertyNames;

// What a request delivers: instances, or paths as their text.
struct InstanceSink : CmpiCpp::CmpiInstanceResult {
    std::vector<CmpiCpp::CmpiInstance> delivered;
    void deliver(const CmpiCpp::CmpiInstance& instance) override { delivered.push_back(instance); }
};

struct PathSink : CmpiCpp::CmpiObjectPathResult {
    std::vector<std::string> delivered;
    void deliver(const CmpiCpp::CmpiObjectPath& path) override { delivered.push_back(path.str()); }
};

// The path an association's reference property holds.
inline CmpiCpp::CmpiObjectPath reference(const CmpiCpp::CmpiInstance& instance, const char* role)
{
    return static_cast<CmpiCpp::CmpiObjectPath>(instance.getProperty(role));
}

inline bool has(const CmpiCpp::CmpiInstance& instance, const char* property)
{
    for (const std::string& name : propertyNames(instance))
        if (name == property)
            return true;
    return false;
}

inline std::string text(const CmpiCpp::CmpiInstance& instance, const char* property)
{
    return static_cast<std::string>(instance.getProperty(property));
}

template <class T>
std::vector<T> arrayOf(const CmpiCpp::CmpiInstance& instance, const char* property)
{
    const CmpiCpp::CmpiArray array = instance.getProperty(property);
    std::vector<T> values;
    for (unsigned i = 0; i < array.getSize(); ++i)
        values.push_back(static_cast<T>(array.getElementAt(i)));
    return values;
}

}  // namespace BaseServerTesting

#endif
