// The CmpiCpp object layer over a working broker (the small CIMOM's object
// layer), and its provider tables seen from the object manager's side.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <new>
#include <stdexcept>

#include "Broker.h"
#include "CmpiCpp.h"
#include "Logger.h"

using namespace CmpiCpp;
using Cimom::CimStatus;

namespace {

// A provider of every kind whose answers a test chooses.
class TestProvider : public CmpiInstanceProvider,
                     public CmpiMethodProvider,
                     public CmpiAssociationProvider,
                     public CmpiIndicationProvider {
public:
    // CmpiProvider is not among the direct bases here, yet it is initialised here, so it must be a
    // virtual base; the most derived class is the one that constructs it.
    explicit TestProvider(const CmpiBroker& broker) : CmpiProvider(broker) {}

    // unloadOK and cleanup do not call run, so a set fail never touches the unload protocol; only
    // the request and indication entries throw.
    std::function<void()> fail;  // when set, every operation runs it first
    // unloadOK returns this value, so a test can choose the code each cleanup call gets. cleanups
    // counts the calls that actually reached the provider's own cleanup.
    int unloadAnswer = OkToUnload;
    int cleanups = 0;

    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath& path, CmpiObjectPathResult& result) override
    {
        // run comes before any delivery, so a failing operation hands nothing to the result, and
        // the result is never marked done.
        run();
        for (const auto& instance : instances(path))
            result.deliver(instance.getPath());
    }
    void enumInstances(const CmpiContext&, const CmpiObjectPath& path, const char**,
                       CmpiInstanceResult& result) override
    {
        run();
        for (const auto& instance : instances(path))
            result.deliver(instance);
    }
    // The lookup depends on CmpiObjectPath equality. A request for QDT_Fan.Name="two" in root/qkz
    // matches the second generated instance; any other name falls through to NOT_FOUND.
    void getInstance(const CmpiContext&, const CmpiObjectPath& path, const char**, CmpiInstanceResult& result) override
    {
        run();
        for (const auto& instance : instances(path))
            if (instance.getPath() == path) {
                result.deliver(instance);
                return;
            }
        // The message embeds path.str(); UpcallsThroughTheBroker checks this exact text after it
        // has passed through the broker.
        throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no instance " + path.str());
    }
    void invokeMethod(const CmpiContext&, const CmpiObjectPath&, const CmpiName& method, const CmpiArgs& in,
                      CmpiMethodResult& result) override
    {
        run();
        // CmpiName equality ignores case, so the lowercase "performwork" sent by
        // TablesDeliverResultsToTheObjectManager still reaches the body.
        if (!(method == "PerformWork"))
            throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
        // A named delivery goes to the output arguments, not the result. The test sees one uint32
        // item in the result and Echo in the out args.
        result.deliver("Echo", static_cast<std::string>(in.getArg("Text")));
        result.deliver(static_cast<uint32_t>(0));
    }
    void associators(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&, const CmpiName&,
                     const CmpiName&, const char**, CmpiInstanceResult&) override
    {
        run();
    }
    void associatorNames(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&,
                         const CmpiName&, const CmpiName&, CmpiObjectPathResult&) override
    {
        run();
    }
    void references(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&, const char**,
                    CmpiInstanceResult&) override
    {
        run();
    }
    void referenceNames(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&,
                        CmpiObjectPathResult&) override
    {
        run();
    }
    void authorizeFilter(const CmpiContext&, const CMPISelectExp*, const std::string&, const CmpiObjectPath&,
                         const std::string&) override
    {
        run();
    }
    // Returning false here still reaches the object manager as CMPI_RC_ERR_NOT_SUPPORTED, which
    // TablesDeliverResultsToTheObjectManager expects from the table.
    bool mustPoll(const CmpiContext&, const CMPISelectExp*, const std::string&, const CmpiObjectPath&) override
    {
        run();
        return false;
    }
    void activateFilter(const CmpiContext&, const CMPISelectExp*, const std::string&, const CmpiObjectPath&,
                        bool) override
    {
        run();
    }
    void deactivateFilter(const CmpiContext&, const CMPISelectExp*, const std::string&, const CmpiObjectPath&,
                          bool) override
    {
        run();
    }
    void enableIndications(const CmpiContext&) override { run(); }
    void disableIndications(const CmpiContext&) override { run(); }
    // Called on every non-terminating cleanup. In CleanupRunsWhenTheLastTableIsCleanedUp its
    // answer decides whether the table reports DO_NOT_UNLOAD, NEVER_UNLOAD or OK.
    int unloadOK(const CmpiContext&) override { return unloadAnswer; }
    void cleanup(const CmpiContext&, bool) override { ++cleanups; }

private:
    void run() const
    {
        if (fail)
            fail();
    }
    // Builds two fresh instances, "one" and "two", on every call. They always live in root/qkz,
    // and their class is taken from the request path, so enumerating QDT_Fan yields
    // QDT_Fan.Name="one" and QDT_Fan.Name="two".
    std::vector<CmpiInstance> instances(const CmpiObjectPath& request) const
    {
        std::vector<CmpiInstance> out;
        for (const char* name : {"one", "two"}) {
            CmpiObjectPath path = makeCmpiObjectPath(getBroker(), "root/qkz", request.getClassName());
            path.addKey("Name", name);
            CmpiInstance instance = makeCmpiInstance(getBroker(), path);
            instance.addProperty("Name", name);
            out.push_back(instance);
        }
        return out;
    }
};

