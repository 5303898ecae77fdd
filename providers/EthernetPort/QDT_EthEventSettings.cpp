/*
 * Loads the thirteen event settings when an object is built, serves them as one CIM instance, and
 * applies a client's changes to them. Construction opens or takes a data store, then reads each
 * setting by name; a missing or unreadable value is replaced by its default, which is written back
 * so the store holds what is served. getPath and getInstance build their objects through the
 * broker held by QDTUtil. modifyInstance first reads and checks every selected property, then
 * stores and applies each changed one in setting order. With a null store the object still works,
 * keeping its values in memory only, because _store then reports success.
 */
#include "QDT_EthEventSettings.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "QDTUtil.h"

namespace QDT {

namespace {

using namespace Ethernet;

// Name of the data store the one-argument constructor opens; the tests open the same name to seed
// and inspect it.
const char* const StoreName = "QDT_EthEventSettings";
const char* const InstanceKeyName = "InstanceId";  // sic: the class's key ends in a lower-case d
const char* const InstanceKey = "QKZ:0";
const char* const SettingsCaption = "QK Ethernet Event Provider configurable settings";

// Defaults by setting number: the numbers 0 to 2, then the switches 3 to 12.
const uint32_t DefaultValues[NumberSettingCount] = {200, 10, 100};
// Only MonitorPorts and MonitorRedundancySets start true; every other switch starts false.
bool defaultSwitch(size_t setting)
{
    return setting == MonitorPorts || setting == MonitorRedundancySets;
}

// A stored number as this class wrote it: decimal digits only, within 32 bits.
bool parseStoredNumber(const std::string& text, uint32_t& value)
{
    // Parsed into 64 bits, so "4294967296" parses and is then rejected by the range check rather
    // than failing in from_chars.
    uint64_t number = 0;
    const char* end = text.data() + text.size();
    // stop must reach end, so trailing text fails: for "12abc", parsing stops after "12" and the
    // value is rejected.
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end || number > std::numeric_limits<uint32_t>::max())
        return false;
    // value is written only on success, so on failure the caller's fallback stays in place.
    value = static_cast<uint32_t>(number);
    return true;
}

// The setting of that exact name, or SettingCount.
size_t settingNamed(const char* name)
{
    // Case-sensitive, whole-name match: "pollInterval" matches nothing and yields SettingCount.
    for (size_t setting = 0; setting < SettingCount; ++setting) {
        if (std::strcmp(name, settingNames[setting]) == 0)
            return setting;
    }
    return SettingCount;
}

// Only DataStoreError is caught; it gives null instead of an exception, so construction carries on
// with settings kept in memory.
std::unique_ptr<DataStore> openStore(Logger& logger)
{
    logger.info("calling makeDataStore...");
    try {
        return std::unique_ptr<DataStore>(makeDataStore(StoreName));
    } catch (const DataStoreError& failure) {
        logger.error("unable to open datastore %s: %s; settings are not kept across restarts", StoreName,
                     failure.text().c_str());
        return nullptr;
    }
}

// Extends the log source with ":" and the class name, giving the settings messages their own
// source.
Logger settingsLogger(Logger& logger)
{
    Logger own(logger);
    own.appendLogSource(":");
    own.appendLogSource(EventSettingsClassName);
    return own;
}

}  // namespace

// _logger is declared before _dataStore, so it is ready when openStore logs through it.
QDT_EthEventSettings::QDT_EthEventSettings(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(settingsLogger(logger))
{
    _logger.info("cxtor()");
    _dataStore = openStore(_logger);
    _loadAll();
}

// Takes the store as given, null included; the tests pass a CountingStore here.
QDT_EthEventSettings::QDT_EthEventSettings(Logger& logger, const std::string& nameSpace,
                                           std::unique_ptr<DataStore> store)
    : _nameSpace(nameSpace), _logger(settingsLogger(logger)), _dataStore(std::move(store))
{
    _logger.info("cxtor()");
    _loadAll();
}

QDT_EthEventSettings::~QDT_EthEventSettings()
{
    _logger.info("dxtor()");
}

void QDT_EthEventSettings::_loadAll()
{
    for (size_t setting = 0; setting < SettingCount; ++setting)
        _load(setting);
    // Derived once after every setting is loaded, so a stored PollInterval of 0 disables polling
    // from the first call.
    _pollingDisabled = _settingValue[PollInterval] == 0;
}

void QDT_EthEventSettings::_load(size_t setting)
{
    _logger.info("initialize evSetting %s...", settingNames[setting]);
    // Indexes below NumberSettingCount are numbers and index DefaultValues; the rest are switches.
    if (_isNumber(setting))
        _loadNumber(setting, DefaultValues[setting]);
    else
        _loadSwitch(setting, defaultSwitch(setting));
}

// Example: stored MaxFloodLevel "12abc" fails to parse, a warning is logged, 100 is served, and
// "100" is written back.
void QDT_EthEventSettings::_loadNumber(size_t setting, uint32_t fallback)
{
    const char* name = settingNames[setting];
    uint32_t value = fallback;
    // With no store, or no key, the default is served and then stored; _store does nothing when
    // there is no store.
    if (_dataStore && _dataStore->exists(name)) {
        const std::string stored = _dataStore->fetchString(name);
        if (parseStoredNumber(stored, value)) {
            _settingValue[setting] = value;
            return;
        }
        // Cutting a larger number to 32 bits would serve a value nobody chose.
        _logger.warn("stored %s \"%.32s\" is not a 32-bit number; the default %u is used", name, stored.c_str(),
                     fallback);
        value = fallback;
    }
    _settingValue[setting] = value;
    // A failed write of the default is only logged; the default is still served.
    if (_store(setting, value) != 0)
        _logger.warn("unable to store the default of %s", name);
}

void QDT_EthEventSettings::_loadSwitch(size_t setting, bool fallback)
{
    const char* name = settingNames[setting];
    // A stored switch is taken as fetchBool returns it, with no readability check like the one for
    // numbers.
    if (_dataStore && _dataStore->exists(name)) {
        _settingEnabled[setting] = _dataStore->fetchBool(name);
        return;
    }
    _settingEnabled[setting] = fallback;
    if (_store(setting, fallback) != 0)
        _logger.warn("unable to store the default of %s", name);
}

// Both kinds pass through uint64; a switch is stored as value != 0. Returns 0 with no store, so
// callers treat memory-only as success.
int QDT_EthEventSettings::_store(size_t setting, uint64_t value)
{
    if (!_dataStore)
        return 0;
    const char* name = settingNames[setting];
    return _isNumber(setting) ? _dataStore->storeUint64(name, value) : _dataStore->storeBool(name, value != 0);
}

// Needs the broker to be set in QDTUtil first; the tests set it in their fixture.
CmpiCpp::CmpiObjectPath QDT_EthEventSettings::getPath()
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, EventSettingsClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey(InstanceKeyName, InstanceKey);
    return path;
}

