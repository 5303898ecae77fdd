// The profile-registration provider driven directly, on the shipped tables:
// the instance set it builds, and the implementation check with a stub in
// place of the CIMOM that answers per class.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Broker.h"
#include "CimContext.h"
#include "CimInstance.h"
#include "CimObjectPath.h"
#include "CimResult.h"
#include "CmpiCpp.h"
#include "ObjectArena.h"
#include "ProfileAssociations.h"
#include "ProfileDB.h"
#include "PluginTestEnvironment.h"
#include "ProfileDC.h"
#include "ProviderLog.h"
#include "QDTProfileRegistrationProvider.h"
#include "QDTUtil.h"

using CmpiCpp::CmpiInstance;
using CmpiCpp::CmpiObjectPath;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// Profiles and their associations are served in Interop. The collections and the registration
// class are in Qkz, and the conformance association is served in both.
const char* const Interop = "root/interop";
const char* const Qkz = "root/qkz";
// Names both the fixture's logger and the log file that LogLines reads back.
const char* const Source = "QDTProfileRegistration";

// ---- host name and logs of the whole run ----

std::string& hostName()
{
    // Handed out by reference so a test can rename the host and then restore it; testHostName
    // reads the current value on every call.
    static std::string name = "prp-host";
    return name;
}

int testHostName(char* name, size_t length)
{
    // Copies whatever name hostName holds at the time of the call and always reports success.
    std::strncpy(name, hostName().c_str(), length);
    return 0;
}

// Every logger writes "<source>.log" in a scratch directory.
[[maybe_unused]] const auto& scratch =
    QDT::testing::PluginTestEnvironment::install("qdt-prp-test", QDT::testing::PluginTestEnvironment::LogFiles);

// Sets up before any test runs and tears down after all of them. From then on the provider's paths
// carry "prp-host", unless a test renames it.
class HostNameEnvironment : public ::testing::Environment {
public:
    void SetUp() override { QDT::QDTUtil::setHostNameSourceForTests(testHostName); }
    void TearDown() override { QDT::QDTUtil::setHostNameSourceForTests(nullptr); }
};

// Registering at namespace scope lets gtest run the environment without any call from main; gtest
// takes ownership of the object.
const auto* const hostNameEnvironment = ::testing::AddGlobalTestEnvironment(new HostNameEnvironment);

// One log source's lines in the provider's log written since the reader was made.
class LogLines {
public:
    // Always reads the provider's log file, named after Source. The source given here only filters
    // which lines are kept.
    explicit LogLines(const std::string& source) : _log(Source), _source(source) {}
    // "level message" of each line of the source.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (const QDT::testing::ProviderLog::Line& line : _log.lines())
            if (line.source == _source)
                out.push_back(line.level + " " + line.message);
        return out;
    }
    std::vector<std::string> errors() const
    {
        std::vector<std::string> out;
        // Keeps the lines whose level is Error and strips the six characters "Error ", so "Error
        // failed to get …" becomes "failed to get …".
        for (const std::string& line : lines())
            if (line.rfind("Error ", 0) == 0)
                out.push_back(line.substr(6));
        return out;
    }

private:
    QDT::testing::ProviderLog _log;
    std::string _source;
};

// ---- the stub CIMOM ----

enum class Reply { Instances, None, Failed, Timeout, InvalidClass, InvalidNameSpace, Foreign };

// Takes the provider's place for its up-calls. It records each question and answers by class name.
class StubProbe : public QDT::ClassInstanceProbe {
public:
    std::map<std::string, Reply> replies;  // by class; None when not listed
    std::string unmakeablePath;            // classPath fails for this class
    std::vector<std::string> asked;        // "namespace:class", in order
    std::vector<const CMPIContext*> contexts;

