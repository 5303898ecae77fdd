/*
 * Builds the blade-enclosure adapter once, at construction. An `EnclosureSession` supplies the
 * enclosure record, which fills the enclosure data object and a template blade. On Talvoren
 * servers, SMBIOS then yields one blade copy per "Blade" chassis, and the template itself is used
 * when none is found. `getEnclosureData` copies the stored enclosure out. `getFirstData` and
 * `getNextData` walk `_blades` through `OwnedListWalk`, whose `NoMore` equals `NoData` (2).
 */
#include "BladeMRA.h"

#include <strings.h>

#include <vector>

#include "EnclosureRecord.h"
#include "EnclosureSession.h"
#include "MakerModels.h"
#include "SmBios.h"

BladeMRA* BladeMRAFactory(Logger& logger)
{
    return new BladeMRA(logger);
}

BladeMRA::BladeMRA(Logger& logger) : _logger(logger)
{
    _logger.appendLogSource(":");
    _logger.appendLogSource("BladeMRA");
    _logger.info("cxtor()");
    _initialize();
}

BladeMRA::~BladeMRA()
{
    _logger.info("dxtor()");
}

int BladeMRA::getEnclosureData(BladeMRADataObject* out) const
{
    // Without an enclosure, `out` is left untouched.
    if (!_enclosure)
        return NoData;
    *out = *_enclosure;
    return Ok;
}

int BladeMRA::getFirstData(BladeDataObject* out)
{
    _logger.info("getFirstData()");
    return _blades.first(*out);
}

int BladeMRA::getNextData(BladeDataObject* out)
{
    _logger.info("getNextData()");
    return _blades.next(*out);
}

void BladeMRA::_initialize()
{
    // Both are emptied first, so a server outside an enclosure answers `NoData` to every getter.
    _blades.clear();
    _enclosure.reset();
    BladeMRADataObject enclosure(_logger);
    BladeDataObject blade(_logger);
    {
        EnclosureSession session(_logger);
        const BMC_enclosure_t* record = session.enclosure();
        // No session, or a server outside any enclosure: nothing to hand out.
        if (!record)
            return;
        enclosure._data = enclosureDataOf(*record);
        blade._data = bladeDataOf(*record);
        enclosure._data.inEnclosure = true;
        // Records whether this session listed the status sensor. `getEnclosureOpStatus` reads the
        // sensor only when this is set.
        enclosure._data.hasStatusSensor = BladeMRADataObject::getEnclosureSDR(session.get()) != nullptr;
        _enclosure = enclosure;
    }
    _addBladesOfChassis(blade);
    // When the scan failed, the server is not Talvoren, or no chassis is a blade, the single
    // template blade with the enclosure record's bay is used.
    if (_blades.empty())
        _blades.add(blade);
    _logger.info("_blades # %d", static_cast<int>(_blades.size()));
}

void BladeMRA::_addBladesOfChassis(const BladeDataObject& blade)
{
    SmBios smbios(_logger);
    if (smbios.scan() != SmBios::ScanOk)
        return;
    const DmiSystem* system = smbios.getDmiSystem();
    // A missing system record is treated as an empty family, which `isTalvorenFamily` rejects.
    if (!QDT::MakerModels::isTalvorenFamily(system ? system->family : std::string()))
        return;
    std::vector<DmiChassis*> chassis;
    smbios.getChassisArray(chassis);
    _logger.info("Chassis array # %d", static_cast<int>(chassis.size()));
    if (chassis.empty()) {
        _logger.warn("could  not find SMBios DmiChassis Element");
        return;
    }
    for (const DmiChassis* each : chassis) {
        // "Blade" only: a "Blade Enclosure" chassis is not one of this server's blades.
        if (strcasecmp(each->chassisTypeText.c_str(), "blade") != 0)
            continue;
        BladeDataObject inBay(blade);
        // The firmware keeps the bay in the top byte of the OEM-defined value.
        inBay._data.bay = std::to_string(each->oemDefined >> 24);
        _blades.add(inBay);
    }
}
