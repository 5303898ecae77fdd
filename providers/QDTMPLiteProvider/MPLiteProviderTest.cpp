// The management-processor provider driven directly, over scripted
// processors, a store and marker directory of the test's own, and the small
// CIMOM, which keeps the statuses posted to the base server and the alerts
// delivered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CapturedLog.h"
#include "CimContext.h"
#include "CimInstance.h"
#include "CimResult.h"
#include "CimText.h"
#include "DataStore.h"
#include "Host.h"
#include "IndicationCapture.h"
#include "ObjectArena.h"
#include "AutostartDecorator.h"
#include "QDTMPLiteProvider.h"
#include "QDT_AutoStartMP.h"
#include "QDTUtil.h"
#include "QDT_MPMemberOfCollection.h"
#include "ScriptedMPMRA.h"
#include "testing/MachineType.h"
#include "testing/WorkerTestHost.h"

using namespace Cimom;
using QDT::QDTMPLiteProvider;
using QDT::testing::text;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

namespace {

// The small CIMOM, standing in for the base server's "PostStatus".
class TestCimom : public Host {
public:
    // Only "PostStatus" on QDT_ComputerSystem is captured; every other call goes to the base Host.
    // Each post is kept as "ClassName=Status", for example "QDT_MPCollection=3", with "?" in place
    // of a missing argument.
    CimStatus invokeMethod(const CimContext& ctx, const CimObjectPath& op, const char* method, const CimArgs& in,
                           CimArgs& out, CimResult& result) override
    {
        if (op.className() != "QDT_ComputerSystem" || std::string(method) != "PostStatus")
            return Host::invokeMethod(ctx, op, method, in, out, result);
        const CimValue* className = in.args().find("ClassName");
        const CimValue* status = in.args().find("Status");
        // The three-thread test runs passes on its own thread, so posts can arrive while the main
        // thread reads them.
        std::lock_guard<std::mutex> hold(_mutex);
        _posted.push_back((className && className->text() ? *className->text() : "?") + "=" +
                          (status ? valueText(*status) : "?"));
        return CimStatus();
    }
    // What was posted since the last call.
    Strings takePosted()
    {
        std::lock_guard<std::mutex> hold(_mutex);
        Strings posted;
        // Swapping empties the kept list, so each check sees only the posts made since the
        // previous take.
        posted.swap(_posted);
        return posted;
    }

private:
    std::mutex _mutex;
    Strings _posted;
};

// A scripted record that differs only in its NIC condition; in these tests a disconnected NIC
// gives status 3, a failed one 6 and an unknown one counts for nothing.
mpData processorWithNic(mpNICCondEnum condition)
{
    mpData record = scriptedProcessor();
    record.mpNICCondition = condition;
    return record;
}

class MPProvider : public ::testing::Test {
protected:
    MPProvider()
    {
        // The directory has to exist first: a store redirected to a directory that does not exist
        // fails to open, as the "/absent" tests show.
        std::filesystem::create_directory(stores());
        QDT::setDataStoreDirectoryForTests(stores());
    }
    ~MPProvider() override { QDT::setDataStoreDirectoryForTests(""); }

    // Stores live under the marker directory, so each test starts with none and leaves none
    // behind.
    std::string stores() const { return (markers.path() / "stores").string(); }
    void placeHeartbeatMarker() const { markers.placeHeartbeatMarker(); }

    // A provider over these processors, each keeping the NIC condition of
    // its record until the test sets an answer on `adapter`.
    std::unique_ptr<QDTMPLiteProvider> build(const std::vector<mpData>& processors)
    {
        // The factory runs inside the provider's constructor. A null NIC answer lets each
        // processor report its record's condition until a test calls setNicAnswer through
        // `adapter`. `adapter` still points at the old object after its provider is destroyed.
        return std::make_unique<QDTMPLiteProvider>(CmpiCpp::CmpiBroker(Host::broker()), log.logger,
                                                   [this, processors](Logger& on) {
                                                       auto* made = new ScriptedMPMRA(on);
                                                       made->setProcessors(processors);
                                                       made->setNicAnswer(std::nullopt);
                                                       adapter = made;
                                                       return made;
                                                   });
    }

