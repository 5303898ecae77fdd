/*
 * Turns the HBA API's port records into an FcHbaPort's fields, and those fields back into display
 * texts. loadAttributes and loadStatistics copy the attribute and statistics records, and
 * loadEmulated fills the same fields with fixed values instead. The getters and text methods read
 * whatever was loaded last. The file-local tables map codes to texts, and statisticsFields ties
 * each statistics field to its slot in _counters.
 */
#include "FcHbaPort.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

template <typename Code> struct Text {
    Code code;
    const char* text;
};

const Text<uint32_t> portTypes[] = {
    {1, "Unknown"},     {2, "Other"},       {3, "Not Present"},           {5, "Fabric"},
    {6, "Public Loop"}, {7, "FL Port"},     {8, "Fabric Port"},           {9, "Fabric expansion port"},
    {10, "Generic Fabric Port"}, {20, "Private Loop"}, {21, "Point to Point"},
};

const Text<uint32_t> portStates[] = {
    {1, "Unknown"},          {2, "Online"}, {3, "Offline"}, {4, "Bypassed"},
    {5, "Diagnostics Mode"}, {6, "Link Down"}, {7, "Error"}, {8, "Loopback"},
};

// Tested in this order: the first bit set names the speed.
const Text<uint32_t> speeds[] = {
    {FcHbaPortSpeedNotNegotiated, "Not Negotiated"},
    {FcHbaPortSpeed128Gbit, "128 GB"}, {FcHbaPortSpeed64Gbit, "64 GB"}, {FcHbaPortSpeed32Gbit, "32 GB"},
    {FcHbaPortSpeed16Gbit, "16 GB"},   {FcHbaPortSpeed10Gbit, "10 GB"}, {FcHbaPortSpeed8Gbit, "8 GB"},
    {FcHbaPortSpeed4Gbit, "4 GB"},     {FcHbaPortSpeed2Gbit, "2 GB"},   {FcHbaPortSpeed1Gbit, "1 GB"},
};

// Searches the table row by row and the first equal code wins, so a code not listed, such as port
// type 4, gives "Unknown".
template <size_t N> const char* textOf(const Text<uint32_t> (&table)[N], uint32_t code)
{
    for (const auto& row : table)
        if (row.code == code)
            return row.text;
    return "Unknown";
}

// The record's counters, in the order of FcHbaPort's.
const HBA_INT64 HBA_PORTSTATISTICS::*const statisticsFields[] = {
    &HBA_PORTSTATISTICS::SecondsSinceLastReset,
    &HBA_PORTSTATISTICS::TxFrames,
    &HBA_PORTSTATISTICS::TxWords,
    &HBA_PORTSTATISTICS::RxFrames,
    &HBA_PORTSTATISTICS::RxWords,
    &HBA_PORTSTATISTICS::LIPCount,
    &HBA_PORTSTATISTICS::NOSCount,
    &HBA_PORTSTATISTICS::ErrorFrames,
    &HBA_PORTSTATISTICS::DumpedFrames,
    &HBA_PORTSTATISTICS::LinkFailureCount,
    &HBA_PORTSTATISTICS::LossOfSyncCount,
    &HBA_PORTSTATISTICS::LossOfSignalCount,
    &HBA_PORTSTATISTICS::PrimitiveSeqProtocolErrCount,
    &HBA_PORTSTATISTICS::InvalidTxWordCount,
    &HBA_PORTSTATISTICS::InvalidCRCCount,
};

// A fixed-size text of the HBA API, which need not be terminated.
template <size_t N> std::string text(const char (&field)[N])
{
    // strnlen stops at N, so a field filled to its end with no terminator yields all N characters.
    return std::string(field, strnlen(field, N));
}

