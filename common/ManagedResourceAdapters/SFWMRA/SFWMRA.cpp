/*
 * Builds the system-ROM records once, while the adapter is constructed, from the SMBIOS BIOS
 * structure and the redundant-ROM structure, and hands them out through a walk that getFirstData
 * rewinds and getNextData advances. A missing SMBIOS table is remembered in _smbiosAbsent so the
 * empty-list error is governed by the file's notices, while a table lacking the BIOS structure
 * gets the error on every walk.
 */
#include "SFWMRA.h"

#include <vector>

#include "AbsentHardware.h"
#include "RomDate.h"
#include "SmBios.h"

namespace {

// The base-server provider builds an adapter per request: a machine without
// SMBIOS tables is said once, by the reader and by the empty list.
QDT::AbsenceNotice noSmBios;
QDT::AbsenceNotice noRecordsWithoutSmBios;

// Both records carry the BIOS version string; only the parsed date and the active flag differ.
sfwData romRecord(const std::string& version, const std::string& date, bool active)
{
    const QDT::RomDate parsed = QDT::romDate(date);
    sfwData record;
    record.elementName = "System ROM Firmware-" + version + (active ? " (Active)" : " (Redundant)");
    record.caption = record.elementName;
    record.identityInfo = "QKZ:" + version;
    record.version = parsed.version;
    record.active = active;
    record.releaseDate = parsed.releaseDate;
    return record;
}

}  // namespace

SFWMRA::SFWMRA(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("SFWMRA");
    _logger.info("cxtor()");
    _initialize();
}

SFWMRA::~SFWMRA()
{
    _logger.info("dxtor()");
}

void SFWMRA::_initialize()
{
    // A copy for the reader, filtered once noSmBios has been given so later adapters do not repeat
    // its messages.
    Logger readerLogger(_logger);
    if (noSmBios.given())
        readerLogger.setFilter(0);
    SmBios smbios(readerLogger);
    const int scanned = smbios.scan();
    if (scanned != SmBios::ScanOk) {
        _smbiosAbsent = QDT::smbiosAbsent<SmBios>(scanned);
        noSmBios.shouldReport(_smbiosAbsent);
        return;
    }
    const DmiBios* bios = smbios.getDmiBios();
    // A table without a BIOS structure leaves the list empty with _smbiosAbsent false.
    if (bios == nullptr)
        return;
    std::vector<std::string> dates{bios->releaseDate};
    const DmiQKZRedundantROM* redundant = smbios.getQKZRedundantROM();
    if (redundant != nullptr && redundant->available)
        dates.push_back(redundant->releaseDate);
    // The running ROM's date comes first, so index 0 is the active record.
    for (size_t i = 0; i < dates.size(); ++i)
        _records.add(romRecord(bios->version, dates[i], i == 0));
}

int SFWMRA::getFirstData(SFWMRADataObject* data)
{
    _logger.info("getFirstData()");
    // Rewound before the null check, so a refused call still starts the walk over.
    _records.rewind();
    if (data == nullptr) {
        _logger.error("Passed in object is not expected type");
        return 3;
    }
    if (_records.empty()) {
        // Logged on every walk when a table exists; with SMBIOS absent only when
        // noRecordsWithoutSmBios allows it.
        if (!_smbiosAbsent || noRecordsWithoutSmBios.shouldReport(true))
            _logger.error("Array of SFWs is empty");
        return 2;
    }
    return _records.first(data->_record);
}

int SFWMRA::getNextData(SFWMRADataObject* data)
{
    _logger.info("getNextData()");
    if (data == nullptr) {
        _logger.error("Passed in object is not expected type");
        return 3;
    }
    return _records.next(data->_record);
}

SFWMRA* sfwMRAFactory(Logger& logger)
{
    return new SFWMRA(logger);
}