    static CmpiCpp::CmpiContext context() { return QDT::testing::requestContext(); }
    static CmpiCpp::CmpiObjectPath classPath(const std::string& className)
    {
        // A path with no keys, used for class-wide enumerations and for method calls.
        return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(Host::broker()), "root/qkz", className);
    }
    static CmpiCpp::CmpiObjectPath collectionPath()
    {
        CmpiCpp::CmpiObjectPath path = classPath("QDT_MPCollection");
        // The collection's only key; a get on this path returns the one collection instance.
        path.addKey("InstanceID", "QKZ:QDT_MPCollection:1");
        return path;
    }

    std::vector<CimInstance> enumerate(QDTMPLiteProvider& provider, const std::string& className)
    {
        CimResult sink;
        CmpiCpp::CmpiInstanceResult result(sink.cmpi());
        // Every instance the provider returns lands in `sink`; each item is copied out as a
        // CimInstance.
        provider.enumInstances(context(), classPath(className), nullptr, result);
        std::vector<CimInstance> out;
        for (const CimValue& item : sink.items())
            out.push_back(*item.as<CimInstance>());
        return out;
    }
    CimInstance get(QDTMPLiteProvider& provider, const CmpiCpp::CmpiObjectPath& path)
    {
        CimResult sink;
        CmpiCpp::CmpiInstanceResult result(sink.cmpi());
        provider.getInstance(context(), path, nullptr, result);
        // A get must yield exactly one instance; `at(0)` throws when there is none, which stops
        // the test instead of reading past the end.
        EXPECT_EQ(sink.items().size(), 1u);
        return *sink.items().at(0).as<CimInstance>();
    }
    // The collection's status as a get reports it: "{code} text".
    std::string groupStatus(QDTMPLiteProvider& provider)
    {
        const CimInstance collection = get(provider, collectionPath());
        // Both properties are arrays and print in braces, for example "{2} {\"Aggregate Management
        // Processor Collection Status: OK\"}".
        return text(collection, "GroupOperationalStatus") + " " + text(collection, "GroupStatusDescriptions");
    }
    uint32_t performWork(QDTMPLiteProvider& provider)
    {
        // Invokes PerformWork on the autostart class and returns the method's result; the tests
        // expect 0, even from a provider that has no adapter.
        return QDT::testing::performWork(provider, "QDT_AutoStartMP");
    }

    // The membership of the processor numbered `number` (from 1).
    static QDT::QDT_MPMemberOfCollection& membership(QDTMPLiteProvider& provider, int number)
    {
        // Walks the instances in their creation order and counts only memberships, so number 1 is
        // the first membership, which names processor 1; asking past the last membership throws.
        QDT::CmpiManagedInstanceCollection& instances = provider.instances();
        int seen = 0;
        for (unsigned i = 0; i < instances.size(); ++i)
            if (auto* each = dynamic_cast<QDT::QDT_MPMemberOfCollection*>(instances.getManagedInstance(i)))
                if (++seen == number)
                    return *each;
        throw std::runtime_error("no such membership");
    }
    static CmpiCpp::CmpiInstance includedInstance(QDTMPLiteProvider& provider, int number, CmpiCpp::CmpiData value,
                                                  const char* className = "QDT_MPMemberOfCollection")
    {
        // The membership's keys are copied onto a path of `className`, so the same keys can also
        // be sent under another class.
        CmpiCpp::CmpiObjectPath path = membership(provider, number).getPath();
        CmpiCpp::CmpiObjectPath named = classPath(className);
        for (unsigned i = 0; i < path.getKeyCount(); ++i) {
            CmpiCpp::CmpiName key;
            const CmpiCpp::CmpiData keyValue = path.getKeyAt(i, key);
            named.addKey(key.str(), keyValue);
        }
        // The instance carries only "Included"; `modifyInstance` receives nothing else.
        CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(Host::broker()), named);
        instance.addProperty("Included", value);
        return instance;
    }
    void setIncluded(QDTMPLiteProvider& provider, int number, bool included, const char** properties = nullptr)
    {
        // The bool converts to CmpiData; a null `properties` sends the change with no property
        // list.
        CmpiCpp::CmpiInstance instance = includedInstance(provider, number, included);
        provider.modifyInstance(context(), instance.getPath(), instance, properties);
    }

    std::vector<CimInstance> takeAlerts() { return host.takeAlerts(); }
    Strings takeEvents() { return host.takeEvents(); }

    static std::unique_ptr<QDT::DataStore> openStore()
    {
        // Each call opens a new handle on the store the provider writes, named as MPLiteStoreName.
        return std::unique_ptr<QDT::DataStore>(QDT::makeDataStore("QDTMPLite"));
    }

    // Members are built in declaration order: `markers` and `cimom` come before `host`, which
    // takes the marker path and a reference to the CIMOM.
    MachineType machine{std::string("x86_64")};
    QDT::testing::ScopedMarkerDirectory markers{"mplite-provider"};
    TestCimom cimom;
    // Started on the marker directory, still empty: no plug-ins, the test's CIMOM answers "PostStatus".
    QDT::testing::WorkerTestHost host{cimom, markers.path().string()};
    RequestScope _scope;
    CapturedLog log;
    ScriptedMPMRA* adapter = nullptr;  // owned by the provider last built
};