std::string colonHex(const uint8_t* bytes)
{
    // Eight bytes print as 8 pairs of hex digits and 7 colons, 23 characters, plus the terminator:
    // 24 = 3 * WwnSize.
    char buffer[3 * FcHbaPort::WwnSize];
    std::snprintf(buffer, sizeof buffer, "%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X", bytes[0], bytes[1], bytes[2],
                  bytes[3], bytes[4], bytes[5], bytes[6], bytes[7]);
    return buffer;
}

}  // namespace

FcHbaPort::FcHbaPort(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":FcHbaPort");
    _logger.info("cxtor()");
}

FcHbaPort::~FcHbaPort()
{
    _logger.info("dxtor()");
}

void FcHbaPort::loadAttributes(const HBA_PORTATTRIBUTES& attributes, int portNumber)
{
    std::memcpy(_portWWN, attributes.PortWWN.wwn, WwnSize);
    _portFcId = attributes.PortFcId;
    _portType = attributes.PortType;
    _portState = attributes.PortState;
    _symbolicName = text(attributes.PortSymbolicName);
    _osDeviceName = text(attributes.OSDeviceName);
    _supportedSpeed = attributes.PortSupportedSpeed;
    _speed = attributes.PortSpeed;
    _maxFrameSize = attributes.PortMaxFrameSize;
    std::memcpy(_fabricName, attributes.FabricName.wwn, WwnSize);
    std::memcpy(_activeFc4Types, attributes.PortActiveFc4Types.bits, Fc4TypesSize);
    std::memcpy(_supportedFc4Types, attributes.PortSupportedFc4Types.bits, Fc4TypesSize);
    _portNumber = portNumber;
}

void FcHbaPort::loadStatistics(const HBA_PORTSTATISTICS& statistics)
{
    // The assertion checks only that the table and the Counter enum have the same length; their
    // order is matched by hand, so a field added to one must go at the same place in the other.
    static_assert(std::size(statisticsFields) == CounterCount, "one field per counter");
    for (size_t i = 0; i < CounterCount; ++i) {
        const HBA_INT64 value = statistics.*statisticsFields[i];
        // All ones (-1) means the driver does not keep that counter, so the slot keeps its earlier
        // value: 0 on a fresh port, or the last value loaded.
        if (value != -1)
            _counters[i] = value;
    }
}

void FcHbaPort::loadEmulated(int portNumber)
{
    // The Fc4 type masks are not touched here and keep their earlier values.
    std::memset(_portWWN, 0xFA, WwnSize);
    std::memset(_fabricName, 0xFB, WwnSize);
    _portFcId = 99;
    _portType = 5;
    _portState = 2;
    _symbolicName = "ACME FC Port";
    _osDeviceName = "ACME OS Device";
    // 4 is FcHbaPortSpeed10Gbit's bit, so FcHbaPortSpeedToStr reports "10 GB" for these values.
    _supportedSpeed = 4;
    _speed = 4;
    _maxFrameSize = 1024;
    _portNumber = portNumber;
    // Counters become 1 to CounterCount in enum order, so every slot holds a different value.
    for (size_t i = 0; i < CounterCount; ++i)
        _counters[i] = static_cast<int64_t>(i + 1);
}

std::string FcHbaPort::portWWNtoString() const
{
    return colonHex(_portWWN);
}

std::string FcHbaPort::fabricNametoString() const
{
    return colonHex(_fabricName);
}

std::string FcHbaPort::getPortTypeStr() const
{
    return textOf(portTypes, _portType);
}

std::string FcHbaPort::getPortStateStr() const
{
    return textOf(portStates, _portState);
}

std::string FcHbaPort::FcHbaPortSpeedToStr(FcHbaPortSpeedEnum bits) const
{
    // Rows are tried in table order, NotNegotiated first and then fastest to slowest, so 0x3060
    // gives "128 GB" and 0xB gives "4 GB"; 0 or 0x80 match no row and fall through to "Unknown".
    for (const auto& row : speeds)
        if (bits & row.code)
            return row.text;
    return "Unknown";
}
