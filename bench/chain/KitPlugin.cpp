// The kit plug-in of the chain benchmark, built as a provider plug-in is:
// logged provider, autostart decorator with its worker registration, and an
// area provider answering from its managed-instance collection.
#include "BenchDevice.h"
#include "CmpiManagedInstanceCollection.h"
#include "PluginKit.h"
#include "WorkerRegistration.h"

namespace {

using namespace CmpiCpp;

// The schedule every `BenchRegistration` passes to `WorkerRegistration`. Its provider name matches
// the one given to `lazyProvider` below.
constexpr QDT::WorkerSchedule BenchSchedule{"QDT_AutoStartBenchKit", "QDTBenchKit", 30, 5};

// Adds nothing to `WorkerRegistration` except binding it to `BenchSchedule`.
class BenchRegistration : public QDT::WorkerRegistration {
public:
    BenchRegistration(Logger& logger, const std::string& nameSpace)
        : WorkerRegistration(logger, nameSpace, BenchSchedule)
    {
    }
};

// One device held by the collection. Only its id is stored; the path and the instance are built
// anew through `QDTUtil`'s broker on each call.
class BenchDevice : public QDT::CmpiManagedInstance {
public:
    // The id has the same form as the bare plug-in's, so both plug-ins return equal `DeviceID`
    // keys. For example, index 42 gives "device-42".
    explicit BenchDevice(int index) : _id("device-" + std::to_string(index)) {}

    CmpiObjectPath getPath() override
    {
        CmpiObjectPath path = makeCmpiObjectPath(CmpiBroker(QDT::QDTUtil::getBroker()), ChainBench::NameSpace,
                                                 ChainBench::KitClass, QDT::QDTUtil::getHostName());
        path.addKey("CreationClassName", ChainBench::KitClass);
        path.addKey("DeviceID", _id);
        return path;
    }
    CmpiInstance getInstance() override
    {
        // `getInstance` calls `getPath` each time, so every instance delivered also costs building
        // its path.
        CmpiInstance instance = makeCmpiInstance(CmpiBroker(QDT::QDTUtil::getBroker()), getPath());
        instance.addProperty("CreationClassName", ChainBench::KitClass);
        instance.addProperty("DeviceID", _id);
        instance.addProperty("ElementName", "Bench device");
        // The cast makes `addProperty` take the 16-bit value, matching the `CMPI_uint16` property
        // of the bare plug-in.
        instance.addProperty("HealthState", static_cast<uint16_t>(5));
        return instance;
    }
    CmpiName getClassName() override { return ChainBench::KitClass; }

private:
    std::string _id;
};

// Unlike the bare plug-in, all device objects are built once, when the provider is constructed,
// and every request is delegated to the collection.
class BenchArea : public CmpiInstanceProvider {
public:
    BenchArea(const CmpiBroker& broker, Logger& logger) : CmpiProvider(broker), _collection(logger)
    {
        // Devices 0 to `ChainBench::Devices`-1 are added once, in index order.
        for (int i = 0; i < ChainBench::Devices; ++i)
            _collection.createInstance(new BenchDevice(i));
    }

    void enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path, CmpiObjectPathResult& result) override
    {
        _collection.enumInstanceNames(result, ctx, path);
    }
    void enumInstances(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                       CmpiInstanceResult& result) override
    {
        _collection.enumInstances(result, ctx, path, properties);
    }
    void getInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                     CmpiInstanceResult& result) override
    {
        // A path the collection does not hold is answered by throwing `CMPI_RC_ERR_NOT_FOUND` as a
        // `CmpiStatus`.
        if (!_collection.getInstance(result, ctx, path, properties))
            throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    }

private:
    QDT::CmpiManagedInstanceCollection _collection;
};

}  // namespace

// A function-local static, built on the first call and returned by reference on every later one,
// holds a single entry: the registration and area classes under the name "QDTBenchKit".
const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{lazyProvider<BenchRegistration, BenchArea>("QDTBenchKit")};
    return providers;
}
