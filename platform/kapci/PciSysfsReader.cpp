/*
 * Turns a sysfs PCI tree below a root directory into library entries. readPciSysfs lists the
 * function directories, sorts them by address and reads each one through readFunction.
 * readFunction takes the identifiers, class code and configuration space, works out the bus type,
 * and claims a slot found by slotOf in the list that readSlots built. Claiming marks a slot
 * occupied, so unclaimed slots can be added as empty-slot entries only after all functions are
 * read. Vendor names are loaded once, for only the vendors seen.
 */
#include "PciSysfsReader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "PciNames.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t HeaderSize = 64;        // the standard configuration header
constexpr size_t MaxConfigSize = 256;    // what the library keeps of the configuration space
constexpr int AnyDevice = -1;

struct Address {
    unsigned int domain, bus, device, function;
};

// Reads at most `limit` bytes of a file.
std::optional<std::string> readFile(const fs::path& path, size_t limit)
{
    // "e" is the glibc close-on-exec flag.
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (file == nullptr)
        return std::nullopt;
    std::string content(limit, '\0');
    // Shrunk to the bytes actually read, so a short or empty file gives a short or empty string
    // rather than zero padding.
    content.resize(std::fread(content.data(), 1, limit, file));
    std::fclose(file);
    return content;
}

// A number written in hexadecimal ("0x8086") or decimal ("8") in a sysfs file.
std::optional<unsigned long> readNumber(const fs::path& path, int base)
{
    const std::optional<std::string> text = readFile(path, 32);
    if (!text)
        return std::nullopt;
    const char* begin = text->c_str();
    char* end = nullptr;
    const unsigned long value = std::strtoul(begin, &end, base);
    // Only trailing whitespace, such as sysfs's newline, may follow the number. With base 16,
    // "0x8086\n" is accepted, while "abc" and "12x" are refused.
    if (end == begin || (*end != '\0' && !std::isspace(static_cast<unsigned char>(*end))))
        return std::nullopt;
    return value;
}

// "dddd:bb:dd.f"
std::optional<Address> parseFunctionAddress(const std::string& name)
{
    Address a{};
    int used = 0;
    // %n must have consumed the whole name. "0000:00:1f.3" gives device 31 and function 3, while
    // names with extra text or an out-of-range device or function are refused.
    if (std::sscanf(name.c_str(), "%4x:%2x:%2x.%1x%n", &a.domain, &a.bus, &a.device, &a.function, &used) != 4 ||
        static_cast<size_t>(used) != name.size() || a.device > 31 || a.function > 7)
        return std::nullopt;
    return a;
}

// A slot's "address" file: "dddd:bb:dd", or "dddd:bb" for a slot known only by bus.
std::optional<std::tuple<unsigned, unsigned, int>> parseSlotAddress(const std::string& text)
{
    unsigned int domain = 0, bus = 0, device = 0;
    int used = 0;
    // Only the first line counts. The three-part form is tried first, so "0000:05" falls through
    // to the bus-only form and gets AnyDevice.
    const std::string line = text.substr(0, text.find_first_of("\r\n"));
    if (std::sscanf(line.c_str(), "%4x:%2x:%2x%n", &domain, &bus, &device, &used) == 3 &&
        static_cast<size_t>(used) == line.size() && device <= 31)
        return std::make_tuple(domain, bus, static_cast<int>(device));
    if (std::sscanf(line.c_str(), "%4x:%2x%n", &domain, &bus, &used) == 2 && static_cast<size_t>(used) == line.size())
        return std::make_tuple(domain, bus, AnyDevice);
    return std::nullopt;
}

// The first run of digits in a slot's name ("3", "0-3", "Slot7"); PCI_NOT_SET without one.
uint32_t slotNumber(const std::string& name)
{
    const size_t first = name.find_first_of("0123456789");
    if (first == std::string::npos)
        return PCI_NOT_SET;
    const unsigned long value = std::strtoul(name.c_str() + first, nullptr, 10);
    // Values of 255 and above become PCI_NOT_SET, which means unknown. "0-3" gives 0 and "Slot7"
    // gives 7.
    return value < PCI_NOT_SET ? static_cast<uint32_t>(value) : PCI_NOT_SET;
}

