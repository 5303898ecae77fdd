/*
 * Reads the sysfs attributes of one fc_host under a root path, with its SCSI host as a fallback,
 * and fills the HBA API's adapter, port and statistics records from them. An FcHostReader holds
 * only the root and host name, and every read opens its file anew, so a reader can be built for a
 * single call and sees whatever the kernel shows at that moment. Free functions turn the kernel's
 * texts into API codes, speed bits and WWNs. listHosts enumerates the hosts for the scan. The root
 * must end in '/', because paths are formed by plain concatenation.
 */
#include "FcHostReader.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FcHbaApi {

namespace {

// The kernel never writes more into one attribute.
constexpr size_t AttributeLimit = 4096;

// A text attribute of the adapter record: where it sits, and the files it is
// read from, the fc_host's own first. Drivers older than the fc_host's
// identity attributes keep them in the SCSI host under names of their own
// (qla2xxx, lpfc).
struct AdapterText {
    // Offset and size let one loop fill any char field of the record.
    size_t offset;
    size_t size;
    // A null fc_host name means the field comes only from SCSI host files. Null alternatives are
    // skipped.
    const char* fcHost;
    const char* scsiHost[2];
};

// Expands to two initializers, the field's offset and its size.
#define QDT_ADAPTER_FIELD(name) offsetof(HBA_ADAPTERATTRIBUTES, name), sizeof(HBA_ADAPTERATTRIBUTES::name)

const AdapterText adapterTexts[] = {
    {QDT_ADAPTER_FIELD(Manufacturer), "manufacturer", {nullptr, nullptr}},
    {QDT_ADAPTER_FIELD(SerialNumber), "serial_number", {"serial_num", "serialnum"}},
    {QDT_ADAPTER_FIELD(Model), "model", {"model_name", "modelname"}},
    {QDT_ADAPTER_FIELD(ModelDescription), "model_description", {"model_desc", "modeldesc"}},
    {QDT_ADAPTER_FIELD(NodeSymbolicName), "symbolic_name", {nullptr, nullptr}},
    {QDT_ADAPTER_FIELD(HardwareVersion), "hardware_version", {"hdw", nullptr}},
    {QDT_ADAPTER_FIELD(DriverVersion), "driver_version", {"driver_version", "lpfc_drvr_version"}},
    {QDT_ADAPTER_FIELD(OptionROMVersion), "optionrom_version", {"optrom_bios_version", "option_rom_version"}},
    {QDT_ADAPTER_FIELD(FirmwareVersion), "firmware_version", {"fw_version", "fwrev"}},
    {QDT_ADAPTER_FIELD(DriverName), nullptr, {"proc_name", nullptr}},
};

#undef QDT_ADAPTER_FIELD

// The statistics files, in the order of the record's counters.
const std::pair<HBA_INT64 HBA_PORTSTATISTICS::*, const char*> statistics[] = {
    {&HBA_PORTSTATISTICS::SecondsSinceLastReset, "seconds_since_last_reset"},
    {&HBA_PORTSTATISTICS::TxFrames, "tx_frames"},
    {&HBA_PORTSTATISTICS::TxWords, "tx_words"},
    {&HBA_PORTSTATISTICS::RxFrames, "rx_frames"},
    {&HBA_PORTSTATISTICS::RxWords, "rx_words"},
    {&HBA_PORTSTATISTICS::LIPCount, "lip_count"},
    {&HBA_PORTSTATISTICS::NOSCount, "nos_count"},
    {&HBA_PORTSTATISTICS::ErrorFrames, "error_frames"},
    {&HBA_PORTSTATISTICS::DumpedFrames, "dumped_frames"},
    {&HBA_PORTSTATISTICS::LinkFailureCount, "link_failure_count"},
    {&HBA_PORTSTATISTICS::LossOfSyncCount, "loss_of_sync_count"},
    {&HBA_PORTSTATISTICS::LossOfSignalCount, "loss_of_signal_count"},
    {&HBA_PORTSTATISTICS::PrimitiveSeqProtocolErrCount, "prim_seq_protocol_err_count"},
    {&HBA_PORTSTATISTICS::InvalidTxWordCount, "invalid_tx_word_count"},
    {&HBA_PORTSTATISTICS::InvalidCRCCount, "invalid_crc_count"},
};

// Pairs a kernel text with its API code, for lookUp.
template <typename Code> struct Name {
    const char* text;
    Code code;
};

// The kernel's port type and state names.
const Name<HBA_PORTTYPE> portTypes[] = {
    {"Unknown", HBA_PORTTYPE_UNKNOWN},
    {"Other", HBA_PORTTYPE_OTHER},
    {"NotPresent", HBA_PORTTYPE_NOTPRESENT},
    {"NPort (fabric via point-to-point)", HBA_PORTTYPE_NPORT},
    {"NLPort (fabric via loop)", HBA_PORTTYPE_NLPORT},
    {"LPort (private loop)", HBA_PORTTYPE_LPORT},
    {"Point-To-Point (direct nport connection)", HBA_PORTTYPE_PTP},
};

const Name<HBA_PORTSTATE> portStates[] = {
    {"Online", HBA_PORTSTATE_ONLINE},       {"Offline", HBA_PORTSTATE_OFFLINE},
    {"Bypassed", HBA_PORTSTATE_BYPASSED},   {"Diagnostics", HBA_PORTSTATE_DIAGNOSTICS},
    {"Linkdown", HBA_PORTSTATE_LINKDOWN},   {"Error", HBA_PORTSTATE_ERROR},
    {"Loopback", HBA_PORTSTATE_LOOPBACK},
};

// The speed bits of the HBA API; the standard header predates most of them.
const Name<HBA_PORTSPEED> speeds[] = {
    {"1 Gbit", 0x1},      {"2 Gbit", 0x2},       {"10 Gbit", 0x4},          {"4 Gbit", 0x8},
    {"8 Gbit", 0x10},     {"16 Gbit", 0x20},     {"32 Gbit", 0x40},         {"64 Gbit", 0x1000},
    {"128 Gbit", 0x2000}, {"Not Negotiated", 0x8000},
};

// Exact match in table order. The first hit wins, and no hit returns otherwise.
template <typename Code, size_t N> Code lookUp(const Name<Code> (&names)[N], const std::string& text, Code otherwise)
{
    for (const auto& name : names)
        if (text == name.text)
            return name.code;
    return otherwise;
}

std::string trim(const std::string& text)
{
    // Only spaces, tabs and newlines are trimmed. A text of nothing but those becomes empty.
    const size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // Using <= keeps the part after the last separator, and empty parts are kept too: "a,,b" gives
    // "a", "", "b", and "" gives one empty part.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// An unsigned number of the kernel ("0x..." or decimal, leading blanks
// allowed, text after the number ignored); false when none.
bool parseNumber(const std::string& text, unsigned long long& value)
{
    const char* begin = text.c_str();
    while (*begin == ' ')
        ++begin;
    // strtoull would accept "-1" and wrap it to a huge value, so signs are refused.
    if (*begin == '-' || *begin == '+')
        return false;
    char* end = nullptr;
    errno = 0;
    // Base 0 reads "0x" as hex and a leading 0 as octal: "0x010200" is 66048 and "010" is 8.
    value = std::strtoull(begin, &end, 0);
    // Fails when no digit was read, as with "garbage", and on overflow, where errno becomes
    // ERANGE.
    return end != begin && errno == 0;
}

template <size_t N> void copyText(char (&field)[N], const std::string& text)
{
    // Keeps one byte for the terminator: a 256-byte field holds at most 255 characters.
    const size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

bool isHostName(const char* name, unsigned long& number)
{
    // A digit must follow "host", and the check on end rejects trailing text such as "host12a".
    if (std::strncmp(name, "host", 4) != 0 || name[4] < '0' || name[4] > '9')
        return false;
    char* end = nullptr;
    number = std::strtoul(name + 4, &end, 10);
    return *end == '\0';
}

bool isDirectory(const std::string& path)
{
    struct stat status;
    // stat follows symbolic links, so a link to a directory counts as one.
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The 32 bytes the kernel prints as "0x00 0x00 0x01 ...".
void parseFc4Types(const std::string& text, HBA_FC4TYPES& types)
{
    size_t index = 0;
    for (const std::string& token : split(text, ' ')) {
        unsigned long long value = 0;
        // Empty tokens from repeated blanks, non-numbers and values over 0xFF take no byte index.
        // Tokens after the bitmap is full are dropped.
        if (token.empty() || !parseNumber(token, value) || value > 0xFF)
            continue;
        if (index == sizeof types.bits)
            break;
        types.bits[index++] = static_cast<HBA_UINT8>(value);
    }
}

}  // namespace

bool parseWwn(const std::string& text, HBA_WWN& wwn)
{
    // Zeroing first means any rejected text leaves an all-zero WWN.
    std::memset(&wwn, 0, sizeof wwn);
    const std::string value = trim(text);
    // At most 16 hex digits after "0x" fit in 64 bits, so strtoull cannot overflow. Shorter values
    // are padded with leading zero bytes: "0x1" ends with 01 and has zeros before it.
    if (value.size() < 3 || value.size() > 18 || value.compare(0, 2, "0x") != 0 ||
        value.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
        return false;
    unsigned long long number = std::strtoull(value.c_str() + 2, nullptr, 16);
    // Fills from wwn[7] backward, one byte per 8-bit shift, so the most significant byte lands in
    // wwn[0].
    for (int i = 7; i >= 0; --i, number >>= 8)
        wwn.wwn[i] = static_cast<HBA_UINT8>(number & 0xFF);
    return true;
}

HBA_PORTTYPE parsePortType(const std::string& text)
{
    return lookUp(portTypes, trim(text), HBA_PORTTYPE(HBA_PORTTYPE_UNKNOWN));
}

HBA_PORTSTATE parsePortState(const std::string& text)
{
    return lookUp(portStates, trim(text), HBA_PORTSTATE(HBA_PORTSTATE_UNKNOWN));
}

HBA_PORTSPEED parseSpeeds(const std::string& text)
{
    HBA_PORTSPEED bits = 0;
    for (const std::string& part : split(text, ','))
        bits |= lookUp(speeds, trim(part), HBA_PORTSPEED(0));
    return bits;
}

FcHostReader::FcHostReader(const std::string& root, const std::string& host) : _root(root), _host(host) {}

std::string FcHostReader::_fcHostFile(const std::string& attribute) const
{
    // No separator is added after _root, hence the trailing '/' rule.
    return _root + "sys/class/fc_host/" + _host + "/" + attribute;
}

std::string FcHostReader::_scsiHostFile(const std::string& attribute) const
{
    return _root + "sys/class/scsi_host/" + _host + "/" + attribute;
}

std::string FcHostReader::_read(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened reads as "", so callers cannot tell a missing attribute from an
    // empty one.
    if (descriptor < 0)
        return "";
    char buffer[AttributeLimit];
    size_t used = 0;
    // Reads until end of file or a full buffer, retrying on EINTR. Anything past 4096 bytes is
    // dropped.
    while (used < sizeof buffer) {
        const ssize_t got = read(descriptor, buffer + used, sizeof buffer - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        used += static_cast<size_t>(got);
    }
    close(descriptor);
    std::string text(buffer, used);
    // For text that is all whitespace, find_last_not_of gives npos, npos + 1 wraps to 0, and the
    // whole text is erased.
    text.erase(text.find_last_not_of(" \t\n\r") + 1);
    return text;
}

bool FcHostReader::present() const
{
    return isDirectory(_root + "sys/class/fc_host/" + _host);
}

bool FcHostReader::isVirtualPort() const
{
    return _read(_fcHostFile("port_type")) == "NPIV VPORT";
}

std::string FcHostReader::driverName() const
{
    return _read(_scsiHostFile("proc_name"));
}

std::string FcHostReader::adapterName() const
{
    // The vendors' libraries are told apart by "qlogic" and "Emulex" in the name.
    static const Name<const char*> vendors[] = {{"qla2xxx", "qlogic"}, {"lpfc", "Emulex"}};
    const std::string driver = driverName();
    // A host without proc_name is still named, as "fc-" plus the host.
    if (driver.empty())
        return "fc-" + _host;
    const char* vendor = lookUp(vendors, driver, static_cast<const char*>(nullptr));
    // "lpfc" on host10 gives "Emulex-lpfc-host10". A driver without a vendor, such as bfa on
    // host12, gives "bfa-host12".
    return (vendor ? std::string(vendor) + "-" : std::string()) + driver + "-" + _host;
}

bool FcHostReader::readAdapterAttributes(HBA_ADAPTERATTRIBUTES& record) const
{
    // Zeroing first leaves fields with no file as empty strings and the WWN as zero.
    std::memset(&record, 0, sizeof record);
    if (!present())
        return false;
    for (const AdapterText& text : adapterTexts) {
        // Alternatives are read only while the value is still empty, so the first non-empty file
        // wins.
        std::string value = text.fcHost ? _read(_fcHostFile(text.fcHost)) : "";
        for (const char* alternative : text.scsiHost)
            if (value.empty() && alternative)
                value = _read(_scsiHostFile(alternative));
        char* field = reinterpret_cast<char*>(&record) + text.offset;
        const size_t length = std::min(value.size(), text.size - 1);
        std::memcpy(field, value.data(), length);
        field[length] = '\0';
    }
    // An unparsable node WWN leaves zeros and does not fail the read.
    parseWwn(_read(_fcHostFile("node_name")), record.NodeWWN);
    // One port per adapter, matching the check in HBA_GetAdapterPortAttributes that only port
    // index 0 is valid.
    record.NumberOfPorts = 1;
    return true;
}

bool FcHostReader::readPortAttributes(HBA_PORTATTRIBUTES& record) const
{
    std::memset(&record, 0, sizeof record);
    if (!present())
        return false;
    // A port is known by its WWN: without a readable one it cannot be told apart, so it is not read.
    if (!parseWwn(_read(_fcHostFile("port_name")), record.PortWWN)) {
        std::memset(&record, 0, sizeof record);
        return false;
    }
    parseWwn(_read(_fcHostFile("node_name")), record.NodeWWN);
    parseWwn(_read(_fcHostFile("fabric_name")), record.FabricName);
    unsigned long long number = 0;
    // Port IDs are 24-bit. A larger or unreadable value leaves 0.
    if (parseNumber(_read(_fcHostFile("port_id")), number) && number <= 0xFFFFFF)
        record.PortFcId = static_cast<HBA_UINT32>(number);
    record.PortType = parsePortType(_read(_fcHostFile("port_type")));
    record.PortState = parsePortState(_read(_fcHostFile("port_state")));
    // "Class 2, Class 3": one bit per class, as FC-GS numbers them.
    for (const std::string& part : split(_read(_fcHostFile("supported_classes")), ',')) {
        unsigned long long cos = 0;
        const std::string item = trim(part);
        // "Class 3" gives cos 3 and bit 8. Classes of 32 or more are skipped, since shifting by
        // them would pass the 32-bit field.
        if (item.compare(0, 6, "Class ") == 0 && parseNumber(item.substr(6), cos) && cos < 32)
            record.PortSupportedClassofService |= 1u << cos;
    }
    parseFc4Types(_read(_fcHostFile("supported_fc4s")), record.PortSupportedFc4Types);
    parseFc4Types(_read(_fcHostFile("active_fc4s")), record.PortActiveFc4Types);
    copyText(record.PortSymbolicName, _read(_fcHostFile("symbolic_name")));
    // Built from "/sys" and not from _root, so the test root never shows here.
    copyText(record.OSDeviceName, "/sys/class/scsi_host/" + _host);
    record.PortSupportedSpeed = parseSpeeds(_read(_fcHostFile("supported_speeds")));
    record.PortSpeed = parseSpeeds(_read(_fcHostFile("speed")));
    if (parseNumber(_read(_fcHostFile("maxframe_size")), number) && number <= 0xFFFFFFFFull)
        record.PortMaxFrameSize = static_cast<HBA_UINT32>(number);

    // Remote ports are "rport-<host number>:<channel>-<index>".
    const std::string prefix = "rport-" + _host.substr(4) + ":";
    if (DIR* directory = opendir((_root + "sys/class/fc_remote_ports").c_str())) {
        while (const dirent* entry = readdir(directory))
            if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
                ++record.NumberofDiscoveredPorts;
        closedir(directory);
    }
    return true;
}

bool FcHostReader::readPortStatistics(HBA_PORTSTATISTICS& record) const
{
    std::memset(&record, 0, sizeof record);
    // A missing directory returns false, and the caller then uses present() to pick the error.
    if (!isDirectory(_fcHostFile("statistics")))
        return false;
    for (const auto& [counter, file] : statistics) {
        unsigned long long value = 0;
        // Unreadable counters become -1. An unsigned value above the signed maximum wraps negative
        // on the cast, so an all-ones file also gives -1.
        record.*counter = parseNumber(_read(_fcHostFile(std::string("statistics/") + file)), value)
                              ? static_cast<HBA_INT64>(value)
                              : -1;
    }
    return true;
}

std::vector<std::string> FcHostReader::listHosts(const std::string& root)
{
    // Pairs sort by number first, so host2 comes before host10, which string order would reverse.
    std::vector<std::pair<unsigned long, std::string>> hosts;
    // A missing fc_host class directory yields an empty list.
    if (DIR* directory = opendir((root + "sys/class/fc_host").c_str())) {
        while (const dirent* entry = readdir(directory)) {
            unsigned long number = 0;
            if (isHostName(entry->d_name, number))
                hosts.emplace_back(number, entry->d_name);
        }
        closedir(directory);
    }
    std::sort(hosts.begin(), hosts.end());
    std::vector<std::string> names;
    for (const auto& host : hosts)
        names.push_back(host.second);
    return names;
}

}  // namespace FcHbaApi
