// Test plug-in A. Provider "TestElements" serves QDT_TestElement and its
// subclass QDT_TestDisk (instances, methods; CountElements [ClassName]
// counts instances of a class through the broker, TypesOf names the CIM type
// of each argument), the association QDT_TestDiskFan
// between disks and the fans of plug-in B (reached by up-calls), and the
// indication QDT_TestAlert (a heartbeat from its own attached thread while
// indications are enabled; SetHeartbeatPace Milliseconds sets its pace). Provider "TestBroken" fails every request.
// Restamp sets a property on a new instance (always allowed) and then on a
// clone of that filled instance, the pattern strict mode reports.
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "TestPluginKit.h"

namespace QDTCimomTest {
namespace {

using namespace CmpiCpp;

constexpr const char* Element = "QDT_TestElement";
constexpr const char* Disk = "QDT_TestDisk";
constexpr const char* Fan = "QDT_TestFan";
constexpr const char* DiskFan = "QDT_TestDiskFan";
// The only two disk keys. _isDisk accepts exactly these, and instancesOf lists the disks in this
// order.
const char* const DiskIds[] = {"disk-1", "disk-2"};

// Instance requests go through ListedInstances to instancesOf below, and modifyInstance keeps disk
// labels in _labels under _mutex. Association and method calls may up-call the object manager, so
// no lock is held while they wait. The heartbeat thread runs from enableIndications until
// disableIndications, cleanup or destruction stops and joins it.
class TestElements : public ListedInstances,
                     public CmpiAssociationProvider,
                     public CmpiMethodProvider,
                     public CmpiIndicationProvider {
public:
    // CmpiProvider is not a direct base, so naming it here means it is a virtual base, and this
    // most-derived class constructs it.
    explicit TestElements(const CmpiBroker& broker) : CmpiProvider(broker), _logger("QDTCimomTest") {}
    // Joining here keeps the heartbeat thread, which calls through this, from outliving the
    // members it reads.
    ~TestElements() override { _stopHeartbeat(); }

    void cleanup(const CmpiContext& ctx, bool) override
    {
        // Stopping first means no heartbeat alert can follow the cleanup alert.
        _stopHeartbeat();
        deliverAlert(getBroker(), _logger, ctx, "cleanup", "TestElements");
    }

    void modifyInstance(const CmpiContext&, const CmpiObjectPath& path, const CmpiInstance& instance,
                        const char**) override
    {
        const std::string id = path.getKey("Id");
        // Only QDT_TestDisk paths whose Id is disk-1 or disk-2 can be modified. Any other path
        // gets NOT_FOUND, including a disk with an unknown Id.
        if (!(path.getClassName() == Disk) || !_isDisk(id))
            throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no instance " + path.str());
        // Only Label is taken from the instance, and the property list is unused. The value is
        // read before the lock, so the lock covers only the map write. Setting disk-2's Label to
        // "spare" shows up in the next enumeration of QDT_TestDisk and leaves disk-1 as it was.
        const std::string label = instance.getProperty("Label");
        std::lock_guard<std::mutex> lock(_mutex);
        _labels[id] = label;
    }

    void invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                      const CmpiArgs& in, CmpiMethodResult& result) override
    {
        // Methods are served only on QDT_TestDisk paths. The key is not checked, so any Id works.
        if (!(path.getClassName() == Disk))
            throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "methods are served for " + std::string(Disk));
        if (method == "Echo") {
            // Echo of "abc" gives the return value "abc" and the out argument Length 3, the byte
            // count of the string.
            const std::string text = in.getArg("Text");
            result.deliver(text);
            result.deliver(CmpiName("Length"), static_cast<uint32_t>(text.size()));
        } else if (method == "TypesOf") {
            // Each argument comes back under its name as the name of its CIM type.
            static const std::map<CMPIType, const char*> typeNames = {
                {CMPI_uint8, "uint8"},     {CMPI_uint16, "uint16"}, {CMPI_uint32, "uint32"},
                {CMPI_uint64, "uint64"},   {CMPI_sint8, "sint8"},   {CMPI_sint16, "sint16"},
                {CMPI_sint32, "sint32"},   {CMPI_sint64, "sint64"}, {CMPI_boolean, "boolean"},
                {CMPI_string, "string"},   {CMPI_dateTime, "datetime"},
            };
            // Arguments are read by index, and getArgAt fills name, so each out argument has its
            // in argument's name. With A as uint8 and B as string, the out arguments are A="uint8"
            // and B="string" and the return value is 2. A type missing from the table, such as
            // real32, yields "other".
            for (unsigned i = 0; i < in.getArgCount(); ++i) {
                CmpiName name;
                const auto known = typeNames.find(in.getArgAt(i, name).getType());
                result.deliver(name, std::string(known == typeNames.end() ? "other" : known->second));
            }
            result.deliver(in.getArgCount());
        } else if (method == "CountElements") {
            // Reaches this very provider again, and plug-in B, while the call runs.
            const std::string className = in.getArgCount() ? std::string(in.getArg("ClassName")) : Element;
            // No lock is held here, so a nested enumeration of this provider's own classes can
            // take _mutex in instancesOf while this call waits.
            CmpiMBService service(getBroker(), _logger);
            CmpiEnumeration names =
                service.enumInstanceNames(ctx, makeCmpiObjectPath(getBroker(), NameSpace, className));
            // The count comes from the broker's answer, not from instancesOf.
            result.deliver(_count(names));
        } else if (method == "SetHeartbeatPace") {
            // Milliseconds between two heartbeats (50 unless a test asks otherwise).
            _paceMilliseconds.store(static_cast<uint32_t>(std::stoul(std::string(in.getArg("Milliseconds")))));
            _wake.notify_all();
        } else if (method == "Restamp") {
            // Neither built nor copy is delivered; only the return value 0 goes back.
            CmpiInstance built = makeInstance(getBroker(), path, "restamped");
            built.addProperty("Stamp", "first");
            CmpiInstance copy(built);
            copy.addProperty("Stamp", "second");
            result.deliver(static_cast<uint32_t>(0));
        } else if (method == "Fail") {
            // There are three kinds of throw: a CmpiStatus for "status", a std::exception subclass
            // for "exception", and a bare int, which derives from neither, for any other How.
            const std::string how = in.getArg("How");
            if (how == "status")
                throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "failing on request");
            if (how == "exception")
                throw std::runtime_error("failing on request");
            throw 42;
        } else {
            // Any other method name fails with METHOD_NOT_FOUND carrying that name.
            throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, method.str());
        }
    }

    // QDT_TestDiskFan: Antecedent is a fan, Dependent a disk.
    void associators(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                     const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole, const char**,
                     CmpiInstanceResult& result) override
    {
        // Each far end is delivered whole; associatorNames delivers only their paths.
        for (const CmpiInstance& end : _farEnds(ctx, path, assocClass, resultClass, role, resultRole))
            result.deliver(end);
    }

    void associatorNames(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                         const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole,
                         CmpiObjectPathResult& result) override
    {
        for (const CmpiInstance& end : _farEnds(ctx, path, assocClass, resultClass, role, resultRole))
            result.deliver(end.getPath());
    }

    void references(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                    const CmpiName& role, const char**, CmpiInstanceResult& result) override
    {
        // references has no association-class parameter. Its resultClass names the association, so
        // it fills the assocClass slot of _farEnds, and the result-class and result-role filters
        // stay empty. With plug-in B's three fans, references from disk-1 gives three
        // QDT_TestDiskFan instances, each with disk-1 as Dependent.
        for (const CmpiInstance& end : _farEnds(ctx, path, resultClass, {}, role, {}))
            result.deliver(_link(path, end.getPath()));
    }

    void referenceNames(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                        const CmpiName& role, CmpiObjectPathResult& result) override
    {
        for (const CmpiInstance& end : _farEnds(ctx, path, resultClass, {}, role, {}))
            result.deliver(_link(path, end.getPath()).getPath());
    }

    // Any filter is accepted and none needs polling. The heartbeat's alerts do not depend on which
    // filters are active.
    void authorizeFilter(const CmpiContext&, const CMPISelectExp*, const std::string&, const CmpiObjectPath&,
                         const std::string&) override
    {
    }
    bool mustPoll(const CmpiContext&, const CMPISelectExp*, const std::string&, const CmpiObjectPath&) override
    {
        return false;
    }
    void activateFilter(const CmpiContext&, const CMPISelectExp*, const std::string&, const CmpiObjectPath&,
                        bool) override
    {
    }
    void deactivateFilter(const CmpiContext&, const CMPISelectExp*, const std::string&, const CmpiObjectPath&,
                          bool) override
    {
    }
    // The enabling request's context seeds the heartbeat thread's own context.
    void enableIndications(const CmpiContext& ctx) override { _startHeartbeat(ctx); }
    // Returns only after the heartbeat thread has ended.
    void disableIndications(const CmpiContext&) override { _stopHeartbeat(); }

