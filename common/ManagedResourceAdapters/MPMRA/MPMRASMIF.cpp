/*
 * Builds management-processor records from the processor driver's command channel. A gathering
 * opens a channel and sends four header-only queries in a fixed order: identity, NIC, enabled
 * state and licence. It then closes the channel and fills one record from the decoded replies. It
 * fills the placeholder instead when any query goes unanswered or the identity shows hardware
 * below 2 or level below 4. The NIC-condition and firmware refreshes each send a single query over
 * their own channel. The host name is set by reading the server information, changing the name and
 * writing it back.
 */
#include "MPMRASMIF.h"

#include <cstdio>
#include <ctime>

namespace {

// Sends a query (the header alone) and decodes its reply; false when the
// channel did not answer. The reply buffer starts zeroed, so a short reply
// reads as zeros past its end.
template <typename Reply> bool query(SMIFMRI& channel, Reply& reply)
{
    // Left zeroed because the channel writes the header fields itself. The tests show each request
    // going out as the 8-byte header with the command in byte 4.
    uint8_t request[SMIFMRI::HeaderLength] = {};
    // Sized by the reply type, so decode never reads past Reply::Length.
    uint8_t bytes[Reply::Length] = {};
    if (!channel.getResponse(Reply::Command, request, sizeof request, bytes, sizeof bytes))
        return false;
    reply.decode(bytes);
    return true;
}

// Joins the four octets as decimal in array order, so {10,2,3,4} gives 10.2.3.4.
std::string dotted(const uint8_t (&octets)[4])
{
    return std::to_string(octets[0]) + "." + std::to_string(octets[1]) + "." + std::to_string(octets[2]) + "." +
           std::to_string(octets[3]);
}

std::string macText(const uint8_t (&mac)[6])
{
    // Twelve hex digits plus the terminator fit exactly, so snprintf never truncates. For example,
    // 00 1a 2b 3c 4d 5e gives 001A2B3C4D5E.
    char buffer[13];
    snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return buffer;
}

// The NIC's condition as the 0x32 reply tells it, the processor's own state aside.
mpNICCondEnum nicCondition(const pkt_8032& nic, bool failedFlag)
{
    // The checks run in priority order: a disabled NIC wins over sharing, sharing over any
    // failure, and failure over the link state. For example, flags 0x21 with link 2 read as shared
    // with the host.
    if (!(nic.nicFlags & pkt_8032::NicEnabledFlag))
        return mpNICDisabled;
    if (nic.nicFlags & pkt_8032::SharedWithHostFlag)
        return mpNICSharedWithHost;
    if (failedFlag || nic.linkState == pkt_8032::LinkFailed)
        return mpNICFailed;
    if (nic.linkState == pkt_8032::LinkOK)
        return mpNICOK;
    if (nic.linkState == pkt_8032::LinkDisconnected)
        return mpNICDisconnected;
    // Any other link value, 0 included, is unknown.
    return mpNICUnknown;
}

// The lowest of licence flag bits 0 to 3 names the licence kind, 2 to 5.
mpActivLicenseEnum licenseKind(uint32_t flags)
{
    // For example, flags 0x6 has bit 1 as its lowest set bit and gives kind 3. Flags 0x0, or only
    // bits above 3, give undetermined.
    for (int bit = 0; bit < 4; ++bit)
        if (flags & (1u << bit))
            return static_cast<mpActivLicenseEnum>(2 + bit);
    return mpLicenseUndetermined;
}

// The key in groups of five joined by "-". The length is signed so that an
// empty key gives no group.
std::string groupedKey(std::string key)
{
    const long length = static_cast<long>(key.size());
    // Dashes are inserted from the back, so earlier inserts do not shift later positions. An
    // 11-character key needs (11-1)/5 = 2 dashes, at 10 then 5: ABCDEFGHIJK becomes ABCDE-FGHIJ-K.
    // A 10-character key gets (10-1)/5 = 1 dash, so the key never ends in a dash.
    for (long group = (length - 1) / 5; group >= 1; --group)
        key.insert(static_cast<size_t>(group * 5), 1, '-');
    return key;
}

}  // namespace

MPMRASMIF::MPMRASMIF(Logger& logger, MPChannelIo& io) : MPMRA(logger), _io(io)
{
}

MPMRASMIF::~MPMRASMIF() = default;

// Each call makes a new channel over the shared io. The caller owns it, and it is destroyed when
// its pointer goes out of scope.
std::unique_ptr<SMIFMRI> MPMRASMIF::_channel()
{
    return std::make_unique<SMIFMRI>(_logger, _io);
}

void MPMRASMIF::gatherData()
{
    // The temporary channel lives until the end of this full expression, so it stays valid for all
    // of getMPS.
    getMPS(_channel().get());
}

