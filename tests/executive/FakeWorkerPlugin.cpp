// A fake-worker plug-in, built on the plug-in kit: it answers to the pool of
// worker names, and each provider it makes is a worker whose schedule and
// behaviour the test pinned up on the WorkerBoard under the provider's name.
// The usual chain is a logged provider over an autostart decorator (which
// serves the registration without starting the area provider) over a fake area
// provider; a "late" worker serves its registration itself, and only once the
// test shows it. The same source builds two plug-ins.
#include <deque>
#include <memory>
#include <string>

#include "AutostartDecorator.h"
#include "CmpiCpp.h"
#include "Logger.h"
#include "PluginKit.h"
#include "WorkerBoard.h"
#include "WorkerRegistration.h"

namespace ExecutiveTest {

namespace {

using namespace CmpiCpp;

const char* const NameSpace = "root/qkz";

// The strings a WorkerSchedule points at, built before the registration base.
struct RegistrationNames {
    std::string className;
    std::string providerName;
};

class FakeRegistration : private RegistrationNames, public QDT::WorkerRegistration {
public:
    FakeRegistration(Logger& logger, const std::string& provider, const WorkerPlan& plan)
        : RegistrationNames{registrationClassOf(provider), provider},
          QDT::WorkerRegistration(logger, NameSpace,
                                  {className.c_str(), providerName.c_str(), plan.interval, plan.stagger}),
          _bad(plan.badRegistration)
    {
    }

    CmpiInstance getInstance() override
    {
        CmpiInstance instance = QDT::WorkerRegistration::getInstance();
        if (_bad)
            instance.addProperty("WorkerPollInterval", "thirty");
        return instance;
    }

private:
    bool _bad;
};

// The area provider: its construction and its work go on the board.
class FakeArea : public CmpiInstanceProvider, public CmpiMethodProvider {
public:
    FakeArea(const CmpiBroker& broker, const std::string& provider) : CmpiProvider(broker), _provider(provider)
    {
        WorkerBoard::instance().areaStarted(_provider);
    }

    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath&, CmpiObjectPathResult&) override {}
    void enumInstances(const CmpiContext&, const CmpiObjectPath&, const char**, CmpiInstanceResult&) override {}
    void getInstance(const CmpiContext&, const CmpiObjectPath&, const char**, CmpiInstanceResult&) override
    {
        throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    }
    void invokeMethod(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiArgs&,
                      CmpiMethodResult& result) override
    {
        result.deliver(WorkerBoard::instance().work(_provider));
    }

private:
    std::string _provider;
};

// A worker registration that appears while the object manager runs.
class LateWorker : public CmpiInstanceProvider, public CmpiMethodProvider {
public:
    LateWorker(const CmpiBroker& broker, Logger& logger, const std::string& provider, const WorkerPlan& plan)
        : CmpiProvider(broker), _provider(provider), _registration(logger, provider, plan)
    {
    }

    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath& path, CmpiObjectPathResult& result) override
    {
        if (_serves(path))
            result.deliver(_registration.getPath());
    }
    void enumInstances(const CmpiContext&, const CmpiObjectPath& path, const char**,
                       CmpiInstanceResult& result) override
    {
        if (_serves(path))
            result.deliver(_registration.getInstance());
    }
    void getInstance(const CmpiContext&, const CmpiObjectPath&, const char**, CmpiInstanceResult&) override
    {
        throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
    }
    void invokeMethod(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiArgs&,
                      CmpiMethodResult& result) override
    {
        result.deliver(WorkerBoard::instance().work(_provider));
    }

private:
    bool _serves(const CmpiObjectPath& path)
    {
        if (!(path.getClassName() == _registration.getClassName()))
            return false;
        WorkerBoard::instance().registrationEnumerated(_provider);
        return WorkerBoard::instance().shown(_provider);
    }

    std::string _provider;
    FakeRegistration _registration;
};

// The factories get no provider name; the kit's logger carries it as its source.
WorkerPlan planFor(const std::string& provider)
{
    WorkerPlan plan;
    if (!WorkerBoard::instance().planOf(provider, plan))
        throw CmpiStatus(CMPI_RC_ERR_FAILED, "no plan for " + provider);
    return plan;
}

CmpiProvider* areaFactory(const CmpiBroker& broker, Logger& logger)
{
    return new FakeArea(broker, logger.getLogSource());
}

CmpiProvider* workerChain(const CmpiBroker& broker, Logger& logger)
{
    const std::string provider = logger.getLogSource();
    const WorkerPlan plan = planFor(provider);
    if (plan.late)
        return new LateWorker(broker, logger, provider, plan);
    return new QDT::AutostartDecorator(broker, logger, std::make_unique<FakeRegistration>(logger, provider, plan),
                                       areaFactory);
}

}  // namespace
}  // namespace ExecutiveTest

const std::vector<QDT::PluginKit::ProviderEntry>& QDT::PluginKit::pluginProviders()
{
    static const std::deque<std::string> names = [] {
        std::deque<std::string> pool;
        for (int i = 0; i < ExecutiveTest::WorkerPoolSize; ++i)
            pool.push_back(ExecutiveTest::workerName(i));
        return pool;
    }();
    static const std::vector<ProviderEntry> providers = [] {
        std::vector<ProviderEntry> entries;
        for (const std::string& name : names)
            entries.push_back({name.c_str(), &ExecutiveTest::workerChain});
        return entries;
    }();
    return providers;
}
