/*
 * Builds the object paths and instances of the SAS port and endpoint classes. getPath and
 * getInstance read the controller's last data once per call, so SystemName and the class's own key
 * always come from the same snapshot. _pathFor adds the four keys; the subclass's _keyValue
 * supplies the fourth key's value and its _addProperties adds the rest. Initiators derive that
 * value from the controller serial and port on every call, and targets from the disk identity and
 * path index copied at construction.
 */
#include "OrbalSASInstance.h"

#include "OrbalConstants.h"

namespace QDT {

// className and keyName are kept as pointers, so the strings passed in must outlive the object.
OrbalSASInstance::OrbalSASInstance(Logger& logger, const std::string& nameSpace, const char* className,
                                   const char* keyName, int controllerIndex, OrbalController* controller,
                                   const std::string& port)
    : OrbalInstance(logger, nameSpace, className, controllerIndex, controller), _cimClassName(className),
      _port(port), _keyName(keyName)
{
}

// Takes the key value as an argument so getInstance can put one computed value into both the path
// and the property.
CmpiCpp::CmpiObjectPath OrbalSASInstance::_pathFor(const OrbalControllerData& data,
                                                   const std::string& keyValue) const
{
    CmpiCpp::CmpiObjectPath path = _newPath();
    path.addKey("CreationClassName", _cimClassName);
    path.addKey("SystemCreationClassName", Orbal::ArraySystemClassName);
    path.addKey("SystemName", _systemName(data));
    path.addKey(_keyName, keyValue);
    return path;
}

CmpiCpp::CmpiObjectPath OrbalSASInstance::getPath()
{
    // One copy of the last data serves both SystemName and the key.
    const OrbalControllerData data = _lastData();
    return _pathFor(data, _keyValue(data));
}

CmpiCpp::CmpiInstance OrbalSASInstance::getInstance()
{
    const OrbalControllerData data = _lastData();
    const std::string keyValue = _keyValue(data);
    const CmpiCpp::CmpiObjectPath path = _pathFor(data, keyValue);
    CmpiCpp::CmpiInstance instance = _newInstance(path);
    // The keys are added as properties in the same order as in the path, before the subclass's
    // properties, which is the order the tests read back.
    instance.addProperty("CreationClassName", _cimClassName);
    instance.addProperty("SystemCreationClassName", Orbal::ArraySystemClassName);
    instance.addProperty("SystemName", _systemName(data));
    instance.addProperty(_keyName, keyValue);
    _addProperties(instance);
    return instance;
}

// Shared by initiator and target endpoints, which differ only in elementName and role (2 and 3 in
// the tests).
void OrbalSASInstance::_addEndpointProperties(CmpiCpp::CmpiInstance& instance, const std::string& elementName,
                                              uint16_t role)
{
    instance.addProperty("ElementName", elementName);
    instance.addProperty("Caption", elementName);
    instance.addProperty("ProtocolIFType", uint16_t(1));  // Other
    instance.addProperty("OtherTypeDescription", "SCSI");
    instance.addProperty("Role", role);
    instance.addProperty("HealthState", uint16_t(5));
    instance.addProperty("OperationalStatus", Orbal::uint16Array({2}));
    instance.addProperty("StatusDescriptions", Orbal::stringArray({"Endpoint is operating properly"}));
    instance.addProperty("EnabledDefault", uint16_t(2));
    instance.addProperty("EnabledState", uint16_t(5));
    instance.addProperty("RequestedState", uint16_t(12));
}

// ---- initiators ----

OrbalInitiatorInstance::OrbalInitiatorInstance(Logger& logger, const std::string& nameSpace, const char* className,
                                               const char* keyName, int controllerIndex,
                                               OrbalController* controller, const std::string& port)
    : OrbalSASInstance(logger, nameSpace, className, keyName, controllerIndex, controller, port)
{
}

std::string OrbalInitiatorInstance::_keyValue(const OrbalControllerData& data) const
{
    std::string identity;
    // A nonzero return means there is no serial, and the key then begins with the class name and
    // controller index: QDT_OLISASPort, index 0 and port 1I give QDT_OLISASPort:0:1I. A zero
    // return keeps the text as given, such as NoSerialNum.
    if (data.getControllerSerialNumber(identity) != 0)
        identity = std::string(_cimClassName) + ":" + std::to_string(_controllerIndex);
    return identity + ":" + _port;
}

// ---- targets ----

OrbalTargetInstance::OrbalTargetInstance(Logger& logger, const std::string& nameSpace, const char* className,
                                         const char* keyName, int controllerIndex, const OrbalPhysicalDisk& disk,
                                         const OrbalPhysicalPath& path, int pathIndex, OrbalController* controller,
                                         const OrbalSerialNames& serials)
    : OrbalSASInstance(logger, nameSpace, className, keyName, controllerIndex, controller, path.getPort()),
      _pathIndex(pathIndex), _serialNumber(disk.getSerialNumber()), _namingSerial(serials.of(_serialNumber)),
      _model(disk.getModel()), _enclosureBoxNumber(disk.getEnclosureBoxNumber()), _bay(disk.getBay())
{
}

std::string OrbalTargetInstance::_keyValue(const OrbalControllerData&) const
{
    // The data is unused. Model "XY 146", serial "3LQ 0A1" and path index 1 give XY146-3LQ0A1:1;
    // an empty naming serial with port 2E, box 12, bay 25 and index 3 gives 2E:12:25:3.
    const std::string serial = removeWhitespace(_namingSerial);
    const std::string disk = serial.empty()
                                 ? _port + ":" + std::to_string(_enclosureBoxNumber) + ":" + std::to_string(_bay)
                                 : removeWhitespace(_model) + "-" + serial;
    return disk + ":" + std::to_string(_pathIndex);
}

}  // namespace QDT
