/*
 * Implements the PCI data objects. The base class tags its logger and turns capability codes into
 * text. The Kapci object copies one library record in initialize, keeps the cache-line byte from
 * the record's configuration header and clears the header pointer, then looks up the physical
 * location from the record's domain, bus, device and function. Every getter reads only that copy,
 * the saved byte, the stored location or the capability list, so an object and its copies stay
 * readable after the library is gone. Text fields go through fieldText, which stops at the field's
 * end when no terminator is there.
 */
#include "PCIDeviceMRADataObject.h"

#include <cstring>

namespace {

// Indexed by the PCICtrlCapabilityEnum value, so the order must follow the enum: entry 13 is the
// text for PCICapabilityPCIExpress. A new code needs its text added here at the same position, or
// CapabilityToString reports it as unknown.
const char* const CapabilityTexts[] = {
    "Unknown",
    "Other",
    "Supports 66MHz",
    "Supports User Definable Features",
    "Supports Fast Back-to-Back Transactions",
    "PCI-X Capable",
    "PCI Power Management Supported",
    "Message Signaled Interrupts Supported",
    "Parity Error Recovery Capable",
    "AGP Supported",
    "Vital Product Data Supported",
    "Provides Slot Identification",
    "Hot Swap Supported",
    "Supports PCI Express",
};

// The configuration header's cache-line-size register.
const uint32_t CacheLineSizeOffset = 12;

// A text field of the record up to its terminator or its end.
template <size_t N> std::string fieldText(const char (&field)[N])
{
    // strnlen caps the length at N, so a field filled to its end with no terminator still yields
    // exactly N characters and nothing past the array is read.
    return std::string(field, strnlen(field, N));
}

}  // namespace

// ---- PCIDeviceMRADataObject ----

PCIDeviceMRADataObject::PCIDeviceMRADataObject(Logger& logger) : _logger(logger)
{
    // Each level appends its own tag, so a Kapci object's source ends in
    // ":PCIDeviceMRA:PCIDeviceMRADataObjectKapci".
    _logger.appendLogSource(":");
    _logger.appendLogSource("PCIDeviceMRA");
    _logger.info("cxtor()");
}

PCIDeviceMRADataObject::~PCIDeviceMRADataObject()
{
    _logger.info("dxtor()");
}

std::string PCIDeviceMRADataObject::CapabilityToString(PCICtrlCapabilityEnum capability)
{
    // The bound is the table's entry count, 14, so values 0 to 13 map to text while 14 or -1 fall
    // through to the numbered message.
    const int value = static_cast<int>(capability);
    if (value >= 0 && value < static_cast<int>(sizeof CapabilityTexts / sizeof CapabilityTexts[0]))
        return CapabilityTexts[value];
    return "Unknown Controller Capability value " + std::to_string(value);
}

// ---- PCIDeviceMRADataObjectKapci ----

PCIDeviceMRADataObjectKapci::PCIDeviceMRADataObjectKapci(Logger& logger) : PCIDeviceMRADataObject(logger)
{
    // Every byte is set to 0xFF, so before initialize the ids read 65535, the one-byte codes 255
    // and each tuple part 4294967295. The location prints as all "FF" pairs.
    std::memset(&_record, 0xFF, sizeof _record);
    std::memset(&_physloc, 0xFF, sizeof _physloc);
    _logger.appendLogSource(":");
    _logger.appendLogSource("PCIDeviceMRADataObjectKapci");
    _logger.info("cxtor()");
}

PCIDeviceMRADataObjectKapci::~PCIDeviceMRADataObjectKapci()
{
    _logger.info("dxtor()");
}

int PCIDeviceMRADataObjectKapci::initialize(PciSlotData* record)
{
    // A null record answers 0 and keeps the earlier copy, cache-line byte, location and
    // _initialized as they were.
    if (record == nullptr)
        return 0;
    _record = *record;
    // Keep the one byte read from the library's header; the copy must not
    // point into memory the library frees when its last user goes.
    _cacheLineSize = record->config_header != nullptr && record->config_header_length > CacheLineSizeOffset
                         ? record->config_header[CacheLineSizeOffset]
                         : CacheLineSizeUnknown;
    // Cleared after the byte is read, so neither this object nor any default-made copy of it holds
    // the library's pointer.
    _record.config_header = nullptr;
    // Only from here on do the text getters read the record's text fields; before this, they
    // answer empty.
    _initialized = true;
    const pcidev_t tuple = {_record.domain, _record.bus, _record.device, _record.function};
    // The location is looked up once here. getPhysLoc only returns or formats it, and setPhysLoc
    // overwrites it.
    _physloc = QDT::QDTPhysloc::getPhyslocFromPCITuple(tuple);
    return 0;
}

