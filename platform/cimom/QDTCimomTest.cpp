// The CIMOM's object layer, driven through the CMPI C interface the way a
// plug-in drives it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Broker.h"
#include "CimArray.h"
#include "CimDateTime.h"
#include "CimEnumeration.h"
#include "CimObjectPath.h"
#include "CimString.h"
#include "cmpimacs.h"

using namespace Cimom;

namespace {

// Turns a broker string into std::string so assertions can compare it. A null handle becomes
// "<null>", so a failed getter shows up as a mismatched value instead of a crash.
std::string text(const CMPIString* s)
{
    return s ? CMGetCharsPtr(s, nullptr) : "<null>";
}

// A backend that answers up-calls from a fixed set and records what it saw;
// many threads may call it at once.
class FakeBackend : public BrokerBackend {
public:
    // Records the requested class while holding the mutex, because ManyThreadsUseOneBrokerAtOnce
    // enumerates from six threads at once. It then adds three instances whose only key, Id, is 0,
    // 1 and 2 in that order. UpcallsGoToTheBackend checks that order against its loop counter.
    CimStatus enumerateInstances(const CimContext&, const CimObjectPath& op, const char**, CimResult& result) override
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _seenClass = op.className();
        }
        for (int i = 0; i < 3; ++i) {
            CimObjectPath path(op.nameSpace(), op.className());
            path.setKey("Id", CimValue::uint32(static_cast<uint32_t>(i)));
            result.add(CimValue::object(CMPI_instance, std::make_unique<CimInstance>(path)));
        }
        return CimStatus();
    }
    // Returns OK but adds nothing to the result. UpcallsGoToTheBackend expects CBGetInstance to
    // turn this empty answer into a null instance with CMPI_RC_ERR_NOT_FOUND.
    CimStatus getInstance(const CimContext&, const CimObjectPath&, const char**, CimResult&) override
    {
        return CimStatus();  // delivers nothing
    }
    CimStatus invokeMethod(const CimContext&, const CimObjectPath&, const char* method, const CimArgs& in,
                           CimArgs& out, CimResult& result) override
    {
        // Only "Echo" is known. Any other name fails with a message naming the method, which the
        // plug-in reads from rc.msg. Echo copies the "value" argument to the output "Copy" (a null
        // value if the argument is absent) and returns the string "echoed".
        if (std::string(method) != "Echo")
            return CimStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, std::string("no method ") + method);
        const CimValue* value = in.args().find("value");
        out.set("Copy", value ? *value : CimValue());
        result.add(CimValue::string("echoed"));
        return CimStatus();
    }
    CimStatus deliverIndication(const CimContext&, const char* ns, const CimInstance& indication) override
    {
        // Appends "namespace class" with no lock, unlike _seenClass. The only test that delivers
        // indications does so from a single thread.
        indications.push_back(std::string(ns) + " " + indication.path().className());
        return CimStatus();
    }
    // The counters are atomic because attach and detach run on worker threads, while the main
    // thread reads them after join.
    void threadAttached(const CimContext&) override { ++attached; }
    void threadDetached(const CimContext&) override { ++detached; }

    std::string seenClass() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _seenClass;
    }

    std::vector<std::string> indications;
    std::atomic<int> attached{0};
    std::atomic<int> detached{0};

private:
    // Declared mutable so the const seenClass() can still lock it.
    mutable std::mutex _mutex;
    std::string _seenClass;
};

// Members are built in the order they are declared. backend must exist before broker takes its
// address, and mb and ctx are read from broker and context after those are built. request is the
// scope that the fixture's CMPI calls create objects in. Members are destroyed in reverse order,
// so broker and backend outlive the request.
class ObjectLayer : public ::testing::Test {
protected:
    FakeBackend backend;
    Broker broker{&backend};
    const CMPIBroker* mb = broker.toCMPI();
    RequestScope request;
    CimContext context;
    const CMPIContext* ctx = context.cmpi();