    // Throws for one named class before the base builds its path, which lets a test make a run
    // fail partway through.
    CmpiObjectPath classPath(const std::string& nameSpace, const std::string& className) override
    {
        if (className == unmakeablePath)
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "cannot make a path");
        return ClassInstanceProbe::classPath(nameSpace, className);
    }
    // Records the question and the context pointer before answering. Tests can then see the order
    // of the asks and the context used, even when the reply throws.
    bool hasInstances(const CmpiCpp::CmpiContext& ctx, const CmpiObjectPath& path) override
    {
        const std::string className = path.getClassName().str();
        asked.push_back(path.getNameSpace().str() + ":" + className);
        contexts.push_back(ctx.toCMPI());
        const auto reply = replies.find(className);
        // A class not listed in replies answers None, which means no instances. Each error reply
        // throws its own status code, and Foreign throws an exception that is not a CmpiStatus.
        switch (reply == replies.end() ? Reply::None : reply->second) {
        case Reply::Instances:
            return true;
        case Reply::None:
            return false;
        case Reply::Failed:
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "provider crashed");
        case Reply::Timeout:
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "Timeout waiting for provider");
        case Reply::InvalidClass:
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_CLASS, "no provider for class");
        case Reply::InvalidNameSpace:
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_NAMESPACE);
        case Reply::Foreign:
            throw std::runtime_error("foreign");
        }
        // Reached only if the map holds a value outside the enum.
        return false;
    }
};

// ---- reading answers ----

template <class T>
std::vector<T> arrayOf(const CmpiInstance& instance, const char* property)
{
    // Converts each element by static_cast to T. The property must hold an array.
    const CmpiCpp::CmpiArray array = instance.getProperty(property);
    std::vector<T> values;
    for (unsigned i = 0; i < array.getSize(); ++i)
        values.push_back(static_cast<T>(array.getElementAt(i)));
    return values;
}

// Keeps the instance's own property order, so tests can check the order exactly with ElementsAre.
std::vector<std::string> propertyNames(const CmpiInstance& instance)
{
    std::vector<std::string> names;
    for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        instance.getPropertyAt(i, name);
        names.push_back(name.str());
    }
    return names;
}

std::string text(const CmpiInstance& instance, const char* property)
{
    return static_cast<std::string>(instance.getProperty(property));
}

std::string instanceIdOf(const CmpiObjectPath& path)
{
    return path.getKey("InstanceID").str();
}

// "QKZ:<antecedent>><QKZ:dependent>" of a profile association.
std::string endsOf(const CmpiInstance& association)
{
    // Each end is an object path read from its reference property; a reference from 25 to 47 gives
    // "QKZ:47>QKZ:25".
    return instanceIdOf(association.getProperty("Antecedent")) + ">" +
           instanceIdOf(association.getProperty("Dependent"));
}

// Reads the shipped table with its own ProfileDB and logger, apart from the provider, so the test
// has expected values in table order.
std::vector<QDT::PRPDBRec> profileRecords()
{
    Logger logger;
    QDT::ProfileDB db(logger);
    db.initialize();
    // The vector is sized from getNumRecords and then filled by index.
    std::vector<QDT::PRPDBRec> rows(db.getNumRecords());
    for (unsigned i = 0; i < rows.size(); ++i)
        db.getRecord(i, rows[i]);
    return rows;
}

class ProfileRegistration : public ::testing::Test {
protected:
    // The provider takes ownership of the probe through the unique_ptr. The raw pointer is kept so
    // tests can set replies and read what was asked.
    void SetUp() override
    {
        probe = new StubProbe;
        provider = std::make_unique<QDT::QDTProfileRegistrationProvider>(
            CmpiCpp::CmpiBroker(broker.toCMPI()), logger, std::unique_ptr<QDT::ClassInstanceProbe>(probe));
    }
    void TearDown() override
    {
        // The provider is destroyed before the broker QDTUtil holds is reset to an empty one. The
        // fixture's broker member is destroyed after TearDown, so no later test sees it.
        provider.reset();
        QDT::QDTUtil::setBroker(CmpiCpp::CmpiBroker());
    }

