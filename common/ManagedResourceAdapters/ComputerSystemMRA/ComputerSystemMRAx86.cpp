/*
 * Fills the x86 computer-system data object from the SMBIOS tables, the partition number the BMC
 * gives, a MAC address and uname, and keeps chassis and blade lists for later walks. getFirstData
 * drives every read: it reads the partition number first, then scans SMBIOS and, if the scan
 * succeeds, reads identity, chassis, product ID and TPM state. The MAC address is read whether or
 * not the scan succeeds. The chassis walks, the blade walks and the blade-number array only see
 * what the last getFirstData stored, so getFirstData must run before them.
 */
#include "ComputerSystemMRAx86.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/utsname.h>

#include "AbsentHardware.h"
#include "ComputerSystemTexts.h"
#include "MakerModels.h"
#include "SmBios.h"
#include "kabmc.h"

namespace {

// The partition number the BMC gave, -1 until read; kept for the process.
std::atomic<int32_t> cachedPartitionNumber{-1};

// Asked before logging a failed BMC open in _readPartitionNumber, so the info line is logged only
// when shouldReport allows it.
QDT::AbsenceNotice noBmcForPartition;
// Asked in getFirstData both to quiet the reader's logger and before warning that a scan failed.
QDT::AbsenceNotice noSmBios;

// SMBIOS chassis types 0 to 29 as the data object numbers them: each its own
// but 2 (unknown) and the two rack-mount kinds 23 and 25 (as 17, main server).
const int ChassisTypeNumbers[30] = {0,  1,  0,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                    15, 16, 17, 18, 19, 20, 21, 22, 17, 24, 17, 26, 27, 28, 29};

// Maps an SMBIOS chassis type through the table, with anything outside 0 to 29 giving 0; for
// example 25 gives 17 and 40 gives 0.
int chassisTypeNumber(int smbiosType)
{
    return smbiosType >= 0 && smbiosType < 30 ? ChassisTypeNumbers[smbiosType] : 0;
}

// The TPM state by the low two bits of the OEM record's status byte.
TPMStatusEnum tpmStatus(uint8_t statusByte)
{
    // Low bits 0, 1, 2 and 3 map to 2, 3, 4 and 1; for example a status byte of 0x06 has low bits
    // 2 and gives 4.
    static const int byLowBits[4] = {2, 3, 4, 1};
    return static_cast<TPMStatusEnum>(byLowBits[statusByte & 3]);
}

const char* yesNo(bool flag)
{
    return flag ? "yes" : "no";
}

}  // namespace

// Delegates to the two-argument constructor with a null interfaces pointer.
ComputerSystemMRAx86::ComputerSystemMRAx86(Logger& logger) : ComputerSystemMRAx86(logger, nullptr) {}

ComputerSystemMRAx86::ComputerSystemMRAx86(Logger& logger, std::shared_ptr<InterfaceRequests> interfaces)
    : ComputerSystemMRA(std::move(interfaces))
{
    _logger = logger;
    // Appends ":" and the class name to the log source, so the adapter's lines can be told from
    // the base's.
    _logger.appendLogSource(":");
    _logger.appendLogSource("ComputerSystemMRAx86");
    _logger.info("cxtor()");
}

ComputerSystemMRAx86::~ComputerSystemMRAx86() = default;

int ComputerSystemMRAx86::getFirstData(bool force, ComputerSystemMRADataObject& data)
{
    _logger.info("getFirstData() Forceget:%s", yesNo(force));
    // Must come before _readIdentity, which reads the cached number for Talvoren systems.
    _readPartitionNumber();

    // A fill lists the chassis of this reading only.
    _chassisList.clear();
    // Without these clears each fill would append its chassis again. Systems that take the
    // single-chassis path end with all three empty.
    _bladeList.clear();
    _bladeNumbers.clear();

    // Once the table is known absent the reader's own lines would only repeat it.
    Logger readerLogger(_logger);
    // readerLogger is a copy, so this filter quiets only the SMBIOS reader and leaves _logger as
    // it was.
    if (noSmBios.given())
        readerLogger.setFilter(0);
    SmBios smbios(readerLogger);
    const int scanned = smbios.scan();
    // Kept so the TPM warning below is skipped when the table itself is missing.
    const bool smbiosAbsent = QDT::smbiosAbsent<SmBios>(scanned);
    if (scanned != SmBios::ScanOk) {
        if (noSmBios.shouldReport(smbiosAbsent))
            _logger.warn("could not find SMBios, ensure root permission");
    } else {
        if (DmiBios* bios = smbios.getDmiBios()) {
            data.setBiosVersion(bios->version);
            data.setBiosReleaseDate(QDT::biosReleaseDate(bios->releaseDate));
        } else {
            _logger.warn("could not find SMBios DmiBios Element");
        }
        _readIdentity(smbios, data);
    }

    // The interfaces answer for the MAC address also where SMBIOS is missing.
    _readMACAddress(scanned == SmBios::ScanOk ? &smbios : nullptr, data);

    if (scanned == SmBios::ScanOk) {
        _readChassis(smbios, data);
        if (DmiOemStrings* oemStrings = smbios.getDmiOemStrings())
            data.setSystemProductID(oemStrings->productId);
        else
            _logger.warn("could  not find SMBios DmiOemStrings Element");
    }

    // Set on every fill, whatever was found.
    data.setCanSystemBeReset(true);
    _readOperatingSystem(data);

    // The TPM record is only asked for when the scan succeeded.
    DmiQKZTPMStatus* tpm = scanned == SmBios::ScanOk ? smbios.getQKZTPMStatus() : nullptr;
    if (tpm)
        data.setTPMStatus(tpmStatus(tpm->tpmStatus));
    else if (!smbiosAbsent)  // an absent table was reported once above
        _logger.warn("could  not find SMBios TPMStatus Element");
    // Returns 0 even when SMBIOS is missing; the fields it would have filled are simply left
    // unset.
    return 0;
}