CmpiCpp::CmpiInstance QDT_EthEventSettings::getInstance()
{
    // Properties go in a fixed order: the key, the three caption properties, then every setting by
    // index, numbers as uint32 and switches as boolean.
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    instance.addProperty(InstanceKeyName, InstanceKey);
    for (const char* name : {"ElementName", "Caption", "Description"})
        instance.addProperty(name, SettingsCaption);
    for (size_t setting = 0; setting < SettingCount; ++setting) {
        if (_isNumber(setting))
            instance.addProperty(settingNames[setting], static_cast<uint32_t>(_settingValue[setting]));
        else
            instance.addProperty(settingNames[setting], static_cast<bool>(_settingEnabled[setting]));
    }
    return instance;
}

CmpiCpp::CmpiName QDT_EthEventSettings::getClassName()
{
    return CmpiCpp::CmpiName(EventSettingsClassName);
}

void QDT_EthEventSettings::modifyInstance(const CmpiCpp::CmpiInstance& instance, const char** propertyList)
{
    _logger.info("::modifyInstance() start");
    // Indexed by setting number, so a name listed twice only sets the same flag again and gives
    // one write.
    std::array<bool, SettingCount> selected{};
    if (!propertyList) {
        _logger.info("property list is NULL");
        selected.fill(true);
    } else {
        _logger.info("property list is NOT NULL");
        // The list ends at its first null pointer.
        for (const char** name = propertyList; *name; ++name) {
            const size_t setting = settingNamed(*name);
            if (setting == SettingCount) {
                _logger.info("%.64s is no setting", *name);
                // An unknown name fails the request before any property is read.
                throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
            }
            selected[setting] = true;
        }
    }

    // Every selected value is read and checked before anything changes.
    std::array<uint64_t, SettingCount> requested{};
    for (size_t setting = 0; setting < SettingCount; ++setting) {
        if (!selected[setting])
            continue;
        const char* name = settingNames[setting];
        CmpiCpp::CmpiData value;
        try {
            // A CmpiStatus thrown by getProperty is taken to mean that the property is absent.
            value = instance.getProperty(name);
        } catch (const CmpiCpp::CmpiStatus&) {
            _logger.info("property %s is missing.  throw CmpiStatus error!", name);
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, std::string("property ") + name + " is missing");
        }
        const bool number = _isNumber(setting);
        // The type must match exactly: a uint16 PollInterval or a uint32 switch is rejected.
        if (value.getType() != (number ? CMPI_uint32 : CMPI_boolean)) {
            _logger.info(number ? "data type is not uint32.  throw CmpiStatus error!"
                                : "data type is not boolean.  throw CmpiStatus error!");
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER);
        }
        if (value.isNull()) {
            _logger.info("property %s is NULL.  throw CmpiStatus error!", name);
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, std::string("property ") + name + " is NULL");
        }
        // Switches become 0 or 1, the same form in which the current value is loaded for the
        // comparison below.
        requested[setting] = number ? static_cast<uint32_t>(value) : static_cast<bool>(value);
    }

    // Changes are applied in setting order, not in list order.
    for (size_t setting = 0; setting < SettingCount; ++setting) {
        if (!selected[setting])
            continue;
        const bool number = _isNumber(setting);
        const uint64_t current = number ? _settingValue[setting].load() : _settingEnabled[setting].load();
        // An equal value is skipped, with no write and no log.
        if (requested[setting] == current)
            continue;
        const char* name = settingNames[setting];
        _logger.info("Change in %s property detected...", name);
        // Stored first: a value the store refused is not served either.
        if (_store(setting, requested[setting]) != 0) {
            _logger.error("unable to store %s; it keeps its value", name);
            // Later settings are not reached. Example: with MaxFloodLevel refused, FloodThreshold
            // (1) is already applied, MaxFloodLevel (2) throws, and MonitorPorts (10) keeps its
            // old value.
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, std::string("unable to store ") + name);
        }
        if (number)
            _settingValue[setting] = static_cast<uint32_t>(requested[setting]);
        else
            _settingEnabled[setting] = requested[setting] != 0;
        // Only a change to PollInterval touches the flag, so changing another setting leaves
        // polling as it was.
        if (setting == PollInterval)
            _pollingDisabled = requested[setting] == 0;
    }
}

}  // namespace QDT
