// The Ethernet provider built directly over fixture hosts (a sysfs tree with
// PCI functions and bonding files, scripted commands, a store directory and a
// marker directory of the test's own) beside the small CIMOM, and readers of
// what it serves; shared by the tests of the build, the requests and the worker.
#ifndef QDT_ETHERNETPORT_ETHERNETPROVIDERTESTING_H
#define QDT_ETHERNETPORT_ETHERNETPROVIDERTESTING_H

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "CimContext.h"
#include "CimInstance.h"
#include "CimResult.h"
#include "CimText.h"
#include "DataStore.h"
#include "EthernetBondingHost.h"
#include "Host.h"
#include "ObjectArena.h"
#include "QDTEthernetPortProvider.h"
#include "QDTUtil.h"
#include "QDT_EthernetCollection.h"
#include "QDT_EthernetMemberOfCollection.h"
#include "QDT_EthernetPort.h"
#include "ScratchDirectory.h"
#include "testing/WorkerTestHost.h"

namespace EthernetProviderTesting {

using namespace Cimom;
using EthernetTesting::ScriptedInterface;
using QDT::QDTEthernetPortProvider;
using Strings = std::vector<std::string>;

using QDT::testing::text;

// Matches may overlap, because each search restarts one character past the last match:
// count("aaaa", "aa") is 3.
inline size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}