void ComputerSystemMRAx86::_readPartitionNumber()
{
    // -1 is the unread mark. Once a number is stored the BMC is never opened again. A failed open,
    // or a session with no partition, leaves -1, so the next fill tries again.
    if (cachedPartitionNumber.load() != -1)
        return;
    BMC_t session;
    memset(&session, 0, sizeof session);
    const int result = BMC_open(&session, 0, BMC_OPEN_LOCATION);
    if (result != 0) {
        if (noBmcForPartition.shouldReport(QDT::bmcAbsent(result)))
            _logger.info("Couldn't open BMC for system partition number");
        return;
    }
    // A session without partition data stores nothing and is still closed.
    if (session.partition)
        cachedPartitionNumber.store(session.partition->number);
    BMC_close(&session);
}

void ComputerSystemMRAx86::_readIdentity(SmBios& smbios, ComputerSystemMRADataObject& data)
{
    DmiSystem* system = smbios.getDmiSystem();
    if (!system) {
        _logger.warn("could  not find SMBios DMISystem Element");
        return;
    }
    const bool talvoren = IS_Talvoren(system);
    DmiQKZVirtualID* virtualId = smbios.getQKVirtualID();
    // Talvoren systems always report the physical serial and UUID, even if a virtual-ID record
    // exists.
    if (virtualId && !talvoren) {
        data.setSystemSerialNumber(virtualId->virtualSerialNumber);
        data.setSystemUUID(virtualId->virtualUuid);
        // The physical identity is worth telling only when both parts differ.
        if (virtualId->virtualSerialNumber != system->serialNumber && virtualId->virtualUuid != system->uuid) {
            // The setters named Virtual receive the physical values here.
            data.setSystemVirtualSerialNumber(system->serialNumber);
            data.setSystemVirtualUUID(system->uuid);
        }
    } else {
        data.setSystemSerialNumber(system->serialNumber);
        data.setSystemUUID(system->uuid);
    }

    data.setSystemProductName(system->productName);
    data.setManufacturer(system->manufacturer);
    data.setSystemHWVersion(system->version);
    data.setFamilyName(system->family);
    std::string sku = system->skuNumber;
    data.setSystemSKUNumber(sku);

    if (talvoren) {
        data.set_isTalvoren(true);
        const int32_t partition = cachedPartitionNumber.load();
        // For example, a stored partition 3 becomes "3" and the unread mark -1 becomes an empty
        // string.
        data.setPartitionNumber(partition == -1 ? std::string() : std::to_string(partition));
    } else if (IS_Brisvale(system)) {
        data.set_isBrisvale(true);
        data.setPartitionNumber("2");
    } else {
        data.setPartitionNumber("");
    }
}

void ComputerSystemMRAx86::_readMACAddress(SmBios* smbios, ComputerSystemMRADataObject& data)
{
    unsigned char mac[6];
    DmiQKZMacInfo* macInfo = smbios ? smbios->getQKMacInfo() : nullptr;
    // A record that lists no address counts as no record.
    if (macInfo && !macInfo->macAddresses.empty()) {
        memcpy(mac, macInfo->macAddresses.front().bytes, sizeof mac);
    } else if (_getMACAddress(mac) != 0) {
        _logger.warn("failed to read MAC address from hardware");
        return;
    }
    // 17 characters (six two-digit hex pairs and five colons) plus the terminator, for example
    // "00:1A:2B:3C:4D:5E".
    char text[18];
    snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    data.setSystemMACAddress(text);
    // The physical UUID, even where the identity is the virtual one.
    if (DmiSystem* system = smbios ? smbios->getDmiSystem() : nullptr)
        data.setSystemCorrelatableId(system->uuid + "::" + text);
}