    // Creates the path through the broker's factory, so it is counted in the current arena. A
    // non-OK status is a non-fatal failure, and the pointer is returned as it came back.
    CMPIObjectPath* path(const char* ns, const char* cls)
    {
        CMPIStatus rc;
        CMPIObjectPath* op = CMNewObjectPath(mb, ns, cls, &rc);
        EXPECT_EQ(rc.rc, CMPI_RC_OK);
        return op;
    }
};

// While inner exists, objects made through mb land in its arena: two after the path and the
// string, one after the string is released. The clone does not count toward the arena and stays
// usable after inner ends.
TEST_F(ObjectLayer, BrokerObjectsLiveUntilTheRequestEndsOrAreReleased)
{
    CMPIObjectPath* clone = nullptr;
    {
        RequestScope inner;
        CMPIObjectPath* op = path("root/qkz", "QDT_Thing");
        CMPIString* s = CMNewString(mb, "x", nullptr);
        EXPECT_EQ(inner.arena().size(), 2u);
        EXPECT_EQ(CMRelease(s).rc, CMPI_RC_OK);
        EXPECT_EQ(inner.arena().size(), 1u);
        clone = CMClone(op, nullptr);
        EXPECT_EQ(inner.arena().size(), 1u);  // a clone belongs to the plug-in
    }
    // The clone outlives the request and is the plug-in's to release.
    EXPECT_EQ(text(CMGetClassName(clone, nullptr)), "QDT_Thing");
    // A clone is released explicitly, with an OK status.
    EXPECT_EQ(CMRelease(clone).rc, CMPI_RC_OK);
}

// mark records the arena's state. The path "B" and the 64-byte block are made after it, so release
// frees them and the size returns to before, which still counts "Kept". Releasing the same mark a
// second time is refused.
TEST_F(ObjectLayer, MarkAndReleaseFreeOneCycle)
{
    path("a", "Kept");
    const size_t before = request.arena().size();
    CMPIGcStat* gc = mb->mft->mark(mb, nullptr);
    ASSERT_NE(gc, nullptr);
    path("a", "B");
    void* memory = mb->mft->cmpiMalloc(mb, 64);
    ASSERT_NE(memory, nullptr);
    // Writes to all 64 bytes, so a block shorter than requested would show up under a memory
    // checker.
    std::memset(memory, 1, 64);
    EXPECT_EQ(mb->mft->release(mb, gc).rc, CMPI_RC_OK);
    EXPECT_EQ(request.arena().size(), before);
    EXPECT_EQ(mb->mft->release(mb, gc).rc, CMPI_RC_ERR_INVALID_PARAMETER);  // already ended
}

// Every request near SIZE_MAX must return null instead of wrapping round to a small size. For
// calloc, SIZE_MAX/2 elements of 4 bytes exceed SIZE_MAX.
TEST_F(ObjectLayer, MemoryRequestsNearTheLimitFailInsteadOfWrapping)
{
    const size_t before = request.arena().size();
    EXPECT_EQ(mb->mft->cmpiMalloc(mb, SIZE_MAX), nullptr);
    EXPECT_EQ(mb->mft->cmpiMalloc(mb, SIZE_MAX - 8), nullptr);
    EXPECT_EQ(mb->mft->cmpiCalloc(mb, SIZE_MAX / 2, 4), nullptr);
    void* memory = mb->mft->cmpiMalloc(mb, 16);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(mb->mft->cmpiRealloc(mb, memory, SIZE_MAX - 4), nullptr);
    std::memset(memory, 2, 16);  // a failed realloc leaves the block as it was
    // Only the successful 16-byte malloc adds to the arena; the failed requests add nothing.
    EXPECT_EQ(request.arena().size(), before + 1);
}

// CMGetCharPtr reads the handle field directly, without calling any function, so the broker must
// keep hdl pointing at the characters.
TEST_F(ObjectLayer, StringHandleIsItsCharacters)
{
    CMPIString* s = CMNewString(mb, "QDT_ComputerSystem", nullptr);
    EXPECT_STREQ(CMGetCharPtr(s), "QDT_ComputerSystem");
}

