// A plug-in built on the kit as every provider plug-in is: it only supplies
// area providers, provider names and worker registrations. Its providers
// serve two "things" of whatever class they are asked for, count their
// "PerformWork" runs in the log, and differ only where a test needs it.
#include <chrono>
#include <stdexcept>
#include <thread>

#include "PluginKit.h"
#include "WorkerRegistration.h"

namespace {

using namespace CmpiCpp;

// The schedule is a template parameter, so each instantiation is a distinct registration type that
// lazyProvider can name and construct from only a logger and a namespace.
template <const QDT::WorkerSchedule& Schedule>
class SampleRegistration : public QDT::WorkerRegistration {
public:
    SampleRegistration(Logger& logger, const std::string& nameSpace) : WorkerRegistration(logger, nameSpace, Schedule)
    {
    }
};

// The three schedules differ only in their names and last field. Each one is bound, through
// SampleRegistration, to the lazy entry in pluginProviders that has the same provider name.
constexpr QDT::WorkerSchedule LinesSchedule{"QDT_AutoStartSampleLines", "QDTSampleLines", 30, 5};
constexpr QDT::WorkerSchedule LazySchedule{"QDT_AutoStartSampleLazy", "QDTSampleLazy", 30, 9};
constexpr QDT::WorkerSchedule RaceSchedule{"QDT_AutoStartSampleRace", "QDTSampleRace", 30, 11};

// Takes only the namespace and class from the request and keys the path by Id alone. getInstance
// compares a request against paths built here, so a request names a thing only when it compares
// equal to one of them.
CmpiObjectPath thingPath(const CmpiBroker& broker, const CmpiObjectPath& request, const char* id)
{
    CmpiObjectPath path = makeCmpiObjectPath(broker, request.getNameSpace(), request.getClassName());
    path.addKey("Id", id);
    return path;
}

// StartDelayMs lets concurrent first requests meet inside the start.
template <int StartDelayMs>
class SampleProvider : public CmpiInstanceProvider,
                       public CmpiMethodProvider,
                       public CmpiAssociationProvider,
                       public CmpiIndicationProvider {
public:
    SampleProvider(const CmpiBroker& broker, Logger& logger) : CmpiProvider(broker), _logger(logger)
    {
        // The sleep comes before the log line, so the whole construction is slow. With
        // StartDelayMs at 0 the constructor does not wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(StartDelayMs));
        _logger.info("sample provider cxtor()");
    }

    // Delivers both things whatever keys the request path carries; only its namespace and class
    // are used.
    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath& path, CmpiObjectPathResult& result) override
    {
        for (const char* id : Ids)
            result.deliver(thingPath(_broker(), path, id));
    }
    void enumInstances(const CmpiContext&, const CmpiObjectPath& path, const char**,
                       CmpiInstanceResult& result) override
    {
        for (const char* id : Ids)
            result.deliver(_thing(path, id));
    }
    // Tries each Id in order and stops at the first match. A path that matches neither thing
    // throws NOT_FOUND rather than delivering nothing.
    void getInstance(const CmpiContext&, const CmpiObjectPath& path, const char**, CmpiInstanceResult& result) override
    {
        for (const char* id : Ids) {
            if (thingPath(_broker(), path, id) == path) {
                result.deliver(_thing(path, id));
                return;
            }
        }
        throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no such thing");
    }
    // Every method name succeeds and returns 0. Only "PerformWork" writes the log line that tests
    // count.
    void invokeMethod(const CmpiContext&, const CmpiObjectPath&, const CmpiName& method, const CmpiArgs&,
                      CmpiMethodResult& result) override
    {
        if (method == CmpiName("PerformWork"))
            _logger.info("sample work run");
        result.deliver(static_cast<uint32_t>(0));
    }
    // The association calls deliver nothing, so a request through them gets an empty result rather
    // than an error.
    void associators(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&, const CmpiName&,
                     const CmpiName&, const char**, CmpiInstanceResult&) override
    {
    }
    void associatorNames(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&,
                         const CmpiName&, const CmpiName&, CmpiObjectPathResult&) override
    {
    }
    void references(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&, const char**,
                    CmpiInstanceResult&) override
    {
    }
    void referenceNames(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&,
                        CmpiObjectPathResult&) override
    {
    }

private:
    // Enumerations deliver the things in this order, "thing-1" first.
    static constexpr const char* Ids[] = {"thing-1", "thing-2"};

    // Wraps the stored broker handle in a new CmpiBroker on each call.
    CmpiBroker _broker() const { return CmpiBroker(getBroker()); }
    CmpiInstance _thing(const CmpiObjectPath& request, const char* id) const
    {
        CmpiInstance instance = makeCmpiInstance(_broker(), thingPath(_broker(), request, id));
        instance.addProperty("Id", id);
        return instance;
    }

    // The provider's own Logger object, constructed from the one passed to the constructor.
    Logger _logger;
};

// Serves instances only; its association registration must fail cleanly.
class NarrowProvider : public CmpiInstanceProvider {
public:
    // Keeps its broker: the status 100 of a missing kind carries its text only through it.
    NarrowProvider(const CmpiBroker& broker, Logger&) : CmpiProvider(broker) {}
    // All three bodies are empty: the enumerations deliver nothing, and getInstance neither
    // delivers nor throws.
    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath&, CmpiObjectPathResult&) override {}
    void enumInstances(const CmpiContext&, const CmpiObjectPath&, const char**, CmpiInstanceResult&) override {}
    void getInstance(const CmpiContext&, const CmpiObjectPath&, const char**, CmpiInstanceResult&) override {}
};

// Fails the first three creations, each in another way, then builds the provider.
CmpiProvider* flakyChain(const CmpiBroker& broker, Logger& logger)
{
    // The counter lives for as long as the library stays loaded and is never reset. Calls 0 to 2
    // fail and every later call builds the provider, so only the first three creations in a
    // process see the failures.
    static int attempts = 0;  // the registry's mutex serialises creator calls
    switch (attempts++) {
    // Each failing call throws a different kind: a CmpiStatus, then a std::exception, then an int
    // that is not an exception class.
    case 0: throw CmpiStatus(CMPI_RC_ERR_FAILED, "controller not ready");
    case 1: throw std::runtime_error("adapter table is corrupt");
    case 2: throw 42;
    // From the fourth call on, builds a SampleProvider<0> through the kit's plain chain.
    default: return QDT::PluginKit::plainChain<&QDT::PluginKit::construct<SampleProvider<0>>>(broker, logger);
    }
}

}  // namespace

// The list is a function-local static, so it is built on the first call and the same reference is
// returned after that. QDTSample, QDTSamplePerfmon and QDTSampleAlias all serve the same
// SampleProvider<0> under different names.
const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::vector<ProviderEntry> providers{
        plainProvider<SampleProvider<0>>("QDTSample"),
        lazyProvider<SampleRegistration<LinesSchedule>, SampleProvider<0>>("QDTSampleLines"),
        lazyProvider<SampleRegistration<LazySchedule>, SampleProvider<0>>("QDTSampleLazy"),
        lazyProvider<SampleRegistration<RaceSchedule>, SampleProvider<200>>("QDTSampleRace"),
        {"QDTSampleFlaky", &flakyChain},
        plainProvider<SampleProvider<0>>("QDTSamplePerfmon"),
        plainProvider<NarrowProvider>("QDTSampleNarrow"),
        plainProvider<SampleProvider<0>>("QDTSampleAlias"),
    };
    return providers;
}