// The object manager's side: routes up-calls to the provider's tables, as the
// CIMOM host does, and keeps delivered indications.
class Host : public Cimom::BrokerBackend {
public:
    // This must be set before any up-call reaches the host. The fixture's constructor sets it,
    // because the member is declared after host.
    TestProvider* provider = nullptr;
    std::vector<std::string> indications;

    CimStatus enumerateInstances(const Cimom::CimContext& ctx, const Cimom::CimObjectPath& op,
                                 const char** properties, Cimom::CimResult& result) override
    {
        CMPIInstanceMI* mi = provider->getInstanceMI();
        // Each call asks the provider for its table again and passes the raw CMPI handles straight
        // through. The provider's C status is then converted back into the CIMOM's own status
        // type.
        return CimStatus::fromCMPI(mi->ft->enumerateInstances(mi, ctx.cmpi(), result.cmpi(), op.cmpi(), properties));
    }
    CimStatus getInstance(const Cimom::CimContext& ctx, const Cimom::CimObjectPath& op, const char** properties,
                          Cimom::CimResult& result) override
    {
        CMPIInstanceMI* mi = provider->getInstanceMI();
        return CimStatus::fromCMPI(mi->ft->getInstance(mi, ctx.cmpi(), result.cmpi(), op.cmpi(), properties));
    }
    CimStatus invokeMethod(const Cimom::CimContext& ctx, const Cimom::CimObjectPath& op, const char* method,
                           const Cimom::CimArgs& in, Cimom::CimArgs& out, Cimom::CimResult& result) override
    {
        CMPIMethodMI* mi = provider->getMethodMI();
        return CimStatus::fromCMPI(
            mi->ft->invokeMethod(mi, ctx.cmpi(), result.cmpi(), op.cmpi(), method, in.cmpi(), out.cmpi()));
    }
    CimStatus deliverIndication(const Cimom::CimContext&, const char* ns,
                                const Cimom::CimInstance& indication) override
    {
        // Records only the namespace and class, as "ns:Class", so UpcallsThroughTheBroker can
        // compare delivered indications as plain strings.
        indications.push_back(std::string(ns) + ":" + indication.path().className());
        return CimStatus();
    }
};

// Members are built in declaration order, and that order matters. cimom needs &host. The
// RequestScope must exist before anything is made through the broker. provider needs broker.
// Destruction runs in reverse, so the provider goes before the broker and host it points at.
class CmpiCppTest : public ::testing::Test {
protected:
    Host host;
    Cimom::Broker cimom{&host};
    Cimom::RequestScope request;
    Cimom::CimContext cimContext;
    CmpiBroker broker{cimom.toCMPI()};
    CmpiContext context{cimContext.cmpi()};
    TestProvider provider{broker};

    CmpiCppTest() { host.provider = &provider; }

    // The name is optional: without one the path has no keys, which is what class-level requests
    // such as enumeration use.
    CmpiObjectPath path(const char* cls, const char* name = nullptr)
    {
        CmpiObjectPath p = makeCmpiObjectPath(broker, "root/qkz", cls);
        if (name)
            p.addKey("Name", name);
        return p;
    }
};

// Runs f and gives the code of the CmpiStatus it throws (-1 when none).
int statusOf(const std::function<void()>& f)
{
    // Only CmpiStatus is caught; any other exception escapes and fails the calling test. -1 can
    // never collide with a real code, because getRC returns only 0..255.
    try {
        f();
    } catch (const CmpiStatus& status) {
        return status.getRC();
    }
    return -1;
}