void MPMRASMIF::getMPS(SMIFMRI* channel)
{
    _logger.info("Getting MP information");
    // Cleared first, so each gathering leaves exactly one record, which is the placeholder when
    // nothing answered.
    _records.clear();
    pkt_8002 r02;
    pkt_8032 r32;
    pkt_8067 r67;
    pkt_806E r6E;
    bool answered = false;
    // A null channel, or one that does not open, skips every query and leads to the placeholder.
    if (channel && channel->openMP()) {
        // All four are asked in order, as the processor expects them.
        const bool a02 = query(*channel, r02);
        const bool a32 = query(*channel, r32);
        const bool a67 = query(*channel, r67);
        const bool a6E = query(*channel, r6E);
        // Each query is sent even after an earlier one fails, because the results are combined
        // only here. Any failure gives the placeholder.
        answered = a02 && a32 && a67 && a6E;
        // Closed before filling, so the channel is not held open while the record is built.
        channel->closeMP();
    }
    mpData record;
    if (answered)
        fillData(record, &r02, &r32, &r67, &r6E);
    else
        fillDataEmpty(record);
    _records.add(record);
}

void MPMRASMIF::fillData(mpData& record, pkt_8002* r02, pkt_8032* r32, pkt_8067* r67, pkt_806E* r6E)
{
    _logger.info("Filling MP");
    // Answered replies still get the placeholder below hardware version 2 or level 4. For example,
    // hardware 1, or hardware 2 with level 3, gives version 0.0.
    if (!r02 || !r32 || !r67 || !r6E || r02->hardwareVersion < 2 || r02->level < 4)
        fillDataEmpty(record);
    else
        fillDataPym(record, r02, r32, r67, r6E);
}

void MPMRASMIF::fillDataPym(mpData& record, pkt_8002* r02, pkt_8032* r32, pkt_8067* r67, pkt_806E* r6E)
{
    _logger.info("Filling Pym MP");
    // Hardware 2 picks one type whatever the generation. Above 2, generation 3 or 4 picks the
    // type, and any other generation leaves mpType as it was, which the tests read as unknown.
    if (r02->hardwareVersion == 2)
        record.mpType = mpTypePym2;
    else if (r02->hardwareVersion < 2)
        record.mpType = mpTypePym;
    else if (r02->generation == 3)
        record.mpType = mpTypePym3;
    else if (r02->generation == 4)
        record.mpType = mpTypePym4;

    // A disabled processor forces the NIC condition to disabled whatever the NIC reports. Only
    // here is the identity reply's failure flag passed into the NIC check.
    record.mpEnabled = (r67->enabled & pkt_8067::EnabledFlag) ? mpEnabled : mpDisabled;
    record.mpNICCondition = record.mpEnabled == mpDisabled
                                ? mpNICDisabled
                                : nicCondition(*r32, r02->statusFlags & pkt_8002::NicFailedFlag);

    std::vector<mpProtoEnum> protocols;
    if (record.mpNICCondition == mpNICOK) {
        protocols.push_back(mpProtoEnum(0));
        record.mpIPv4Addr = dotted(r32->ipv4);
        record.mpIPv4SubnetMask = dotted(r32->subnetMask);
        record.mpIPv4GatewayAddr = dotted(r32->gateway);
    } else {
        record.mpIPv4Addr = "0.0.0.0";
    }
    record.mpProtocols = protocols;
    record.mpURL = "https://" + record.mpIPv4Addr;
    record.mpIPv6SubnetPrefixLength = 0;
    record.mpPermanentAddr = macText(r32->mac);
    record.mpHostName = r32->hostName;
    // Cleaned in the reply buffer before the copy, so control and non-ASCII bytes never reach the
    // UID.
    cleanStr(r02->uid);
    record.mpUID = r02->uid;
    record.mpHWVer = r02->hardwareVersion;
    getMPFW(r02, record);

    // Only a valid licence reply gives a kind and a key. Otherwise the licence is none and the key
    // is empty, which its getter answers with 1.
    if (r6E->valid == pkt_806E::Valid) {
        record.mpLicense = licenseKind(r6E->flags);
        record.mpLicenseKey = groupedKey(r6E->key);
    } else {
        record.mpLicense = mpLicenseNone;
        record.mpLicenseKey.clear();
    }
}