size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// ---- the instance set and the store ----

TEST_F(MPProvider, TwoProcessorsGiveTheirGroupsThenTheCollectionThenTheMembershipsAndTheViews)
{
    // Sixteen instances: four for each processor, then the collection and its hosting link, then a
    // component and membership pair for each processor, then the two views.
    const auto provider = build({scriptedProcessor(), scriptedProcessor()});
    Strings order;
    QDT::CmpiManagedInstanceCollection& instances = provider->instances();
    for (unsigned i = 0; i < instances.size(); ++i)
        order.push_back(instances.getManagedInstance(i)->getClassName().str());
    EXPECT_THAT(order,
                ElementsAre("QDT_ManagementProcessor", "QDT_MPFirmware", "QDT_MPElementFirmwareIdentity",
                            "QDT_MPInstalledFirmwareIdentity", "QDT_ManagementProcessor", "QDT_MPFirmware",
                            "QDT_MPElementFirmwareIdentity", "QDT_MPInstalledFirmwareIdentity", "QDT_MPCollection",
                            "QDT_MPHostedCollection", "QDT_MPComponentCS", "QDT_MPMemberOfCollection",
                            "QDT_MPComponentCS", "QDT_MPMemberOfCollection", "QDT_MPConsolidatedStatusView",
                            "QDT_MPScopedConsolidatedStatusView"));
    // Each processor's component and membership name that processor.
    for (unsigned i : {10u, 11u, 12u, 13u}) {
        const std::string processor = i < 12 ? "QKZ:QDT_ManagementProcessor:1" : "QKZ:QDT_ManagementProcessor:2";
        EXPECT_THAT(instances.getManagedInstance(i)->getPath().str(), HasSubstr(processor)) << i;
    }

    const std::vector<CimInstance> views = enumerate(*provider, "QDT_MPConsolidatedStatusView");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(text(views[0], "InstanceID"), "QKZ:QDT_MPConsolidatedStatusView:1");
    EXPECT_EQ(text(views[0], "GroupCreationOperationalStatus"), "2");
    // One entry per processor, in processor order; 2 is the OK status.
    EXPECT_EQ(text(views[0], "MemberOperationalStatus"), "{2, 2}");
    EXPECT_EQ(text(views[0], "MemberStatusIncluded"), "{TRUE, TRUE}");
    const std::vector<CimInstance> scoped = enumerate(*provider, "QDT_MPScopedConsolidatedStatusView");
    ASSERT_EQ(scoped.size(), 1u);
    EXPECT_THAT(text(scoped[0], "Dependent"), HasSubstr("QDT_MPConsolidatedStatusView"));
    EXPECT_THAT(text(scoped[0], "Antecedent"), HasSubstr("QDT_ComputerSystem"));
}

