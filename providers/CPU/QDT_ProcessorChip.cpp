/*
 * Builds the CIM chip instance for one processor package, keyed by CreationClassName and tag().
 * Every value comes from the data copy taken at construction. The factory may call numberTag
 * before the chip is served, which appends the processor number to the tag. The tag, Manufacturer,
 * Description and version texts need both the maker and the family to read. Firmware, PoweredOn
 * and the status properties are added independently of them.
 */
#include "QDT_ProcessorChip.h"

#include <cstdint>

#include "ProcessorStatusProperties.h"
#include "QDTPhysloc.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const char* const ClassName = "QDT_ProcessorChip";
// This is the fixed RemovalConditions code sent with every chip.
const uint16_t RemovalConditionsRemovableWhenOff = 3;

}  // namespace

QDT_ProcessorChip::QDT_ProcessorChip(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& data)
    : _nameSpace(nameSpace), _data(data)
{
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(ClassName);
    _logger.info("cxtor()");
}

QDT_ProcessorChip::~QDT_ProcessorChip()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName QDT_ProcessorChip::getClassName()
{
    return ClassName;
}

bool QDT_ProcessorChip::_identity(std::string& manufacturer, std::string& family) const
{
    // Both reads always run, whatever the first returns, so each output is filled when its own
    // read succeeds.
    const bool hasManufacturer = _data.getManufacturer(manufacturer) == 0;
    const bool hasFamily = _data.getFamilyDescription(family) == 0;
    return hasManufacturer && hasFamily;
}

std::string QDT_ProcessorChip::_location() const
{
    // The location starts as BMC_physloc_NULL, so a failed read converts that code rather than an
    // unset value.
    physloc_t location = BMC_physloc_NULL;
    _data.getPhysLoc(location);
    return QDTPhysloc::physlocToHWLocation(location);
}

std::string QDT_ProcessorChip::tag() const
{
    std::string manufacturer, family, tag;
    // With the identity known, the tag reads "maker family (location)". Otherwise it stays empty.
    if (_identity(manufacturer, family))
        tag = manufacturer + " " + family + " (" + _location() + ")";
    // A numbered chip of processor 2 appends " Proc 2". With no identity, the tag is then " Proc
    // 2", leading space included.
    if (_numbered) {
        unsigned int number = 0;
        _data.getProcNumber(number);
        tag += " Proc " + std::to_string(number);
    }
    return tag;
}

CmpiCpp::CmpiObjectPath QDT_ProcessorChip::getPath()
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, ClassName);
    path.setHost(QDTUtil::getHostName());
    path.addKey("CreationClassName", ClassName);
    path.addKey("Tag", tag());
    return path;
}

CmpiCpp::CmpiInstance QDT_ProcessorChip::getInstance()
{
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    const std::string caption = "Processor in " + _location();
    instance.addProperty("Caption", caption);
    instance.addProperty("Name", caption);
    instance.addProperty("ElementName", caption);
    addProcessorStatus(instance, _data);

    std::string manufacturer, family;
    if (_identity(manufacturer, family)) {
        unsigned int model = 0, stepping = 0;
        // A failed read forces 0. For example, model 85 with an unreadable stepping yields "Model
        // 85 Stepping 0" and "Stepping 0".
        if (_data.getModel(model) != 0)
            model = 0;
        if (_data.getStepping(stepping) != 0)
            stepping = 0;
        std::string description;
        _data.getCpuDescription(description);
        // The Tag property appears only with a known identity, while the path carries tag() even
        // when it is empty or only " Proc <n>".
        instance.addProperty("Tag", tag());
        instance.addProperty("Manufacturer", manufacturer);
        instance.addProperty("Description", description);
        instance.addProperty("Model", "Model " + std::to_string(model));
        instance.addProperty("Version", "Model " + std::to_string(model) + " Stepping " + std::to_string(stepping));
        instance.addProperty("ProcessorChipRevision", "Stepping " + std::to_string(stepping));
    }
    std::string firmware;
    if (_data.getFirmwareVersion(firmware) == 0)
        instance.addProperty("FirmwareRevision", firmware);
    instance.addProperty("CreationClassName", ClassName);
    operationalStatus status = OpStatusUnknown;
    // PoweredOn is true only for OK, so a degraded chip reports false. The property is omitted
    // when the status can't be read.
    if (_data.getOperationalStatus(status) == 0)
        instance.addProperty("PoweredOn", status == OpStatusOK);
    instance.addProperty("CanBeFRUed", true);
    instance.addProperty("RemovalConditions", RemovalConditionsRemovableWhenOff);
    return instance;
}

}  // namespace QDT