    // Wraps the same CimContext every time. This is why PairsAreDecidedByTheirFirstClass can
    // compare every up-call's context with _context.cmpi().
    CmpiCpp::CmpiContext context() { return CmpiCpp::CmpiContext(_context.cmpi()); }
    CmpiObjectPath classPath(const char* nameSpace, const char* className)
    {
        return CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(broker.toCMPI()), nameSpace, className);
    }
    // Returns the instances in the order the provider delivered them into the sink.
    std::vector<CmpiInstance> enumerate(const char* nameSpace, const char* className)
    {
        Cimom::CimResult sink;
        CmpiCpp::CmpiInstanceResult result(sink.cmpi());
        provider->enumInstances(context(), classPath(nameSpace, className), nullptr, result);
        std::vector<CmpiInstance> instances;
        for (const Cimom::CimValue& item : sink.items())
            instances.emplace_back(item.as<Cimom::CimInstance>()->cmpi());
        return instances;
    }
    // The one instance of the class whose InstanceID is given.
    CmpiInstance instance(const char* nameSpace, const char* className, const std::string& instanceId)
    {
        // Searches linearly by InstanceID. On a miss it records a failure and returns a null
        // instance instead of aborting, so the rest of the test still runs.
        for (const CmpiInstance& each : enumerate(nameSpace, className))
            if (text(each, "InstanceID") == instanceId)
                return each;
        ADD_FAILURE() << "no " << className << " " << instanceId;
        return CmpiInstance(nullptr);
    }
    // Expects exactly one return item and returns ~0u when there is none. A CmpiStatus thrown by
    // invokeMethod reaches the test unchanged.
    uint32_t invoke(const CmpiObjectPath& path, const char* method)
    {
        Cimom::CimResult sink;
        Cimom::CimArgs in, out;
        CmpiCpp::CmpiMethodResult result(sink.cmpi(), out.cmpi());
        provider->invokeMethod(context(), path, method, CmpiCpp::CmpiArgs(in.cmpi()), result);
        const std::vector<Cimom::CimValue> items = sink.items();
        EXPECT_EQ(items.size(), 1u);
        return items.empty() ? ~0u : items[0].scalar().uint32;
    }
    // PerformWork is invoked on the registration's class path, not on an instance path.
    uint32_t performWork() { return invoke(classPath(Qkz, "QDT_AutoStartProfileRegistration"), "PerformWork"); }
    // Data collection id -> implemented class names.
    std::map<std::string, std::vector<std::string>> collectionClassNames()
    {
        // Keyed by InstanceID. A later collection with the same id would replace an earlier one.
        std::map<std::string, std::vector<std::string>> names;
        for (const CmpiInstance& collection : enumerate(Qkz, "QDT_SIDataCollection"))
            names[text(collection, "InstanceID")] = arrayOf<std::string>(collection, "CollectionClassNames");
        return names;
    }

    // The broker, request scope and context are declared before the provider, so they outlive it
    // even without TearDown.
    Cimom::Broker broker;
    Cimom::RequestScope request;
    Cimom::CimContext _context;
    Logger logger{Source};
    StubProbe* probe = nullptr;  // owned by the provider
    std::unique_ptr<QDT::QDTProfileRegistrationProvider> provider;
};

// ---- the instance set ----