struct Slot {
    uint32_t number;
    std::tuple<unsigned, unsigned, int> address;
    uint8_t busType = 0;  // 0: unknown
    uint16_t clockMhz = 0;
    // Set when a function claims the slot; readPciSysfs turns unclaimed slots into empty-slot
    // entries.
    bool occupied = false;
};

// A slot's "max_bus_speed": "8.0 GT/s PCIe", "133 MHz PCI-X", "66 MHz PCI", "Unknown".
void readSlotSpeed(const fs::path& file, Slot& slot)
{
    const std::string text = readFile(file, 64).value_or("");
    // PCIe is tested first, and PCI-X before plain PCI, because "133 MHz PCI-X" also contains "MHz
    // PCI". The clock is the leading number and stays 0 for PCIe. "Unknown" leaves both the clock
    // and busType at 0.
    if (text.find("PCIe") != std::string::npos) {
        slot.busType = PCI_BUS_TYPE_PCIE;
    } else if (text.find("PCI-X") != std::string::npos) {
        slot.busType = PCI_BUS_TYPE_PCIX;
        slot.clockMhz = static_cast<uint16_t>(std::strtoul(text.c_str(), nullptr, 10));
    } else if (text.find("MHz PCI") != std::string::npos) {
        slot.busType = PCI_BUS_TYPE_PCI;
        slot.clockMhz = static_cast<uint16_t>(std::strtoul(text.c_str(), nullptr, 10));
    }
}

std::vector<Slot> readSlots(const fs::path& directory)
{
    std::vector<Slot> slots;
    std::error_code error;
    // With the error_code form, a missing slots directory gives no slots instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        const std::optional<std::string> text = readFile(entry.path() / "address", 64);
        if (!text)
            continue;
        if (const auto address = parseSlotAddress(*text)) {
            slots.push_back({slotNumber(entry.path().filename().string()), *address});
            readSlotSpeed(entry.path() / "max_bus_speed", slots.back());
        }
    }
    // Sorted by number, then by address, so empty-slot entries appear in slot order and slotOf
    // picks the lowest-numbered match.
    std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
        return std::tie(a.number, a.address) < std::tie(b.number, b.address);
    });
    return slots;
}

// The slot holding the function: the one whose address is the function's own
// or that of a bridge above it (the components of its device path).
Slot* slotOf(const fs::path& devicePath, std::vector<Slot>& slots)
{
    std::error_code error;
    // The devices entry is a link; resolving it gives the path through the upstream bridges, such
    // as .../0000:00:1c.0/0000:05:00.0. If resolving fails, only the function's own address is
    // available.
    const fs::path resolved = fs::canonical(devicePath, error);
    const fs::path& path = error ? devicePath : resolved;
    std::vector<std::string> components;
    for (const fs::path& component : path)
        components.push_back(component.string());
    // Walks from the deepest component upward, so the function's own address is tried before its
    // bridges'. The function number is never compared, so every function of a device lands in the
    // same slot.
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        const std::optional<Address> a = parseFunctionAddress(*it);
        if (!a)
            continue;
        for (Slot& slot : slots) {
            const auto [domain, bus, device] = slot.address;
            if (domain == a->domain && bus == a->bus && (device == AnyDevice || device == int(a->device)))
                return &slot;
        }
    }
    return nullptr;
}

// When the configuration space cannot be read, the standard header is built
// from the identifiers sysfs gives.
std::vector<uint8_t> headerFromIds(const PciSlotData& d)
{
    // Values are little-endian at the standard header offsets. The status word stays zero, so
    // capabilities finds no list in a built header.
    std::vector<uint8_t> header(HeaderSize, 0);
    auto put16 = [&](size_t offset, uint16_t value) {
        header[offset] = static_cast<uint8_t>(value);
        header[offset + 1] = static_cast<uint8_t>(value >> 8);
    };
    put16(0x00, d.vendor_id);
    put16(0x02, d.device_id);
    header[0x08] = d.revision;
    header[0x09] = d.prog_if;
    header[0x0A] = d.sub_class;
    header[0x0B] = d.base_class;
    put16(0x2C, d.subsystem_vendor_id);
    put16(0x2E, d.subsystem_device_id);
    return header;
}

