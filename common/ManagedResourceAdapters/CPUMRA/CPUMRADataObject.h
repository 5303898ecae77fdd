// One populated processor socket, as the CPU adapter describes it: SMBIOS
// processor data, the maker's OEM CPU record, the processor's caches and
// the identification the instruction cpuid gives. A caller builds it on its
// own logger, lets the adapter copy a processor into it and reads it through
// the getters. Copies are member-wise (caches included) and log nothing.
//
// Getters answer 0 with a value, or 1 when no value is known; the value
// parameter is written in both cases, except by the getters of what this
// object never holds (load percentage, firmware version, scratch-RAM texts),
// which leave it untouched.
#ifndef QDT_CPUMRA_DATA_OBJECT_H
#define QDT_CPUMRA_DATA_OBJECT_H

#include <cstdint>
#include <string>
#include <vector>

#include "AbstractMRADataObject.h"
#include "CPUMRACacheObject.h"
#include "CpuLocation.h"
#include "Logger.h"
#include "OperationalStatus.h"
#include "kabmc.h"

class DmiProcessor;
class DmiQKZCPUInfo;

class CPUMRADataObject : public AbstractMRADataObject {
public:
    explicit CPUMRADataObject(Logger& logger);
    CPUMRADataObject(const CPUMRADataObject&) = default;
    CPUMRADataObject& operator=(const CPUMRADataObject&) = default;
    ~CPUMRADataObject() override;

    void logData() override {}

    // The processor's caches in the order of its level 1, 2 and 3 cache handles.
    std::vector<CPUMRACacheObject> caches;

    int setOperationalStatus(QDT::operationalStatus status)
    {
        _operationalStatus = status;
        return 0;
    }

    // 1-based position among the populated processors.
    int getProcNumber(unsigned int& value) const { return _deliver(value, _procNumber); }
    int getRole(std::string& value) const { return _deliver(value, _role); }
    int getFamily(unsigned int& value) const { return _deliver(value, _family); }
    int getFamilyDescription(std::string& value) const { return _deliver(value, _familyDescription); }
    int getUpgradeMethod(unsigned int& value) const { return _deliver(value, _upgradeMethod); }
    // MHz.
    int getMaxClockSpeed(unsigned int& value) const { return _deliverKnown(value, _maxClockSpeed); }
    int getCurrentClockSpeed(unsigned int& value) const { return _deliverKnown(value, _currentClockSpeed); }
    int getExternalClock(unsigned int& value) const { return _deliverKnown(value, _externalClock); }
    // Bits.
    int getDataWidth(unsigned int& value) const { return _deliver(value, _dataWidth); }
    int getAddressWidth(unsigned int& value) const { return _deliver(value, _addressWidth); }
    int getLoadPercentage(unsigned int&) const { return NoValue; }
    int getStepping(unsigned int& value) const { return _deliver(value, _stepping); }
    int getStepping(std::string& value) const { return _deliver(value, std::to_string(_stepping)); }
    int getModel(unsigned int& value) const { return _deliver(value, _model); }
    int getModel(std::string& value) const { return _deliver(value, std::to_string(_model)); }
    // The handle of the SMBIOS processor record.
    int getUniqueID(unsigned int& value) const { return _deliver(value, _uniqueId); }
    // SMBIOS CPU status: 0 unknown, 1 enabled, 2 disabled in set-up, 3 disabled after a POST error, 4 idle.
    int getCpuStatus(unsigned int& value) const { return _deliver(value, _cpuStatus); }
    int getManufacturer(std::string& value) const { return _deliver(value, _manufacturer); }
    int getSerialNumber(std::string& value) const { return _deliver(value, _serialNumber); }
    int getAssetTag(std::string& value) const { return _deliver(value, _assetTag); }
    int getPartNumber(std::string& value) const { return _deliver(value, _partNumber); }
    int getCoreCount(unsigned int& value) const { return _deliverCount(value, _coreCount); }
    int getCoreEnabled(unsigned int& value) const { return _deliverCount(value, _coreEnabled); }
    int getThreadCount(unsigned int& value) const { return _deliverCount(value, _threadCount); }
    int getBootstrap(bool& value) const { return _deliver(value, _bootstrap); }
    int getBootCoreId(unsigned int& value) const { return _deliverSet(value, _bootCoreId); }
    // Location bytes 3 and 2.
    int getSlotId(unsigned int& value) const { return _deliverSet(value, _locationByte(QDT::CpuLocation::SlotByte)); }
    int getSocketId(unsigned int& value) const
    {
        return _deliverSet(value, _locationByte(QDT::CpuLocation::SocketByte));
    }
    int getFirmwareVersion(std::string&) const { return NoValue; }
    int getScratchRAMProductName(std::string&) const { return NoValue; }
    int getScratchRAMSerialNumber(std::string&) const { return NoValue; }
    int getScratchRAMPartNumber(std::string&) const { return NoValue; }
    int get64BitCapable(bool& value) const { return _deliver(value, _is64BitCapable); }
    int getOperationalStatus(QDT::operationalStatus& value) const { return _deliver(value, _operationalStatus); }
    // "Manufacturer: Intel(R) ; Family: <family> 2.933GHz (x86 Family 6 Model 23 Stepping 10)".
    int getCpuDescription(std::string& value) const;
    int getPhysLoc(physloc_t& value) const { return _deliver(value, _physLoc); }
    int getPhysLoc(std::string& value) const;