TEST_F(MPProvider, AFirstStartStoresEveryProcessorAsIncludedAndASecondStartWritesNothing)
{
    // The store key is the processor's full object path, host name included.
    const std::string keyOne = "//" + QDT::QDTUtil::getHostName() +
                               "/root/qkz:QDT_ManagementProcessor.CreationClassName=\"QDT_ManagementProcessor\","
                               "Name=\"QKZ:QDT_ManagementProcessor:1\"";
    {
        const auto provider = build({scriptedProcessor(), scriptedProcessor()});
        // The first build writes one key per processor. `log` keeps growing across both builds, so
        // a count still at 2 after the second build shows that it found both keys and wrote none.
        EXPECT_EQ(count(log.text(), "store key for "), 2u);
        EXPECT_THAT(log.text(), HasSubstr("store key for " + keyOne + "..."));
        const auto store = openStore();
        EXPECT_TRUE(store->exists(keyOne));
        EXPECT_TRUE(store->fetchBool(keyOne));
    }
    const auto again = build({scriptedProcessor(), scriptedProcessor()});
    EXPECT_EQ(count(log.text(), "store key for "), 2u);
}

TEST_F(MPProvider, AStoreThatCannotBeOpenedFailsTheConstruction)
{
    // A missing directory makes the store fail to open: construction throws and logs both lines.
    // Pointing back at the real directory lets the next build succeed.
    QDT::setDataStoreDirectoryForTests(stores() + "/absent");
    EXPECT_THROW(build({scriptedProcessor()}), QDT::DataStoreError);
    EXPECT_THAT(log.text(), HasSubstr("_cmpiManagedInstanceFactory failure!"));
    EXPECT_THAT(log.text(), HasSubstr("data store QDTMPLite cannot be opened: "));

    QDT::setDataStoreDirectoryForTests(stores());
    const auto provider = build({scriptedProcessor()});
    EXPECT_EQ(enumerate(*provider, "QDT_ManagementProcessor").size(), 1u);
}

TEST_F(MPProvider, WithoutAnAdapterEveryClassIsEmptyAndNoStoreIsOpened)
{
    // A factory that returns null leaves the provider with no instances. No store file is created,
    // and a pass returns 0 without posting.
    const auto provider = std::make_unique<QDTMPLiteProvider>(CmpiCpp::CmpiBroker(Host::broker()), log.logger,
                                                              [](Logger&) -> MPMRA* { return nullptr; });
    EXPECT_EQ(provider->instances().size(), 0u);
    EXPECT_THAT(log.text(), HasSubstr("failed to create MPMRA from factory!"));
    EXPECT_FALSE(std::filesystem::exists(stores() + "/QDTMPLite.tdb"));
    EXPECT_EQ(performWork(*provider), 0u);
    EXPECT_THAT(cimom.takePosted(), IsEmpty());
}

// The chain the plug-in builds, over one scripted processor.
CmpiCpp::CmpiProvider* oneScriptedProcessor(const CmpiCpp::CmpiBroker& broker, Logger& logger)
{
    // Unlike `build`, no NIC answer is set and no pointer to the adapter is kept.
    return new QDTMPLiteProvider(broker, logger, [](Logger& on) {
        auto* made = new ScriptedMPMRA(on);
        made->setProcessors({scriptedProcessor()});
        return made;
    });
}

TEST_F(MPProvider, BehindTheAutostartDecoratorAFailedStartIsTriedAgainByTheNextRequest)
{
    // The decorator owns the autostart class and starts the provider on the first request that
    // needs it. A failed start reaches the caller as a CmpiStatus and leaves the chain unstarted,
    // so the next request tries again.
    QDT::AutostartDecorator chain(CmpiCpp::CmpiBroker(Host::broker()), log.logger,
                                  std::make_unique<QDT::QDT_AutoStartMP>(log.logger, "root/qkz"),
                                  &oneScriptedProcessor);
    const auto processorNames = [&] {
        CimResult sink;
        CmpiCpp::CmpiObjectPathResult result(sink.cmpi());
        chain.enumInstanceNames(context(), classPath("QDT_ManagementProcessor"), result);
        return sink.items().size();
    };
    QDT::setDataStoreDirectoryForTests(stores() + "/absent");
    EXPECT_THROW(processorNames(), CmpiCpp::CmpiStatus);
    EXPECT_FALSE(chain.started());

    QDT::setDataStoreDirectoryForTests(stores());
    EXPECT_EQ(processorNames(), 1u);
    EXPECT_TRUE(chain.started());
}