// Members are built in declaration order (cimom, _scope, bonding, log, then _root), so the scratch
// root already exists when the constructor body creates its subdirectories.
class EthernetProvider : public ::testing::Test {
protected:
    // The small CIMOM loads the plug-ins of pluginDirectory; none by default.
    explicit EthernetProvider(const std::string& pluginDirectory = std::string())
    {
        std::filesystem::create_directory(root() / "plugins");
        std::filesystem::create_directory(root() / "markers");
        // The path is passed with a trailing "/". The destructor resets it to empty, so the next
        // test does not keep this test's directory.
        QDT::QDTUtil::setMarkerDirectoryForTests((root() / "markers").string() + "/");
        // An empty argument points the CIMOM at the fresh, empty "plugins" folder, so it loads no
        // plug-ins.
        EXPECT_TRUE(cimom.start(pluginDirectory.empty() ? (root() / "plugins").string() : pluginDirectory));
        // The provider code reaches the broker through QDTUtil, so it must be installed before any
        // provider is built.
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker(Host::broker()));
        // This gives a one-entry PCI ID database, so functions with vendor 8086 and device 10c9
        // resolve to a name.
        host().tree.writePciIds("8086  Intel Corporation\n\t10c9  82576 Gigabit Network Connection\n");
    }
    ~EthernetProvider() override
    {
        // This undoes the constructor's steps in reverse order: the global broker is cleared
        // first, then the CIMOM stops.
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
        cimom.stop();
        QDT::QDTUtil::setMarkerDirectoryForTests("");
    }

    // Ports and bonds are written into the bonding fixture's host, so sysfs, bonding files and
    // command scripts stay in one tree.
    EthernetTesting::EthernetFixtureHost& host() { return bonding.host; }

    // An interface of its own PCI function on bus `bus`, function `function`.
    void addPort(const std::string& name, unsigned bus, unsigned function, const std::string& link = "yes")
    {
        PciTesting::PciFunction f;
        f.bus = bus;
        f.function = function;
        f.config = PciTesting::configHeader(f);
        host().tree.addFunction(f);
        // The MAC and the IP come from the bus and the function. For example, bus 5, function 1
        // gives 00:1a:4b:00:05:01 and 192.0.2.51.
        const std::string mac = "00:1a:4b:00:0" + std::to_string(bus) + ":0" + std::to_string(function);
        host().tree.addNetInterface(f.address(), {name, mac});
        ScriptedInterface interface{name, {"192.0.2." + std::to_string(10 * bus + function)}};
        interface.link = link;
        interface.mac = mac;
        host().script(interface);
    }
    // eth0 and eth1 on one dual-port controller, teamed in bond0; eth2 on a
    // controller of its own, in no team.
    void teamOfTwoAndOneIndependentPort(const std::string& independentLink = "yes")
    {
        // eth0 and eth1 share bus 5, so they form one controller; eth2 on bus 6 forms another.
        addPort("eth0", 5, 0);
        addPort("eth1", 5, 1);
        addPort("eth2", 6, 0, independentLink);
        // eth0 and eth1 are enslaved to a bond whose mode text is "active-backup 1", and "eth0" is
        // passed as the last argument.
        bonding.bond("active-backup 1", {{"eth0"}, {"eth1"}}, "eth0");
    }

    // Each call makes a new provider over the same host and log. A test passes another opener or
    // another set of seams to change how the store opens or what the provider's hooks return.
    std::unique_ptr<QDTEthernetPortProvider> build(QDTEthernetPortProvider::StoreOpener opener = QDT::makeDataStore,
                                                   QDT::EthernetProviderSeams seams = QDT::EthernetProviderSeams())
    {
        return std::make_unique<QDTEthernetPortProvider>(CmpiCpp::CmpiBroker(Host::broker()), log.logger,
                                                         std::move(opener), std::move(seams));
    }

    static CmpiCpp::CmpiContext context() { return QDT::testing::requestContext(); }
    static CmpiCpp::CmpiObjectPath classPath(const std::string& className)
    {
        return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(Host::broker()), "root/qkz", className);
    }
    // The result is the path text of the port whose DeviceID ends in `number`. Numbers follow
    // build order, so with teamOfTwoAndOneIndependentPort, 0 to 2 are eth0 to eth2. The host name
    // appears both as the path's host and as SystemName.
    static std::string portPath(int number)
    {
        return std::string("//") + QDT::QDTUtil::getHostName() +
               "/root/qkz:QDT_EthernetPort.CreationClassName=\"QDT_EthernetPort\","
               "SystemCreationClassName=\"QDT_ComputerSystem\",SystemName=\"" +
               QDT::QDTUtil::getHostName() + "\",DeviceID=\"QKZ:QDT_EthernetPort:" + std::to_string(number) + "\"";
    }

    std::vector<CimInstance> enumerate(QDTEthernetPortProvider& provider, const std::string& className)
    {
        // The sink collects what the provider returns through the CMPI result. Every item is taken
        // to be an instance.
        CimResult sink;
        CmpiCpp::CmpiInstanceResult result(sink.cmpi());
        provider.enumInstances(context(), classPath(className), nullptr, result);
        std::vector<CimInstance> out;
        for (const CimValue& item : sink.items())
            out.push_back(*item.as<CimInstance>());
        return out;
    }
    std::string groupStatus(QDTEthernetPortProvider& provider)
    {
        const std::vector<CimInstance> collection = enumerate(provider, "QDT_EthernetCollection");
        // Returns "no collection" unless exactly one collection was served; otherwise returns its
        // two group properties joined by a space.
        return collection.size() == 1
                   ? text(collection[0], "GroupOperationalStatus") + " " + text(collection[0], "GroupStatusDescriptions")
                   : "no collection";
    }
    // The classes of the instances in build order; with `only`, those classes alone.
    static Strings classOrder(QDTEthernetPortProvider& provider, const std::set<std::string>& only = {})
    {
        Strings order;
        // The provider's own collection is read directly, not through requests, so the order is
        // the build order.
        QDT::CmpiManagedInstanceCollection& instances = provider.instances();
        for (unsigned i = 0; i < instances.size(); ++i) {
            const std::string name = instances.getManagedInstance(i)->getClassName().str();
            if (only.empty() || only.count(name))
                order.push_back(name);
        }
        return order;
    }
    template <class T>
    static std::vector<T*> all(QDTEthernetPortProvider& provider)
    {
        // dynamic_cast also accepts subclasses of T. Instances come back in build order.
        std::vector<T*> found;
        QDT::CmpiManagedInstanceCollection& instances = provider.instances();
        for (unsigned i = 0; i < instances.size(); ++i)
            if (auto* each = dynamic_cast<T*>(instances.getManagedInstance(i)))
                found.push_back(each);
        return found;
    }
    // The membership of the independent port as a client sends it, Included as given.
    CmpiCpp::CmpiInstance membershipInstance(QDTEthernetPortProvider& provider, const CmpiCpp::CmpiData& included,
                                             const char* className = "QDT_EthernetMemberOfCollection")
    {
        // The keys are copied from the real membership of the independent port, so the provider
        // can find the instance. Included is a raw CmpiData, so a test can send any type or a
        // null.
        QDT::QDT_EthernetMemberOfCollection* membership = portMembership(provider);
        const CmpiCpp::CmpiObjectPath path = membership->getPath();
        CmpiCpp::CmpiObjectPath named = classPath(className);
        named.setHost("elsewhere");  // the host of a client's path does not matter
        for (unsigned i = 0; i < path.getKeyCount(); ++i) {
            CmpiCpp::CmpiName key;
            const CmpiCpp::CmpiData value = path.getKeyAt(i, key);
            named.addKey(key.str(), value);
        }
        CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(Host::broker()), named);
        instance.addProperty("Included", included);
        return instance;
    }
    // Teamed ports have no membership of their own, so in teamOfTwoAndOneIndependentPort only
    // eth2's membership matches. Having none throws and fails the test.
    static QDT::QDT_EthernetMemberOfCollection* portMembership(QDTEthernetPortProvider& provider)
    {
        for (auto* membership : all<QDT::QDT_EthernetMemberOfCollection>(provider))
            if (dynamic_cast<QDT::QDT_EthernetPort*>(membership->member()))
                return membership;
        throw std::runtime_error("no port membership");
    }
    // CMPI status of the modify, 0 when it succeeded.
    int modify(QDTEthernetPortProvider& provider, const CmpiCpp::CmpiInstance& instance,
               const char** properties = nullptr)
    {
        // The provider reports failure by throwing a CmpiStatus; it is turned into its return code
        // here.
        try {
            provider.modifyInstance(context(), instance.getPath(), instance, properties);
        } catch (const CmpiCpp::CmpiStatus& status) {
            return status.getRC();
        }
        return 0;
    }
    uint32_t invoke(QDTEthernetPortProvider& provider, const char* method)
    {
        CimResult sink;
        CmpiCpp::CmpiMethodResult result(sink.cmpi(), nullptr);
        provider.invokeMethod(context(), classPath("QDT_AutoStartEthernetPort"), method, CmpiCpp::CmpiArgs(), result);
        // ~0u (4294967295) marks a call that did not return exactly one value.
        return sink.items().size() == 1 ? sink.items()[0].scalar().uint32 : ~0u;
    }
    // The store is opened under the provider's name, so a test reads the same keys the provider
    // wrote.
    std::unique_ptr<QDT::DataStore> openStore() { return std::unique_ptr<QDT::DataStore>(QDT::makeDataStore("QDTEthernetPort")); }

    // Where the root-owned marker files are looked for.
    std::filesystem::path markerDirectory() const { return root() / "markers"; }

    Host cimom;
    RequestScope _scope;
    EthernetClassTesting::BondingHost bonding;
    CapturedLog log;

private:
    std::filesystem::path root() const { return _root.path(); }

    ScratchDirectory _root{"qdt-ethernet-provider"};
};

}  // namespace EthernetProviderTesting

#endif