void MPMRASMIF::getMPFW(pkt_8002* r02, mpData& record)
{
    // The packed layout: a 6-bit year counted from 1990 at bit 26, a 4-bit month at 22, a 5-bit
    // day at 17, a 5-bit hour at 12, then 6 bits each for minute and second. For example, 2011 is
    // stored as 21, giving tm_year 111.
    const uint32_t packed = r02->firmwareDate;
    struct tm when = {};
    when.tm_year = static_cast<int>(90 + (packed >> 26));  // years since 1990; tm counts from 1900
    // The month is stored from 1, while tm counts months from 0.
    when.tm_mon = static_cast<int>((packed >> 22) & 0xF) - 1;
    when.tm_mday = static_cast<int>((packed >> 17) & 0x1F);
    when.tm_hour = static_cast<int>((packed >> 12) & 0x1F);
    when.tm_min = static_cast<int>((packed >> 6) & 0x3F);
    when.tm_sec = static_cast<int>(packed & 0x3F);
    when.tm_isdst = -1;
    // mktime reads the fields as local time and returns seconds since the epoch.
    record.mpDate = mktime(&when);

    char version[16];
    // The high byte is the major number and the low byte the minor in two digits: 0x020A gives
    // 2.10 and 0xFF00 gives 255.00. The longest result, 255.255, fits the buffer.
    snprintf(version, sizeof version, "%u.%02u", static_cast<unsigned>(r02->firmwareVersion >> 8),
             static_cast<unsigned>(r02->firmwareVersion & 0xFF));
    record.mpFWVer = version;
    _logger.info("mpFWVer is %s", version);
}

int MPMRASMIF::updateMPFW(mpData& record)
{
    _logger.info("updateMPFW()");
    std::unique_ptr<SMIFMRI> channel = _channel();
    pkt_8002 r02;
    bool answered = false;
    if (channel->openMP()) {
        answered = query(*channel, r02);
        channel->closeMP();
    }
    // When the query goes unanswered the record is left as it was, so only an answer overwrites
    // the version and the date.
    if (!answered)
        return Failed;
    getMPFW(&r02, record);
    return Done;
}

void MPMRASMIF::getUpdatedMPNicStatus(mpNICCondEnum& condition)
{
    _logger.info("Getting updated MP Nic Status: initial NIC Condition %d", static_cast<int>(condition));
    std::unique_ptr<SMIFMRI> channel = _channel();
    pkt_8032 r32;
    bool answered = false;
    if (channel->openMP()) {
        answered = query(*channel, r32);
        channel->closeMP();
    }
    // The refresh reads the NIC alone: neither the processor's enabled state
    // nor its failure flag.
    if (answered)
        condition = nicCondition(r32, false);
    // Releases the channel before the final log line.
    channel.reset();
    _logger.info("Returning NIC Condition %d", static_cast<int>(condition));
}

int MPMRASMIF::setOSHostNameInMP(const std::string& hostName)
{
    _logger.info("setOSHostNameInMP()");
    // Done only when the processor took the name. A channel that does not open, a refused read or
    // a refused write all give Failed.
    return setMPHostName(hostName, _channel().get()) ? Done : Failed;
}

bool MPMRASMIF::setMPHostName(const std::string& hostName, SMIFMRI* channel)
{
    _logger.info("Setting host name to %s in MP", hostName.c_str());
    // Nothing is open to close on this path.
    if (!channel || !channel->openMP())
        return false;

    MPServerInformation information;
    uint8_t request[SMIFMRI::HeaderLength] = {};
    if (!channel->getResponse(MPServerInformation::ReadCommand, request, sizeof request, information.bytes,
                              sizeof information.bytes) ||
        information.status() != 0) {
        _logger.error("Failed to get server info");
        channel->closeMP();
        return false;
    }

    // Only the name changes in the bytes just read.
    information.setHostName(hostName);
    // The channel writes the header for 0x05 over the first 8 bytes; the rest
    // goes back exactly as read.
    MPStatusReply reply;
    const bool taken = channel->getResponse(MPServerInformation::WriteCommand, information.bytes,
                                            sizeof information.bytes, reply.bytes, sizeof reply.bytes) &&
                       reply.status() == 0;
    if (!taken)
        _logger.error("Failed to set server info");
    // Closed on both outcomes, so no channel is left open.
    channel->closeMP();
    return taken;
}

void MPMRASMIF::cleanStr(char* text)
{
    if (!text)
        return;
    // Two cursors walk the same buffer: read visits every byte and kept writes only the printable
    // ones. So kept never passes read, and the copy can be done in place.
    char* kept = text;
    char* read = text;
    for (; *read; ++read) {
        const unsigned char c = static_cast<unsigned char>(*read);
        if (c >= 32 && c <= 126)
            *kept++ = *read;
    }
    // Pads with NUL from the new end up to the old terminator, so no stale bytes follow the
    // shorter text. For example, "\x7F\x01~ " leaves "~ " followed by NULs.
    while (kept < read)
        *kept++ = '\0';
}