TEST_F(ProfileRegistration, RegisteredProfilesCarryTheirRecords)
{
    // Checks enumeration order against table order index by index, so a reordered build fails
    // here.
    const std::vector<CmpiInstance> profiles = enumerate(Interop, "QDT_RegisteredProfile");
    const std::vector<QDT::PRPDBRec> records = profileRecords();
    ASSERT_EQ(profiles.size(), 45u);
    ASSERT_EQ(records.size(), 45u);

    for (size_t i = 0; i < profiles.size(); ++i) {
        const CmpiInstance& profile = profiles[i];
        const QDT::PRPDBRec& record = records[i];
        SCOPED_TRACE(record.registeredName);
        // A record with id 14 gives "QKZ:14", which is used both as the path key and as the
        // InstanceID property.
        const std::string id = "QKZ:" + std::to_string(record.id);
        EXPECT_EQ(instanceIdOf(profile.getPath()), id);
        EXPECT_EQ(profile.getPath().getHost().str(), "prp-host");
        EXPECT_EQ(profile.getPath().getNameSpace().str(), Interop);
        EXPECT_EQ(text(profile, "InstanceID"), id);
        EXPECT_EQ(text(profile, "Description"), text(profile, "Caption"));
        EXPECT_EQ(text(profile, "ElementName"), text(profile, "Caption"));
        EXPECT_EQ(static_cast<uint16_t>(profile.getProperty("RegisteredOrganization")),
                  record.registeredOrganization);
        EXPECT_EQ(text(profile, "RegisteredVersion"), record.registeredVersion);
        EXPECT_THAT(arrayOf<uint16_t>(profile, "AdvertiseTypes"), ElementsAre(3));

        std::vector<std::string> names{"Caption", "Description", "ElementName", "InstanceID",
                                       "RegisteredOrganization", "RegisteredName", "RegisteredVersion",
                                       "AdvertiseTypes"};
        // Records with organization 1 add OtherRegisteredOrganization at the front. The
        // configuration data collection record adds three Implementation arrays at the end.
        if (record.registeredOrganization == 1)
            names.insert(names.begin(), "OtherRegisteredOrganization");
        if (record.registeredName == "QK Configuration Data Collection")
            names.insert(names.end(), {"ImplementationCentralClassNames", "ImplementationNameSpaces",
                                       "ImplementationProfiles"});
        EXPECT_THAT(propertyNames(profile), ElementsAreArray(names));
    }

    const struct {
        const char* id;
        const char* caption;
    } captions[] = {
        {"QKZ:14", "DMTF Base Server Profile"},
        {"QKZ:2", "DMTF Physical Asset Profile"},
        {"QKZ:15", "SNIA Block Services Profile"},
        {"QKZ:24", "SNIA FC HBA Profile"},
        {"QKZ:26", "QK Base Server Profile"},
        {"QKZ:50", "QK Configuration Data Collection Profile"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(text(instance(Interop, "QDT_RegisteredProfile", c.id), "Caption"), c.caption) << c.id;

    const CmpiInstance maker = instance(Interop, "QDT_RegisteredProfile", "QKZ:38");
    EXPECT_EQ(text(maker, "OtherRegisteredOrganization"), "QK WBEM TC");
    const CmpiInstance collection = instance(Interop, "QDT_RegisteredProfile", "QKZ:50");
    EXPECT_THAT(arrayOf<std::string>(collection, "ImplementationCentralClassNames"),
                ElementsAre("QDT_SIDataCollection"));
    EXPECT_THAT(arrayOf<std::string>(collection, "ImplementationNameSpaces"), ElementsAre("root/qkz"));
    EXPECT_THAT(arrayOf<std::string>(collection, "ImplementationProfiles"),
                ElementsAre("QK Configuration Data Collection"));
}

TEST_F(ProfileRegistration, EveryReferenceAndExtensionIsBuiltForwardOnesIncluded)
{
    // The reader is made before the new provider, so only that build's lines count. Replacing the
    // provider destroys the fixture's provider and the probe it owns.
    LogLines log(Source);
    // A fresh provider: its build logs no missing profile.
    provider = std::make_unique<QDT::QDTProfileRegistrationProvider>(CmpiCpp::CmpiBroker(broker.toCMPI()), logger,
                                                                     std::make_unique<StubProbe>());
    EXPECT_THAT(log.errors(), IsEmpty());

    // Record order, then list order; a profile listed after its referrer counts too.
    const std::vector<QDT::PRPDBRec> records = profileRecords();
    // Maps each profile id to its row in the table. row.at throws if any listed id is missing from
    // the table.
    std::map<int, size_t> row;
    for (size_t i = 0; i < records.size(); ++i)
        row[records[i].id] = i;
    std::vector<std::string> referenced, extended;
    size_t forward = 0;
    for (const QDT::PRPDBRec& record : records) {
        const std::string dependent = "QKZ:" + std::to_string(record.id);
        for (int id : record.referencedProfiles) {
            referenced.push_back("QKZ:" + std::to_string(id) + ">" + dependent);
            // A reference is forward when the referenced row comes after the referrer's row; the
            // bool adds 0 or 1.
            forward += row.at(id) > row.at(record.id);
        }
        for (int id : record.extendedProfiles)
            extended.push_back("QKZ:" + std::to_string(id) + ">" + dependent);
    }
    EXPECT_EQ(forward, 16u);

    std::vector<std::string> referencedEnds, extendedEnds;
    for (const CmpiInstance& association : enumerate(Interop, "QDT_ReferencedProfile"))
        referencedEnds.push_back(endsOf(association));
    for (const CmpiInstance& association : enumerate(Interop, "QDT_ExtendsProfile"))
        extendedEnds.push_back(endsOf(association));
    // Both the counts and the exact order must match: record order first, then the order of each
    // record's list.
    EXPECT_EQ(referencedEnds.size(), 80u);
    EXPECT_EQ(extendedEnds.size(), 14u);
    EXPECT_THAT(referencedEnds, ElementsAreArray(referenced));
    EXPECT_THAT(extendedEnds, ElementsAreArray(extended));
    // Among them the forward ones of row 25 and the self-reference.
    EXPECT_THAT(referencedEnds, ::testing::Contains("QKZ:47>QKZ:25"));
    EXPECT_THAT(referencedEnds, ::testing::Contains("QKZ:39>QKZ:33"));
    // The self-reference shows that one profile can be both ends of the same association.
    EXPECT_THAT(referencedEnds, ::testing::Contains("QKZ:25>QKZ:25"));
}

TEST_F(ProfileRegistration, AssociationsAnswerOnlyForTheirEnds)
{
    // The plug-in's classes built apart, as the provider builds them, to ask them directly.
    Logger quiet;
    // Rows 24 and 13 hold profile ids 25 and 14. The two ASSERTs below check this before any
    // association is built on them.
    const std::vector<QDT::PRPDBRec> records = profileRecords();
    QDT::QDT_RegisteredProfile consolidated(quiet, Interop, records[24]);
    QDT::QDT_RegisteredProfile baseServer(quiet, Interop, records[13]);
    ASSERT_EQ(consolidated.profileId(), 25);
    ASSERT_EQ(baseServer.profileId(), 14);
    QDT::QDT_ReferencedProfile selfReference(quiet, Interop, &consolidated, &consolidated);
    // The conformance association takes a function that yields the system path, not a fixed path.
    QDT::QDT_PRPBaseServerECTP conformance(quiet, Qkz, &baseServer, &QDT::QDTUtil::getComputerSystemPath);
    const CmpiObjectPath system = QDT::QDTUtil::getComputerSystemPath();
    const CmpiObjectPath foreign = classPath(Qkz, "QDT_Fan");

    // Each end maps to the other, and a self-reference maps its profile to itself. Any path that
    // is not an end gives an empty path.
    EXPECT_EQ(selfReference.getAssociatedPath(consolidated.getPath()), consolidated.getPath());
    EXPECT_TRUE(selfReference.getAssociatedPath(baseServer.getPath()).empty());
    EXPECT_TRUE(selfReference.getAssociatedPath(foreign).empty());
    EXPECT_EQ(conformance.getAssociatedPath(baseServer.getPath()), system);
    EXPECT_EQ(conformance.getAssociatedPath(system), baseServer.getPath());
    EXPECT_TRUE(conformance.getAssociatedPath(consolidated.getPath()).empty());
    EXPECT_TRUE(conformance.getAssociatedPath(foreign).empty());
}

TEST_F(ProfileRegistration, BaseServerConformanceInBothNameSpaces)
{
    const CmpiObjectPath baseServer = instance(Interop, "QDT_RegisteredProfile", "QKZ:14").getPath();
    const std::vector<CmpiInstance> interop = enumerate(Interop, "QDT_PRPBaseServerECTP");
    const std::vector<CmpiInstance> qkz = enumerate(Qkz, "QDT_PRPBaseServerECTP");
    ASSERT_EQ(interop.size(), 1u);
    ASSERT_EQ(qkz.size(), 1u);

    // Both namespaces' instances carry the same two keys as their only properties, in the same
    // order.
    for (const CmpiInstance& ectp : {interop[0], qkz[0]}) {
        EXPECT_THAT(propertyNames(ectp), ElementsAre("ConformantStandard", "ManagedElement"));
        const CmpiObjectPath standard = ectp.getPath().getKey("ConformantStandard");
        EXPECT_EQ(standard, baseServer);
        EXPECT_EQ(standard.str(), baseServer.str());
        const CmpiObjectPath element = ectp.getPath().getKey("ManagedElement");
        EXPECT_EQ(element.str(), QDT::QDTUtil::getComputerSystemPath().str());
    }
    EXPECT_EQ(interop[0].getPath().getNameSpace().str(), Interop);
    EXPECT_EQ(qkz[0].getPath().getNameSpace().str(), Qkz);
    // Moving the interop path into Qkz gives the qkz path exactly, so the namespace is the only
    // difference between them.
    CmpiObjectPath moved = interop[0].getPath();
    moved.setNameSpace(Qkz);
    EXPECT_EQ(moved.str(), qkz[0].getPath().str());

    // The ends follow a host rename.
    hostName() = "renamed-host";
    const CmpiObjectPath renamed = enumerate(Qkz, "QDT_PRPBaseServerECTP")[0].getPath();
    hostName() = "prp-host";
    EXPECT_EQ(CmpiObjectPath(renamed.getKey("ConformantStandard")).getHost().str(), "renamed-host");
    EXPECT_EQ(CmpiObjectPath(renamed.getKey("ManagedElement")).getHost().str(), "renamed-host");
}

TEST_F(ProfileRegistration, DataCollectionsStartEmpty)
{
    Logger quiet;
    // A separate table is read as the reference for ids and captions, in the same order the
    // provider enumerates.
    QDT::ProfileDC table(quiet);
    table.initialize();
    const std::vector<CmpiInstance> collections = enumerate(Qkz, "QDT_SIDataCollection");
    ASSERT_EQ(collections.size(), 20u);
    ASSERT_EQ(table.getNumRecords(), 20u);
    for (unsigned i = 0; i < collections.size(); ++i) {
        QDT::PRPDCRec record;
        // getRecord returns 0 when it fills the record.
        ASSERT_EQ(table.getRecord(i, record), 0);
        const CmpiInstance& collection = collections[i];
        // Collection ids carry a P, so record id 100 gives "QKZ:P100".
        const std::string id = "QKZ:P" + std::to_string(record.id);
        EXPECT_EQ(instanceIdOf(collection.getPath()), id);
        EXPECT_EQ(collection.getPath().getNameSpace().str(), Qkz);
        EXPECT_EQ(text(collection, "InstanceID"), id);
        EXPECT_EQ(text(collection, "Caption"), record.profileName + " Profile");
        EXPECT_THAT(propertyNames(collection),
                    ElementsAre("Caption", "Description", "ElementName", "InstanceID", "CollectionClassNames",
                                "CollectionClassNameTypes", "CollectionClassLevels"));
        // The arrays keep their declared element types even when empty.
        EXPECT_EQ(collection.getProperty("CollectionClassNames").getType(), CMPI_stringA);
        EXPECT_EQ(collection.getProperty("CollectionClassLevels").getType(), CMPI_uint16A);
        for (const char* list : {"CollectionClassNames", "CollectionClassNameTypes", "CollectionClassLevels"})
            EXPECT_EQ(CmpiCpp::CmpiArray(collection.getProperty(list)).getSize(), 0u) << id << " " << list;
    }
}

TEST_F(ProfileRegistration, GetFindsHeldPathsOnly)
{
    Cimom::CimResult sink;
    CmpiCpp::CmpiInstanceResult result(sink.cmpi());
    // Any held path will do; the fourth collection is used here.
    const CmpiObjectPath held = enumerate(Qkz, "QDT_SIDataCollection")[3].getPath();
    provider->getInstance(context(), held, nullptr, result);
    ASSERT_EQ(sink.items().size(), 1u);

    CmpiObjectPath missing = classPath(Interop, "QDT_RegisteredProfile");
    // No record has id 27, so getInstance must throw NOT_FOUND rather than deliver nothing.
    missing.addKey("InstanceID", "QKZ:27");
    try {
        provider->getInstance(context(), missing, nullptr, result);
        ADD_FAILURE() << "found " << missing.str();
    } catch (const CmpiCpp::CmpiStatus& status) {
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_NOT_FOUND);
    }
}

// ---- the implementation check ----

TEST_F(ProfileRegistration, OtherMethodsAreNotFound)
{
    // Any method other than PerformWork throws METHOD_NOT_FOUND, and the probe is never asked.
    try {
        invoke(classPath(Qkz, "QDT_AutoStartProfileRegistration"), "Refresh");
        ADD_FAILURE() << "Refresh answered";
    } catch (const CmpiCpp::CmpiStatus& status) {
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_METHOD_NOT_FOUND);
    }
    EXPECT_THAT(probe->asked, IsEmpty());
}