int PCIDeviceMRADataObjectKapci::addCapabilities(const PCICtrlCapabilityEnum& capability)
{
    // There is no duplicate check: a code added twice is listed twice by getCapabilities.
    _capabilities.push_back(capability);
    return 0;
}

int PCIDeviceMRADataObjectKapci::getPCITuple(pcidev_t& tuple)
{
    tuple = {_record.domain, _record.bus, _record.device, _record.function};
    return 0;
}

int PCIDeviceMRADataObjectKapci::getDeviceID(unsigned short& id)
{
    id = _record.device_id;
    return 0;
}

int PCIDeviceMRADataObjectKapci::getDeviceID(std::string& text)
{
    // "vendor: device": what follows the first ":" and its blank.
    const std::string product = _productText();
    // Example: "A: B: C" has its colon at 1, colon + 2 = 3, and the text is "B: C". For "Vendor:"
    // colon + 2 = 8 exceeds the size 7, so the text is empty. "Vendor:x" is also empty, since the
    // x is skipped as if it were the blank.
    const size_t colon = product.find(':');
    if (colon == std::string::npos)
        text = product;
    else
        text = colon + 2 <= product.size() ? product.substr(colon + 2) : std::string();
    return 0;
}

int PCIDeviceMRADataObjectKapci::getVendorID(unsigned short& id)
{
    id = _record.vendor_id;
    return 0;
}

int PCIDeviceMRADataObjectKapci::getVendorID(std::string& text)
{
    const std::string product = _productText();
    // With no colon, find gives npos and substr keeps the whole text, so a colonless product is
    // both the vendor and the device text.
    text = product.substr(0, product.find(':'));
    return 0;
}

int PCIDeviceMRADataObjectKapci::getSubVendorID(unsigned short& id)
{
    id = _record.subsystem_vendor_id;
    return 0;
}

int PCIDeviceMRADataObjectKapci::getSubDeviceID(unsigned short& id)
{
    id = _record.subsystem_device_id;
    return 0;
}

int PCIDeviceMRADataObjectKapci::getClassCode(unsigned char& code)
{
    code = _record.base_class;
    return 0;
}

int PCIDeviceMRADataObjectKapci::getClassCode(std::string& text)
{
    text = _initialized ? fieldText(_record.class_text) : std::string();
    return 0;
}

int PCIDeviceMRADataObjectKapci::getSubClassCode(unsigned char& code)
{
    code = _record.sub_class;
    return 0;
}

int PCIDeviceMRADataObjectKapci::getProgrammingInterface(unsigned char& code)
{
    code = _record.prog_if;
    return 0;
}

int PCIDeviceMRADataObjectKapci::getRevisionID(unsigned char& id)
{
    id = _record.revision;
    return 0;
}

int PCIDeviceMRADataObjectKapci::getCacheLineSize(unsigned char& size)
{
    size = _cacheLineSize;
    return 0;
}

int PCIDeviceMRADataObjectKapci::getPciProductStr(std::string& text)
{
    text = _productText();
    return 0;
}

int PCIDeviceMRADataObjectKapci::getPhysLoc(std::string& text)
{
    char buffer[32];
    BMC_physloc_to_str(&_physloc, buffer);
    text = buffer;
    return 0;
}

int PCIDeviceMRADataObjectKapci::getPhysLoc(physloc_t& code)
{
    code = _physloc;
    return 0;
}

int PCIDeviceMRADataObjectKapci::setPhysLoc(const physloc_t& code)
{
    _physloc = code;
    return 0;
}

std::vector<PCICtrlCapabilityEnum> PCIDeviceMRADataObjectKapci::getCapabilities() const
{
    // Returns a copy, so a caller cannot change the object's list through it.
    return _capabilities;
}

std::string PCIDeviceMRADataObjectKapci::_productText() const
{
    return _initialized ? fieldText(_record.description) : std::string();
}
