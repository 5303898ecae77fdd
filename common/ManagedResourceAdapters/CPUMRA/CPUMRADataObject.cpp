#include "CPUMRADataObject.h"

#include <iterator>
#include <locale>
#include <sstream>

#include "CpuId.h"
#include "DmiProcessor.h"
#include "DmiQKZCPUInfo.h"

namespace {

// Location kind 1 (processor), sub-kind 1.
const unsigned char ProcessorKind = 0x11;

// Operational status by SMBIOS CPU status code; any other code is Unknown.
const QDT::operationalStatus StatusByCpuStatus[] = {
    QDT::OpStatusUnknown,  // 0 unknown
    QDT::OpStatusOK,       // 1 enabled
    QDT::OpStatusStopped,  // 2 disabled by the user in the firmware set-up
    QDT::OpStatusError,    // 3 disabled by the firmware after a POST error
    QDT::OpStatusOK,       // 4 idle, waiting to be enabled
};

// Processor characteristics: 64-bit capable.
const uint16_t Capable64Bit = 0x0004;
// OEM status: this is the bootstrap processor.
const uint8_t BootstrapProcessor = 0x01;

}  // namespace

CPUMRADataObject::CPUMRADataObject(Logger& logger)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource("CPUMRADataObject");
    _logger.info("cxtor()");
    _initialize();
}

CPUMRADataObject::~CPUMRADataObject() = default;

void CPUMRADataObject::_initialize()
{
    _procNumber = 0;
    _family = 0;
    _upgradeMethod = 0;
    _maxClockSpeed = 0;
    _currentClockSpeed = 0;
    _dataWidth = 0;
    _addressWidth = 0;
    _stepping = 0;
    _model = 0;
    _uniqueId = 0;
    _cpuStatus = 0;
    _coreCount = 0;
    _coreEnabled = 0;
    _threadCount = 0;
    _bootstrap = false;
    _bootCoreId = 0;
    _is64BitCapable = false;
    _externalClock = 0;
    _operationalStatus = QDT::OpStatusUnknown;
    _physLoc = QDT::CpuLocation::unset(ProcessorKind);
    caches.clear();
}

int CPUMRADataObject::getCpuDescription(std::string& value) const
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "Manufacturer: " << _manufacturer << (_manufacturer == "Intel" ? "(R) " : " ") << "; Family: "
         << _familyDescription << " " << static_cast<float>(_currentClockSpeed) / 1000.0 << "GHz (x86 Family "
         << _family << " Model " << _model << " Stepping " << _stepping << ")";
    value = text.str();
    return 0;
}

int CPUMRADataObject::getPhysLoc(std::string& value) const
{
    value = QDT::CpuLocation::text(_physLoc);
    return 0;
}

void CPUMRADataObject::_readCpuInfo(DmiProcessor* processor)
{
    const QDT::ProcessorSignature signature = QDT::readProcessorSignature();
    _family = signature.family;
    _model = signature.model;
    _stepping = signature.stepping;

    _role = processor->processorTypeText;
    _familyDescription = processor->processorFamilyText;
    _upgradeMethod = static_cast<unsigned int>(processor->processorUpgrade);
    _maxClockSpeed = processor->maxSpeed;
    _currentClockSpeed = processor->currentSpeed;

    _is64BitCapable = (processor->processorCharacteristics & Capable64Bit) != 0;
    _addressWidth = _is64BitCapable ? 64 : 32;
    _dataWidth = _addressWidth;

    _uniqueId = processor->handle;
    _cpuStatus = static_cast<unsigned int>(processor->cpuStatus);
    _operationalStatus =
        _cpuStatus < std::size(StatusByCpuStatus) ? StatusByCpuStatus[_cpuStatus] : QDT::OpStatusUnknown;

    _manufacturer = processor->processorManufacturer;
    _serialNumber = processor->serialNumber;
    _assetTag = processor->assetTag;
    _partNumber = processor->partNumber;
    // The reader gives 0xFFFFFFFF for a count the record does not hold: -1 here.
    _coreCount = static_cast<int32_t>(processor->coreCount);
    _coreEnabled = static_cast<int32_t>(processor->coreEnabled);
    _threadCount = static_cast<int32_t>(processor->threadCount);
    _externalClock = processor->externalClock;

    QDT::CpuLocation::readDesignation(processor->socketDesignation, "Proc", _physLoc);
}

void CPUMRADataObject::_readQkzCpuInfo(DmiQKZCPUInfo* cpuInfo)
{
    _bootstrap = (cpuInfo->oemStatus & BootstrapProcessor) != 0;
    _bootCoreId = _bootstrap ? 0 : QDT::CpuLocation::NotSet;
    // The OEM record's socket replaces one the designation text gave.
    _physLoc.byte[QDT::CpuLocation::SlotByte] = cpuInfo->physSlotDesignator;
    _physLoc.byte[QDT::CpuLocation::SocketByte] = cpuInfo->physSocketDesignator;
}