TEST_F(ProfileRegistration, PairsAreDecidedByTheirFirstClass)
{
    // "QK Profile Registration": three pairs, in root/interop.
    probe->replies = {
        {"QK_RegisteredProfile", Reply::Instances},  // its partner is recorded without being asked
        {"QDT_ExtendsProfile", Reply::Instances},    // asked after its QK class had none
    };
    // The reader is made after SetUp, so only this run's lines are read back.
    LogLines log(Source);
    EXPECT_EQ(performWork(), 0u);

    // Keeps only the interop questions. The QK class of each pair is asked first, and its QDT
    // partner only when the QK class had no instances. So QDT_RegisteredProfile is never asked.
    std::vector<std::string> asked;
    for (const std::string& each : probe->asked)
        if (each.rfind("root/interop:", 0) == 0)
            asked.push_back(each);
    EXPECT_THAT(asked, ElementsAre("root/interop:QK_RegisteredProfile", "root/interop:QK_ExtendsProfile",
                                   "root/interop:QDT_ExtendsProfile", "root/interop:QK_ReferencedProfile",
                                   "root/interop:QDT_ReferencedProfile"));
    // Each up-call runs on the request's own context.
    for (const CMPIContext* each : probe->contexts)
        EXPECT_EQ(each, _context.cmpi());

    // The recorded name is always the QDT class of a pair, even when its QK class decided the
    // pair.
    const CmpiInstance collection = instance(Qkz, "QDT_SIDataCollection", "QKZ:P100");
    EXPECT_THAT(arrayOf<std::string>(collection, "CollectionClassNames"),
                ElementsAre("QDT_RegisteredProfile", "QDT_ExtendsProfile"));
    EXPECT_THAT(arrayOf<std::string>(collection, "CollectionClassNameTypes"), ElementsAre("Instance", "Association"));
    EXPECT_THAT(arrayOf<uint16_t>(collection, "CollectionClassLevels"), ElementsAre(0, 0));
    // Every other collection stays empty; nothing failed.
    for (const auto& [id, names] : collectionClassNames()) {
        if (id != "QKZ:P100") {
            EXPECT_THAT(names, IsEmpty()) << id;
        }
    }
    EXPECT_THAT(log.errors(), IsEmpty());

    // A class without instances logs nothing after its "begin" line.
    const std::vector<std::string> lines = log.lines();
    // The line after QK_ReferencedProfile's begin line is already its partner's begin line, so a
    // None reply logs nothing else.
    const auto begin = std::find(lines.begin(), lines.end(), "Info i:4 begin to get instance of QK_ReferencedProfile");
    ASSERT_NE(begin, lines.end());
    EXPECT_EQ(*(begin + 1), "Info i:5 begin to get instance of QDT_ReferencedProfile");
}