TEST(CmpiNameTest, EqualityIgnoresCase)
{
    // The cases show that case never matters, that an empty name and a null name are equal, and
    // that names differing only by a trailing character are not equal.
    const struct {
        CmpiName a, b;
        bool equal;
    } cases[] = {
        {"QDT_Fan", "qdt_fan", true},   {"PerformWork", "PERFORMWORK", true}, {"QDT_Fan", "QDT_Fans", false},
        {"", static_cast<const char*>(nullptr), true}, {"A1_b", "a1_B", true}, {"\xc3\x84", "\xc3\xa4", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a << " vs " << c.b;
        // Both operators are checked, so != must be the exact negation of == for every pair.
        EXPECT_EQ(c.a != c.b, !c.equal) << c.a << " vs " << c.b;
    }
    // A CmpiName built from a null pointer is empty rather than invalid; this is why the
    // empty/null case above compares equal.
    EXPECT_TRUE(CmpiName(static_cast<const char*>(nullptr)).empty());
    EXPECT_EQ(std::string(CmpiName("x")), "x");
}

TEST_F(CmpiCppTest, PathEqualityComparesWhatNamesTheInstance)
{
    struct PathParts {
        const char* host;
        const char* ns;
        const char* cls;
        std::vector<std::pair<const char*, CmpiData>> keys;
    };
    auto make = [&](const PathParts& s) {
        CmpiObjectPath p = makeCmpiObjectPath(broker, s.ns, s.cls, s.host);
        for (const auto& key : s.keys)
            p.addKey(key.first, key.second);
        return p;
    };
    // Every case differs from this base in exactly one part, so a mismatch in the expectations
    // points at a single comparison rule.
    const PathParts base{"host1", "root/qkz", "QDT_Fan", {{"Name", "fan1"}, {"Tag", uint16_t(5)}}};
    const struct {
        const char* what;
        PathParts other;
        bool equal;
    } cases[] = {
        {"identical", base, true},
        {"class name case", {"host1", "root/qkz", "qdt_FAN", {{"Name", "fan1"}, {"Tag", uint16_t(5)}}}, true},
        {"key name case", {"host1", "root/qkz", "QDT_Fan", {{"NAME", "fan1"}, {"tag", uint16_t(5)}}}, true},
        {"key order", {"host1", "root/qkz", "QDT_Fan", {{"Tag", uint16_t(5)}, {"Name", "fan1"}}}, true},
        {"key value case", {"host1", "root/qkz", "QDT_Fan", {{"Name", "FAN1"}, {"Tag", uint16_t(5)}}}, false},
        {"integer width", {"host1", "root/qkz", "QDT_Fan", {{"Name", "fan1"}, {"Tag", uint64_t(5)}}}, true},
        {"integer as text", {"host1", "root/qkz", "QDT_Fan", {{"Name", "fan1"}, {"Tag", "5"}}}, false},
        {"key missing", {"host1", "root/qkz", "QDT_Fan", {{"Name", "fan1"}}}, false},
        {"other namespace", {"host1", "root/other", "QDT_Fan", {{"Name", "fan1"}, {"Tag", uint16_t(5)}}}, false},
        {"no namespace", {"host1", "", "QDT_Fan", {{"Name", "fan1"}, {"Tag", uint16_t(5)}}}, true},
        {"host case", {"HOST1", "root/qkz", "QDT_Fan", {{"Name", "fan1"}, {"Tag", uint16_t(5)}}}, true},
        {"other host", {"host2", "root/qkz", "QDT_Fan", {{"Name", "fan1"}, {"Tag", uint16_t(5)}}}, false},
        {"no host", {"", "root/qkz", "QDT_Fan", {{"Name", "fan1"}, {"Tag", uint16_t(5)}}}, true},
        {"other class", {"host1", "root/qkz", "QDT_Fan2", {{"Name", "fan1"}, {"Tag", uint16_t(5)}}}, false},
    };
    const CmpiObjectPath a = make(base);
    for (const auto& c : cases) {
        EXPECT_EQ(a == make(c.other), c.equal) << c.what;
        // The comparison is checked in both directions, so equality must hold symmetrically,
        // including the cases where one side leaves its namespace or host empty.
        EXPECT_EQ(make(c.other) == a, c.equal) << c.what;
    }

    // Reference keys compare as paths, by the same rules.
    CmpiObjectPath assocA = path("QDT_Assoc"), assocB = path("QDT_Assoc");
    assocA.addKey("Antecedent", make(base));
    // cases[2] uses the key names NAME and tag. The keys spell differently but compare equal, so
    // the reference keys match too.
    assocB.addKey("antecedent", make(cases[2].other));
    EXPECT_TRUE(assocA == assocB);
    // addKey matches "Antecedent" to the existing "antecedent" and replaces its value with
    // cases[4], whose key value is FAN1. The reference key now differs only by value case, so the
    // paths differ.
    assocB.addKey("Antecedent", make(cases[4].other));
    EXPECT_FALSE(assocA == assocB);

    // A path with no namespace, class or keys equals another like it. Both count as empty, as does
    // a default-constructed wrapper that has no C object behind it.
    EXPECT_TRUE(makeCmpiObjectPath(broker) == makeCmpiObjectPath(broker));
    EXPECT_TRUE(makeCmpiObjectPath(broker).empty());
    EXPECT_TRUE(CmpiObjectPath().empty());
    EXPECT_FALSE(a.empty());
}

TEST_F(CmpiCppTest, AddKeyReplacesAnExistingKey)
{
    CmpiObjectPath p = path("QDT_Fan", "first");
    // The key is matched without case and its value replaced in place. The count stays 2, "Name"
    // keeps index 0 and "Tag" lands at index 1.
    p.addKey("NAME", "second");
    p.addKey("Tag", uint16_t(3));
    EXPECT_EQ(p.getKeyCount(), 2u);
    EXPECT_EQ(static_cast<std::string>(p.getKey("name")), "second");
    CmpiName name;
    EXPECT_EQ(static_cast<uint16_t>(p.getKeyAt(1, name)), 3);
    EXPECT_EQ(name.str(), "Tag");
}

TEST_F(CmpiCppTest, MissingLookupsThrowTheirCodes)
{
    CmpiObjectPath p = path("QDT_Fan", "fan");
    CmpiInstance instance = makeCmpiInstance(broker, p);
    CmpiArgs args = makeCmpiArgs(broker);
    const struct {
        const char* what;
        std::function<void()> lookup;
        int rc;
    } cases[] = {
        {"getKey", [&] { p.getKey("Missing"); }, CMPI_RC_ERR_NO_SUCH_PROPERTY},
        {"getProperty", [&] { instance.getProperty("Missing"); }, CMPI_RC_ERR_NOT_FOUND},
        {"getArg", [&] { args.getArg("Duration"); }, CMPI_RC_ERR_NOT_FOUND},
        {"getArg of no args", [&] { CmpiArgs().getArg("Duration"); }, CMPI_RC_ERR_NOT_FOUND},
        {"getKeyAt", [&] { CmpiName n; p.getKeyAt(1, n); }, CMPI_RC_ERR_NO_SUCH_PROPERTY},
        {"context entry", [&] { context.getEntry("CMPIPrincipal"); }, CMPI_RC_ERR_NOT_FOUND},
        {"empty path", [&] { CmpiObjectPath().getKeyCount(); }, CMPI_RC_ERR_INVALID_HANDLE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statusOf(c.lookup), c.rc) << c.what;
}

TEST_F(CmpiCppTest, DataConvertsOnlyToItsOwnType)
{
    CmpiObjectPath p = path("QDT_Fan", "fan");
    const struct {
        const char* what;
        std::function<void()> convert;
    } wrong[] = {
        {"string as uint16", [] { static_cast<void>(static_cast<uint16_t>(CmpiData("12"))); }},
        {"70000 as uint16", [] { static_cast<void>(static_cast<uint16_t>(CmpiData(uint32_t(70000)))); }},
        {"-1 as uint32", [] { static_cast<void>(static_cast<uint32_t>(CmpiData(int8_t(-1)))); }},
        {"null as string", [] { static_cast<void>(static_cast<std::string>(CmpiData())); }},
        {"bool as string", [] { static_cast<void>(static_cast<std::string>(CmpiData(true))); }},
        {"uint16 as bool", [] { static_cast<void>(static_cast<bool>(CmpiData(uint16_t(1)))); }},
        {"string as path", [] { static_cast<void>(static_cast<CmpiObjectPath>(CmpiData("x"))); }},
        {"path as instance", [&] { static_cast<void>(static_cast<CmpiInstance>(CmpiData(p))); }},
        {"uint16 as array", [] { static_cast<void>(static_cast<CmpiArray>(CmpiData(uint16_t(1)))); }},
    };
    for (const auto& c : wrong)
        EXPECT_EQ(statusOf(c.convert), CMPI_RC_ERR_TYPE_MISMATCH) << c.what;

    // Conversions succeed between integer types when the value fits: uint16 7 becomes uint32 7,
    // and int64 -128 becomes int8 -128, the smallest value int8 can hold.
    EXPECT_EQ(static_cast<uint32_t>(CmpiData(uint16_t(7))), 7u);
    EXPECT_EQ(static_cast<int8_t>(CmpiData(int64_t(-128))), -128);
    EXPECT_EQ(static_cast<std::string>(CmpiData(std::string("text"))), "text");
    EXPECT_TRUE(static_cast<CmpiObjectPath>(CmpiData(p)) == p);
    EXPECT_EQ(CmpiData("x").getType(), CMPI_string);
    // typeToString names the element type, so the uint16 array type reads as plain "uint16".
    EXPECT_EQ(CmpiData::typeToString(CMPI_uint16A), "uint16");
}

TEST_F(CmpiCppTest, ArraysHoldTypedElements)
{
    CmpiArray numbers = makeCmpiArray(broker, 3, CMPI_uint16);
    EXPECT_EQ(numbers.getSize(), 3u);
    EXPECT_EQ(numbers.getType(), 0x90);
    // The int 5 is accepted because its value fits uint16. The int 70000 on the later line is
    // rejected although it has the same C++ type, so the check is on the value.
    numbers.setElementAt(0, 5);  // an int literal fits the uint16 elements
    numbers.setElementAt(1, uint16_t(65535));
    EXPECT_EQ(static_cast<uint16_t>(numbers.getElementAt(0)), 5);
    EXPECT_EQ(numbers.getElementAt(0).getType(), CMPI_uint16);
    // An element that was never set reads back as null, not as zero.
    EXPECT_TRUE(numbers.getElementAt(2).isNull());
    EXPECT_EQ(statusOf([&] { numbers.setElementAt(0, 70000); }), CMPI_RC_ERR_TYPE_MISMATCH);
    EXPECT_EQ(statusOf([&] { numbers.setElementAt(0, "five"); }), CMPI_RC_ERR_TYPE_MISMATCH);
    // The array has size 3, so index 3 is one past the last element and fails with
    // NO_SUCH_PROPERTY.
    EXPECT_EQ(statusOf([&] { numbers.getElementAt(3); }), CMPI_RC_ERR_NO_SUCH_PROPERTY);

    CmpiArray names = makeCmpiArray(broker, 2, 0x1600);
    names.setElementAt(0, "a");
    names.setElementAt(1, std::string("b"));
    CmpiInstance instance = makeCmpiInstance(broker, path("QDT_Fan", "fan"));
    instance.addProperty("Numbers", numbers);
    instance.addProperty("Names", names);
    const CmpiData stored = instance.getProperty("Names");
    EXPECT_TRUE(stored.isArray());
    EXPECT_EQ(stored.getType(), CMPI_stringA);
    // An array's text form lists its elements in order inside braces, separated by ", ".
    EXPECT_EQ(stored.str(), "{a, b}");
    EXPECT_EQ(static_cast<uint16_t>(static_cast<CmpiArray>(instance.getProperty("Numbers")).getElementAt(1)), 65535);
}

TEST_F(CmpiCppTest, ArgsAreNamedAndOrdered)
{
    CmpiArgs args = makeCmpiArgs(broker);
    args.addArg("ClassName", "QDT_Fan");
    args.addArg("Status", uint16_t(2));
    // The name matches "Status" without case, so its value is replaced. The arg keeps its first
    // spelling and index 1, which the next checks confirm.
    args.addArg("status", uint16_t(3));  // replaces
    ASSERT_EQ(args.getArgCount(), 2u);
    CmpiName name;
    EXPECT_EQ(static_cast<uint16_t>(args.getArgAt(1, name)), 3);
    EXPECT_EQ(name.str(), "Status");
    EXPECT_EQ(args.getArg("classname").getType(), CMPI_string);
    EXPECT_EQ(args.getArgAt(0).str(), "QDT_Fan");
}

TEST_F(CmpiCppTest, DateTimesFromSecondsAndIntervals)
{
    const struct {
        time_t seconds;
        const char* text;
    } points[] = {
        {0, "19700101000000.000000+000"},
        {951782400, "20000229000000.000000+000"},
        {1700000000, "20231114221320.000000+000"},
    };
    // Each point in time reads back in UTC with offset +000, and its binary form is the seconds
    // times 1000000 microseconds. 951782400 gives 2000-02-29, a leap day.
    for (const auto& c : points) {
        CmpiDateTime dt = makeCmpiDateTime(broker, c.seconds);
        EXPECT_EQ(dt.str(), c.text);
        EXPECT_FALSE(dt.isInterval());
        EXPECT_EQ(dt.getBinaryFormat(), static_cast<uint64_t>(c.seconds) * 1000000u);
    }
    CmpiDateTime zero = makeCmpiDateTime(broker, 0, true);
    EXPECT_TRUE(zero.isInterval());
    EXPECT_EQ(zero.getBinaryFormat(), 0u);
    EXPECT_EQ(zero.str(), "00000000000000.000000:000");
    // The value is in microseconds. 90061000001 is 90061 s plus 1 µs, and 90061 s is 86400 + 3600
    // + 60 + 1, so the interval is 1 day, 1 hour, 1 minute, 1 second and 1 microsecond.
    EXPECT_EQ(makeCmpiDateTime(broker, 90061000001ULL, true).str(), "00000001010101.000001:000");

    // time() truncates to whole seconds and runs before makeCurrentDateTime. The bounds let
    // current lag now by up to 1 s and lead it by up to 2 s.
    const uint64_t now = static_cast<uint64_t>(time(nullptr)) * 1000000u;
    const uint64_t current = makeCurrentDateTime(broker).getBinaryFormat();
    EXPECT_LE(now, current + 1000000u);
    EXPECT_LE(current, now + 2000000u);
    // time_t(-1) is rejected with INVALID_PARAMETER rather than read as one second before the
    // epoch.
    EXPECT_EQ(statusOf([&] { makeCmpiDateTime(broker, time_t(-1)); }), CMPI_RC_ERR_INVALID_PARAMETER);

    CmpiInstance instance = makeCmpiInstance(broker, path("QDT_Fan", "fan"));
    instance.addProperty("SampleInterval", zero);
    EXPECT_EQ(instance.getProperty("SampleInterval").getType(), CMPI_dateTime);
}

TEST_F(CmpiCppTest, ClassPathIsAAcrossThreeLevels)
{
    // The chain is QDT_Fan, then CIM_LogicalElement, then CIM_ManagedElement. The cases check that
    // isA holds for a class itself and ignores case, that it never goes from parent to child, and
    // that an unregistered class is never anything.
    cimom.classes().addClass("CIM_ManagedElement");
    cimom.classes().addClass("CIM_LogicalElement", "CIM_ManagedElement");
    cimom.classes().addClass("QDT_Fan", "CIM_LogicalElement");
    const struct {
        const char* cls;
        const char* ancestor;
        bool isA;
    } cases[] = {
        {"QDT_Fan", "CIM_ManagedElement", true}, {"QDT_Fan", "CIM_LogicalElement", true},
        {"QDT_Fan", "QDT_Fan", true},           {"qdt_fan", "cim_managedelement", true},
        {"CIM_ManagedElement", "QDT_Fan", false}, {"QDT_Other", "CIM_ManagedElement", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(path(c.cls).classPathIsA(broker, c.ancestor), c.isA) << c.cls << " isa " << c.ancestor;
}

TEST_F(CmpiCppTest, ProviderExceptionsReachTheObjectManagerAsStatuses)
{
    const struct {
        const char* what;
        std::function<void()> fail;
        CMPIrc rc;
        const char* text;
    } failures[] = {
        {"status with text", [] { throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no such fan"); }, CMPI_RC_ERR_NOT_FOUND,
         "no such fan"},
        {"status alone", [] { throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND); }, CMPI_RC_ERR_METHOD_NOT_FOUND, ""},
        {"standard exception", [] { throw std::runtime_error("disk gone"); }, CMPI_RC_ERR_FAILED, "disk gone"},
        {"memory failure", [] { throw std::bad_alloc(); }, CMPI_RC_ERR_FAILED, "std::bad_alloc"},
        {"anything else", [] { throw 42; }, CMPI_RC_ERR_FAILED, "unknown exception"},
    };
    const Cimom::CimObjectPath op("root/qkz", "QDT_Fan");
    Cimom::CimArgs in, out;
    using Call = std::function<CMPIStatus(Cimom::CimResult&)>;
    const std::pair<const char*, Call> entries[] = {
        {"getInstance",
         [&](Cimom::CimResult& r) {
             CMPIInstanceMI* mi = provider.getInstanceMI();
             return mi->ft->getInstance(mi, cimContext.cmpi(), r.cmpi(), op.cmpi(), nullptr);
         }},
        {"associatorNames",
         [&](Cimom::CimResult& r) {
             CMPIAssociationMI* mi = provider.getAssociationMI();
             return mi->ft->associatorNames(mi, cimContext.cmpi(), r.cmpi(), op.cmpi(), nullptr, nullptr, nullptr,
                                            nullptr);
         }},
        {"invokeMethod",
         [&](Cimom::CimResult& r) {
             CMPIMethodMI* mi = provider.getMethodMI();
             return mi->ft->invokeMethod(mi, cimContext.cmpi(), r.cmpi(), op.cmpi(), "PerformWork", in.cmpi(),
                                         out.cmpi());
         }},
        {"activateFilter",
         [&](Cimom::CimResult&) {
             CMPIIndicationMI* mi = provider.getIndicationMI();
             return mi->ft->activateFilter(mi, cimContext.cmpi(), nullptr, "QDT_Alert", op.cmpi(), 1);
         }},
    };
    // There are five kinds of failure and four table entries, twenty runs in all. Every kind must
    // behave the same in every provider type, method and indication entry included.
    for (const auto& failure : failures) {
        provider.fail = failure.fail;
        for (const auto& entry : entries) {
            Cimom::CimResult result;
            // status starts as OK, so a throw during the call would leave OK behind and fail the
            // rc check as well as EXPECT_NO_THROW.
            CMPIStatus status{CMPI_RC_OK, nullptr};
            EXPECT_NO_THROW(status = entry.second(result)) << failure.what << " in " << entry.first;
            EXPECT_EQ(status.rc, failure.rc) << failure.what << " in " << entry.first;
            EXPECT_EQ(CimStatus::fromCMPI(status).message, failure.text) << failure.what << " in " << entry.first;
            // The result must stay not done after a failure: a request is only marked done after
            // the body succeeds.
            EXPECT_FALSE(result.done()) << failure.what << " in " << entry.first;
        }
    }
}

TEST_F(CmpiCppTest, TablesDeliverResultsToTheObjectManager)
{
    Cimom::CimObjectPath op("root/qkz", "QDT_Fan");
    Cimom::CimResult names;
    CMPIInstanceMI* imi = provider.getInstanceMI();
    // A successful enumeration hands over both generated paths and then marks the result done.
    ASSERT_EQ(imi->ft->enumerateInstanceNames(imi, cimContext.cmpi(), names.cmpi(), op.cmpi()).rc, CMPI_RC_OK);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(names.done());
    EXPECT_EQ(names.items()[1].toString(), "root/qkz:QDT_Fan.Name=\"two\"");

    Cimom::CimResult created;
    // TestProvider never overrides createInstance, so the table's default answer NOT_SUPPORTED
    // comes back.
    EXPECT_EQ(imi->ft->createInstance(imi, cimContext.cmpi(), created.cmpi(), op.cmpi(), nullptr).rc,
              CMPI_RC_ERR_NOT_SUPPORTED);

    Cimom::CimArgs in, out;
    in.set("Text", Cimom::CimValue::string("hello"));
    Cimom::CimResult value;
    CMPIMethodMI* mmi = provider.getMethodMI();
    ASSERT_EQ(mmi->ft->invokeMethod(mmi, cimContext.cmpi(), value.cmpi(), op.cmpi(), "performwork", in.cmpi(),
                                    out.cmpi())
                  .rc,
              CMPI_RC_OK);
    ASSERT_EQ(value.size(), 1u);
    EXPECT_EQ(value.items()[0].type(), CMPI_uint32);
    EXPECT_EQ(*out.args().find("Echo")->text(), "hello");

    CMPIIndicationMI* ind = provider.getIndicationMI();
    EXPECT_EQ(ind->ft->mustPoll(ind, cimContext.cmpi(), nullptr, "QDT_Alert", op.cmpi()).rc,
              CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(ind->ft->enableIndications(ind, cimContext.cmpi()).rc, CMPI_RC_OK);
}

// Quiet overrides nothing, so every answer here is a default of CmpiIndicationProvider. Filters
// are accepted, polling is refused with NOT_SUPPORTED, and enabling or disabling succeeds.
TEST_F(CmpiCppTest, IndicationDefaultsAcceptFiltersAndNeverPoll)
{
    struct Quiet : CmpiIndicationProvider {
    } quiet;
    Cimom::CimObjectPath op("root/qkz", "QDT_Alert");
    CMPIIndicationMI* mi = quiet.getIndicationMI();
    const CMPIContext* ctx = cimContext.cmpi();
    EXPECT_EQ(mi->ft->authorizeFilter(mi, ctx, nullptr, "QDT_Alert", op.cmpi(), "root").rc, CMPI_RC_OK);
    EXPECT_EQ(mi->ft->mustPoll(mi, ctx, nullptr, "QDT_Alert", op.cmpi()).rc, CMPI_RC_ERR_NOT_SUPPORTED);
    EXPECT_EQ(mi->ft->activateFilter(mi, ctx, nullptr, "QDT_Alert", op.cmpi(), 1).rc, CMPI_RC_OK);
    EXPECT_EQ(mi->ft->deActivateFilter(mi, ctx, nullptr, "QDT_Alert", op.cmpi(), 1).rc, CMPI_RC_OK);
    EXPECT_EQ(mi->ft->enableIndications(mi, ctx).rc, CMPI_RC_OK);
    EXPECT_EQ(mi->ft->disableIndications(mi, ctx).rc, CMPI_RC_OK);
}

TEST_F(CmpiCppTest, CleanupRunsWhenTheLastTableIsCleanedUp)
{
    // Two increments stand for two handed-out tables. The provider's own cleanup must wait until
    // both have been cleaned up.
    provider.incRefcount();
    provider.incRefcount();
    CMPIInstanceMI* imi = provider.getInstanceMI();
    CMPIMethodMI* mmi = provider.getMethodMI();

    provider.unloadAnswer = CmpiProvider::DoNotUnloadNow;
    EXPECT_EQ(imi->ft->cleanup(imi, cimContext.cmpi(), 0).rc, CMPI_RC_DO_NOT_UNLOAD);
    provider.unloadAnswer = CmpiProvider::NeverUnload;
    EXPECT_EQ(imi->ft->cleanup(imi, cimContext.cmpi(), 0).rc, CMPI_RC_NEVER_UNLOAD);
    // Cleanups the provider refuses leave the count at 2, so a refused unload does not count as a
    // table cleaned up.
    EXPECT_EQ(provider.getRefcount(), 2);

    provider.unloadAnswer = CmpiProvider::OkToUnload;
    // The count drops from 2 to 1. This is not the last table, so the provider's cleanup does not
    // run yet.
    EXPECT_EQ(imi->ft->cleanup(imi, cimContext.cmpi(), 0).rc, CMPI_RC_OK);
    EXPECT_EQ(provider.cleanups, 0);
    provider.unloadAnswer = CmpiProvider::NeverUnload;  // a terminating object manager does not ask
    // With terminating set, unloadOK is not asked, so NeverUnload has no effect. The count reaches
    // 0 and the provider's cleanup runs once.
    EXPECT_EQ(mmi->ft->cleanup(mmi, cimContext.cmpi(), 1).rc, CMPI_RC_OK);
    EXPECT_EQ(provider.cleanups, 1);
}

TEST_F(CmpiCppTest, UpcallsThroughTheBroker)
{
    Logger logger("CmpiCppTest");
    CmpiMBService service(broker, logger);
    // Records the request arena's size, so the check at the end can show the up-calls left nothing
    // behind in the request.
    const size_t before = request.arena().size();

    CmpiEnumeration found = service.enumInstances(context, path("QDT_Fan"), nullptr);
    std::vector<std::string> names;
    // Each item comes back as CmpiData. It is converted to an instance, and the Name property is
    // then converted to std::string when pushed.
    while (found.hasNext())
        names.push_back(static_cast<CmpiInstance>(found.getNext()).getProperty("Name"));
    EXPECT_EQ(names, (std::vector<std::string>{"one", "two"}));

    CmpiInstance two = service.getInstance(context, path("QDT_Fan", "two"), nullptr);
    EXPECT_EQ(static_cast<std::string>(two.getProperty("Name")), "two");
    // The provider's own status comes back through the broker unchanged.
    try {
        service.getInstance(context, path("QDT_Fan", "three"), nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const CmpiStatus& status) {
        EXPECT_EQ(status.getRC(), CMPI_RC_ERR_NOT_FOUND);
        // The code and text thrown inside the provider reach the caller unchanged, having crossed
        // the C table and the broker on the way.
        EXPECT_EQ(status.getMsg(), "no instance root/qkz:QDT_Fan.Name=\"three\"");
    }

    CmpiArgs in = makeCmpiArgs(broker), out = makeCmpiArgs(broker);
    in.addArg("Text", "ping");
    // Host sends every invokeMethod to the same provider whatever the class, so QDT_AutoStartFan
    // reaches TestProvider's PerformWork.
    CmpiData rc = service.invokeMethod(context, path("QDT_AutoStartFan", "fan"), "PerformWork", in, out);
    EXPECT_EQ(static_cast<uint32_t>(rc), 0u);
    EXPECT_EQ(static_cast<std::string>(out.getArg("Echo")), "ping");
    EXPECT_EQ(statusOf([&] { service.invokeMethod(context, path("QDT_Fan"), "Nope", in, out); }),
              CMPI_RC_ERR_METHOD_NOT_FOUND);

    EXPECT_EQ(statusOf([&] { service.createInstance(context, two); }), CMPI_RC_ERR_NOT_SUPPORTED);
    service.deliverIndication(context, "root/qkz", makeCmpiInstance(broker, path("QDT_Alert")));
    EXPECT_EQ(host.indications, (std::vector<std::string>{"root/qkz:QDT_Alert"}));
    // A service built without a broker fails its up-calls with INVALID_HANDLE instead of
    // dereferencing null.
    EXPECT_EQ(statusOf([&] { CmpiMBService(nullptr, logger).enumInstances(context, path("X"), nullptr); }),
              CMPI_RC_ERR_INVALID_HANDLE);

    // What the up-calls made in the object manager was released with them.
    EXPECT_EQ(request.arena().size(), before);
}

// A new instance is the request's own object: released with its wrapper when
// never delivered. What was read from it outlives the request.
TEST_F(CmpiCppTest, WrappersOutliveTheRequestThatMadeThem)
{
    CmpiObjectPath kept;
    CmpiData name;
    {
        // A nested RequestScope, so the arena checks below count only what this block makes.
        Cimom::RequestScope inner;
        {
            CmpiInstance instance = makeCmpiInstance(broker, path("QDT_Fan", "fan"));
            instance.addProperty("ElementName", "Fan 1");
            kept = instance.getPath();
            name = instance.getProperty("ElementName");
            // Only the instance is in the arena. The path and property read from it are already
            // outside the request's memory.
            EXPECT_EQ(inner.arena().size(), 1u);  // the instance itself
        }
        // Destroying the wrapper of an instance that was never delivered releases it from the
        // request, leaving nothing behind.
        EXPECT_EQ(inner.arena().size(), 0u);  // nothing left for the request to free
    }
    EXPECT_EQ(kept.str(), "root/qkz:QDT_Fan.Name=\"fan\"");
    EXPECT_EQ(name.str(), "Fan 1");
    CmpiObjectPath copy = kept;
    // Changing the copy's class must leave kept untouched, so each wrapper copy has its own
    // object.
    copy.setClassName("QDT_Other");
    EXPECT_EQ(kept.getClassName().str(), "QDT_Fan");  // copies are independent
}

// The namespace a wrapper remembers is always the one the object manager holds.
TEST_F(CmpiCppTest, ANamespaceReadsBackAsTheObjectManagerHasIt)
{
    // Reads the namespace straight from the C object, so the check compares what the wrapper says
    // against what the object manager holds.
    auto held = [](const CMPIObjectPath* op) {
        const CMPIString* text = op->ft->getNameSpace(op, nullptr);
        return std::string(text->ft->getCharPtr(text, nullptr));
    };
    CmpiObjectPath made = path("QDT_Fan", "fan");
    // This copy is taken before the namespace change, so it must keep root/qkz while made moves to
    // root/interop.
    CmpiObjectPath copy = made;
    made.setNameSpace("root/interop");
    const CmpiInstance instance = makeCmpiInstance(broker, made);
    const CmpiObjectPath back = instance.getPath();
    for (const CmpiObjectPath* p : std::initializer_list<const CmpiObjectPath*>{&made, &copy, &back})
        EXPECT_EQ(p->getNameSpace().str(), held(p->toCMPI()));
    EXPECT_EQ(copy.getNameSpace().str(), "root/qkz");
    EXPECT_EQ(instance.getNameSpace().str(), "root/interop");
}

// A result that keeps what it is handed gets a new instance as the very
// object, once: a second delivery hands over a copy, and the delivered
// instance is the object manager's, never changed by the plug-in.
TEST_F(CmpiCppTest, ANewInstanceIsHandedOverItselfOnce)
{
    // This scope shadows the fixture's request, so only this test's objects live in it.
    Cimom::RequestScope request;
    Cimom::CimResult keeping;
    // A strict result keeps the very objects it is handed, so the identity of each delivered item
    // can be compared with the wrapper's C object.
    keeping.setStrict(true);
    CmpiInstanceResult result(keeping.cmpi(), broker.toCMPI());
    CmpiInstance instance = makeCmpiInstance(broker, path("QDT_Fan", "fan"));
    instance.addProperty("ElementName", "Fan 1");
    // The first delivery hands over the instance itself. The second finds it already handed over
    // and delivers a copy, which must still carry ElementName.
    result.deliver(instance);
    result.deliver(instance);
    const std::vector<Cimom::CimValue> items = keeping.takeItems();  // as kept, not copied
    ASSERT_EQ(items.size(), 2u);
    const Cimom::CimInstance* first = items[0].as<Cimom::CimInstance>();
    const Cimom::CimInstance* second = items[1].as<Cimom::CimInstance>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->cmpi(), instance.toCMPI());
    EXPECT_NE(second->cmpi(), instance.toCMPI());
    EXPECT_EQ(*second->properties().find("ElementName")->text(), "Fan 1");
    // Once delivered, the instance belongs to the object manager, and changing it through the
    // wrapper fails with CMPI_RC_ERR_FAILED.
    EXPECT_EQ(statusOf([&] { instance.addProperty("ElementName", "Fan 2"); }), CMPI_RC_ERR_FAILED);
}

TEST_F(CmpiCppTest, TextForms)
{
    CmpiObjectPath end = makeCmpiObjectPath(broker, "root/qkz", "QDT_Fan", "h");
    end.addKey("Name", "say \"hi\"");
    CmpiObjectPath assoc = path("QDT_Assoc");
    assoc.addKey("Antecedent", end);
    assoc.addKey("Enabled", true);
    // A path with a host starts with "//h/". Quotes inside a key value are escaped with a
    // backslash.
    EXPECT_EQ(end.str(), "//h/root/qkz:QDT_Fan.Name=\"say \\\"hi\\\"\"");
    // The nested path is quoted as a whole, so its quotes and backslashes are escaped once more. A
    // boolean key reads as TRUE.
    EXPECT_EQ(assoc.str(),
              "root/qkz:QDT_Assoc.Antecedent=\"//h/root/qkz:QDT_Fan.Name=\\\"say \\\\\\\"hi\\\\\\\"\\\"\","
              "Enabled=TRUE");
    EXPECT_EQ(CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "gone").str(), "CMPI_RC_ERR_NOT_FOUND: gone");
    EXPECT_EQ(CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND).str(), "CMPI_RC_ERR_METHOD_NOT_FOUND");
    // 1000 lies outside CMPIrc's 0..255, so getRC reports CMPI_RC_ERR_FAILED.
    EXPECT_EQ(CmpiStatus(1000).getRC(), CMPI_RC_ERR_FAILED);
    EXPECT_EQ(CmpiData(int8_t(-1)).str(), "-1");
    EXPECT_EQ(CmpiData().str(), "NULL");
}

}  // namespace
