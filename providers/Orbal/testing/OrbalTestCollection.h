// Test support: one controller's array objects in a managed-instance
// collection, answered the way the provider answers the object manager
// (enumerate, get, associators, references), without the plug-in. The
// objects read an OrbalController whose last snapshots the test sets with
// its setters (setLastOLData, setLastLogicalDisks, ...) from records built
// with OrbalRecordBuilders.h, or one a simulated controller fills
// (OrbalSimController.h). The small CIMOM's broker serves as the process's,
// the host is "array-host", the log is captured, a simulated BMC answers the
// location texts and the platform has no SMBIOS tables.
//
//   OrbalController controller;
//   OrbalTesting::OrbalTestCollection host(controller);
//   QDT::QDT_OLArraySystem* system = host.add<QDT::QDT_OLArraySystem>();
//   host.addAssociation<QDT::QDT_OLComputerSystemArraySystem>(QDT::Orbal::computerSystem, system);
//   EXPECT_EQ(host.enumerateNames("QDT_OLArraySystem"), ...);
#ifndef QDT_ORBAL_TESTING_ORBALTESTCOLLECTION_H
#define QDT_ORBAL_TESTING_ORBALTESTCOLLECTION_H

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Broker.h"
#include "CapturedLog.h"
#include "CmpiManagedInstanceCollection.h"
#include "ObjectArena.h"
#include "OrbalConstants.h"
#include "OrbalController.h"
#include "QDTPhysloc.h"
#include "QDTUtil.h"
#include "SimulatedBmc.h"
#include "SmBiosImage.h"
#include "testing/CmpiTestReaders.h"

namespace OrbalTesting {

inline int testHostName(char* name, size_t length)
{
    std::strncpy(name, "array-host", length);
    return 0;
}

using QDT::testing::describe;
using QDT::testing::keyNames;
using QDT::testing::properties;
using QDT::testing::propertyNames;
using QDT::testing::statusOf;

class OrbalTestCollection {
public:
    explicit OrbalTestCollection(OrbalController& controller, int controllerIndex = 1)
        : controller(controller), controllerIndex(controllerIndex)
    {
        QDT::QDTUtil::setBroker(broker);
        QDT::QDTUtil::setHostNameSourceForTests(&testHostName);
        QDT::QDTPhysloc::setSmBiosRootForTests(firmware.path());
    }
    ~OrbalTestCollection()
    {
        collection.clear();  // the objects log their last line while the broker stands
        QDT::QDTPhysloc::setSmBiosRootForTests("");
        QDT::QDTUtil::setHostNameSourceForTests(nullptr);
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
    }
    OrbalTestCollection(const OrbalTestCollection&) = delete;
    OrbalTestCollection& operator=(const OrbalTestCollection&) = delete;

    // An object of the controller, built as the provider core builds it: an
    // element class's element or key given here, before the controller.
    // The collection owns it.
    template <class T, class... Element>
    T* add(Element&&... element)
    {
        T* object =
            new T(log.logger, QDT::providerNameSpace, controllerIndex, std::forward<Element>(element)..., &controller);
        collection.createInstance(object);
        return object;
    }

    template <class Association, class First, class Second>
    Association* addAssociation(First first, Second second)
    {
        Association* object = new Association(log.logger, first, second);
        collection.createInstance(object);
        return object;
    }

    // ---- requests, answered by the collection ----

    static CmpiCpp::CmpiObjectPath classPath(const std::string& className)
    {
        return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDT::QDTUtil::getBroker()), QDT::providerNameSpace,
                                           className);
    }

    std::vector<CmpiCpp::CmpiInstance> enumerate(const std::string& className)
    {
        InstanceSink sink;
        collection.enumInstances(sink, context, classPath(className), nullptr);
        return sink.delivered;
    }

    std::vector<std::string> enumerateNames(const std::string& className)
    {
        PathSink sink;
        collection.enumInstanceNames(sink, context, classPath(className));
        return sink.delivered;
    }

    // The instance with that path; false when the collection holds none.
    // A failure of the object's getInstance is thrown on.
    bool get(const CmpiCpp::CmpiObjectPath& path, CmpiCpp::CmpiInstance* out = nullptr)
    {
        InstanceSink sink;
        const int delivered = collection.getInstance(sink, context, path, nullptr);
        if (delivered && out)
            *out = sink.delivered.front();
        return delivered != 0;
    }

    std::vector<std::string> associatorNames(const CmpiCpp::CmpiObjectPath& path, const std::string& assocClass = "")
    {
        PathSink sink;
        collection.associatorNames(sink, context, path, CmpiCpp::CmpiName(assocClass), CmpiCpp::CmpiName(""),
                                   CmpiCpp::CmpiName(""), CmpiCpp::CmpiName(""));
        return sink.delivered;
    }

    std::vector<std::string> referenceNames(const CmpiCpp::CmpiObjectPath& path, const std::string& resultClass = "")
    {
        PathSink sink;
        collection.referenceNames(sink, context, path, CmpiCpp::CmpiName(resultClass), CmpiCpp::CmpiName(""));
        return sink.delivered;
    }

    std::vector<std::string> references(const CmpiCpp::CmpiObjectPath& path, const std::string& resultClass = "")
    {
        InstanceSink sink;
        collection.references(sink, context, path, CmpiCpp::CmpiName(resultClass), CmpiCpp::CmpiName(""), nullptr);
        std::vector<std::string> described;
        for (const CmpiCpp::CmpiInstance& instance : sink.delivered)
            described.push_back(describe(instance.getPath()));
        return described;
    }

    BmcSimulation bmc;
    SmBiosTesting::FirmwareRoot firmware;
    Cimom::Broker cimom;
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiCpp::CmpiBroker broker{cimom.toCMPI()};
    CmpiCpp::CmpiContext context{cimContext.cmpi()};
    CapturedLog log;
    OrbalController& controller;
    const int controllerIndex;
    QDT::CmpiManagedInstanceCollection collection{log.logger};

private:
    struct InstanceSink : CmpiCpp::CmpiInstanceResult {
        std::vector<CmpiCpp::CmpiInstance> delivered;
        void deliver(const CmpiCpp::CmpiInstance& instance) override { delivered.push_back(instance); }
    };
    struct PathSink : CmpiCpp::CmpiObjectPathResult {
        std::vector<std::string> delivered;
        void deliver(const CmpiCpp::CmpiObjectPath& path) override { delivered.push_back(describe(path)); }
    };
};

}  // namespace OrbalTesting

#endif