// The capability IDs in the configuration space's capability list.
std::set<uint8_t> capabilities(const std::vector<uint8_t>& config)
{
    std::set<uint8_t> found;
    constexpr uint8_t StatusCapabilityList = 0x10;
    if (config.size() < HeaderSize || !(config[0x06] & StatusCapabilityList))
        return found;
    // The low two bits of a capability pointer are masked off. A pointer into the header,
    // including the 0 that ends the list, stops the walk. So does a pointer past the bytes read,
    // for example past byte 63 when sysfs gave only the header.
    size_t next = config[0x34] & 0xFC;
    // A list is at most 48 entries long; more means a loop.
    for (int i = 0; i < 48 && next >= HeaderSize && next + 1 < config.size(); ++i) {
        found.insert(config[next]);
        next = config[next + 1] & 0xFC;
    }
    return found;
}

template <size_t N> void setText(char (&field)[N], const std::string& text)
{
    // Zero-fills first and copies at most N-1 bytes, so the field always stays terminated and
    // longer text is cut.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

std::unique_ptr<PciEntry> readFunction(const fs::path& directory, const Address& a, std::vector<Slot>& slots)
{
    auto entry = std::make_unique<PciEntry>();
    PciSlotData& d = entry->data;
    std::memset(&d, 0, sizeof d);
    // Unknown location numbers become PCI_NOT_SET rather than the 0 left by memset.
    d.cabinet = d.bay = d.chassis = d.slot = PCI_NOT_SET;
    d.root_complex = d.root_port = PCI_NOT_SET;
    d.domain = a.domain;
    d.bus = a.bus;
    d.device = a.device;
    d.function = a.function;

    auto id16 = [&](const char* file) {
        // A missing or unparsable identifier file gives 0xFFFF.
        return static_cast<uint16_t>(readNumber(directory / file, 16).value_or(0xFFFF));
    };
    d.vendor_id = id16("vendor");
    d.device_id = id16("device");
    d.subsystem_vendor_id = id16("subsystem_vendor");
    d.subsystem_device_id = id16("subsystem_device");
    d.revision = static_cast<uint8_t>(readNumber(directory / "revision", 16).value_or(0));
    // The class code holds base class, sub-class and prog-if from high byte to low. 0x020000 gives
    // base 2, sub-class 0, "Ethernet controller". Without the file, 0xFF0000 gives base 0xFF and
    // "Unassigned class".
    const unsigned long classCode = readNumber(directory / "class", 16).value_or(0xFF0000);
    d.base_class = static_cast<uint8_t>(classCode >> 16);
    d.sub_class = static_cast<uint8_t>(classCode >> 8);
    d.prog_if = static_cast<uint8_t>(classCode);
    setText(d.class_text, PciNames::className(d.base_class, d.sub_class));

    const std::optional<std::string> config = readFile(directory / "config", MaxConfigSize);
    // A config file shorter than the 64-byte header is replaced by one built from the identifiers.
    if (config && config->size() >= HeaderSize)
        entry->config.assign(config->begin(), config->end());
    else
        entry->config = headerFromIds(d);
    // Points into entry->config, so that vector must not be resized later. Moving the unique_ptr
    // leaves the vector where it is.
    d.config_header = entry->config.data();
    d.config_header_length = static_cast<uint32_t>(entry->config.size());

    const std::set<uint8_t> caps = capabilities(entry->config);
    constexpr uint8_t PciXCapability = 0x07, PciExpressCapability = 0x10;
    constexpr uint8_t Status66MHz = 0x20;
    const std::optional<unsigned long> linkWidth = readNumber(directory / "max_link_width", 10);
    // A max_link_width file alone marks PCI Express, even without the capability in config. For
    // PCIe, bus_clock_mhz stays 0 from the memset. Status bit 0x20 marks a 66 MHz capable
    // conventional function.
    if (linkWidth || caps.count(PciExpressCapability)) {
        d.bus_type = PCI_BUS_TYPE_PCIE;
        d.link_width = static_cast<uint8_t>(std::min<unsigned long>(linkWidth.value_or(0), 255));
    } else if (caps.count(PciXCapability)) {
        d.bus_type = PCI_BUS_TYPE_PCIX;
        d.bus_clock_mhz = 133;
    } else {
        d.bus_type = PCI_BUS_TYPE_PCI;
        d.bus_clock_mhz = (entry->config[0x06] & Status66MHz) ? 66 : 33;
    }
    // If the claimed slot's max_bus_speed gave a clock, that clock replaces this one below.
    d.slot_clock_mhz = d.bus_clock_mhz;

    if (Slot* slot = slotOf(directory, slots)) {
        slot->occupied = true;
        d.slot = slot->number;
        if (slot->clockMhz != 0)
            d.slot_clock_mhz = slot->clockMhz;
    } else {
        // With no matching slot, the slot number stays PCI_NOT_SET.
        d.embedded = 1;
    }
    return entry;
}

std::unique_ptr<PciEntry> emptySlot(const Slot& slot)
{
    auto entry = std::make_unique<PciEntry>();
    PciSlotData& d = entry->data;
    std::memset(&d, 0, sizeof d);
    d.cabinet = d.bay = d.chassis = PCI_NOT_SET;
    d.root_complex = d.root_port = PCI_NOT_SET;
    d.slot = slot.number;
    const auto [domain, bus, device] = slot.address;
    d.domain = domain;
    d.bus = bus;
    // A bus-only slot has no device number, so 0 is used. function, config_header and description
    // stay zero from the memset.
    d.device = device == AnyDevice ? 0 : static_cast<uint32_t>(device);
    d.device_absent = 1;
    d.vendor_id = d.device_id = d.subsystem_vendor_id = d.subsystem_device_id = 0xFFFF;
    d.bus_type = slot.busType;
    d.bus_clock_mhz = d.slot_clock_mhz = slot.clockMhz;
    return entry;
}

}  // namespace

