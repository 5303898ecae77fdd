/*
 * Builds management-processor records from a BMC library session. gatherData opens a session and
 * turns each non-null NIC entry into one record with addresses, labels, URL, firmware version and
 * processor kind. An absent controller yields no records, and any other open failure yields one
 * placeholder record. updateMPFW opens its own session to reread the firmware version. The NIC
 * refresh only logs, and the host-name write only logs and reports success.
 */
#include "MPMRAKaBMC.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>

#include "AbsentHardware.h"

namespace {

// One notice for the whole source: a machine without a controller has no
// processor to report, and some callers build an adapter per request.
QDT::AbsenceNotice noBmc;

const uint32_t MakerManufacturerId = 11;
const uint16_t VmHostProduct = 0x8110;

bool isMaker(const BMC_t& session)
{
    return session.manufacturer_id == MakerManufacturerId;
}

bool isLowEnd(const BMC_t& session)
{
    return isMaker(session) && session.device_kind == BMC_DEVICE_KIND_LOW_END;
}

// A text field of a library record, up to its first NUL or its end.
template <size_t N> std::string text(const char (&field)[N])
{
    // strnlen bounds the read to N, so a field filled to its end without a NUL still gives at most
    // N characters.
    return std::string(field, strnlen(field, N));
}

std::string dotted(const uint8_t (&address)[4])
{
    char buffer[64];
    if (!inet_ntop(AF_INET, address, buffer, sizeof buffer))
        return "0.0.0.0";
    return buffer;
}

std::string ipv6Text(const uint8_t (&address)[16])
{
    char buffer[INET6_ADDRSTRLEN];
    if (!inet_ntop(AF_INET6, address, buffer, sizeof buffer))
        return "";
    return buffer;
}

std::string macText(const uint8_t (&mac)[6])
{
    // Thirteen bytes hold twelve uppercase hex digits plus the NUL, for example 00:1a:2b:3c:4d:5e
    // becomes "001A2B3C4D5E".
    char buffer[13];
    snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return buffer;
}

bool startsWith(const std::string& name, const char* prefix)
{
    // A name shorter than the prefix compares unequal, so it never matches.
    return name.compare(0, strlen(prefix), prefix) == 0;
}

// The processor's own firmware among the session's images: the first whose
// name marks it and whose flags say it is the one running.
const BMC_firmware_entry_t* selectFirmware(const BMC_t& session)
{
    if (!session.firmware)
        return nullptr;
    for (int32_t i = 0; i < session.firmware_count; ++i) {
        const BMC_firmware_entry_t* entry = session.firmware[i];
        if (!entry)
            continue;
        const std::string name = text(entry->name);
        // Images named "BMC" count only on a low-end controller from the maker.
        const bool named = startsWith(name, "MP") || startsWith(name, "Pym") ||
                           (isLowEnd(session) && startsWith(name, "BMC"));
        // An image counts when flag2 is 0 or flag1 is 1. The scan stops at the first one that
        // counts, so the order of session.firmware decides among several.
        if (named && (entry->flag2 == 0 || entry->flag1 == 1))
            return entry;
    }
    return nullptr;
}

}  // namespace

MPMRAKaBMC::MPMRAKaBMC(Logger& logger) : MPMRA(logger)
{
}

MPMRAKaBMC::~MPMRAKaBMC() = default;

int MPMRAKaBMC::_open(BMC_t& session)
{
    // Zeroing first means any field the library leaves unset reads as zero or null, for example
    // nics, which the loop in gatherData checks.
    memset(&session, 0, sizeof session);
    const int status = BMC_open(&session, 0, BMC_OPEN_MP);
    if (status != 0) {
        // An absent controller is logged only at info level, and only when the shared notice
        // agrees to report. Any other failure is logged as an error each time.
        if (QDT::bmcAbsent(status)) {
            if (noBmc.shouldReport(true))
                _logger.info("BMC_open failed: %s; no management processor to report", BMC_strerror(status));
        } else {
            _logger.error("BMC_open failed: %s", BMC_strerror(status));
        }
    }
    return status;
}

void MPMRAKaBMC::gatherData()
{
    _records.clear();
    BMC_t session;
    const int status = _open(session);
    // Leaves the list empty, so getFirstData answers NoMoreData.
    if (QDT::bmcAbsent(status))
        return;
    // Any other failure still shows the caller one processor, as the fillDataEmpty placeholder.
    if (status != 0) {
        mpData placeholder;
        fillDataEmpty(placeholder);
        _records.add(placeholder);
        return;
    }
    for (int32_t i = 0; session.nics && i < session.nic_count; ++i) {
        if (!session.nics[i])
            continue;
        // Each NIC starts from a new record, so no value of one NIC shows on the next.
        mpData record;
        _fillNic(record, session, i);
        _records.add(record);
    }
    BMC_close(&session);
}