void ComputerSystemMRAx86::_readChassis(SmBios& smbios, ComputerSystemMRADataObject& data)
{
    DmiSystem* system = smbios.getDmiSystem();
    // Talvoren and Brisvale systems fill the member lists and leave data's chassis fields
    // untouched. Any other system, or a missing system record, writes one chassis into data.
    if (system && (IS_Talvoren(system) || IS_Brisvale(system)))
        _readChassisList(smbios);
    else
        _readSingleChassis(smbios, data);
}

void ComputerSystemMRAx86::_readChassisList(SmBios& smbios)
{
    std::vector<DmiChassis*> records;
    smbios.getChassisArray(records);
    _logger.info("Chassis array # %d", static_cast<int>(records.size()));
    if (records.empty()) {
        _logger.warn("could  not find SMBios DmiChassis Element");
        return;
    }
    for (DmiChassis* record : records) {
        ComputerSystemChassisMRADataObject chassis(_logger);
        chassis._readChassisInfo(record);
        _chassisList.add(chassis);
        // The top byte of the chassis's OEM value numbers its blade.
        _bladeNumbers.push_back(record->oemDefined >> 24);
        // The comparison ignores letter case, so "Blade" and "BLADE" both match.
        if (strcasecmp(record->chassisTypeText.c_str(), "blade") == 0)
            _bladeList.add(chassis);
    }
    // Walks start with getFirstChassisData and getFirstBladeData.
    _chassisList.passAll();
    _bladeList.passAll();
    _logger.info("Blade array # %d", static_cast<int>(_bladeList.size()));
}

void ComputerSystemMRAx86::_readSingleChassis(SmBios& smbios, ComputerSystemMRADataObject& data)
{
    DmiChassis* chassis = smbios.getDmiChassis();
    if (!chassis) {
        _logger.warn("could  not find SMBios DmiChassis Element");
        return;
    }
    // The two overloads store the mapped number and the SMBIOS text separately; for example, type
    // 23 stores 17.
    data.setChassisType(chassisTypeNumber(chassis->chassisType));
    data.setChassisType(chassis->chassisTypeText);
    data.setChassisSerialNumber(chassis->serialNumber);
    const std::string assetTag = QDT::escapedAssetTag(chassis->assetTagNumber);
    // An asset tag that is empty after escaping leaves the data's tag as it was.
    if (!assetTag.empty())
        data.setSystemAssetTag(assetTag);
}

void ComputerSystemMRAx86::_readOperatingSystem(ComputerSystemMRADataObject& data)
{
    struct utsname names;
    // If uname fails, the three OS fields are left unset.
    if (uname(&names) != 0)
        return;
    data.setHostOSName(names.sysname);
    data.setHostOSDescription(names.version);
    data.setHostOSVersion(names.release);
}

bool ComputerSystemMRAx86::IS_Talvoren(DmiSystem* system)
{
    // A null record is never a Talvoren; IS_Brisvale follows the same rule.
    return system && QDT::MakerModels::isTalvorenFamily(system->family);
}

bool ComputerSystemMRAx86::IS_Brisvale(DmiSystem* system)
{
    return system && QDT::MakerModels::isBrisvaleFamily(system->family);
}

int ComputerSystemMRAx86::getNextData(bool force, ComputerSystemMRADataObject&)
{
    // There is one computer system.
    _logger.info("getNextData() Forceget:%s", yesNo(force));
    // Returns 2 on every call and never touches data.
    return 2;
}

int ComputerSystemMRAx86::commitSet(ComputerSystemMRADataObject&)
{
    // Nothing is written back; every set reports 0.
    return 0;
}

int ComputerSystemMRAx86::getFirstChassisData(bool, ComputerSystemChassisMRADataObject& data)
{
    _logger.info("getFirstChassisData()");
    // Walks whatever the last getFirstData stored, which is empty unless the system was a Talvoren
    // or a Brisvale.
    return _chassisList.first(data);
}

int ComputerSystemMRAx86::getNextChassisData(bool, ComputerSystemChassisMRADataObject& data)
{
    _logger.info("getNextChassisData()");
    return _chassisList.next(data);
}

int ComputerSystemMRAx86::getFirstBladeData(bool, ComputerSystemChassisMRADataObject& data)
{
    _logger.info("getFirstBladeData()");
    // Holds only the chassis whose type text matched "blade".
    return _bladeList.first(data);
}

int ComputerSystemMRAx86::getNextBladeData(bool, ComputerSystemChassisMRADataObject& data)
{
    _logger.info("getNextBladeData()");
    return _bladeList.next(data);
}

void ComputerSystemMRAx86::getComputerSystemChassisBladeNumArray(std::vector<unsigned int>& numbers)
{
    // Copies one number per chassis in SMBIOS order, empty after a single-chassis fill.
    numbers = _bladeNumbers;
}