bool readPciSysfs(const std::string& root, PciEntries& entries)
{
    // Cleared first, so a false return leaves no entries.
    entries.clear();
    const fs::path devices = fs::path(root) / "sys/bus/pci/devices";
    std::error_code error;
    fs::directory_iterator listing(devices, error);
    if (error)
        return false;
    std::vector<std::pair<Address, fs::path>> functions;
    for (const fs::directory_entry& entry : listing)
        if (const std::optional<Address> a = parseFunctionAddress(entry.path().filename().string()))
            functions.emplace_back(*a, entry.path());
    // Gives the function entries their address order, whatever order the directory listing used.
    std::sort(functions.begin(), functions.end(), [](const auto& x, const auto& y) {
        return std::tie(x.first.domain, x.first.bus, x.first.device, x.first.function) <
               std::tie(y.first.domain, y.first.bus, y.first.device, y.first.function);
    });

    std::vector<Slot> slots = readSlots(fs::path(root) / "sys/bus/pci/slots");
    std::set<uint16_t> vendors;
    for (const auto& [address, path] : functions) {
        entries.push_back(readFunction(path, address, slots));
        vendors.insert(entries.back()->data.vendor_id);
    }
    // Built after all functions are read, so the database is parsed once and keeps only the
    // vendors present.
    const PciNames names(root, vendors);
    for (auto& entry : entries)
        setText(entry->data.description, names.product(entry->data.vendor_id, entry->data.device_id));
    // Must follow the readFunction loop, which marks claimed slots. These entries are added after
    // the descriptions were written, so their description stays empty.
    for (const Slot& slot : slots)
        if (!slot.occupied)
            entries.push_back(emptySlot(slot));
    return true;
}
