// The bare CMPI plug-in of the chain benchmark: the instance entry point and
// a function table written by hand, building every instance in its
// enumerate call. What a provider costs without the framework.
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "BenchDevice.h"
#include "cmpidt.h"
#include "cmpift.h"
#include "cmpimacs.h"

namespace {

// The broker passed to `_Generic_Create_InstanceMI`. `device()` needs it for every object path and
// instance, so the creation entry point must have run before any function in the table is called.
const CMPIBroker* theBroker = nullptr;

CMPIStatus ok()
{
    CMPIStatus status = {CMPI_RC_OK, nullptr};
    return status;
}

// This is the answer of every instance operation the plug-in does not implement: get, create,
// modify, delete and query.
CMPIStatus notSupported()
{
    CMPIStatus status = {CMPI_RC_ERR_NOT_SUPPORTED, nullptr};
    return status;
}

// Nothing is kept between calls, because instances are built fresh in each enumeration, so cleanup
// has nothing to release and always answers OK.
CMPIStatus cleanup(CMPIInstanceMI*, const CMPIContext*, CMPIBoolean)
{
    return ok();
}

// Builds device i with its path; null when the broker refuses.
CMPIInstance* device(const char* host, int i, CMPIObjectPath** pathOut)
{
    CMPIStatus rc;
    CMPIObjectPath* path = CMNewObjectPath(theBroker, ChainBench::NameSpace, ChainBench::BareClass, &rc);
    if (!path)
        return nullptr;
    // The id is "device-" plus a decimal int, at most 18 characters with the terminator, so 32 is
    // enough. For example, i = 9999 gives "device-9999".
    char id[32];
    std::snprintf(id, sizeof id, "device-%d", i);
    CMSetHostname(path, host);
    // The two keys are set again as properties further down, so the path and the instance carry
    // the same key values.
    CMAddKey(path, "CreationClassName", ChainBench::BareClass, CMPI_chars);
    CMAddKey(path, "DeviceID", id, CMPI_chars);
    // When the instance cannot be built, `*pathOut` stays untouched and the null return makes
    // `each()` stop with a failure.
    CMPIInstance* instance = CMNewInstance(theBroker, path, &rc);
    if (!instance)
        return nullptr;
    // `CMSetProperty` takes the value by address, and `CMPI_uint16` makes the broker read it as a
    // 16-bit value, so it needs a variable of that type.
    CMPIUint16 health = 5;
    CMSetProperty(instance, "CreationClassName", ChainBench::BareClass, CMPI_chars);
    CMSetProperty(instance, "DeviceID", id, CMPI_chars);
    CMSetProperty(instance, "ElementName", "Bench device", CMPI_chars);
    CMSetProperty(instance, "HealthState", &health, CMPI_uint16);
    *pathOut = path;
    return instance;
}

// Builds devices 0 to `ChainBench::Devices`-1 in order and hands each instance with its path to
// `deliver`. It stops at the first device the broker refuses, answering `CMPI_RC_ERR_FAILED` after
// the earlier devices were already delivered.
template <class Deliver>
CMPIStatus each(Deliver&& deliver)
{
    // The buffer is zeroed and `gethostname` is given one byte less than its size, so the last
    // byte stays a terminator even when the name is cut short.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0)
        std::strcpy(host, "localhost");
    // The host name is read once per enumeration and shared by all devices.
    for (int i = 0; i < ChainBench::Devices; ++i) {
        CMPIObjectPath* path = nullptr;
        CMPIInstance* instance = device(host, i, &path);
        if (!instance) {
            CMPIStatus failed = {CMPI_RC_ERR_FAILED, nullptr};
            return failed;
        }
        deliver(instance, path);
    }
    return ok();
}

CMPIStatus enumInstanceNames(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* result, const CMPIObjectPath*)
{
    // Even a names-only enumeration builds every full instance and then ignores it.
    const CMPIStatus status = each([&](CMPIInstance*, CMPIObjectPath* path) { CMReturnObjectPath(result, path); });
    // Done is signalled after a failure as well, so the result is closed while the returned status
    // still carries the failure.
    CMReturnDone(result);
    return status;
}

CMPIStatus enumInstances(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* result, const CMPIObjectPath*,
                         const char**)
{
    const CMPIStatus status = each([&](CMPIInstance* instance, CMPIObjectPath*) { CMReturnInstance(result, instance); });
    CMReturnDone(result);
    return status;
}

// No single device can be fetched; clients see the devices only through the two enumerations.
CMPIStatus getInstance(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*, const char**)
{
    return notSupported();
}

CMPIStatus createInstance(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*,
                          const CMPIInstance*)
{
    return notSupported();
}

CMPIStatus modifyInstance(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*,
                          const CMPIInstance*, const char**)
{
    return notSupported();
}

CMPIStatus deleteInstance(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*)
{
    return notSupported();
}

CMPIStatus execQuery(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*, const char*,
                     const char*)
{
    return notSupported();
}

// The table is initialised by position, so the functions must stay in the order of the
// `CMPIInstanceMIFT` members: cleanup, the two enumerations, get, create, modify, delete, query.
CMPIInstanceMIFT table = {CMPICurrentVersion, CMPICurrentVersion, "instanceQDTBenchBare", cleanup,
                          enumInstanceNames,  enumInstances,      getInstance,           createInstance,
                          modifyInstance,     deleteInstance,     execQuery};
// One static MI with no handle; every accepted creation call returns this same object.
CMPIInstanceMI instanceMI = {nullptr, &table};

}  // namespace

// The MI is handed out only for the provider name "QDTBenchBare". Any other name, or none, gets
// null. Each accepted call replaces the stored broker.
extern "C" __attribute__((visibility("default"))) CMPIInstanceMI* _Generic_Create_InstanceMI(
    const CMPIBroker* broker, const CMPIContext*, const char* providerName)
{
    if (!providerName || std::strcmp(providerName, "QDTBenchBare") != 0)
        return nullptr;
    theBroker = broker;
    return &instanceMI;
}