// Asking for the class name twice returns the same cached string and does not grow the arena. Once
// the class name changes, a new string is returned, and the earlier string keeps its old text.
TEST_F(ObjectLayer, GetterStringsDoNotPileUp)
{
    CMPIObjectPath* op = path("root/qkz", "A");
    const size_t before = request.arena().size();
    CMPIString* first = CMGetClassName(op, nullptr);
    EXPECT_EQ(CMGetClassName(op, nullptr), first);
    EXPECT_EQ(CMRelease(first).rc, CMPI_RC_OK);  // ignored: the path keeps it
    EXPECT_EQ(request.arena().size(), before);
    CMSetClassName(op, "B");
    EXPECT_EQ(text(CMGetClassName(op, nullptr)), "B");
    EXPECT_EQ(text(first), "A");  // the stale one lives on until the request ends
}

// Keys are matched without regard to case, so "name" replaces "Name" and two keys remain.
// CMPI_chars is stored as CMPI_string, with the keyValue state bit set. In the printed form the
// first spelling, Name, is kept, along with the later value: Tag=7,Name="two".
TEST_F(ObjectLayer, InstanceAndPathKeepWhatIsSet)
{
    CMPIObjectPath* op = path("root/qkz", "QDT_Thing");
    CMPIValue v;
    v.uint16 = 7;
    ASSERT_EQ(CMAddKey(op, "Tag", &v, CMPI_uint16).rc, CMPI_RC_OK);
    ASSERT_EQ(CMAddKey(op, "Name", "one", CMPI_chars).rc, CMPI_RC_OK);
    ASSERT_EQ(CMAddKey(op, "name", "two", CMPI_chars).rc, CMPI_RC_OK);  // replaces, case ignored
    EXPECT_EQ(CMGetKeyCount(op, nullptr), 2u);
    CMPIStatus rc;
    CMPIData key = CMGetKey(op, "NAME", &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_OK);
    EXPECT_EQ(key.type, CMPI_string);
    EXPECT_TRUE(key.state & CMPI_keyValue);
    EXPECT_EQ(text(key.value.string), "two");
    CMGetKey(op, "Missing", &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_NOT_FOUND);

    CMPIInstance* inst = CMNewInstance(mb, op, nullptr);
    // Passing nullptr with a type stores a typed null instead of failing. Only Flag exists
    // afterwards, so index 5 is out of range.
    CMSetProperty(inst, "Flag", nullptr, CMPI_boolean);  // a null boolean
    CMPIData flag = CMGetProperty(inst, "flag", &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_OK);
    EXPECT_TRUE(CMIsNullValue(flag));
    CMGetProperty(inst, "Missing", &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    CMPIData at = CMGetPropertyAt(inst, 5, nullptr, &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    EXPECT_TRUE(at.state & CMPI_notFound);

    // The instance copied the path: changing the path later leaves it alone.
    CMSetClassName(op, "Other");
    EXPECT_EQ(text(CMGetClassName(CMGetObjectPath(inst, nullptr), nullptr)), "QDT_Thing");
    EXPECT_EQ(text(CDToString(mb, op, nullptr)), "root/qkz:Other.Tag=7,Name=\"two\"");
}

// CMGetObjectPath returns a copy. Changing that copy's namespace leaves the instance's own path at
// "root/qkz".
TEST_F(ObjectLayer, ChangingTheReturnedPathDoesNotChangeTheInstance)
{
    CMPIInstance* inst = CMNewInstance(mb, path("root/qkz", "QDT_Thing"), nullptr);
    CMPIObjectPath* got = CMGetObjectPath(inst, nullptr);
    CMSetNameSpace(got, "elsewhere");
    EXPECT_EQ(text(CMGetNameSpace(CMGetObjectPath(inst, nullptr), nullptr)), "root/qkz");
    EXPECT_EQ(text(CMGetNameSpace(got, nullptr)), "elsewhere");
}

// Each check must end in a status code and not a crash. Here, index 2 is one past the end of the
// two-element array. CMPI_class is not accepted as a key type. A broker structure that Broker did
// not create is refused with INVALID_HANDLE.
TEST_F(ObjectLayer, BadArgumentsGiveStatusesNotCrashes)
{
    CMPIStatus rc;
    CimObjectPath::functionTable()->getClassName(nullptr, &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_INVALID_HANDLE);
    // An object of one type handed to another type's table.
    CMPIString* s = CMNewString(mb, "x", nullptr);
    // The cast passes a string where a path is expected, so the table has to spot the wrong type
    // from the object itself.
    CimObjectPath::functionTable()->getKeyCount(reinterpret_cast<CMPIObjectPath*>(s), &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_INVALID_HANDLE);
    EXPECT_EQ(CMNewInstance(mb, nullptr, &rc), nullptr);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_INVALID_PARAMETER);
    CMPIArray* array = CMNewArray(mb, 2, CMPI_uint16, nullptr);
    EXPECT_EQ(CMSetArrayElementAt(array, 0, "text", CMPI_chars).rc, CMPI_RC_ERR_TYPE_MISMATCH);
    CMPIValue v;
    v.uint16 = 1;
    EXPECT_EQ(CMSetArrayElementAt(array, 2, &v, CMPI_uint16).rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    EXPECT_EQ(CMNewArray(mb, CimArray::MaxElements + 1, CMPI_uint8, &rc), nullptr);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_INVALID_PARAMETER);
    EXPECT_EQ(CMAddKey(path("a", "B"), "K", &v, CMPI_class).rc, CMPI_RC_ERR_INVALID_DATA_TYPE);
    CMPIBroker foreign{nullptr, nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(brokerFactoryTable()->newArgs(&foreign, &rc), nullptr);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_INVALID_HANDLE);
}

// Setting a chars element copies the text, so changing buffer afterwards leaves the stored "first"
// as it was. Element 1 was never set and reads as null. The property type must match the array's
// element type: stringA is accepted and uint16A is refused.
TEST_F(ObjectLayer, ArrayOfValuesCopiesItsElements)
{
    CMPIArray* array = CMNewArray(mb, 2, CMPI_string, nullptr);
    char buffer[] = "first";
    ASSERT_EQ(CMSetArrayElementAt(array, 0, buffer, CMPI_chars).rc, CMPI_RC_OK);
    buffer[0] = 'X';  // the array keeps its own copy
    EXPECT_EQ(CMGetArrayType(array, nullptr), CMPI_string);
    EXPECT_EQ(text(CMGetArrayElementAt(array, 0, nullptr).value.string), "first");
    EXPECT_TRUE(CMIsNullValue(CMGetArrayElementAt(array, 1, nullptr)));

    CMPIInstance* inst = CMNewInstance(mb, path("a", "B"), nullptr);
    EXPECT_EQ(CMSetProperty(inst, "Names", &array, CMPI_stringA).rc, CMPI_RC_OK);
    EXPECT_EQ(CMSetProperty(inst, "Numbers", &array, CMPI_uint16A).rc, CMPI_RC_ERR_TYPE_MISMATCH);
}

// Each case lists the input, microseconds since 1970 in UTC, whether it is an interval, and the
// canonical text. An interval is days, hours, minutes, seconds and microseconds. For example,
// 00000001 020304.000005 is 86400+7200+180+4 = 93784 s plus 5 µs, i.e. 93784000005. The offset
// case is normalised to +000.
TEST(DateTimeText, ParsesAndFormatsTheCimForms)
{
    const struct {
        const char* text;
        uint64_t microseconds;
        bool interval;
        const char* canonical;
    } cases[] = {
        {"19700101000000.000000+000", 0, false, "19700101000000.000000+000"},
        {"20240229235959.999999+000", 1709251199999999ULL, false, "20240229235959.999999+000"},
        {"19700101013000.000000+090", 0, false, "19700101000000.000000+000"},  // local time 90 min ahead
        {"00000000000000.000000:000", 0, true, "00000000000000.000000:000"},
        {"00000001020304.000005:000", 93784000005ULL, true, "00000001020304.000005:000"},
    };
    for (const auto& c : cases) {
        CimDateTime dt = CimDateTime::parse(c.text);
        EXPECT_EQ(dt.microseconds(), c.microseconds) << c.text;
        EXPECT_EQ(dt.isInterval(), c.interval) << c.text;
        EXPECT_EQ(dt.text(), c.canonical) << c.text;
    }
    // Besides the reasons already noted, month 13 and hour 24 with minute 60 are rejected.
    // Intervals need exactly ":000", and a timestamp needs '+' or '-' before its offset.
    const char* malformed[] = {
        "",
        "2024022923595.999999+000",   // short
        "20240230000000.000000+000",  // no 30 February
        "20241301000000.000000+000",
        "20240101246000.000000+000",
        "2024010100000*.000000+000",  // wildcards are not taken
        "00000000000000.000000:001",
        "19700101000000.000000+001",  // before 1970 in UTC
        "20240101000000.000000*000",
    };
    for (const char* text : malformed) {
        // Each input must throw a CimError with INVALID_PARAMETER. Any other exception type
        // escapes the catch, and gtest reports it as an error.
        try {
            CimDateTime::parse(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const CimError& e) {
            EXPECT_EQ(e.status().rc, CMPI_RC_ERR_INVALID_PARAMETER) << text;
        }
    }
    EXPECT_THROW(CimDateTime(100000000ULL * 86400000000ULL, true), CimError);  // nine digits of days
}

// Superclass names are looked up without regard to case, so "cim_logicaldevice" finds
// CIM_LogicalDevice. A class is a subclass of itself. An unknown class is a subclass of nothing.
// The rejected cycle leaves CIM_ManagedElement with an empty superclass name.
TEST(ClassHierarchyTable, IsAFollowsSuperclassesIgnoringCase)
{
    ClassHierarchy classes;
    ASSERT_TRUE(classes.addClass("CIM_ManagedElement"));
    ASSERT_TRUE(classes.addClass("CIM_LogicalDevice", "CIM_ManagedElement"));
    ASSERT_TRUE(classes.addClass("QDT_Fan", "cim_logicaldevice"));
    EXPECT_TRUE(classes.isA("QDT_Fan", "CIM_ManagedElement"));
    EXPECT_TRUE(classes.isA("qdt_fan", "QDT_FAN"));
    EXPECT_FALSE(classes.isA("CIM_ManagedElement", "QDT_Fan"));
    EXPECT_FALSE(classes.isA("Unknown", "CIM_ManagedElement"));
    // A class may not become its own ancestor; the table stays as it was.
    EXPECT_FALSE(classes.addClass("CIM_ManagedElement", "QDT_Fan"));
    // Naming itself as its superclass, in another case, is the shortest possible cycle.
    EXPECT_FALSE(classes.addClass("Loop", "loop"));
    EXPECT_EQ(classes.superclassOf("CIM_ManagedElement"), "");
}

// CMClassPathIsA uses the ClassHierarchy kept by this Broker and compares names without regard to
// case. A null path gives INVALID_PARAMETER.
TEST_F(ObjectLayer, ClassPathIsAUsesTheBrokersHierarchy)
{
    broker.classes().addClass("QDT_AutoStart");
    broker.classes().addClass("QDT_AutoStartOrbal", "QDT_AutoStart");
    CMPIStatus rc;
    EXPECT_TRUE(CMClassPathIsA(mb, path("root/qkz", "QDT_AutoStartOrbal"), "qdt_autostart", &rc));
    EXPECT_EQ(rc.rc, CMPI_RC_OK);
    EXPECT_FALSE(CMClassPathIsA(mb, path("root/qkz", "QDT_AutoStart"), "QDT_AutoStartOrbal", &rc));
    CMClassPathIsA(mb, nullptr, "X", &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_INVALID_PARAMETER);
}

// Enumeration returns the backend's three instances in Id order, and reading past the end gives
// NOT_FOUND. Echo carries 42 out in Copy. A non-Echo name returns the backend's message. A
// delivered indication is recorded as "namespace class".
TEST_F(ObjectLayer, UpcallsGoToTheBackend)
{
    CMPIStatus rc;
    CMPIEnumeration* en = CBEnumInstances(mb, ctx, path("root/qkz", "QDT_AutoStart"), nullptr, &rc);
    ASSERT_EQ(rc.rc, CMPI_RC_OK);
    EXPECT_EQ(backend.seenClass(), "QDT_AutoStart");
    int count = 0;
    while (CMHasNext(en, nullptr)) {
        CMPIData item = CMGetNext(en, nullptr);
        ASSERT_EQ(item.type, CMPI_instance);
        EXPECT_EQ(CMGetKey(CMGetObjectPath(item.value.inst, nullptr), "Id", nullptr).value.uint32,
                  static_cast<CMPIUint32>(count));
        ++count;
    }
    EXPECT_EQ(count, 3);
    CMGetNext(en, &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_NOT_FOUND);

    EXPECT_EQ(CBGetInstance(mb, ctx, path("root/qkz", "X"), nullptr, &rc), nullptr);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_NOT_FOUND);

    CMPIArgs* in = CMNewArgs(mb, nullptr);
    CMPIArgs* out = CMNewArgs(mb, nullptr);
    CMPIValue v;
    v.uint32 = 42;
    CMAddArg(in, "value", &v, CMPI_uint32);
    CMPIData ret = CBInvokeMethod(mb, ctx, path("root/qkz", "X"), "Echo", in, out, &rc);
    ASSERT_EQ(rc.rc, CMPI_RC_OK);
    EXPECT_EQ(text(ret.value.string), "echoed");
    EXPECT_EQ(CMGetArg(out, "Copy", nullptr).value.uint32, 42u);
    CBInvokeMethod(mb, ctx, path("root/qkz", "X"), "Nope", in, out, &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_METHOD_NOT_FOUND);
    EXPECT_EQ(text(rc.msg), "no method Nope");

    CMPIInstance* ind = CMNewInstance(mb, path("root/qkz", "QDT_Alert"), nullptr);
    EXPECT_EQ(CBDeliverIndication(mb, ctx, "root/qkz", ind).rc, CMPI_RC_OK);
    ASSERT_EQ(backend.indications.size(), 1u);
    EXPECT_EQ(backend.indications[0], "root/qkz QDT_Alert");

    // Arguments the broker cannot trust are refused before the backend sees them.
    EXPECT_EQ(CBDeliverIndication(mb, nullptr, "root/qkz", ind).rc, CMPI_RC_ERR_INVALID_PARAMETER);
    CBEnumInstances(mb, ctx, nullptr, nullptr, &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_INVALID_PARAMETER);
    // What the backend leaves out is "not supported".
    CBReferenceNames(mb, ctx, path("root/qkz", "X"), nullptr, nullptr, &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_NOT_SUPPORTED);
    // With no backend set, enumeration, which worked above, now reports NOT_SUPPORTED.
    broker.setBackend(nullptr);
    CBEnumInstances(mb, ctx, path("root/qkz", "X"), nullptr, &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_NOT_SUPPORTED);
}

// Preparing registers one context owned by the broker. In the worker, objects go into the thread's
// own arena, which holds 2 while the request's arena stays at 0. The first detach removes the
// prepared context, and a second detach is refused. The backend hears of one attach and one
// detach.
TEST_F(ObjectLayer, AttachedThreadsHaveTheirOwnObjects)
{
    CMPIContext* prepared = CBPrepareAttachThread(mb, ctx);
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(broker.preparedContextCount(), 1u);
    size_t madeInThread = 0;
    std::thread worker([&] {
        ASSERT_EQ(CBAttachThread(mb, prepared).rc, CMPI_RC_OK);
        CMNewString(mb, "a", nullptr);
        CMNewArgs(mb, nullptr);
        // After attaching, ObjectArena::current() is the calling thread's arena, so it counts only
        // the string and args made here.
        madeInThread = ObjectArena::current().size();
        EXPECT_EQ(CMRelease(prepared).rc, CMPI_RC_OK);  // ignored: the broker owns it
        EXPECT_EQ(CBDetachThread(mb, prepared).rc, CMPI_RC_OK);
        EXPECT_EQ(CBDetachThread(mb, prepared).rc, CMPI_RC_ERR_INVALID_PARAMETER);
    });
    worker.join();
    EXPECT_EQ(madeInThread, 2u);
    EXPECT_EQ(request.arena().size(), 0u);  // nothing leaked into the request's arena
    EXPECT_EQ(broker.preparedContextCount(), 0u);
    EXPECT_EQ(backend.attached.load(), 1);
    EXPECT_EQ(backend.detached.load(), 1);
}

// The thread attaches with a context the plug-in owns and destroys that context before detaching.
// The broker must still allow object creation and detach without keeping a prepared entry for it.
TEST_F(ObjectLayer, ThreadAttachedWithAnUnpreparedContextOutlivesIt)
{
    std::thread worker([&] {
        auto own = std::make_unique<CimContext>();
        const CMPIContext* attachedWith = own->cmpi();
        ASSERT_EQ(CBAttachThread(mb, attachedWith).rc, CMPI_RC_OK);
        own.reset();  // the plug-in's context goes while the thread is attached
        CMNewString(mb, "a", nullptr);
        EXPECT_EQ(CBDetachThread(mb, attachedWith).rc, CMPI_RC_OK);
    });
    worker.join();
    EXPECT_EQ(broker.preparedContextCount(), 0u);
    EXPECT_EQ(backend.attached.load(), 1);
    EXPECT_EQ(backend.detached.load(), 1);
}

// Six threads each prepare, attach and run 200 rounds against the same Broker. Each round makes a
// path and an enumeration, checks isA, and requires the enumeration to have an item. Releasing the
// mark at the end of each round frees that round's objects. Any failed check counts as a failure.
TEST_F(ObjectLayer, ManyThreadsUseOneBrokerAtOnce)
{
    broker.classes().addClass("Base");
    broker.classes().addClass("Derived", "Base");
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&] {
            CMPIContext* prepared = CBPrepareAttachThread(mb, ctx);
            CBAttachThread(mb, prepared);
            for (int i = 0; i < 200; ++i) {
                CMPIStatus rc;
                CMPIGcStat* gc = mb->mft->mark(mb, nullptr);
                CMPIObjectPath* op = CMNewObjectPath(mb, "root/qkz", "Derived", nullptr);
                CMPIEnumeration* en = CBEnumInstances(mb, prepared, op, nullptr, &rc);
                if (!CMClassPathIsA(mb, op, "Base", nullptr) || rc.rc != CMPI_RC_OK || !CMHasNext(en, nullptr))
                    ++failures;
                mb->mft->release(mb, gc);
            }
            CBDetachThread(mb, prepared);
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(broker.preparedContextCount(), 0u);
}

// A datetime built from binary 0 with the interval flag prints as the zero interval, and its type
// name is "CMPIDateTime". Memory the broker never made, such as an int array, gives
// INVALID_PARAMETER.
TEST_F(ObjectLayer, TypeNamesAndTextOfAnyObject)
{
    CMPIDateTime* dt = CMNewDateTimeFromBinary(mb, 0, 1, nullptr);
    EXPECT_EQ(text(CDGetType(mb, dt, nullptr)), "CMPIDateTime");
    EXPECT_TRUE(CDIsOfType(mb, dt, "CMPIDateTime", nullptr));
    EXPECT_EQ(text(CDToString(mb, dt, nullptr)), "00000000000000.000000:000");
    CMPIStatus rc;
    int notAnObject[8] = {};
    CDToString(mb, notAnObject, &rc);
    EXPECT_EQ(rc.rc, CMPI_RC_ERR_INVALID_PARAMETER);
}

}  // namespace
