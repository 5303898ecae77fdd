/*
 * Builds the CIM processor for one package from the CPUMRADataObject copied at construction.
 * getPath keys it on the host name, the computer-system class, the processor class and deviceID.
 * getInstance first calls getPath, then adds captions from the physical location, the status
 * properties and the hardware figures. Most figures are added only when their getter returns 0,
 * while the clock speeds and Family always appear, as 0 when unread. Every value comes from the
 * stored copy, so repeated builds give the same answer.
 */
#include "QDT_Processor.h"

#include <cstdint>
#include <vector>

#include "CPUConstants.h"
#include "CmpiArrays.h"
#include "ProcessorStatusProperties.h"
#include "QDTConstants.h"
#include "QDTPhysloc.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

// EnabledState, RequestedState and EnabledDefault are fixed codes that never depend on the data.
const uint16_t EnabledStateEnabled = 2;
const uint16_t RequestedStateNotApplicable = 12;
const uint16_t EnabledDefaultEnabled = 2;
// Characteristics codes.
const uint16_t Capable32Bit = 3;
const uint16_t Capable64Bit = 2;

// A getter's value, or 0 when it reports none.
template <class Getter>
uint32_t valueOrZero(const CPUMRADataObject& data, Getter getter)
{
    unsigned int value = 0;
    // The getter is called through a member pointer, and any nonzero return code discards whatever
    // it left in value, so a failed read reports 0.
    return (data.*getter)(value) == 0 ? value : 0;
}

}  // namespace

QDT_Processor::QDT_Processor(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& data)
    : _data(data), _nameSpace(nameSpace)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ProcessorClassName);
    _logger.info("cxtor()");
}

QDT_Processor::~QDT_Processor()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_Processor::getClassName()
{
    return ProcessorClassName;
}

std::string QDT_Processor::deviceID() const
{
    unsigned int number = 0;
    // The return code is ignored here, so a failed read leaves number at 0 and the key reads "Proc
    // 0".
    _data.getProcNumber(number);
    return "Proc " + std::to_string(number);
}

CmpiCpp::CmpiObjectPath QDT_Processor::getPath()
{
    // The host name is read once and used for both the path's host and the SystemName key, so the
    // two always match.
    const std::string host = QDTUtil::getHostName();
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, ProcessorClassName);
    path.setHost(host);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("CreationClassName", ProcessorClassName);
    path.addKey("DeviceID", deviceID());
    return path;
}

CmpiCpp::CmpiInstance QDT_Processor::getInstance()
{
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());

    physloc_t location;
    _data.getPhysLoc(location);
    const std::string caption = "Processor in " + QDTPhysloc::physlocToHWLocation(location);
    instance.addProperty("Caption", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("Name", caption);
    std::string description;
    _data.getCpuDescription(description);
    instance.addProperty("Description", description);

    // The status properties come from the same helper the chip uses, fed with the same stored
    // copy.
    addProcessorStatus(instance, _data);
    instance.addProperty("EnabledState", EnabledStateEnabled);
    instance.addProperty("RequestedState", RequestedStateNotApplicable);
    instance.addProperty("EnabledDefault", EnabledDefaultEnabled);
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("SystemName", QDTUtil::getHostName());
    instance.addProperty("CreationClassName", ProcessorClassName);

    unsigned int number = 0;
    // A successful number read gates both DeviceID and UniqueID. The path keys on deviceID whether
    // or not this read succeeds.
    const bool numbered = _data.getProcNumber(number) == 0;
    if (numbered)
        instance.addProperty("DeviceID", deviceID());
    unsigned int value = 0;
    if (_data.getCpuStatus(value) == 0)
        instance.addProperty("CPUStatus", static_cast<uint16_t>(value));
    // value is reset because getCpuStatus may have written to it. If getFamily fails without
    // writing, Family reports 0 rather than the CPU status.
    value = 0;
    _data.getFamily(value);
    instance.addProperty("Family", static_cast<uint16_t>(value));
    instance.addProperty("MaxClockSpeed", valueOrZero(_data, &CPUMRADataObject::getMaxClockSpeed));
    instance.addProperty("CurrentClockSpeed", valueOrZero(_data, &CPUMRADataObject::getCurrentClockSpeed));
    // value is not reset before these reads, but it is only used when the read returns 0.
    if (_data.getDataWidth(value) == 0)
        instance.addProperty("DataWidth", static_cast<uint16_t>(value));
    if (_data.getAddressWidth(value) == 0)
        instance.addProperty("AddressWidth", static_cast<uint16_t>(value));
    instance.addProperty("ExternalBusClockSpeed", valueOrZero(_data, &CPUMRADataObject::getExternalClock));
    bool capable64 = false;
    if (_data.get64BitCapable(capable64) == 0) {
        // The 32-bit code is always listed, and the 64-bit code is added when the processor is
        // capable, so a capable processor gives {3, 2}. The property is left out when the
        // capability can't be read.
        std::vector<uint16_t> characteristics{Capable32Bit};
        if (capable64)
            characteristics.push_back(Capable64Bit);
        instance.addProperty("Characteristics", cimArray(characteristics));
    }
    if (_data.getCoreEnabled(value) == 0)
        instance.addProperty("NumberOfEnabledCores", static_cast<uint16_t>(value));
    std::string text;
    if (_data.getRole(text) == 0)
        instance.addProperty("Role", text);
    if (_data.getStepping(text) == 0)
        instance.addProperty("Stepping", text);
    // UniqueID repeats DeviceID, for example "Proc 2".
    if (numbered)
        instance.addProperty("UniqueID", deviceID());
    return instance;
}

}  // namespace QDT