TEST_F(ProfileRegistration, FailuresCountByTheirStatus)
{
    // "QK Record Log": E QDT_ConfigLogEntry (I 4), P QK_UseOfLog / QDT_SELUseOfLog (A 4),
    // E QDT_ConfigUseOfLog (A 0), P QK_CommonRecordLog / QDT_SELRecordLog (I 0), E QDT_ConfigRecordLog (I 4).
    probe->replies = {
        {"QDT_ConfigLogEntry", Reply::Failed},        // implemented
        {"QK_UseOfLog", Reply::Timeout},              // implemented: its partner is recorded
        {"QDT_ConfigUseOfLog", Reply::InvalidClass},  // not
        {"QK_CommonRecordLog", Reply::InvalidNameSpace},
        {"QDT_SELRecordLog", Reply::Foreign},  // not
        {"QDT_ConfigRecordLog", Reply::Instances},
    };
    LogLines log(Source);
    // The run still returns 0 after failed up-calls.
    EXPECT_EQ(performWork(), 0u);

    // Failed and Timeout replies count as implemented; InvalidClass, InvalidNameSpace and Foreign
    // do not. A QK class that counts records its QDT partner, here QDT_SELUseOfLog, with the same
    // type and level.
    const CmpiInstance collection = instance(Qkz, "QDT_SIDataCollection", "QKZ:P109");
    EXPECT_THAT(arrayOf<std::string>(collection, "CollectionClassNames"),
                ElementsAre("QDT_ConfigLogEntry", "QDT_SELUseOfLog", "QDT_ConfigRecordLog"));
    EXPECT_THAT(arrayOf<std::string>(collection, "CollectionClassNameTypes"),
                ElementsAre("Instance", "Association", "Instance"));
    EXPECT_THAT(arrayOf<uint16_t>(collection, "CollectionClassLevels"), ElementsAre(4, 4, 4));
    // A CmpiStatus is logged with its code, its name and any message. The foreign exception is
    // logged as a plain failure for the class that was asked.
    EXPECT_THAT(log.errors(), ElementsAre("exception: 1:CMPI_RC_ERR_FAILED: provider crashed",
                                          "exception: 7:CMPI_RC_ERR_NOT_SUPPORTED: Timeout waiting for provider",
                                          "exception: 5:CMPI_RC_ERR_INVALID_CLASS: no provider for class",
                                          "exception: 3:CMPI_RC_ERR_INVALID_NAMESPACE",
                                          "failed to get instance of QDT_SELRecordLog"));
    EXPECT_THAT(log.lines(), ::testing::Contains("Info i:1   classnamesize:7   get instance of QK_UseOfLog class "
                                                 "(Association 4) successful."));
    EXPECT_THAT(log.lines(), ::testing::Contains("Info i:2   classnamesize:7   get instance of QDT_SELUseOfLog class "
                                                 "(Association 4) successful."));
}

