/*
 * Base for a core or hardware-thread instance. The constructor copies the processor data and
 * extends its own copy of the logger's source with the class name. getPath keys the instance by an
 * InstanceID built from the processor number, core and thread. getInstance adds labels, a
 * description, the processor's status and fixed state codes, then calls addOwnProperties so a
 * subclass can add more. Every text is rebuilt from _data on each call.
 */
#include "ProcessorUnit.h"

#include <cstdint>

#include "ProcessorStatusProperties.h"
#include "QDTUtil.h"

namespace QDT {

namespace {

const uint16_t EnabledStateEnabled = 2;
const uint16_t RequestedStateNotApplicable = 12;
const uint16_t EnabledDefaultEnabled = 2;

}  // namespace

ProcessorUnit::ProcessorUnit(const char* className, Logger& logger, const std::string& nameSpace,
                             const CPUMRADataObject& data, int core, int thread)
    : _className(className), _nameSpace(nameSpace), _data(data), _core(core), _thread(thread)
{
    // _logger is a copy, so appending the class name leaves the caller's log source unchanged.
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

ProcessorUnit::~ProcessorUnit()
{
    _logger.info("dxtor()");
}

CmpiCpp::CmpiName ProcessorUnit::getClassName()
{
    return _className;
}

std::string ProcessorUnit::_label(unsigned int processor) const
{
    std::string label = "Processor:" + std::to_string(processor) + " Core:" + std::to_string(_core);
    // Thread 0 is the core itself, so only a positive thread adds the suffix: processor 1, core 2,
    // thread 1 gives "Processor:1 Core:2 Thread:1".
    if (_thread > 0)
        label += " Thread:" + std::to_string(_thread);
    return label;
}

std::string ProcessorUnit::_instanceID() const
{
    unsigned int processor = 0;
    // The return code is ignored: when the number can't be read, the key still gets built, with
    // processor 0.
    _data.getProcNumber(processor);
    std::string id = std::string("QKZ:") + _className + " Proc:" + std::to_string(processor) +
                     " Core:" + std::to_string(_core);
    if (_thread > 0)
        id += " Thread:" + std::to_string(_thread);
    return id;
}

CmpiCpp::CmpiObjectPath ProcessorUnit::getPath()
{
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), _nameSpace, _className);
    path.setHost(QDTUtil::getHostName());
    path.addKey("InstanceID", _instanceID());
    return path;
}

CmpiCpp::CmpiInstance ProcessorUnit::getInstance()
{
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(QDTUtil::getBroker()), getPath());
    unsigned int processor = 0;
    // Caption, ElementName, Name, the description's suffix and the InstanceID property all need
    // the number, so they are left out when it can't be read; the path's key is still built, with
    // 0.
    const bool numbered = _data.getProcNumber(processor) == 0;
    if (numbered) {
        const std::string label = _label(processor);
        instance.addProperty("Caption", label);
        instance.addProperty("ElementName", label);
        instance.addProperty("Name", label);
    }
    std::string description;
    _data.getCpuDescription(description);
    if (numbered)
        description += " (" + _label(processor) + ")";
    instance.addProperty("Description", description);
    // A core or thread reports the status of its whole processor.
    addProcessorStatus(instance, _data);
    instance.addProperty("EnabledState", EnabledStateEnabled);
    instance.addProperty("RequestedState", RequestedStateNotApplicable);
    instance.addProperty("EnabledDefault", EnabledDefaultEnabled);
    if (numbered)
        instance.addProperty("InstanceID", _instanceID());
    // Runs last, so a subclass's properties follow the common ones.
    addOwnProperties(instance);
    return instance;
}

}  // namespace QDT
