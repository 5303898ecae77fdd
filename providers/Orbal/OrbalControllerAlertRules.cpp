// The controller, cache and battery rules of OrbalAlertRules.
#include <cinttypes>

#include "OrbalAlertRules.h"
#include "OrbalPaths.h"
#include "QDTPhysloc.h"
#include "kabmc.h"

namespace QDT {

namespace {

// Events of QDT_OrbalIndication.
constexpr int ControllerOKEvent = 1;
constexpr int ControllerErrorEvent = 2;
constexpr int BatteryOKEvent = 6;
constexpr int BatteryNotFullyChargedEvent = 7;
constexpr int BatteryFailedEvent = 8;
constexpr int CacheOKEvent = 9;
constexpr int CacheTemporarilyDisabledEvent = 10;
constexpr int CachePermanentlyDisabledEvent = 11;

// Picks the text by the event's numeric range, so it depends on the event numbers keeping their
// order: 1–2 controller, 6–8 battery, 9–11 cache. For example, 7 is above 2 and at most 8, so it
// gives "ControllerBatteryStateChange"; 10 falls through to "ControllerCacheStateChange".
const char* failureDescriptionOf(int event)
{
    if (event <= ControllerErrorEvent)
        return "ControllerStateChange";
    if (event <= BatteryFailedEvent)
        return "ControllerBatteryStateChange";
    return "ControllerCacheStateChange";
}

// A value of the data; a getter that fails leaves the fallback.
template <class T>
T valueOf(const OrbalControllerData& data, int (OrbalControllerData::*getter)(T&) const, T fallback = T{})
{
    // The getter reports success with 0. Any other result gives the fallback, even if the getter
    // wrote something into value.
    T value{};
    return (data.*getter)(value) == 0 ? value : fallback;
}

// Returns 0 for any status without an event, such as unknown. _raiseController treats 0 as nothing
// to send.
int batteryEvent(batteryStatusEnum status)
{
    switch (status) {
    case batteryStatusFailed: return BatteryFailedEvent;
    case batteryStatusNotFullyCharged: return BatteryNotFullyChargedEvent;
    case batteryStatusOK: return BatteryOKEvent;
    default: return 0;
    }
}

int cacheEvent(cacheStatusEnum status)
{
    switch (status) {
    case cacheStatusTemporarilyDisabled: return CacheTemporarilyDisabledEvent;
    case cacheStatusPermanentlyDisabled: return CachePermanentlyDisabledEvent;
    case cacheStatusOK: return CacheOKEvent;
    default: return 0;
    }
}

// Only OK and Error map to events; removed, unknown and any other status give 0, so no indication
// is raised.
int operationalStatusEvent(controllerOperationalStatusEnum status)
{
    switch (status) {
    case controllerOpStatusOK: return ControllerOKEvent;
    case controllerOpStatusError: return ControllerErrorEvent;
    default: return 0;
    }
}

}  // namespace

// Builds the human-readable location. A failed model getter gives "Orbal" and a failed slot getter
// gives "Unknown"; model "X" in slot 3 yields "X in Slot 3".
std::string orbalControllerLocation(const OrbalControllerData& data)
{
    const std::string model = valueOf(data, &OrbalControllerData::getModel, std::string("Orbal"));
    int slot = 0;
    const std::string slotText = data.getPCISlotNumber(slot) == 0 ? std::to_string(slot) : "Unknown";
    return model + " in Slot " + slotText;
}

// The serial and part numbers are read once, from the data given here, and every later description
// and log line of this object uses them.
OrbalAlertRules::OrbalAlertRules(Logger& logger, const std::string& nameSpace, int controllerIndex,
                                 const OrbalControllerData& lastData, OrbalPreparedAlerts& alerts)
    : _logger(logger),
      _nameSpace(nameSpace),
      _controllerIndex(controllerIndex),
      _lastData(lastData),
      _serialNumber(valueOf(lastData, &OrbalControllerData::getControllerSerialNumber)),
      _partNumber(valueOf(lastData, &OrbalControllerData::getpartNumber)),
      _alerts(alerts)
{
}

// The failure description passed in is replaced by _raiseController, which sets it from the event.
// The alerting element's path is made from _lastData, not from data.
QDT_OrbalIndication::Values OrbalAlertRules::_describeController(const OrbalControllerData& data,
                                                                 const char* failureDescription) const
{
    using Data = OrbalControllerData;
    QDT_OrbalIndication::Values values;
    values.firmwareVersion = valueOf(data, &Data::getFWVersion);
    values.logicalLocation = orbalControllerLocation(data);
    const physloc_t code = valueOf(data, &Data::getPhysloc, BMC_physloc_NULL);
    values.physicalLocation = QDTPhysloc::physlocToHWLocation(code);
    // The encoded location is set only when the conversion succeeds; otherwise the field keeps its
    // default.
    char encoded[32] = {};
    if (BMC_physloc_to_str(&code, encoded) == 0)
        values.encodingPhysicalLocation = encoded;
    values.manufacturer = valueOf(data, &Data::getManufacturer);
    values.serialNumber = _serialNumber;
    values.partNumber = _partNumber;
    values.model = valueOf(data, &Data::getModel);
    values.failureDescription = failureDescription;
    values.cacheSizeTotal = valueOf(data, &Data::getCacheSizeInBytes);
    values.cacheSerialNumber = valueOf(data, &Data::getCacheSerialNumber);
    values.alertingManagedElement = makeArrayControllerPath(_lastData, _controllerIndex).str();
    return values;
}

void OrbalAlertRules::_raiseController(const QDT_OrbalIndication::Values& values, int event)
{
    // An event of 0 comes from a status with no mapping and is dropped. Each alert gets its own
    // sender, which prepares it into _alerts rather than sending it here.
    if (event == 0)
        return;
    QDT_OrbalIndication sender(_logger, _nameSpace);
    _logger.info("Send Indication %d", event);
    QDT_OrbalIndication::Values described = values;
    described.failureDescription = failureDescriptionOf(event);
    sender.prepareIndication(event, described, _alerts);
}

// Runs only when the operational status is neither OK nor Removed. A failed getter gives Unknown,
// which passes the check. Controller error, disabled cache and failed or not-fully-charged battery
// are then each raised separately; their OK states raise nothing here.
void OrbalAlertRules::controllerFirstPass()
{
    using Data = OrbalControllerData;
    const controllerOperationalStatusEnum status =
        valueOf(_lastData, &Data::getControllerOperationalStatus, controllerOpStatusUnknown);
    if (status == controllerOpStatusOK || status == controllerOpStatusRemoved)
        return;
    _logger.info("send controller %s operational status not OK", _serialNumber.c_str());
    _logger.info("send controller %s operational status not OK", _partNumber.c_str());
    const QDT_OrbalIndication::Values values = _describeController(_lastData, "");

    if (valueOf(_lastData, &Data::getControllerStatus, controllerStatusUnknown) == controllerStatusError)
        _raiseController(values, ControllerErrorEvent);
    const cacheStatusEnum cache = valueOf(_lastData, &Data::getCacheStatus, cacheStatusUnknown);
    if (cache == cacheStatusTemporarilyDisabled || cache == cacheStatusPermanentlyDisabled)
        _raiseController(values, cacheEvent(cache));
    const batteryStatusEnum battery = valueOf(_lastData, &Data::getBatteryStatus, batteryStatusUnknown);
    if (battery == batteryStatusFailed || battery == batteryStatusNotFullyCharged)
        _raiseController(values, batteryEvent(battery));
}

// The data count is the change signal: an equal count means no new data since the last call, so
// nothing is compared. The consumed count and the last data are stored even when the mask is 0, so
// each new data set is handled once.
void OrbalAlertRules::checkControllerData(OrbalController& controller, const OrbalNewestData& newestData)
{
    const uint32_t count = newestData.getControllerDataCount();
    const uint32_t consumed = controller.getConsumedControllerDataCount();
    if (count == consumed)
        return;
    _logger.info("Controller Data count changed: Old: %" PRIu32 " New: %" PRIu32, consumed, count);
    const OrbalControllerData newest = newestData.getOLData();
    // The mask has one bit per field that differs between the newest data and the last data. Each
    // bit is read by _logControllerChanges.
    const unsigned int mask = newest.compare(_lastData);
    if (mask != 0) {
        // The description uses the newest data, but its serial and part numbers are still the ones
        // read at construction.
        QDT_OrbalIndication::Values values = _describeController(newest, "");
        _logger.info("Controller data changed");
        _logControllerChanges(_lastData, newest, mask, values);
    }
    controller.setConsumedControllerDataCount(count);
    controller.setLastOLData(newest);
}

void OrbalAlertRules::_logControllerChanges(const OrbalControllerData& old, const OrbalControllerData& now,
                                            unsigned int mask, QDT_OrbalIndication::Values& values)
{
    using Data = OrbalControllerData;
    const char* serial = _serialNumber.c_str();
    const auto textChange = [&](unsigned int bit, const char* what, int (Data::*getter)(std::string&) const) {
        if (mask & bit)
            _logger.info("OL %s Data %s Change Old: %s, New: %s", serial, what, valueOf(old, getter).c_str(),
                         valueOf(now, getter).c_str());
    };
    // Takes a bool instead of a bit, so a caller can pass its own test, as the SCSI bus line does.
    const auto numberChange = [&](bool changed, const char* what, auto getter) {
        if (changed)
            _logger.info("OL %s Data %s Change Old: %u, New: %u", serial, what,
                         static_cast<unsigned>(valueOf(old, getter)), static_cast<unsigned>(valueOf(now, getter)));
    };
    // An enumeration's line: its text and number on both sides. Gives the new value.
    const auto enumChange = [&](bool changed, const char* what, auto getter, auto toText) {
        // Both values are read even when nothing changed, so the pair can still be returned to the
        // caller.
        const auto before = valueOf(old, getter);
        const auto after = valueOf(now, getter);
        if (changed)
            _logger.info("OL %s Data %s Change Old: %s (%d), New: %s (%d)", serial, what, toText(before),
                         static_cast<int>(before), toText(after), static_cast<int>(after));
        return std::make_pair(before, after);
    };

    // An instance ID change is only logged; the remaining bits are still processed.
    if (mask & Data::InstanceIDChanged)
        _logger.info("Unexpected OL %s Data Changed ChangeMask: 0x%x", serial, mask);
    // The alert goes out only when the statuses really differ, with the new status mapped through
    // operationalStatusEvent. For example, OK to Error raises event 2, and Error to Removed raises
    // nothing.
    if (mask & Data::OperationalStatusChanged) {
        const auto [before, after] = enumChange(true, "Op Status", &Data::getControllerOperationalStatus,
                                                &Data::operationalStatusToStr);
        if (before != after) {
            _logger.info("send controller operational status changed indication");
            _raiseController(values, operationalStatusEvent(after));
        }
    }
    textChange(Data::FWVersionChanged, "FW", &Data::getFWVersion);
    textChange(Data::ManufacturerChanged, "Mfg", &Data::getManufacturer);
    textChange(Data::ModelChanged, "Model", &Data::getModel);
    enumChange(mask & Data::KRXSupportedTypeChanged, "Model", &Data::getKRXSupportedType, &Data::krxToStr);
    // Unlike the operational status, the battery alert follows the bit alone, without comparing
    // old and new. A new status with no event, such as unknown, gives 0 and is dropped.
    if (mask & Data::BatteryStatusChanged) {
        const auto [before, after] =
            enumChange(true, "Battery Status", &Data::getBatteryStatus, &Data::batteryStatusToStr);
        (void)before;
        _raiseController(values, batteryEvent(after));
    }
    enumChange(mask & Data::CacheBoardPresentChanged, "Cache Board Present", &Data::getCacheBoardPresent,
               &Data::cacheBoardPresentToStr);
    enumChange(mask & Data::CacheHasBatteryChanged, "Cache Has Battery", &Data::getCacheHasBattery,
               &Data::cacheHasBatteryToStr);
    // The adapter gives the cache status and the SCSI bus count one bit;
    // each value is compared here before it is logged or alerted on.
    const bool sharedBit = mask & Data::SCSIBusesOrCacheStatusChanged;
    // For example, if the bit is set and the cache status is unchanged but the SCSI bus count went
    // from 2 to 4, this block does nothing and only the bus count line below is logged.
    if (sharedBit && valueOf(old, &Data::getCacheStatus) != valueOf(now, &Data::getCacheStatus)) {
        const auto [before, after] = enumChange(true, "Cache Status", &Data::getCacheStatus, &Data::cacheStatusToStr);
        (void)before;
        _raiseController(values, cacheEvent(after));
    }
    numberChange(mask & Data::CacheParityReadErrorsChanged, "Parity Cache Read Errors",
                 &Data::getCacheParityReadErrors);
    numberChange(mask & Data::CacheParityWriteErrorsChanged, "Parity Cache Write Errors",
                 &Data::getCacheParityWriteErrors);
    enumChange(mask & Data::RebuildPriorityChanged, "Rebuild Priority", &Data::getRebuildPriority,
               &Data::rebuildPriorityToStr);
    enumChange(mask & Data::ExpandPriorityChanged, "Expand Priority", &Data::getExpandPriority,
               &Data::expandPriorityToStr);
    numberChange(mask & Data::SASPortsChanged, "Number of SAS Ports", &Data::getNumberOfSASPorts);
    numberChange(sharedBit && valueOf(old, &Data::getNumberOfSCSIBuses) != valueOf(now, &Data::getNumberOfSCSIBuses),
                 "Number of SCSI Buses", &Data::getNumberOfSCSIBuses);
    // The cache state is only logged; no indication depends on it.
    enumChange(mask & Data::CacheStateChanged, "Cache State", &Data::getCacheState, &Data::cacheStateToStr);
}

}  // namespace QDT