TEST_F(ProfileRegistration, OnlyTheFirstRunAsks)
{
    // One reply fills every collection that lists the class, here P199 and P124.
    probe->replies = {{"QDT_PCISlotLocation", Reply::Instances}};
    EXPECT_EQ(performWork(), 0u);
    const size_t asked = probe->asked.size();
    // A full run asks more than 300 questions.
    EXPECT_GT(asked, 300u);
    const auto after = collectionClassNames();
    EXPECT_THAT(after.at("QKZ:P199"), ElementsAre("QDT_PCISlotLocation"));
    EXPECT_THAT(after.at("QKZ:P124"), ElementsAre("QDT_PCISlotLocation"));

    // The second run asks nothing and ignores the changed replies; the collections keep the first
    // run's results.
    probe->replies = {{"QDT_PCISlotElementLocation", Reply::Instances}};
    EXPECT_EQ(performWork(), 0u);
    EXPECT_EQ(probe->asked.size(), asked);
    EXPECT_EQ(collectionClassNames(), after);
}

TEST_F(ProfileRegistration, RunFailingHalfWayChangesNothing)
{
    // Instances in the first collection; the last one's first path cannot be made.
    probe->replies = {{"QK_ComputerSystem", Reply::Instances}, {"QDT_PCISlotLocation", Reply::Instances}};
    // classPath throws for QK_PCISlot, the first class of the last collection, after earlier
    // collections have already found instances.
    probe->unmakeablePath = "QK_PCISlot";
    // The exception escapes performWork and no collection gains a name. Results are applied only
    // when a run completes.
    EXPECT_THROW(performWork(), CmpiCpp::CmpiStatus);
    for (const auto& [id, names] : collectionClassNames())
        EXPECT_THAT(names, IsEmpty()) << id;

    probe->unmakeablePath.clear();
    // A failed run does not count as the first run: the next run asks again and records its
    // results.
    EXPECT_EQ(performWork(), 0u);
    const auto names = collectionClassNames();
    EXPECT_THAT(names.at("QKZ:P105"), ElementsAre("QDT_ComputerSystem"));
    EXPECT_THAT(names.at("QKZ:P199"), ElementsAre("QDT_PCISlotLocation"));

    // Once a run has succeeded, later runs ask nothing and leave the results unchanged.
    const size_t asked = probe->asked.size();
    EXPECT_EQ(performWork(), 0u);
    EXPECT_EQ(probe->asked.size(), asked);
    EXPECT_EQ(collectionClassNames(), names);
}

}  // namespace