void MPMRAKaBMC::_fillNic(mpData& record, const BMC_t& session, int index)
{
    const BMC_nic_entry_t& nic = *session.nics[index];
    record.mpEnabled = nic.enabled == BMC_NIC_ENABLED ? mpEnabled : mpDisabled;
    // With two or more NICs the first is labelled "Private" and the rest "Customer". The maker's
    // VM-host product then overrides these with an empty label for the first and "VM Host" for the
    // rest.
    if (session.nic_count > 1)
        record.mpNICLabel = index == 0 ? "Private" : "Customer";
    if (isMaker(session) && session.product_id == VmHostProduct)
        record.mpNICLabel = index == 0 ? "" : "VM Host";
    record.mpNICCondition = mpNICOK;
    // Every record gets protocols 0 and 2; only the Pym 2 kind below adds 1.
    std::vector<mpProtoEnum> protocols = {mpProtoEnum(0), mpProtoEnum(2)};

    // A value a standard controller did not give stays empty rather than reading 0.0.0.0.
    const auto given = [&nic](uint8_t missing) { return !(nic.unanswered & missing); };
    // A bit set in `unanswered` marks a value the controller did not give. The MAC then fills both
    // the UID and the permanent address.
    if (given(BMC_NIC_NO_MAC)) {
        record.mpUID = macText(nic.mac);
        record.mpPermanentAddr = record.mpUID;
    }
    if (given(BMC_NIC_NO_IPV4))
        record.mpIPv4Addr = dotted(nic.ipv4);
    if (given(BMC_NIC_NO_SUBNET_MASK))
        record.mpIPv4SubnetMask = dotted(nic.subnet_mask);
    if (given(BMC_NIC_NO_GATEWAY))
        record.mpIPv4GatewayAddr = dotted(nic.gateway);
    if (nic.ipv6_count > 0) {
        record.mpIPv6Addr = ipv6Text(nic.ipv6[0].address);
        record.mpIPv6SubnetPrefixLength = nic.ipv6[0].prefix_length;
    }

    const std::string hostName = text(nic.host_name);
    // A host name of one character or less is treated as none, leaving the field empty.
    if (hostName.size() > 1)
        record.mpHostName = hostName;
    const std::string url = text(nic.url);
    const std::string address = text(nic.address);
    // The low-end processor's URL text is not its management page.
    if (url.size() > 1 && !isLowEnd(session))
        record.mpURL = url;
    else if (!address.empty() || given(BMC_NIC_NO_IPV4))  // no address given: no page to name
        record.mpURL = "https://" + address;

    if (const BMC_firmware_entry_t* firmware = selectFirmware(session))
        record.mpFWVer = text(firmware->version);

    // Product IDs 0x1201 and 0x1202 from the maker give Pym 2, and 0x1000 and 0x1001 give the
    // management processor. A low-end controller gives VL100, and anything else, other makers
    // included, gives Pym.
    if (isMaker(session) && (session.product_id == 0x1201 || session.product_id == 0x1202)) {
        record.mpType = mpTypeCorvanePym2;
        protocols.push_back(mpProtoEnum(1));
    } else if (isMaker(session) && (session.product_id == 0x1000 || session.product_id == 0x1001)) {
        record.mpType = mpTypeCorvaneMP;
    } else if (isLowEnd(session)) {
        record.mpType = mpTypeVL100;
    } else {
        record.mpType = mpTypeCorvanePym;
    }
    // This source has no date or hardware version; the zero date makes getMPDate answer 1.
    record.mpDate = 0;
    record.mpHWVer = 0;
    record.mpLicense = mpLicenseUndetermined;
    record.mpProtocols = protocols;
}

void MPMRAKaBMC::getUpdatedMPNicStatus(mpNICCondEnum& condition)
{
    // The condition is left as passed, so getUpdatedNicStatus writes the held value back
    // unchanged.
    _logger.info("Getting updated MP Nic Status: initial NIC Condition %d", static_cast<int>(condition));
}

int MPMRAKaBMC::updateMPFW(mpData& record)
{
    BMC_t session;
    if (_open(session) != 0)
        return Failed;
    // With no NICs, or no image that counts, the version stays as passed in. getUpdatedMPFW passes
    // a fresh record, so the object's version then becomes that record's default.
    if (session.nic_count > 0)
        if (const BMC_firmware_entry_t* firmware = selectFirmware(session))
            record.mpFWVer = text(firmware->version);
    BMC_close(&session);
    _logger.info("updateMPFW():  MPFWVer is %s", record.mpFWVer.c_str());
    return Done;
}

int MPMRAKaBMC::setOSHostNameInMP(const std::string&)
{
    // The name is ignored; this source always reports Done.
    _logger.info("setOSHostNameInMP()");
    return Done;
}
