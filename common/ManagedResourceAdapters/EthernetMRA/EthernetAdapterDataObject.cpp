/*
 * Implements the controller data object: setters store values, getters copy them out, and a port
 * refresh is passed down to each port. The text getters for model, manufacturer, versions and
 * driver name go through copyText, which treats "Unavailable" as no value. The numeric, status,
 * location, PCI and part-number getters go through copy and always answer 0, and every setter
 * answers 0. Each getter answers a status code rather than the value, so callers pass an output
 * argument and check the answer for 0.
 */
#include "EthernetAdapterDataObject.h"

// Kind 8 (I/O device), sub-kind 8 (embedded), no numbers.
const physloc_t EthernetAdapterDataObject::UnknownLocation = {{0x88, 255, 255, 255, 255, 255, 255, 255}};

namespace {

// The text that copyText treats as no value. It is also the starting value of the model,
// manufacturer, hardware version and driver name, so a never-set one of these reads as absent.
const std::string Unavailable = "Unavailable";

// Answers 1 and leaves out as it was only when value is exactly "Unavailable". Any other value is
// copied with answer 0, so an empty string, the starting firmware and driver version, is copied
// out with answer 0.
int copyText(const std::string& value, std::string& out)
{
    if (value == Unavailable)
        return 1;
    out = value;
    return 0;
}

// Used for values that are not text and for the text getters with no "Unavailable" check (PCI
// string, part number); it has no failure case.
template <typename T> int copy(const T& value, T& out)
{
    out = value;
    return 0;
}

// Shared body of every setter: it assigns with no check on the value and answers 0, so storing
// "Unavailable" makes the matching copyText getter answer 1 again.
template <typename T> int store(T& member, const T& value)
{
    member = value;
    return 0;
}

}  // namespace

// Leaves the controller number at its member default of 0, while the logging constructor starts it
// at ControllerNumberNotSet, 255.
EthernetAdapterDataObject::EthernetAdapterDataObject() = default;

EthernetAdapterDataObject::EthernetAdapterDataObject(Logger& logger)
    : _controllerNumber(ControllerNumberNotSet), _logger(logger)
{
    // The two appends put ":EthernetAdapterDataObject" after the caller's log source, which is the
    // source the constructor and destructor lines are logged under.
    _logger.appendLogSource(":");
    _logger.appendLogSource("EthernetAdapterDataObject");
    _logger.info("cxtor()");
}

EthernetAdapterDataObject::~EthernetAdapterDataObject()
{
    _logger.info("dxtor()");
}

bool EthernetAdapterDataObject::updatePorts()
{
    // Refreshes against the live host reads; the other overload takes the reads from the caller.
    return updatePorts(EthernetHostReads::live());
}

bool EthernetAdapterDataObject::updatePorts(EthernetHostReads& reads)
{
    _logger.info("updatePorts()");
    bool changed = false;
    // refresh is called before the ||, so every port is refreshed even after one has reported a
    // change. Written the other way round, the short circuit would skip the remaining ports.
    for (EthernetPort& port : ports)
        changed = port.refresh(reads) || changed;
    return changed;
}

int EthernetAdapterDataObject::getNumberOfPorts(unsigned& count) const
{
    // Always answers 0; an adapter with no ports reports a count of 0.
    count = static_cast<unsigned>(ports.size());
    return 0;
}

int EthernetAdapterDataObject::getControllerNumber(uint32_t& number) const { return copy(_controllerNumber, number); }
int EthernetAdapterDataObject::getVendorId(uint32_t& id) const { return copy(_vendorId, id); }
int EthernetAdapterDataObject::getDeviceId(uint32_t& id) const { return copy(_deviceId, id); }
int EthernetAdapterDataObject::getsubVendorId(uint32_t& id) const { return copy(_subVendorId, id); }
int EthernetAdapterDataObject::getsubDeviceId(uint32_t& id) const { return copy(_subDeviceId, id); }
int EthernetAdapterDataObject::getModel(std::string& model) const { return copyText(_model, model); }
int EthernetAdapterDataObject::getManufacturer(std::string& manufacturer) const { return copyText(_manufacturer, manufacturer); }
int EthernetAdapterDataObject::getHardwareVersion(std::string& version) const { return copyText(_hardwareVersion, version); }
int EthernetAdapterDataObject::getFirmwareVersion(std::string& version) const { return copyText(firmwareVersion, version); }
int EthernetAdapterDataObject::getDriverName(std::string& name) const { return copyText(driverName, name); }
int EthernetAdapterDataObject::getDriverVersion(std::string& version) const { return copyText(driverVersion, version); }
int EthernetAdapterDataObject::getAdapterStatus(QDT::operationalStatus& status) const { return copy(_adapterStatus, status); }
int EthernetAdapterDataObject::getPhysLoc(physloc_t& location) const { return copy(_physLoc, location); }
int EthernetAdapterDataObject::getPciStr(std::string& pci) const { return copy(pciStr, pci); }
int EthernetAdapterDataObject::getpartNumber(std::string& partNumber) const { return copy(_partNumber, partNumber); }

int EthernetAdapterDataObject::getPhysLocStr(std::string& location) const
{
    // Sized for BMC_PHYSLOC_STR_LEN characters plus the terminator. The unknown location formats
    // as "88-FF-FF-FF-FF-FF-FF-FF".
    char text[BMC_PHYSLOC_STR_LEN + 1] = "";
    BMC_physloc_to_str(&_physLoc, text);
    location = text;
    return 0;
}

int EthernetAdapterDataObject::setModel(const std::string& model) { return store(_model, model); }
int EthernetAdapterDataObject::setManufacturer(const std::string& manufacturer) { return store(_manufacturer, manufacturer); }
int EthernetAdapterDataObject::setHardwareVersion(const std::string& version) { return store(_hardwareVersion, version); }
int EthernetAdapterDataObject::setFirmwareVersion(const std::string& version) { return store(firmwareVersion, version); }
int EthernetAdapterDataObject::setDriverName(const std::string& name) { return store(driverName, name); }
int EthernetAdapterDataObject::setDriverVersion(const std::string& version) { return store(driverVersion, version); }
int EthernetAdapterDataObject::setPhysLoc(const physloc_t& location) { return store(_physLoc, location); }
int EthernetAdapterDataObject::setControllerNumber(uint32_t number) { return store(_controllerNumber, number); }
int EthernetAdapterDataObject::setVendorId(uint32_t id) { return store(_vendorId, id); }
int EthernetAdapterDataObject::setDeviceId(uint32_t id) { return store(_deviceId, id); }
int EthernetAdapterDataObject::setsubVendorId(uint32_t id) { return store(_subVendorId, id); }
int EthernetAdapterDataObject::setsubDeviceId(uint32_t id) { return store(_subDeviceId, id); }
int EthernetAdapterDataObject::setpartNumber(const std::string& partNumber) { return store(_partNumber, partNumber); }
int EthernetAdapterDataObject::setPciStr(const std::string& pci) { return store(pciStr, pci); }
int EthernetAdapterDataObject::setAdapterStatus(QDT::operationalStatus status) { return store(_adapterStatus, status); }
