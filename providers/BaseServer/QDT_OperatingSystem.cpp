/*
 * Builds the CIM object path and instance for the operating system the server runs, reading every
 * OS-specific answer through an OperatingSystemSource. The data-object constructor wraps a copy of
 * the computer-system data in SystemDataSource and delegates to the source constructor, so both
 * constructors share one getPath and getInstance. getPath keys the OS by the two class names, the
 * current host name and the OS name. getInstance rebuilds that path, then adds properties in a
 * fixed order, adding each property that comes from the source only when its getter returns 0. The
 * state and health properties are constants, not readings of the system, and LocalDateTime is the
 * time of the call.
 */
#include "QDT_OperatingSystem.h"

#include "BaseServerArrays.h"
#include "CimOSType.h"
#include "QDTConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const OperatingSystemClassName = "QDT_OperatingSystem";

// The computer-system data's own answers, from the object's copy of it.
class SystemDataSource : public OperatingSystemSource {
public:
    // Holds its own copy of data, so two instances built from the same data object read separate
    // copies.
    explicit SystemDataSource(const ComputerSystemMRADataObject& data) : _data(data) {}
    int getHostOSName(std::string& name) override { return _data.getHostOSName(name); }
    int getOSType(operatingSystemEnum& type) override { return _data.getOSType(type); }
    int getHostOSDescription(std::string& description) override { return _data.getHostOSDescription(description); }
    int getHostOSVersion(std::string& version) override { return _data.getHostOSVersion(version); }
    int getHostOSCaption(std::string& caption) override { return _data.getHostOSCaption(caption); }
    int getLastBootUpTime(long& seconds) override { return _data.getLastBootUpTime(seconds); }
    int getOtherTypeDescription(std::string& description) override
    {
        return _data.getOtherTypeDescription(description);
    }

private:
    ComputerSystemMRADataObject _data;
};

// kind starts at zero in case the getter writes nothing; cimOSType then maps status and kind
// together, e.g. status 0 with kind 2 gives 36 and a nonzero status gives 0 (see OSTypeByKind).
uint16_t osTypeOf(OperatingSystemSource& source)
{
    operatingSystemEnum kind{};
    const int status = source.getOSType(kind);
    return cimOSType(status, kind);
}

// Fixed values served on every instance; nothing in this file checks the system's actual state.
const uint16_t EnabledStateEnabled = 2;
const uint16_t RequestedStateUnknown = 0;
const uint16_t HealthStateOK = 5;
const uint16_t PrimaryStatusOK = 1;
const uint16_t OperationalStatusOK = 2;

using TextGetter = int (OperatingSystemSource::*)(std::string&);

// Text properties the source gives or leaves out, in the order served.
const struct {
    const char* property;
    TextGetter getter;
} DescriptionRows[] = {
    {"Description", &OperatingSystemSource::getHostOSDescription},
    {"Version", &OperatingSystemSource::getHostOSVersion},
    {"Caption", &OperatingSystemSource::getHostOSCaption},
};

}  // namespace

QDT_OperatingSystem::QDT_OperatingSystem(Logger& logger, const std::string& nameSpace,
                                         const ComputerSystemMRADataObject& data)
    : QDT_OperatingSystem(logger, nameSpace, std::make_unique<SystemDataSource>(data))
{
}

// _source must not be null, because getPath and getInstance dereference it without a check.
QDT_OperatingSystem::QDT_OperatingSystem(Logger& logger, const std::string& nameSpace,
                                         std::unique_ptr<OperatingSystemSource> source)
    : _nameSpace(nameSpace), _source(std::move(source))
{
    _logger = logger;
    // The suffix makes this object's log lines name the class.
    _logger.appendLogSource(std::string(":") + OperatingSystemClassName);
    _logger.info("cxtor()");
}

QDT_OperatingSystem::~QDT_OperatingSystem()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_OperatingSystem::getClassName()
{
    return OperatingSystemClassName;
}

// The host name is read again on each call, so after a host rename later paths carry the new host
// and CSName.
CmpiCpp::CmpiObjectPath QDT_OperatingSystem::getPath()
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, OperatingSystemClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("CreationClassName", OperatingSystemClassName);
    path.addKey("CSCreationClassName", ComputerSystemClassName);
    path.addKey("CSName", QDTUtil::getHostName());
    // The key stays whole whatever the source does with its output.
    std::string name = "undefined";
    // The status is ignored: a getter that fails without writing leaves "undefined", and one that
    // writes before failing leaves what it wrote.
    _source->getHostOSName(name);
    path.addKey("Name", name);
    return path;
}

// Properties appear in the order of the addProperty calls, and the tests check that order, so add
// new ones at a deliberate place.
CmpiCpp::CmpiInstance QDT_OperatingSystem::getInstance()
{
    const CmpiCpp::CmpiBroker broker(QDTUtil::getBroker());
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());

    instance.addProperty("CSName", QDTUtil::getHostName());
    instance.addProperty("CreationClassName", OperatingSystemClassName);
    std::string name = "undefined";  // as in the key
    // Unlike the key, Name and ElementName are served only on success; a success that writes
    // nothing serves the preset "undefined".
    if (_source->getHostOSName(name) == 0) {
        instance.addProperty("Name", name);
        instance.addProperty("ElementName", name);
    }
    instance.addProperty("CSCreationClassName", ComputerSystemClassName);
    instance.addProperty("OSType", osTypeOf(*_source));
    instance.addProperty("EnabledState", EnabledStateEnabled);
    instance.addProperty("RequestedState", RequestedStateUnknown);
    instance.addProperty("Status", "OK");
    instance.addProperty("HealthState", HealthStateOK);
    instance.addProperty("PrimaryStatus", PrimaryStatusOK);
    instance.addProperty("OperationalStatus", oneElementArray(OperationalStatusOK));
    instance.addProperty("StatusDescriptions", oneElementArray("Operating System is operating properly"));
    // Each getter is called on the source through its member pointer; a nonzero status leaves that
    // property out, e.g. a caption status of 3 omits Caption.
    for (const auto& row : DescriptionRows) {
        std::string value;
        if (((*_source).*row.getter)(value) == 0)
            instance.addProperty(row.property, value);
    }
    // A boot before 1970 is a damaged login record, not a date to serve.
    long bootSeconds = 0;
    // Both the status and the sign are checked, because a getter may write seconds and still fail;
    // zero seconds is still served.
    if (_source->getLastBootUpTime(bootSeconds) == 0 && bootSeconds >= 0)
        instance.addProperty("LastBootUpTime", CmpiCpp::makeCmpiDateTime(broker, static_cast<time_t>(bootSeconds)));
    std::string otherType;
    if (_source->getOtherTypeDescription(otherType) == 0)
        instance.addProperty("OtherTypeDescription", otherType);
    // Taken when this runs, so every call gives a fresh value.
    instance.addProperty("LocalDateTime", CmpiCpp::makeCurrentDateTime(broker));
    return instance;
}

}  // namespace QDT