    // Filled by the adapter from the SMBIOS processor record (and cpuid), then
    // from the maker's OEM CPU record of the same processor.
    void _readCpuInfo(DmiProcessor* processor);
    void _readQkzCpuInfo(DmiQKZCPUInfo* cpuInfo);

private:
    friend class CPUMRAKaBMC;

    static constexpr int NoValue = 1;

    template <typename T> static int _deliver(T& out, const T& value)
    {
        out = value;
        return 0;
    }
    // 1 when the value is 0: not known.
    static int _deliverKnown(unsigned int& out, unsigned int value)
    {
        out = value;
        return value == 0 ? NoValue : 0;
    }
    // 1 when the count is 0 or less (the record gives none).
    static int _deliverCount(unsigned int& out, int32_t count)
    {
        out = static_cast<unsigned int>(count);
        return count <= 0 ? NoValue : 0;
    }
    // 1 when the byte is 255: not set.
    static int _deliverSet(unsigned int& out, uint8_t value)
    {
        out = value;
        return value == QDT::CpuLocation::NotSet ? NoValue : 0;
    }
    uint8_t _locationByte(int index) const { return _physLoc.byte[index]; }
    void _initialize();

    unsigned int _procNumber = 0;
    std::string _role;
    unsigned int _family = 0;
    std::string _familyDescription;
    unsigned int _upgradeMethod = 0;
    unsigned int _maxClockSpeed = 0;
    unsigned int _currentClockSpeed = 0;
    unsigned int _dataWidth = 0;
    unsigned int _addressWidth = 0;
    unsigned int _stepping = 0;
    unsigned int _model = 0;
    unsigned int _uniqueId = 0;
    unsigned int _cpuStatus = 0;
    std::string _manufacturer;
    std::string _serialNumber;
    std::string _assetTag;
    std::string _partNumber;
    int32_t _coreCount = 0;
    int32_t _coreEnabled = 0;
    int32_t _threadCount = 0;
    // Never filled; carried with copies.
    std::string _firmwareVersion;
    std::string _scratchRAMProductName;
    std::string _scratchRAMSerialNumber;
    std::string _scratchRAMPartNumber;
    bool _bootstrap = false;
    uint8_t _bootCoreId = 0;
    bool _is64BitCapable = false;
    unsigned int _externalClock = 0;
    QDT::operationalStatus _operationalStatus = QDT::OpStatusUnknown;
    physloc_t _physLoc;
    Logger _logger;
};

#endif