protected:
    // QDT_TestElement gives element-1, and QDT_TestDisk gives both disks with Label and Spares 2.
    // Any other class gives nothing, which makes getInstance answer NOT_FOUND.
    std::vector<CmpiInstance> instancesOf(const CmpiContext&, const CmpiObjectPath& request) override
    {
        std::vector<CmpiInstance> instances;
        if (request.getClassName() == Element) {
            instances.push_back(makeInstance(getBroker(), request, "element-1"));
        } else if (request.getClassName() == Disk) {
            std::lock_guard<std::mutex> lock(_mutex);
            for (const char* id : DiskIds) {
                instances.push_back(makeInstance(getBroker(), request, id));
                // operator[] inserts a default-constructed label for a disk never modified, so
                // both disks always carry a Label property.
                instances.back().addProperty("Label", _labels[id]);
                instances.back().addProperty("Spares", CmpiData(uint32_t(2)));
            }
        }
        return instances;
    }

private:
    static bool _isDisk(const std::string& id) { return id == DiskIds[0] || id == DiskIds[1]; }

    // Consumes the enumeration by calling getNext once per element and discarding each. An empty
    // one gives 0.
    static uint32_t _count(CmpiEnumeration& enumeration)
    {
        uint32_t count = 0;
        for (; enumeration.hasNext(); enumeration.getNext())
            ++count;
        return count;
    }

    // The instances at the other end from path, after the client's filters.
    std::vector<CmpiInstance> _farEnds(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                                       const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole)
    {
        // An empty filter means no filter. Any association class other than QDT_TestDiskFan
        // matches nothing.
        if (!assocClass.empty() && !(assocClass == DiskFan))
            return {};
        // A disk path must carry a known Id, while a fan path qualifies by class alone, whatever
        // its Id.
        const bool fromDisk = path.getClassName() == Disk && _isDisk(path.getKey("Id"));
        const bool fromFan = path.getClassName() == Fan;
        if (!fromDisk && !fromFan)
            return {};
        const char* ownRole = fromDisk ? "Dependent" : "Antecedent";
        const char* farRole = fromDisk ? "Antecedent" : "Dependent";
        // role must name the source's own end and resultRole the far end. From disk-1 with role
        // "Antecedent", nothing comes back.
        if ((!role.empty() && !(role == ownRole)) || (!resultRole.empty() && !(resultRole == farRole)))
            return {};

        std::vector<CmpiInstance> ends;
        if (fromDisk) {
            // Fans come from plug-in B through an up-call with no property list. Disks come from
            // this provider's own list without an up-call.
            CmpiEnumeration fans = CmpiMBService(getBroker(), _logger)
                                       .enumInstances(ctx, makeCmpiObjectPath(getBroker(), NameSpace, Fan), nullptr);
            while (fans.hasNext())
                ends.push_back(fans.getNext());
        } else {
            // The path names QDT_TestDisk, so each disk's RequestedClass is QDT_TestDisk whatever
            // class the client asked for.
            ends = instancesOf(ctx, makeCmpiObjectPath(getBroker(), NameSpace, Disk));
        }
        std::vector<CmpiInstance> kept;
        for (const CmpiInstance& end : ends)
            if (resultClass.empty() || end.getPath().classPathIsA(getBroker(), resultClass))
                kept.push_back(end);
        return kept;
    }

    CmpiInstance _link(const CmpiObjectPath& from, const CmpiObjectPath& to)
    {
        // Whichever end the request starts from, Antecedent is the fan and Dependent the disk, in
        // both the keys and the properties.
        const bool fromDisk = from.getClassName() == Disk;
        CmpiObjectPath path = makeCmpiObjectPath(getBroker(), NameSpace, DiskFan);
        path.addKey("Antecedent", fromDisk ? to : from);
        path.addKey("Dependent", fromDisk ? from : to);
        CmpiInstance link = makeCmpiInstance(getBroker(), path);
        link.addProperty("Antecedent", fromDisk ? to : from);
        link.addProperty("Dependent", fromDisk ? from : to);
        return link;
    }

    // The heartbeat: an attached thread of its own that asks plug-in B for
    // its fans and delivers an alert with their count, every 50 ms (the pace
    // a test sets). Each beat's temporaries go with the beat.
    void _startHeartbeat(const CmpiContext& ctx)
    {
        std::lock_guard<std::mutex> lock(_heartbeatMutex);
        // The lock and the joinable check make a second enable a no-op while a thread exists.
        if (_heartbeat.joinable())
            return;
        const CMPIBroker* mb = getBroker();
        // The context is prepared on the calling thread, while the request's context is still
        // valid, and the new thread attaches with it. If preparing fails, no thread starts and the
        // enable fails with ERR_FAILED.
        CMPIContext* threadContext = mb->bft->prepareAttachThread(mb, ctx.toCMPI());
        if (!threadContext)
            throw CmpiStatus(CMPI_RC_ERR_FAILED, "prepareAttachThread failed");
        // Reset so that a heartbeat can start again after a disable.
        _stopping = false;
        _heartbeat = std::thread([this, threadContext] { _beat(threadContext); });
    }

    void _beat(CMPIContext* threadContext)
    {
        const CMPIBroker* mb = getBroker();
        // If attaching fails, the thread ends at once without a beat. _heartbeat stays joinable,
        // so later enables do nothing until a stop joins it.
        if (mb->bft->attachThread(mb, threadContext).rc != CMPI_RC_OK)
            return;
        const CmpiContext ctx(threadContext);
        Logger logger(_logger);
        CmpiMBService service(mb, logger);
        // Sequence counts every beat, failed ones too, so if the second beat fails the alerts
        // carry Sequence 1 and 3.
        for (uint32_t sequence = 1;; ++sequence) {
            try {
                const CmpiTemporaries beat(mb);
                CmpiEnumeration fans =
                    service.enumInstanceNames(ctx, makeCmpiObjectPath(getBroker(), NameSpace, Fan));
                // With no fans, deliverAlert omits FanCount.
                deliverAlert(getBroker(), logger, ctx, "heartbeat", "TestElements", sequence, _count(fans));
            } catch (const CmpiStatus&) {
                // Nobody to tell; the next beat tries again.
            }
            std::unique_lock<std::mutex> lock(_heartbeatMutex);
            // The predicate is checked before waiting, so a stop that came during the beat ends
            // the loop without a wait. A timeout returns false and leads to the next beat.
            if (_wake.wait_for(lock, std::chrono::milliseconds(_paceMilliseconds.load()), [this] { return _stopping; }))
                break;
        }
        // Detach runs on the same thread that attached, after the last beat.
        mb->bft->detachThread(mb, threadContext);
    }

    void _stopHeartbeat()
    {
        // Repeated calls are harmless: a later call finds an empty thread and only sets the flag.
        std::thread heartbeat;
        {
            std::lock_guard<std::mutex> lock(_heartbeatMutex);
            _stopping = true;
            // The thread is moved out under the lock but joined after the lock is released. The
            // heartbeat needs _heartbeatMutex to finish its wait, so joining while holding it
            // would never return.
            heartbeat = std::move(_heartbeat);
        }
        _wake.notify_all();
        if (heartbeat.joinable())
            heartbeat.join();
    }

    Logger _logger;
    std::mutex _mutex;  // guards _labels; never held across an up-call
    std::map<std::string, std::string> _labels;
    std::mutex _heartbeatMutex;
    std::condition_variable _wake;
    std::thread _heartbeat;
    // Read and written only under _heartbeatMutex.
    bool _stopping = false;
    // Atomic because SetHeartbeatPace writes it without _heartbeatMutex.
    std::atomic<uint32_t> _paceMilliseconds{50};
};

// Every instance request fails with a std::runtime_error rather than a CmpiStatus.
class TestBroken : public CmpiInstanceProvider {
public:
    explicit TestBroken(const CmpiBroker& broker) : CmpiProvider(broker) {}
    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath&, CmpiObjectPathResult&) override { _fail(); }
    void enumInstances(const CmpiContext&, const CmpiObjectPath&, const char**, CmpiInstanceResult&) override
    {
        _fail();
    }
    void getInstance(const CmpiContext&, const CmpiObjectPath&, const char**, CmpiInstanceResult&) override
    {
        _fail();
    }

private:
    [[noreturn]] static void _fail() { throw std::runtime_error("broken on purpose"); }
};

}  // namespace
}  // namespace QDTCimomTest

// Each call makes a new provider. For an unknown name it returns null, and handOut then hands out
// no table.
CmpiCpp::CmpiProvider* createTestProvider(const CmpiCpp::CmpiBroker& broker, const std::string& providerName)
{
    if (providerName == "TestElements")
        return new QDTCimomTest::TestElements(broker);
    if (providerName == "TestBroken")
        return new QDTCimomTest::TestBroken(broker);
    return nullptr;
}
