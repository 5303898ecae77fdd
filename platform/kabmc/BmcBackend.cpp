/*
 * Holds the base backend and the session record behind libkabmc. Most base calls answer
 * BMC_E_NOT_SUPPORTED. close and interrupt do nothing, logEntriesFollow answers 0, selParseEntry
 * describes the entry, cellInfoGet searches the session's cells and eventDictionary gives null. A
 * BmcSession takes the content a backend's open filled, bounds its texts and counts, and builds
 * pointer tables into it. publish then exposes those tables through the C record, so the content
 * must stay unchanged while the record is in use.
 */
#include "BmcBackend.h"

#include <algorithm>
#include <cstring>

namespace {

template <size_t N> void terminate(char (&text)[N])
{
    // A field filled to its end without a terminator loses its last character: an 8-byte
    // "ABCDEFGH" becomes "ABCDEFG".
    text[N - 1] = '\0';
}

// Texts from a controller are terminated within their fields, and counts kept
// within their tables, before any caller reads them.
void boundContent(BmcSessionContent& content)
{
    for (auto& entry : content.firmware) {
        terminate(entry.name);
        terminate(entry.version);
    }
    for (auto& entry : content.nics) {
        terminate(entry.address);
        terminate(entry.host_name);
        terminate(entry.url);
        // A controller's count larger than the address table is clamped to the table's size, so
        // readers never walk past it.
        entry.ipv6_count = std::min<uint8_t>(entry.ipv6_count, BMC_NIC_IPV6_ENTRIES);
    }
    if (content.enclosure) {
        BMC_enclosure_t& enclosure = *content.enclosure;
        terminate(enclosure.blade_name);
        terminate(enclosure.name);
        terminate(enclosure.model);
        terminate(enclosure.serial_number);
        terminate(enclosure.rack_name);
        terminate(enclosure.dns_name);
        terminate(enclosure.rack_uid);
        terminate(enclosure.product_id);
        terminate(enclosure.firmware_version);
    }
    for (auto& sdr : content.sdrs)
        terminate(sdr.name);
    // The same clamp for each cell's DIMM count.
    for (auto& cell : content.cells)
        if (cell.second.dimm_count > BMC_CELL_MAX_DIMMS)
            cell.second.dimm_count = BMC_CELL_MAX_DIMMS;
}

}  // namespace

void BmcSharedSdrs::buildTable()
{
    // The table is rebuilt from scratch and points into records, so it must be rebuilt after
    // records is filled or resized.
    table.clear();
    for (auto& record : records)
        table.push_back(&record);
}

BmcBackend::~BmcBackend() = default;

void BmcBackend::close(BmcSession&) {}

int BmcBackend::command(BmcSession&, const std::vector<uint8_t>&, std::vector<uint8_t>&)
{
    return BMC_E_NOT_SUPPORTED;
}

int BmcBackend::sensorRead(BmcSession&, const BMC_SDR_t&, BMC_sensor_reading_t&)
{
    return BMC_E_NOT_SUPPORTED;
}

int BmcBackend::logEntriesFollow(BmcSession&, BmcLog, SEL_entry_t&)
{
    return 0;
}

int BmcBackend::logGetEntry(BmcSession&, BmcLog, SEL_entry_t&)
{
    return BMC_E_NOT_SUPPORTED;
}

int BmcBackend::selParseEntry(BmcSession&, const SEL_entry_t& entry, std::string& text)
{
    text = bmcDescribeSelEntry(entry);
    return 0;
}

int BmcBackend::rxlGetEntry(BmcSession&, RXL_entry_t&)
{
    return BMC_E_NOT_SUPPORTED;
}

int BmcBackend::environmentGet(BmcSession&, const std::string&, std::vector<uint8_t>&)
{
    return BMC_E_NOT_SUPPORTED;
}

int BmcBackend::environmentSet(BmcSession&, const std::string&, const std::vector<uint8_t>&)
{
    return BMC_E_NOT_SUPPORTED;
}

int BmcBackend::fruRead(BmcSession&, const BMC_SDR_t&, int, BmcFruData&)
{
    return BMC_E_NOT_SUPPORTED;
}

int BmcBackend::propertyGet(BmcSession&, uint32_t, uint32_t, uint32_t, uint32_t, std::vector<uint8_t>&)
{
    return BMC_E_NOT_SUPPORTED;
}

int BmcBackend::cellInfoGet(BmcSession& session, int cell, const BMC_cell_info_t** info)
{
    // A linear search in which the first entry with a matching cell number wins. The pointer stays
    // valid while the session lives.
    for (const auto& entry : session.content().cells) {
        if (entry.first == cell) {
            *info = &entry.second;
            return 0;
        }
    }
    return BMC_E_NOT_PRESENT;
}

int BmcBackend::enclosureCommand(BmcSession&, const std::string&, const std::string&, BmcCommandOutput&)
{
    return BMC_E_NOT_SUPPORTED;
}

void BmcBackend::interrupt(BmcSession&) {}

const BMC_event_dictionary_t* BmcBackend::eventDictionary(BmcSession&, uint8_t)
{
    return nullptr;
}

BmcSession::BmcSession(std::shared_ptr<BmcBackend> backend, unsigned int option, BmcSessionContent content)
    : _backend(std::move(backend)), _option(option), _content(std::move(content))
{
    // Bounding happens before the pointer tables are taken, so published pointers only ever lead
    // to terminated texts.
    boundContent(_content);
    // The tables point into _content's vectors. They stay valid as long as the session lives and
    // those vectors are not resized.
    for (auto& entry : _content.firmware)
        _firmware.push_back(&entry);
    for (auto& entry : _content.nics)
        _nics.push_back(&entry);
    for (auto& entry : _content.sdrs)
        _sdrs.push_back(&entry);
}

void BmcSession::publish(BMC_t& record)
{
    // Empty tables are published as null with a count of 0 rather than as pointers to empty
    // storage.
    std::memset(&record, 0, sizeof record);
    record.device_kind = _content.deviceKind;
    record.manufacturer_id = _content.manufacturerId;
    record.product_id = _content.productId;
    record.platform = _content.platform;
    record.firmware = _firmware.empty() ? nullptr : _firmware.data();
    record.firmware_count = static_cast<int32_t>(_firmware.size());
    record.nics = _nics.empty() ? nullptr : _nics.data();
    record.nic_count = static_cast<int32_t>(_nics.size());
    record.partition = _content.partition ? &*_content.partition : nullptr;
    record.enclosure = _content.enclosure ? &*_content.enclosure : nullptr;
    record.sel = _content.sel;
    record.fpl = _content.fpl;
    // A nonempty shared SDR table takes precedence over the session's own SDRs.
    if (_content.sharedSdrs && !_content.sharedSdrs->table.empty()) {
        // The C record's type has no const; callers only read the records.
        record.sdrs = const_cast<BMC_SDR_t**>(_content.sharedSdrs->table.data());
        record.sdr_count = static_cast<int32_t>(_content.sharedSdrs->table.size());
    } else {
        record.sdrs = _sdrs.empty() ? nullptr : _sdrs.data();
        record.sdr_count = static_cast<int32_t>(_sdrs.size());
    }
    // Links the C record back to this session. bmcSessionOf follows this link.
    record._session = this;
}

BmcSession* bmcSessionOf(BMC_t* record)
{
    // A null record, or one zeroed by a failed open or by close, gives null, and the calls then
    // answer BMC_E_NOT_OPEN.
    return record ? static_cast<BmcSession*>(record->_session) : nullptr;
}