// ---- the group status and its alerts ----

TEST_F(MPProvider, ExcludingTheDegradedProcessorGivesOKAtOnceAndThePolicyAndStatusAlertsAtTheNextPass)
{
    // Processor 1 is degraded (3) and processor 2 is OK, so the roll-up is 3. The first pass posts
    // it but sends nothing.
    const auto provider = build({processorWithNic(mpNICDisconnected), scriptedProcessor()});
    provider->enableIndications(context());
    EXPECT_EQ(performWork(*provider), 0u);
    EXPECT_THAT(cimom.takePosted(), ElementsAre("QDT_MPCollection=3"));
    EXPECT_THAT(takeEvents(), IsEmpty());  // the view's first difference is only recorded

    // Excluding processor 1 changes the kept status and the store at once; the post and the alerts
    // wait for the next pass.
    setIncluded(*provider, 1, false);
    EXPECT_EQ(groupStatus(*provider), "{2} {\"Aggregate Management Processor Collection Status: OK\"}");
    EXPECT_FALSE(openStore()->fetchBool(provider->instances().getManagedInstance(0)->getPath().str()));
    EXPECT_EQ(text(enumerate(*provider, "QDT_MPMemberOfCollection").at(0), "Included"), "FALSE");

    performWork(*provider);
    EXPECT_THAT(cimom.takePosted(), ElementsAre("QDT_MPCollection=2"));
    const std::vector<CimInstance> alerts = takeAlerts();
    // Two alerts, in order: EventID 1 names the collection, and EventID 2 names the view with the
    // move "from 3 to 2" in its description.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(text(alerts[0], "EventID"), "1");
    EXPECT_EQ(text(alerts[0], "AlertingManagedElement"), membership(*provider, 1).collection().getPath().str());
    EXPECT_EQ(text(alerts[1], "EventID"), "2");
    EXPECT_THAT(text(alerts[1], "AlertingManagedElement"), HasSubstr("QDT_MPConsolidatedStatusView"));
    EXPECT_EQ(text(alerts[1], "Description"),
              "Consolidated Status Collection operational status has transitioned to OK or participating members in "
              "the QK_GroupSystemSpeciticCollection have transitioned to OK.(Collection status changed from 3 to 2)");

    // Nothing moved since: the status is posted, nothing is sent.
    performWork(*provider);
    EXPECT_THAT(cimom.takePosted(), ElementsAre("QDT_MPCollection=2"));
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(MPProvider, SettingIncludedToTheValueItHasWritesNothingAndSendsNothing)
{
    const auto provider = build({processorWithNic(mpNICDisconnected)});
    provider->enableIndications(context());
    performWork(*provider);
    const std::string key = provider->instances().getManagedInstance(0)->getPath().str();
    // With the key removed, an unchanged value can be seen to write nothing: the provider compares
    // against the value it holds, not against the store.
    openStore()->remove(key);

    setIncluded(*provider, 1, true);
    EXPECT_FALSE(openStore()->exists(key));
    performWork(*provider);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(MPProvider, TheRollUpIsTheWorstIncludedStatusAndAnUnknownOneCountsForNothing)
{
    {
        const auto provider = build({processorWithNic(mpNICDisconnected), processorWithNic(mpNICFailed)});
        // The worst included status wins: 6 over 3. Excluding processor 2 leaves 3, and excluding
        // processor 1 as well gives 2 right away.
        EXPECT_EQ(groupStatus(*provider), "{6} {\"Aggregate Management Processor Collection Status: Error\"}");
        setIncluded(*provider, 2, false);
        EXPECT_EQ(groupStatus(*provider), "{3} {\"Aggregate Management Processor Collection Status: Degraded\"}");
        setIncluded(*provider, 1, false);
        EXPECT_EQ(groupStatus(*provider), "{2} {\"Aggregate Management Processor Collection Status: OK\"}");
    }
    // The exclusions above persist in the store, so it is removed to let every case start with all
    // processors included.
    std::filesystem::remove(stores() + "/QDTMPLite.tdb");
    const struct {
        std::vector<mpNICCondEnum> nics;
        const char* status;
    } cases[] = {
        {{mpNICUnknown}, "{2}"},
        {{mpNICUnknown, mpNICOK}, "{2}"},
        {{mpNICUnknown, mpNICDisconnected}, "{3}"},
        {{mpNICFailed, mpNICUnknown}, "{6}"},
    };
    for (const auto& c : cases) {
        std::vector<mpData> processors;
        for (mpNICCondEnum nic : c.nics)
            processors.push_back(processorWithNic(nic));
        const auto provider = build(processors);
        performWork(*provider);
        EXPECT_EQ(text(get(*provider, collectionPath()), "GroupOperationalStatus"), c.status) << c.nics.size();
    }
}

TEST_F(MPProvider, AStatusMoveAfterTheFirstSendsItsEventWithTheMoveInTheDescription)
{
    // The first pass records 3 without sending. Failed gives event 4 with "from 3 to 6", and going
    // back to disconnected gives event 3.
    const auto provider = build({processorWithNic(mpNICDisconnected)});
    provider->enableIndications(context());
    performWork(*provider);
    EXPECT_THAT(takeEvents(), IsEmpty());

    adapter->setNicAnswer(mpNICFailed);
    performWork(*provider);
    std::vector<CimInstance> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(text(alerts[0], "EventID"), "4");
    EXPECT_EQ(text(alerts[0], "Summary"),
              "Consolidated Status Collection operational status has transitioned to Error");
    EXPECT_EQ(text(alerts[0], "Description"),
              "Consolidated Status Collection operational status has transitioned to error.(Collection status "
              "changed from 3 to 6)");

    adapter->setNicAnswer(mpNICDisconnected);
    performWork(*provider);
    EXPECT_THAT(takeEvents(), ElementsAre("3"));
}

TEST_F(MPProvider, MovesSeenWhileDisabledAreNeverSentButAPendingPolicyChangeIs)
{
    const auto provider = build({processorWithNic(mpNICDisconnected), scriptedProcessor()});
    // Indications are off: the 3-to-2 move is recorded but never sent later.
    performWork(*provider);
    setIncluded(*provider, 1, false);
    performWork(*provider);  // 3 -> 2 recorded while disabled
    EXPECT_THAT(takeEvents(), IsEmpty());

    provider->enableIndications(context());
    // Once indications are on, only the pending policy change (EventID 1) goes out, and the pass
    // after it sends nothing.
    performWork(*provider);
    EXPECT_THAT(takeEvents(), ElementsAre("1"));
    performWork(*provider);
    EXPECT_THAT(takeEvents(), IsEmpty());

    provider->disableIndications(context());
    // A change made while indications are off is not sent either.
    setIncluded(*provider, 1, true);
    performWork(*provider);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(MPProvider, WithTheHeartbeatMarkerEveryPassEndsWithAHeartbeatNumberedAsItsAlert)
{
    // With the marker in place, every pass ends with EventID 100, even while indications are off.
    // Its Summary ends with the identifier's text after the last colon, and it names no alerting
    // element.
    placeHeartbeatMarker();
    const auto provider = build({processorWithNic(mpNICDisconnected), scriptedProcessor()});
    performWork(*provider);
    std::vector<CimInstance> alerts = takeAlerts();
    ASSERT_EQ(alerts.size(), 1u);  // disabled: the heartbeat goes all the same
    EXPECT_EQ(text(alerts[0], "EventID"), "100");
    const std::string identifier = text(alerts[0], "IndicationIdentifier");
    EXPECT_EQ(text(alerts[0], "Summary"),
              "MP Heart Beat indication Id:" + identifier.substr(identifier.rfind(':') + 1));
    EXPECT_EQ(text(alerts[0], "AlertingManagedElement"), "");

    provider->enableIndications(context());
    setIncluded(*provider, 1, false);
    performWork(*provider);
    // Order within a pass: policy change, status change, then heartbeat.
    EXPECT_THAT(takeEvents(), ElementsAre("1", "2", "100"));
}

TEST_F(MPProvider, ARestartStartsFromTheIncludedProcessorsAndTheFirstPassPostsIt)
{
    {
        // The exclusion is kept in the store across the restart, so the new provider rolls up only
        // processor 2 and reports 2 before any pass.
        const auto provider = build({processorWithNic(mpNICDisconnected), scriptedProcessor()});
        setIncluded(*provider, 1, false);
    }
    const auto provider = build({processorWithNic(mpNICDisconnected), scriptedProcessor()});
    EXPECT_EQ(text(enumerate(*provider, "QDT_MPCollection").at(0), "GroupOperationalStatus"), "{2}");
    EXPECT_EQ(text(enumerate(*provider, "QDT_MPMemberOfCollection").at(0), "Included"), "FALSE");
    performWork(*provider);
    EXPECT_THAT(cimom.takePosted(), ElementsAre("QDT_MPCollection=2"));
}

TEST_F(MPProvider, AStartWithEveryProcessorExcludedIsUnknownUntilTheFirstPass)
{
    {
        const auto provider = build({processorWithNic(mpNICDisconnected)});
        setIncluded(*provider, 1, false);
    }
    // With every processor excluded, the restarted collection reports 0 (Unknown) until the first
    // pass, which gives 2.
    const auto provider = build({processorWithNic(mpNICDisconnected)});
    EXPECT_EQ(text(enumerate(*provider, "QDT_MPCollection").at(0), "GroupStatusDescriptions"),
              "{\"Aggregate Management Processor Collection Status: Unknown\"}");
    EXPECT_EQ(groupStatus(*provider), "{0} {\"Aggregate Management Processor Collection Status: Unknown\"}");
    performWork(*provider);
    EXPECT_EQ(groupStatus(*provider), "{2} {\"Aggregate Management Processor Collection Status: OK\"}");
}

// A request reads the kept status, whatever the processors say meanwhile;
// the worker's pass rolls it up.
TEST_F(MPProvider, GetsAndEnumerationsReportTheKeptStatusAndEachPassRollsItUp)
{
    const auto provider = build({scriptedProcessor()});
    // The processor now reports failed, but requests keep returning the kept 2 until a pass rolls
    // up 6.
    adapter->setNicAnswer(mpNICFailed);
    for (int request = 0; request < 2; ++request) {
        EXPECT_EQ(text(enumerate(*provider, "QDT_MPCollection").at(0), "GroupOperationalStatus"), "{2}");
        EXPECT_EQ(text(get(*provider, collectionPath()), "GroupOperationalStatus"), "{2}");
        EXPECT_EQ(text(enumerate(*provider, "QDT_MPConsolidatedStatusView").at(0), "GroupCreationOperationalStatus"),
                  "2");
    }
    performWork(*provider);
    EXPECT_THAT(cimom.takePosted(), ElementsAre("QDT_MPCollection=6"));
    EXPECT_EQ(text(get(*provider, collectionPath()), "GroupOperationalStatus"), "{6}");
    EXPECT_EQ(text(enumerate(*provider, "QDT_MPCollection").at(0), "GroupOperationalStatus"), "{6}");
}

// ---- changes of "Included" ----

TEST_F(MPProvider, OnlyIncludedOfAMembershipChangesAndOnlyWhenNamedFirst)
{
    // "Included" is applied only when it comes first in the property list; otherwise the request
    // fails with an invalid parameter.
    const char* includedFirst[] = {"Included", "Caption", nullptr};
    const char* captionFirst[] = {"Caption", "Included", nullptr};
    const char* none[] = {nullptr};
    const struct {
        const char* name;
        const char** properties;
        // A value given as a string is refused even with no property list; the empty list and the
        // other class are accepted without a change.
        std::optional<CmpiCpp::CmpiData> value;  // none: "Included" as the string "false"
        const char* className;
        std::optional<CMPIrc> failure;
        bool excluded;
    } cases[] = {
        {"named first", includedFirst, CmpiCpp::CmpiData(false), "QDT_MPMemberOfCollection", std::nullopt, true},
        {"named second", captionFirst, CmpiCpp::CmpiData(false), "QDT_MPMemberOfCollection",
         CMPI_RC_ERR_INVALID_PARAMETER, false},
        {"empty list", none, CmpiCpp::CmpiData(false), "QDT_MPMemberOfCollection", std::nullopt, false},
        {"a string", nullptr, std::nullopt, "QDT_MPMemberOfCollection", CMPI_RC_ERR_INVALID_PARAMETER, false},
        {"another class", nullptr, CmpiCpp::CmpiData(false), "QDT_ManagementProcessor", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh store, so processor 1 begins included.
        std::filesystem::remove(stores() + "/QDTMPLite.tdb");
        const auto provider = build({processorWithNic(mpNICDisconnected)});
        CmpiCpp::CmpiInstance instance =
            includedInstance(*provider, 1, c.value ? *c.value : CmpiCpp::CmpiData("false"), c.className);
        try {
            provider->modifyInstance(context(), instance.getPath(), instance, c.properties);
            EXPECT_FALSE(c.failure);
        } catch (const CmpiCpp::CmpiStatus& status) {
            // A failure the case does not expect stops it here and prints the status.
            ASSERT_TRUE(c.failure) << status.str();
            EXPECT_EQ(status.getRC(), *c.failure);
        }
        const std::string key = provider->instances().getManagedInstance(0)->getPath().str();
        // An applied change stores false and gives status 2; every other case keeps true and 3.
        EXPECT_EQ(openStore()->fetchBool(key), !c.excluded);
        EXPECT_EQ(text(get(*provider, collectionPath()), "GroupOperationalStatus"), c.excluded ? "{2}" : "{3}");
    }
}

TEST_F(MPProvider, AChangeForAProcessorTheStoreLacksIsStored)
{
    const auto provider = build({scriptedProcessor()});
    const std::string key = provider->instances().getManagedInstance(0)->getPath().str();
    openStore()->remove(key);
    setIncluded(*provider, 1, false);
    ASSERT_TRUE(openStore()->exists(key));
    EXPECT_FALSE(openStore()->fetchBool(key));
}

TEST_F(MPProvider, OtherMethodsThanPerformWorkAreNotFound)
{
    const auto provider = build({scriptedProcessor()});
    CimResult sink;
    CmpiCpp::CmpiMethodResult result(sink.cmpi(), nullptr);
    try {
        // Any method on the autostart class other than PerformWork fails as not found, with the
        // method name as the message.
        provider->invokeMethod(context(), classPath("QDT_AutoStartMP"), "RequestStateChange", CmpiCpp::CmpiArgs(),
                               result);
        ADD_FAILURE() << "no failure";
    } catch (const CmpiCpp::CmpiStatus& status) {
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_METHOD_NOT_FOUND);
        EXPECT_EQ(status.getMsg(), "RequestStateChange");
    }
}

// ---- threads ----

TEST_F(MPProvider, PassesGetsAndChangesOnThreeThreadsEndConsistent)
{
    const auto provider = build({processorWithNic(mpNICDisconnected), scriptedProcessor()});
    provider->enableIndications(context());
    constexpr int Rounds = 40;
    std::thread worker([&] {
        // Each thread opens its own RequestScope, as the fixture does for the main thread.
        RequestScope scope;
        for (int i = 0; i < Rounds; ++i)
            performWork(*provider);
    });
    std::thread getter([&] {
        RequestScope scope;
        for (int i = 0; i < Rounds; ++i) {
            const std::string status = text(get(*provider, collectionPath()), "GroupOperationalStatus");
            // A status read between changes must be 2 or 3, never a mixture.
            EXPECT_TRUE(status == "{2}" || status == "{3}") << status;
        }
    });
    std::thread changer([&] {
        RequestScope scope;
        for (int i = 0; i < Rounds; ++i)
            setIncluded(*provider, 1, i % 2 == 1);
    });
    worker.join();
    getter.join();
    changer.join();

    // The last change included the degraded processor.
    EXPECT_EQ(text(enumerate(*provider, "QDT_MPCollection").at(0), "GroupOperationalStatus"), "{3}");
    EXPECT_EQ(text(enumerate(*provider, "QDT_MPMemberOfCollection").at(0), "Included"), "TRUE");
    EXPECT_TRUE(openStore()->fetchBool(provider->instances().getManagedInstance(0)->getPath().str()));
}

}  // namespace
