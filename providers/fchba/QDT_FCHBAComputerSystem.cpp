/*
 * Builds the provider's one HBA system instance. Its key is the system UUID, read once in the
 * constructor. Its status is worked out again at each request from the FC ports handed over by
 * setPorts. getInstance builds its path through getPath, so the instance's keys match the path a
 * request receives.
 */
#include "QDT_FCHBAComputerSystem.h"

#include "FCHBAConstants.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const Caption = "Fibre Channel System";
constexpr uint16_t EnabledDefaultEnabled = 2;
constexpr uint16_t EnabledStateNotApplicable = 5;
constexpr uint16_t RequestedStateNotApplicable = 12;
constexpr uint16_t DedicatedNotDedicated = 0;

}  // namespace

QDT_FCHBAComputerSystem::QDT_FCHBAComputerSystem(Logger& logger, const std::string& nameSpace)
    : FCHBAElement(logger, nameSpace, FCHBA::ComputerSystemClassName)
{
    // Read only here, so every later path and instance shows the UUID as it was when the object
    // was built.
    _name = QDTUtil::getSystemUUID(_logger);
}

CmpiCpp::CmpiObjectPath QDT_FCHBAComputerSystem::getPath()
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("Name", _name);
    path.addKey("CreationClassName", _className);
    return path;
}

CmpiCpp::CmpiInstance QDT_FCHBAComputerSystem::getInstance()
{
    CmpiCpp::CmpiInstance instance = _newInstance(getPath());
    // With no ports the loop in worstOf never runs, so the status is exactly the start value,
    // Unknown. With ports the start is OK, and each port's last read status is folded in through
    // updateWorst; no port is refreshed here.
    const operationalStatus status = QDT_FCHBAFCPort::worstOf(_ports.empty() ? OpStatusUnknown : OpStatusOK, _ports);
    instance.addProperty("Caption", Caption);
    instance.addProperty("ElementName", Caption);
    instance.addProperty("Name", _name);
    instance.addProperty("CreationClassName", _className);
    instance.addProperty("NameFormat", "Other");
    instance.addProperty("EnabledDefault", EnabledDefaultEnabled);
    instance.addProperty("EnabledState", EnabledStateNotApplicable);
    instance.addProperty("RequestedState", RequestedStateNotApplicable);
    instance.addProperty("Dedicated", FCHBA::uint16Array({DedicatedNotDedicated}));
    // The UUID appears both as Name and as the single OtherIdentifyingInfo entry, which pairs
    // index for index with the one IdentifyingDescriptions entry.
    instance.addProperty("OtherIdentifyingInfo", FCHBA::stringArray({_name}));
    instance.addProperty("IdentifyingDescriptions", FCHBA::stringArray({"QKZ:GUID"}));
    instance.addProperty("OperationalStatus", FCHBA::uint16Array({static_cast<uint16_t>(status)}));
    instance.addProperty("StatusDescriptions", FCHBA::stringArray({opstatusToString(status)}));
    return instance;
}

}  // namespace QDT
