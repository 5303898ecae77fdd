/*
 * Keeps the sense-bus-parameters reply of one SAS box and decodes its fields at fixed byte
 * offsets. update_all sends the command for the record's box index over the given fd and LUN
 * address. It replaces the stored reply only when the call succeeds, the status is zero and drive
 * bays are reported. Every getter reads the stored reply, so before a successful update each one
 * decodes the zero-filled default.
 */
#include "OLEnclosure.h"

#include "OrbalReplyFields.h"
#include "bmic_commands.h"

namespace {

// Sense-bus-parameters reply.
constexpr size_t kVendor = 8;
// Each field is an offset with a width in bytes, and each flag is a bit mask within the flag byte
// named above it.
constexpr size_t kVendorWidth = 8;
constexpr size_t kModel = 16;
constexpr size_t kModelWidth = 16;
constexpr size_t kFirmware = 32;
constexpr size_t kFirmwareWidth = 4;
constexpr size_t kBoxNumber = 105;
constexpr size_t kFailureFlags = 107;
constexpr uint8_t kFanFailed = 0x01;
constexpr uint8_t kPowerRedundancyDegraded = 0x08;
constexpr size_t kTemperatureFlags = 108;
constexpr uint8_t kTemperatureWarning = 0x01;
constexpr uint8_t kTemperatureCritical = 0x02;
constexpr size_t kPresenceFlags = 109;
constexpr uint8_t kFansMonitored = 0x01;
constexpr uint8_t kTemperatureSensors = 0x02;
constexpr uint8_t kRedundantPowerSupplies = 0x08;
constexpr size_t kFanFlags = 131;
constexpr uint8_t kFanDegraded = 0x01;
constexpr size_t kConnector = 214;
constexpr size_t kDriveBays = 266;
constexpr size_t kSerialNumber = 268;
constexpr size_t kSerialNumberWidth = 40;

// update_all refuses box indexes above 255. NoBoxIndex is above that bound, so a record with no
// index set never sends a command.
constexpr uint32_t kMaxBoxIndex = 255;

// These assertions keep the path fields and the widest text field inside the reply, so the getters
// never read past it.
static_assert(OL_enclosure::PathFields.fitIn(sizeof(bmic_sense_bus_parameters_t)), "paths inside the reply");
static_assert(kSerialNumber + kSerialNumberWidth <= sizeof(bmic_sense_bus_parameters_t), "serial inside the reply");

}  // namespace

OL_enclosure::OL_enclosure() = default;

OL_enclosure::OL_enclosure(const OrbalControllerPrivateData* page) : _host_ctlrptr(page) {}

// A negative boxIndex converts to a large unsigned value: -1 becomes NoBoxIndex, which update_all
// refuses.
OL_enclosure::OL_enclosure(const OrbalControllerPrivateData* page, int boxIndex)
    : _box_index(static_cast<uint32_t>(boxIndex)), _host_ctlrptr(page)
{
}

OL_enclosure::~OL_enclosure() = default;

// Resets the record to the state the default constructor leaves.
void OL_enclosure::initialize()
{
    _box_index = NoBoxIndex;
    _host_ctlrptr = nullptr;
    _bus_parameters = {};
}

// The rescan flag and the previous record are not used, so every call asks the box afresh.
int OL_enclosure::update_all(int fd, const uint8_t* lunAddress, bool, const OL_enclosure*)
{
    if (_box_index > kMaxBoxIndex)
        return -1;
    uint8_t address[4];
    bmic_sense_bus_parameters_init_sas_box_index(address, _box_index);
    const bmic_lun_address_t lun = orbalLunAddress(lunAddress);
    bmic_sense_bus_parameters_t reply = {};
    orbal_error_info_t error = {};
    // A reply with zero drive bays is treated as a failure just like a command error, and the
    // stored reply is left as it was.
    if (bmic_sense_bus_parameters(fd, &lun, address, &reply, &error) != 0 || error.command_status != 0 ||
        reply.bytes[kDriveBays] == 0)
        return -1;
    _bus_parameters = reply;
    return 0;
}

unsigned int OL_enclosure::getBoxNumber() const
{
    return _bus_parameters.bytes[kBoxNumber];
}

unsigned int OL_enclosure::getDriveBays() const
{
    return _bus_parameters.bytes[kDriveBays];
}

std::string OL_enclosure::getManufacturer() const
{
    // Reads text up to the first zero byte, never beyond the field's width.
    return orbalTextUpToZero(_bus_parameters.bytes + kVendor, kVendorWidth);
}

std::string OL_enclosure::getModel() const
{
    return orbalTextUpToZero(_bus_parameters.bytes + kModel, kModelWidth);
}

std::string OL_enclosure::getFWVersion() const
{
    return orbalTextUpToZero(_bus_parameters.bytes + kFirmware, kFirmwareWidth);
}

std::string OL_enclosure::getSerialNumber() const
{
    std::string serial;
    // Characters that are not letters or digits are skipped rather than ending the string: "AB-12
    // " gives "AB12".
    for (size_t i = 0; i < kSerialNumberWidth; ++i) {
        const uint8_t c = _bus_parameters.bytes[kSerialNumber + i];
        if (orbalIsAlphanumeric(c))
            serial += static_cast<char>(c);
    }
    return serial;
}

std::vector<std::string> OL_enclosure::getOLPorts() const
{
    return {orbalConnectorName(_bus_parameters.bytes + kConnector)};
}

EnclosureFanStatusTypeEnum OL_enclosure::getFanStatus() const
{
    const uint8_t* reply = _bus_parameters.bytes;
    // The presence bit is checked first, so an unmonitored fan reads as not detected whatever the
    // failure bits say. A failure outranks degradation.
    if ((reply[kPresenceFlags] & kFansMonitored) == 0)
        return fanStatusNotDetected;
    if (reply[kFailureFlags] & kFanFailed)
        return fanStatusFailed;
    return (reply[kFanFlags] & kFanDegraded) ? fanStatusDegraded : fanStatusOK;
}

EnclosurePowerSupplyStatusTypeEnum OL_enclosure::getPowerSupplyStatus() const
{
    const uint8_t* reply = _bus_parameters.bytes;
    // Without redundant supplies the degraded bit is ignored.
    if ((reply[kPresenceFlags] & kRedundantPowerSupplies) == 0)
        return powerSupplyStatusNonRedundant;
    return (reply[kFailureFlags] & kPowerRedundancyDegraded) ? powerSupplyStatusRedundantDegraded
                                                             : powerSupplyStatusRedundant;
}

EnclosureTempSensorStatusTypeEnum OL_enclosure::getTempSensorStatus() const
{
    const uint8_t* reply = _bus_parameters.bytes;
    if ((reply[kPresenceFlags] & kTemperatureSensors) == 0)
        return tempSensorStatusNotDetected;
    // With both bits set the worse one counts.
    if (reply[kTemperatureFlags] & kTemperatureCritical)
        return tempSensorStatusCritical;
    return (reply[kTemperatureFlags] & kTemperatureWarning) ? tempSensorStatusWarning : tempSensorStatusOK;
}

std::vector<OrbalPhysicalPath> OL_enclosure::getPaths() const
{
    // PathFields gives the reply offsets that orbalBuildPaths reads the redundant paths from.
    return orbalBuildPaths(_bus_parameters.bytes, PathFields);
}
